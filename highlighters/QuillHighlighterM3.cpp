/** @file QuillHighlighterM3.cpp  Scanning Modula-3. Comments and pragmas nest; the range carries
 * the depth. */
#include "QuillHighlighterM3.h"

#include <algorithm>

#include "QuillEditStrConst.h"

namespace ql {

namespace {

// Each comma-separated word is added by the constructor to FKeywords as tkKey and is painted with
// KeyAttri.
constexpr std::string_view kKeyWords =
    "AS,AND,ANY,ARRAY,BEGIN,BITS,BRANDED,BY,CASE,CONST,DIV,DO,ELSE,ELSIF,END,EVAL,EXCEPT,"
    "EXCEPTION,EXIT,EXPORTS,FINALLY,FOR,FROM,GENERIC,IF,IMPORT,IN,INTERFACE,LOCK,LOOP,METHODS,"
    "MOD,MODULE,NOT,OBJECT,OF,OR,OVERRIDES,PROCEDURE,RAISE,RAISES,READONLY,RECORD,REF,REPEAT,"
    "RETURN,REVEAL,ROOT,SET,THEN,TO,TRY,TYPE,TYPECASE,UNSAFE,UNTIL,UNTRACED,VALUE,VAR,WHILE,"
    "WITH";

// Each word here is added as tkReserved, so it is painted with ReservedAttri rather than KeyAttri;
// a word listed in neither list scans as tkIdentifier.
constexpr std::string_view kReservedWords =
    "ABS,ADDRESS,ADR,ADRSIZE,BITSIZE,BOOLEAN,BYTESIZE,CARDINAL,CEILING,CHAR,DEC,DISPOSE,FALSE,"
    "FIRST,FLOAT,FLOOR,INC,INTEGER,ISTYPE,LAST,LONGFLOAT,LONGREAL,LOOPHOLE,MAX,MIN,MUTEX,NARROW,"
    "NEW,NIL,NULL,NUMBER,ORD,REAL,REFANY,ROUND,SUBARRAY,TEXT,TRUE,TRUNC,TYPECODE,VAL";

// The order must match TtkTokenKind, since FKindNames is indexed by token kind; the header's
// static_assert checks that there are 12 kinds.
constexpr const char* kTokenNames[] = {"tkComment", "tkIdentifier", "tkKey",      "tkNull",
                                       "tkNumber",  "tkPragma",     "tkReserved", "tkSpace",
                                       "tkString",  "tkSymbol",     "tkUnknown",  "tkSyntaxError"};
// Indexed by RangeKind(Range), the low byte of the range, in GetRangeName.
constexpr const char* kRangeNames[] = {"trNone", "trComment", "trPragma"};

// '\0' counts as a line end as well as CR and LF, so a nested body never scans past the
// terminator.
bool IsLineEnd(char c) { return c == '\0' || c == '\r' || c == '\n'; }

}  // namespace

struct TQuillM3Tables {
  static const TQuillDispatchTable<TQuillM3Syn>& Dispatch() {
    using S = TQuillM3Syn;
    // The table is built once, on the first call. Characters not set below go to UnknownChar, the
    // first constructor argument; the other arguments handle the terminator, blanks and line ends.
    static const TQuillDispatchTable<S> table = [] {
      TQuillDispatchTable<S> t(&S::UnknownChar, &S::NullProc, &S::SpaceProc,
                               &S::LineEnd);  // '`', '~' and 127-255
      t.Set('(', &S::RoundOpenProc)
          .Set('<', &S::LowerProc)
          .Set('"', &S::StringProc)
          .Set('\'', &S::CharProc)
          .Set("0-9", &S::NumberProc)
          .Set("!#$%&)*+,./:;=>?@[\\]^{|}-", &S::SymbolChar)
          .Set("A-Z_a-z", &S::IdentProc);
      return t;
    }();
    return table;
  }
};

std::string TQuillM3Syn::ClassLanguageName() { return QLS_LangModula3; }

TQuillM3Syn::TQuillM3Syn() {
  CommentAttri = AddAttribute(QLS_AttrComment, clNone, clNone, fsItalic);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  KeyAttri = AddAttribute(QLS_AttrKey, clNone, clNone, fsBold);
  NumberAttri = AddAttribute(QLS_AttrNumber);
  PragmaAttri = AddAttribute(QLS_AttrPreprocessor, clNone, clNone, fsBold);
  ReservedAttri = AddAttribute(QLS_AttrReservedWord);
  SpaceAttri = AddAttribute(QLS_AttrSpace);
  StringAttri = AddAttribute(QLS_AttrString);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  SyntaxErrorAttri = AddAttribute(QLS_AttrSyntaxError, clRed);
  // Indexed by TtkTokenKind. tkNull has no attribute, and tkUnknown paints like an identifier.
  FKindAttributes = {CommentAttri, IdentifierAttri, KeyAttri,        nullptr,
                     NumberAttri,  PragmaAttri,     ReservedAttri,   SpaceAttri,
                     StringAttri,  SymbolAttri,     IdentifierAttri, SyntaxErrorAttri};
  // Both lists go into the same bucket table, so a single lookup tells a keyword, a reserved word
  // and a plain identifier apart.
  FKeywords.AddList(tkKey, kKeyWords);
  FKeywords.AddList(tkReserved, kReservedWords);
  // Called here so that the static table is built at construction and not during the first Next.
  TQuillM3Tables::Dispatch();
  FDefaultAttributes = {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri};
  FKindNames = kTokenNames;
  Finish(QLS_FilterModula3);
}

bool TQuillM3Syn::IsKeyword(const std::string& AKeyword) const {
  return FKeywords.IsKeyword(AKeyword);
}

/// "trComment", or "trComment/2" with the depth when it is not 0.
std::string TQuillM3Syn::GetRangeName(TQuillRange Range) const {
  // Example: MakeRange(trComment, 2) is 1 | (2 << 16); the kind gives "trComment" and the depth
  // gives "trComment/2".
  std::string name = QuillNameOf(kRangeNames, RangeKind(Range));
  int depth = RangeDepth(Range);
  return depth ? name + "/" + std::to_string(depth) : name;
}

void TQuillM3Syn::Next() {
  FTokenPos = Run;
  if (RangeKind(FRange) != trNone) return ContinueNested();
  TQuillM3Tables::Dispatch()
      .Call<&TQuillM3Syn::IdentProc, &TQuillM3Syn::SpaceProc, &TQuillM3Syn::SymbolChar>(this,
                                                                                        UAt(Run));
}

void TQuillM3Syn::OpenNested(TTokenRange Kind, int TokenKind) {
  // The depth is clamped at MaxDepth so it fits the 16 bits the range keeps for it. Run then skips
  // the two opening characters, and NestedBody scans on inside the same token.
  FRange = MakeRange(Kind, std::min(RangeDepth(FRange) + 1, MaxDepth));
  FTokenID = TokenKind;
  Run += 2;
  NestedBody();
}

void TQuillM3Syn::ContinueNested() {
  // At the line end, the dispatch table handles the terminator or the line break while FRange
  // stays open, so the next line resumes inside the construct.
  if (IsLineEnd(At(Run))) return TQuillM3Tables::Dispatch().Call(this, UAt(Run));
  FTokenID = RangeKind(FRange) == trComment ? tkComment : tkPragma;
  NestedBody();
}

/// Only the delimiters of the open construct count: "<*" inside a comment is text.
void TQuillM3Syn::NestedBody() {
  const bool comment = RangeKind(FRange) == trComment;
  const char opener = comment ? '(' : '<', closer = comment ? ')' : '>';
  int depth = RangeDepth(FRange);
  // Example: "(* a (* b *) c *)" starts at depth 1. The inner "(*" raises it to 2, the first "*)"
  // lowers it to 1, and the second lowers it to 0, which clears the range and leaves Run after
  // ')'.
  while (!IsLineEnd(At(Run))) {
    char c = FLine[Run], n = At(Run + 1);
    if (c == opener && n == '*') {
      depth = std::min(depth + 1, MaxDepth);
      Run += 2;
    } else if (c == '*' && n == closer) {
      Run += 2;
      if (depth > 0) --depth;
      if (depth == 0) {
        FRange = MakeRange(trNone, 0);
        return;
      }
    } else {
      ++Run;
    }
  }
  // The remaining depth is stored so that ContinueNested can resume on the next line; a line "(* x
  // (*" ends as trComment at depth 2.
  FRange = MakeRange(comment ? trComment : trPragma, depth);
}

void TQuillM3Syn::RoundOpenProc() {
  // "(*" opens a comment, "(." is a two-character symbol, and anything else is a plain '('.
  if (At(Run + 1) == '*') return OpenNested(trComment, tkComment);
  FTokenID = tkSymbol;
  Run += At(Run + 1) == '.' ? 2 : 1;
}

void TQuillM3Syn::LowerProc() {
  if (At(Run + 1) == '*') return OpenNested(trPragma, tkPragma);
  SymbolChar();
}

/// Up to the closing apostrophe; two apostrophes in a row and a backslash before an
/// apostrophe continue the literal.
void TQuillM3Syn::CharProc() {
  FTokenID = tkString;
  ++Run;
  // Bounded by FLineLen and never setting a range, so an unclosed literal ends at the end of its
  // line.
  while (Run < FLineLen) {
    char c = FLine[Run];
    if (c == '\\' && At(Run + 1) == '\'') {
      Run += 2;
      continue;
    }
    ++Run;
    if (c != '\'') continue;
    // A closing apostrophe ends the literal unless a second one follows; in 'it''s' the pair is
    // skipped and the final apostrophe ends the token.
    if (At(Run) != '\'') return;
    ++Run;
  }
}

/// Leading zeros, then a based number ("16_FF", digits of the base only) or a decimal one with
/// fraction and exponent; identifier characters stuck to it make the whole a syntax error.
void TQuillM3Syn::NumberProc() {
  static const TQuillCharTable digits = QuillCharTable("0-9");
  const TQuillCharTable& ident = IdentTable();
  FTokenID = tkNumber;
  while (At(Run) == '0') ++Run;
  if (!ident[UAt(Run)]) return;
  char c = At(Run), n = At(Run + 1);
  int base = 0;
  // A base prefix is either a single digit 2 to 9 followed by '_' (as in "8_17"), or '1', then 0
  // to 6, then '_'. For "16_FF", c is '1' and n is '6', so the base is 16 and Run skips three
  // characters.
  if (c >= '2' && c <= '9' && n == '_') {
    base = c - '0';
    Run += 2;
  } else if (c == '1' && n >= '0' && n <= '6' && At(Run + 2) == '_') {
    base = 10 + (n - '0');
    Run += 3;
  }
  if (base) {
    // A digit is valid when its value is below the base; any non-hex character maps to 99 and is
    // never valid. In "8_9", '9' has the value 9, which is not below 8.
    auto valid = [base](char d) {
      int v = d >= '0' && d <= '9'   ? d - '0'
              : d >= 'a' && d <= 'f' ? d - 'a' + 10
              : d >= 'A' && d <= 'F' ? d - 'A' + 10
                                     : 99;
      return v < base;
    };
    // A prefix with no valid digit right after it, such as "16_" alone, marks the token a syntax
    // error.
    if (!valid(At(Run))) FTokenID = tkSyntaxError;
    while (Run < FLineLen && valid(FLine[Run])) ++Run;
  } else {
    // Consumes the digit at Run, then the integer part, an optional '.' fraction and an optional
    // D, E or X exponent with a sign.
    ++Run;
    SkipWhile(digits);
    if (At(Run) == '.') {
      ++Run;
      SkipWhile(digits);
    }
    if (std::string_view("DdEeXx").find(At(Run)) != std::string_view::npos && At(Run) != '\0') {
      ++Run;
      if (At(Run) == '+' || At(Run) == '-') ++Run;
      SkipWhile(digits);
    }
  }
  // Identifier characters still stuck to the number, as in "12abc" or "16_FFG", are swallowed and
  // turn the whole token into tkSyntaxError.
  if (ident[UAt(Run)] && Run < FLineLen) {
    FTokenID = tkSyntaxError;
    SkipWhile(ident);
  }
}

// The bucket lookup yields tkKey, tkReserved or the default tkIdentifier.
void TQuillM3Syn::IdentProc() { IdentRun(FKeywords); }

}  // namespace ql
