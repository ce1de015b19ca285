/** @file QuillHighlighterJava.cpp  Scanning Java: comments and documentation comments over
 * several lines, strings, numbers, keywords and symbols with their extended kinds. */
#include "QuillHighlighterJava.h"

#include "QuillEditStrConst.h"
#include "QuillLineScan.h"

namespace ql {

// Holds the Java keyword and dispatch tables. Its friendship with TQuillJavaSyn lets it name the
// private scanners.
struct TQuillJavaTables {
  static const TQuillKeywordTable& Keywords() {
    // Built once through a function-local static. The listed words, including "true", "false" and
    // "null", are tkKey, and every other word is tkIdentifier.
    static const TQuillKeywordTable table(
        QuillHashRuleJava(), 172, TQuillJavaSyn::tkIdentifier,
        {"abstract", "boolean",    "break",    "byte",       "case",    "catch",     "char",
         "class",    "const",      "continue", "default",    "do",      "double",    "else",
         "extends",  "false",      "final",    "finally",    "float",   "for",       "goto",
         "if",       "implements", "import",   "instanceof", "int",     "interface", "long",
         "native",   "new",        "null",     "package",    "private", "protected", "public",
         "return",   "short",      "static",   "strictfp",   "super",   "switch",    "synchronized",
         "this",     "throw",      "throws",   "transient",  "true",    "try",       "void",
         "volatile", "while"},
        TQuillJavaSyn::tkKey);
    return table;
  }

  static const TQuillDispatchTable<TQuillJavaSyn>& Dispatch() {
    using S = TQuillJavaSyn;
    // A lambda builds the table once, on first use. Every byte not named below goes to
    // UnknownChar, so only the characters listed here can start symbols.
    static const TQuillDispatchTable<S> table = [] {
      auto t = S::LineDispatch<S>(&S::UnknownChar);  // '\', '`', 127-255
      // '#', '@' and ',' become tkInvalid tokens. '$' starts identifiers, matching the identifier
      // characters given to the base. Every character in the last string has a case in
      // OperatorProc, with '^' handled by its default.
      t.Set("\"'", &S::StringProc)
          .Set("#@,", &S::InvalidChar)
          .Set('/', &S::SlashProc)
          .Set("0-9", &S::NumberProc)
          .Set("$A-Z_a-z", &S::IdentProc)
          .Set("-!%&()*+.:;<=>?[]^{|}~", &S::OperatorProc);
      return t;
    }();
    return table;
  }
};

namespace {
// Names in TtkTokenKind order, so a new kind must be inserted here at the same index.
constexpr const char* kTokenNames[] = {"tkComment", "tkDocument", "tkIdentifier", "tkInvalid",
                                       "tkKey",     "tkNull",     "tkNumber",     "tkSpace",
                                       "tkString",  "tkSymbol",   "tkUnknown"};
// Names in TRangeState order, from rsANil to rsUnknown.
constexpr const char* kRangeNames[] = {"rsANil", "rsComment", "rsDocument", "rsUnknown"};
}  // namespace

std::string TQuillJavaSyn::ClassLanguageName() { return QLS_LangJava; }

// rsUnknown is the starting range, and "$0-9A-Z_a-z" are the identifier characters.
TQuillJavaSyn::TQuillJavaSyn()
    : TQuillKindTableHighlighter({kTokenNames, kRangeNames, tkNull, tkSpace, tkSymbol, tkUnknown,
                                  rsUnknown, "$0-9A-Z_a-z", QLS_FilterJava}) {
  CommentAttri = AddAttribute(QLS_AttrComment, clNone, clNone, fsItalic);
  DocumentAttri = AddAttribute(QLS_AttrDocumentation, clNone, clNone, fsItalic);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  InvalidAttri = AddAttribute(QLS_AttrInvalidSymbol);
  KeyAttri = AddAttribute(QLS_AttrReservedWord, clNone, clNone, fsBold);
  NumberAttri = AddAttribute(QLS_AttrNumber);
  SpaceAttri = AddAttribute(QLS_AttrSpace, clWindow);
  StringAttri = AddAttribute(QLS_AttrString);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  // One entry per TtkTokenKind, in enum order. tkNull has no attribute, and tkUnknown shares
  // InvalidAttri with tkInvalid. The second list gives the default attributes.
  FinishAttributes({CommentAttri, DocumentAttri, IdentifierAttri, InvalidAttri, KeyAttri, nullptr,
                    NumberAttri, SpaceAttri, StringAttri, SymbolAttri, InvalidAttri},
                   {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri});
  // Calling both accessors here builds the shared tables when a highlighter is constructed, rather
  // than during the first scan.
  TQuillJavaTables::Keywords();
  TQuillJavaTables::Dispatch();
}

void TQuillJavaSyn::Next() {
  FTokenPos = Run;
  // Inside a comment, the line end gives a null token with the range kept, so the next line
  // resumes the same kind of comment.
  if (FRange == rsComment || FRange == rsDocument) {
    if (Run >= FLineLen) return NullProc();
    return CommentBody();
  }
  // Every token outside a comment resets the range to rsUnknown.
  FRange = rsUnknown;
  TQuillJavaTables::Dispatch()
      .Call<&TQuillJavaSyn::IdentProc, &TQuillJavaSyn::SpaceProc, &TQuillJavaSyn::OperatorProc>(
          this, UAt(Run));
}

/// Up to the first "*/" (included), which closes the comment, or to the end of the line; the
/// token has the kind of the open comment.
void TQuillJavaSyn::CommentBody() {
  // Finding the closer clears the range. Without it, rsComment or rsDocument stays set, so the
  // next line keeps both the comment and its kind.
  if (CommentTo("*/", FRange == rsDocument ? tkDocument : tkComment)) FRange = rsUnknown;
}

void TQuillJavaSyn::SlashProc() {
  switch (At(Run + 1)) {
    case '/':
      return ToEol(tkComment);
    case '*':
      // The closer of a documentation comment is looked for from its third character on, so
      // "/**/" stays open.
      FRange = At(Run + 2) == '*' ? rsDocument : rsComment;
      Run += FRange == rsDocument ? 3 : 2;
      return CommentBody();
    case '=':
      // '=' after '/' makes "/=" a two-character symbol. Any other '/' is a one-character divide.
      return Symbol(2, xtkDivideAssign);
    default:
      return Symbol(1, xtkDivide);
  }
}

/// A string in double quotes or apostrophes; a backslash keeps the character after it inside.
/// Three quotes in a row open a string at the third.
void TQuillJavaSyn::StringProc() {
  char quote = FLine[Run];
  FTokenID = tkString;
  // Example: for three double quotes followed by a and one more double quote, Run moves to the
  // third quote. ++Run then steps past it, and the scan finds the closer right after a. For two
  // quotes in a row the third character differs, so the string is simply empty.
  if (At(Run + 1) == quote && At(Run + 2) == quote) Run += 2;
  ++Run;
  QuillScanQuoted(FLine, FLineLen, Run, quote, true);
}

void TQuillJavaSyn::NumberProc() { NumberRun(CNumberChars(), tkNumber); }

void TQuillJavaSyn::IdentProc() { KeywordIdent(TQuillJavaTables::Keywords()); }

void TQuillJavaSyn::Symbol(std::initializer_list<std::string_view> Forms,
                           std::initializer_list<TxtkTokenKind> Exts) {
  // QuillFirstForm gives the index of the first listed form found at Run, so longer forms must
  // come before their prefixes. Example: ">>=" checked against the '>' list matches index 2 and
  // gives a three-character xtkShiftRightAssign. Exts is read at the same index, so both lists
  // must have the same length.
  int i = QuillFirstForm(FLine, FLineLen, Run, Forms);
  if (i < 0) return UnknownChar();  // a character the dispatch table should not send here
  Symbol(static_cast<int>(Forms.begin()[i].size()), Exts.begin()[i]);
}

// Each list ends with the single character, so the list form of Symbol always finds a match.
// Characters with no longer form call the length form directly.
void TQuillJavaSyn::OperatorProc() {
  switch (FLine[Run]) {
    case '&':
      return Symbol({"&&", "&=", "&"}, {xtkCondAnd, xtkAndAssign, xtkAnd});
    case '}':
      return Symbol(1, xtkBraceClose);
    case '{':
      return Symbol(1, xtkBraceOpen);
    case ':':
      return Symbol(1, xtkColon);
    case '=':
      return Symbol({"==", "="}, {xtkLogEqual, xtkAssign});
    case '>':
      return Symbol({">>>=", ">>>", ">>=", ">>", ">=", ">"},
                    {xtkUnsignShiftRightAssign, xtkUnsignShiftRight, xtkShiftRightAssign,
                     xtkShiftRight, xtkGreaterThanEqual, xtkGreaterThan});
    case '<':
      return Symbol({"<<=", "<<", "<=", "<"},
                    {xtkShiftLeftAssign, xtkShiftLeft, xtkLessThanEqual, xtkLessThan});
    case '-':
      return Symbol({"--", "-=", "-"}, {xtkDecrement, xtkSubtractAssign, xtkSubtract});
    case '*':
      return Symbol({"*=", "*"}, {xtkMultiplyAssign, xtkMultiply});
    case '!':
      return Symbol({"!=", "!"}, {xtkNotEqual, xtkLogComplement});
    case '|':
      return Symbol({"|=", "||", "|"}, {xtkIncOrAssign, xtkCondOr, xtkIncOr});
    case '+':
      return Symbol({"++", "+=", "+"}, {xtkIncrement, xtkAddAssign, xtkAdd});
    case '.':
      return Symbol(1, xtkPoint);
    case '?':
      return Symbol(1, xtkQuestion);
    case '%':
      return Symbol({"%=", "%"}, {xtkRemainderAssign, xtkRemainder});
    case ')':
      return Symbol(1, xtkRoundClose);
    case '(':
      return Symbol(1, xtkRoundOpen);
    case ';':
      return Symbol(1, xtkSemiColon);
    case ']':
      return Symbol(1, xtkSquareClose);
    case '[':
      return Symbol(1, xtkSquareOpen);
    case '~':
      return Symbol(1, xtkBitComplement);
    // Reached only by '^', the one character in the OperatorProc string that has no case of its
    // own.
    default:  // '^'
      return Symbol({"^=", "^"}, {xtkXorAssign, xtkXor});
  }
}

}  // namespace ql
