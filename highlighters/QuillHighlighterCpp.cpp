/** @file QuillHighlighterCpp.cpp  Scanning C and C++: comments, directives, literals, operators. */
#include "QuillHighlighterCpp.h"

#include <algorithm>
#include <cstring>

#include "QuillAttributeLookup.h"
#include "QuillEditStrConst.h"
#include "QuillHighlighterHashEntries.h"

namespace ql {

// Both tables are function-local statics built on first use. The constructor calls both accessors
// so they exist before the first line is scanned. The struct is a friend of TQuillCppSyn so it can
// take the addresses of the private scanning procs.
struct TQuillCppTables {
  static const TQuillKeywordTable& Keywords() {
    // A word found in this list scans as tkKey, and any other word scans as tkIdentifier.
    // IsKeyword and IdentProc share this one table.
    static const TQuillKeywordTable table(
        QuillHashRuleC(), 206, TQuillCppSyn::tkIdentifier,
        {"__asm",       "__automated",  "__cdecl",    "__classid",   "__closure",
         "__declspec",  "__dispid",     "__except",   "__export",    "__fastcall",
         "__finally",   "__import",     "__int16",    "__int32",     "__int64",
         "__int8",      "__pascal",     "__property", "__published", "__rtti",
         "__stdcall",   "__thread",     "__try",      "_asm",        "_cdecl",
         "_export",     "_fastcall",    "_import",    "_pascal",     "_stdcall",
         "asm",         "auto",         "bool",       "break",       "case",
         "catch",       "cdecl",        "char",       "class",       "const",
         "const_cast",  "continue",     "default",    "delete",      "do",
         "double",      "dynamic_cast", "else",       "enum",        "explicit",
         "extern",      "false",        "float",      "for",         "friend",
         "goto",        "if",           "inline",     "int",         "long",
         "mutable",     "namespace",    "new",        "operator",    "pascal",
         "private",     "protected",    "public",     "register",    "reinterpret_cast",
         "return",      "short",        "signed",     "sizeof",      "static",
         "static_cast", "struct",       "switch",     "template",    "this",
         "throw",       "true",         "try",        "typedef",     "typeid",
         "typename",    "union",        "unsigned",   "using",       "virtual",
         "void",        "volatile",     "wchar_t",    "while"},
        TQuillCppSyn::tkKey);
    return table;
  }

  static const TQuillDispatchTable<TQuillCppSyn>& Dispatch() {
    using S = TQuillCppSyn;
    // The lambda builds the table once, and the static keeps it. Every character not Set below
    // falls to UnknownChar.
    static const TQuillDispatchTable<S> table = [] {
      TQuillDispatchTable<S> t(&S::UnknownChar, &S::NullProc, &S::SpaceProc,
                               &S::LineEnd);  // '@', '$', '\', '`', 127-255
      // Only digits start NumberProc. A leading '.' goes to OperatorProc, so ".5" scans as a point
      // symbol and then the number "5". Double and single quotes both give tkString.
      t.Set('"', &S::StringProc)
          .Set('\'', &S::CharProc)
          .Set('#', &S::DirectiveProc)
          .Set('/', &S::SlashProc)
          .Set('{', &S::BraceOpenProc)
          .Set("0-9", &S::NumberProc)
          .Set("A-Z_a-z", &S::IdentProc)
          .Set("!%&()*+,-.:;<=>?[]^|}~", &S::OperatorProc);
      return t;
    }();
    return table;
  }
};

namespace {
// QuillNameOf indexes these by value, so the order must match TtkTokenKind; kRangeNames below must
// likewise match TRangeState.
constexpr const char* kTokenNames[] = {"tkAsm",    "tkComment", "tkDirective", "tkIdentifier",
                                       "tkKey",    "tkNull",    "tkNumber",    "tkSpace",
                                       "tkString", "tkSymbol",  "tkUnknown"};
constexpr const char* kRangeNames[] = {
    "rsUnknown",  "rsAnsiC",     "rsAnsiCAsm",         "rsAnsiCAsmBlock", "rsAsm",
    "rsAsmBlock", "rsDirective", "rsDirectiveComment", "rsString34",      "rsString39"};
const TQuillCharTable& IdentTable() {
  static const TQuillCharTable t = QuillCharTable("0-9A-Z_a-z");
  return t;
}
const TQuillCharTable& NumberTable() {
  // Hex letters and suffix letters are part of a number, so "0x1Fu" and "10UL" are each one token.
  // '+' and '-' are not, so "1e+5" splits into "1e", '+' and "5".
  static const TQuillCharTable t = QuillCharTable(".0-9A-Fa-fLlUuXx");
  return t;
}
}  // namespace

std::string TQuillCppSyn::ClassLanguageName() { return QLS_LangCPP; }

// FKindAttributes is indexed by TtkTokenKind, so its entries must follow the enum order. Index 5,
// tkNull, has no attribute.
TQuillCppSyn::TQuillCppSyn() {
  AsmAttri = AddAttribute(QLS_AttrAssembler);
  CommentAttri = AddAttribute(QLS_AttrComment, clNone, clNone, fsItalic);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  InvalidAttri = AddAttribute(QLS_AttrIllegalChar);
  KeyAttri = AddAttribute(QLS_AttrReservedWord, clNone, clNone, fsBold);
  NumberAttri = AddAttribute(QLS_AttrNumber);
  SpaceAttri = AddAttribute(QLS_AttrSpace, clWindow);
  StringAttri = AddAttribute(QLS_AttrString);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  DirecAttri = AddAttribute(QLS_AttrPreprocessor);
  SetAttributesOnChange(TNotifyEvent::Bind<&TQuillCustomHighlighter::DefHighlightChange>(
      static_cast<TQuillCustomHighlighter*>(this)));
  FKindAttributes = {
      AsmAttri,    CommentAttri, DirecAttri,  IdentifierAttri, KeyAttri,    nullptr,
      NumberAttri, SpaceAttri,   StringAttri, SymbolAttri,     InvalidAttri};  // by TtkTokenKind;
                                                                               // none for tkNull
  TQuillCppTables::Keywords();
  TQuillCppTables::Dispatch();
  FNullKind = tkNull;
  FInitialRange = rsUnknown;
  FRange = rsUnknown;
  SetDefaultFilter(QLS_FilterCPP);
}

TQuillHighlighterAttributes* TQuillCppSyn::GetDefaultAttribute(int Index) const {
  return QuillDefaultAttribute(Index, CommentAttri, IdentifierAttri, KeyAttri, StringAttri,
                               SpaceAttri);
}

TQuillIdentChars TQuillCppSyn::GetIdentChars() const { return QuillIdentCharsOf(IdentTable()); }

bool TQuillCppSyn::IsKeyword(const std::string& AKeyword) const {
  return QuillIsWholeKeyword(TQuillCppTables::Keywords(), AKeyword, tkKey);
}

std::string TQuillCppSyn::GetTokenKindName(int Kind) const {
  return QuillNameOf(kTokenNames, Kind);
}

std::string TQuillCppSyn::GetRangeName(TQuillRange Range) const {
  return QuillNameOf(kRangeNames, Range);
}

// FAsmStart is cleared first, so it is true only right after the token that set it, a '{' or an
// asm keyword. FTokenPos marks where this token starts; DirectiveProc compares Run against it. The
// open comment ranges continue as comments and rsDirective continues the directive. Any other
// range is reset to rsUnknown before dispatching on the character at Run.
void TQuillCppSyn::Next() {
  FAsmStart = false;
  FTokenPos = Run;
  switch (FRange) {
    case rsAnsiC:
    case rsAnsiCAsm:
    case rsAnsiCAsmBlock:
    case rsDirectiveComment:
      AnsiCProc();
      break;
    case rsDirective:
      DirectiveProc();
      break;
    default:
      FRange = rsUnknown;
      TQuillCppTables::Dispatch()
          .Call<&TQuillCppSyn::IdentProc, &TQuillCppSyn::SpaceProc, &TQuillCppSyn::OperatorProc>(
              this, UAt(Run));
  }
}

// For example, "<<=" arrives as Symbol(3, xtkShiftLeftAssign). Run moves past all three
// characters, and the extended kind stays readable through GetExtTokenID until the next symbol.
void TQuillCppSyn::Symbol(int Len, TxtkTokenKind Ext) {
  Run += Len;
  FTokenID = tkSymbol;
  FExtTokenID = Ext;
}

/// A block comment continued from Run (the range says it is open).
void TQuillCppSyn::AnsiCProc() {
  // At the end of the line FRange is not changed here, so an unclosed comment carries over to the
  // next line.
  if (Run >= FLineLen) return NullProc();
  // Inside a line, a directive comment is current only right after the directive token
  // stopped before its "/*": that opener belongs to the comment, not to its closer.
  if (FRange == rsDirectiveComment && Run > 0 && LookingAt("/*")) Run += 2;
  CommentBody();
}

/// Up to the first "*/" (included), which closes the comment, or to the end of the line.
void TQuillCppSyn::CommentBody() {
  FTokenID = tkComment;
  const char* end = FLine + FLineLen;
  for (const char* p = FLine + Run; p < end; ++p) {
    p = static_cast<const char*>(std::memchr(p, '*', static_cast<size_t>(end - p)));
    if (!p) break;
    if (p + 1 < end && p[1] == '/') {
      Run = static_cast<int>(p - FLine) + 2;
      // A comment that opened inside a directive returns to rsDirective, so the rest of that line
      // is still directive text.
      FRange = FRange == rsDirectiveComment ? rsDirective : rsUnknown;
      return;
    }
  }
  // No closer was found: the comment runs to the end of the line and FRange stays open. max keeps
  // Run from moving backwards when it already stands at the line's end.
  Run = std::max(Run, FLineLen);
}

/// A directive from '#', or its continuation on a line entered in rsDirective.
void TQuillCppSyn::DirectiveProc() {
  // Reached at the end of a line while still in rsDirective. The directive stays open only if the
  // last character is a backslash; an empty line (Run 0) always ends it.
  if (FRange == rsDirective && Run >= FLineLen) {
    if (Run == 0 || FLine[Run - 1] != '\\') FRange = rsUnknown;
    return NullProc();
  }
  FTokenID = tkDirective;
  // Up to the first comment opener; a backslash continues the directive only as the last
  // character, which no opener can follow.
  const char* end = FLine + FLineLen;
  // In "#include <a> // x" the scan stops Run at the '/'. The directive token is "#include <a> ",
  // and with rsUnknown the next call dispatches "// x" to SlashProc.
  for (const char* p = FLine + Run; p < end; ++p) {
    p = static_cast<const char*>(std::memchr(p, '/', static_cast<size_t>(end - p)));
    if (!p) break;
    if (p + 1 < end && (p[1] == '/' || p[1] == '*')) {
      Run = static_cast<int>(p - FLine);
      bool block = p[1] == '*';
      FRange = block ? rsDirectiveComment : rsUnknown;
      if (Run > FTokenPos) return;
      // The comment starts the token (a continuation line): scan it now, no empty token.
      if (!block) return ToEol(tkComment);
      Run += 2;
      return CommentBody();
    }
  }
  // The line is continued only when no comment opener stopped the scan and its last character is
  // '\\'. For "#define A \\" the range becomes rsDirective, so the next line begins as directive
  // text.
  bool continued = Run < FLineLen && FLine[FLineLen - 1] == '\\';
  Run = std::max(Run, FLineLen);
  FRange = continued ? rsDirective : rsUnknown;
}

void TQuillCppSyn::SlashProc() {
  switch (At(Run + 1)) {
    case '/':
      return ToEol(tkComment);
    case '*':
      FRange = rsAnsiC;
      Run += 2;
      return CommentBody();
    case '=':
      return Symbol(2, xtkDivideAssign);
    default:
      return Symbol(1, xtkDivide);
  }
}

// Sets the flag after the symbol, because Symbol does not touch FAsmStart; the next Next clears it
// again.
void TQuillCppSyn::BraceOpenProc() {
  Symbol(1, xtkBraceOpen);
  FAsmStart = true;
}

// KeywordKindAtRun reports the kind and the length of the word at Run. The string compare runs
// only for keywords of length 3 to 5, the lengths of "asm", "_asm" and "__asm". SkipWhile then
// takes any identifier characters left after len.
void TQuillCppSyn::IdentProc() {
  static const TQuillKeywordTable& keywords = TQuillCppTables::Keywords();
  int len = 0;
  FTokenID = KeywordKindAtRun(keywords, len);
  if (FTokenID == tkKey && (len == 3 || len == 4 || len == 5)) {
    std::string_view w(FLine + Run, static_cast<size_t>(len));
    FAsmStart = w == "asm" || w == "_asm" || w == "__asm";
  }
  Run += len;
  SkipWhile(IdentTable());
}

void TQuillCppSyn::NumberProc() {
  FTokenID = tkNumber;
  ++Run;
  const TQuillCharTable& t = NumberTable();
  // A '.' followed by another '.' ends the number, so "1...2" scans as "1", the ellipsis "..." and
  // "2".
  while (Run < FLineLen && t[static_cast<unsigned char>(FLine[Run])]) {
    if (FLine[Run] == '.' && At(Run + 1) == '.') break;
    ++Run;
  }
}

void TQuillCppSyn::OperatorProc() {
  // n and n2 are read once up front. Each case takes the longest operator it knows: "->*" gives
  // the arrow (2 characters) and then '*' on the next call. "..." needs both following characters
  // to be dots, otherwise a single point is taken.
  char c = FLine[Run], n = At(Run + 1), n2 = At(Run + 2);
  switch (c) {
    case '!':
      return n == '=' ? Symbol(2, xtkNotEqual) : Symbol(1, xtkLogComplement);
    case '%':
      return n == '=' ? Symbol(2, xtkModAssign) : Symbol(1, xtkMod);
    case '&':
      if (n == '&') return Symbol(2, xtkLogAnd);
      return n == '=' ? Symbol(2, xtkAndAssign) : Symbol(1, xtkAnd);
    case '(':
      return Symbol(1, xtkRoundOpen);
    case ')':
      return Symbol(1, xtkRoundClose);
    case '*':
      return n == '=' ? Symbol(2, xtkMultiplyAssign) : Symbol(1, xtkStar);
    case '+':
      if (n == '+') return Symbol(2, xtkIncrement);
      return n == '=' ? Symbol(2, xtkAddAssign) : Symbol(1, xtkAdd);
    case ',':
      return Symbol(1, xtkComma);
    case '-':
      if (n == '-') return Symbol(2, xtkDecrement);
      if (n == '=') return Symbol(2, xtkSubtractAssign);
      return n == '>' ? Symbol(2, xtkArrow) : Symbol(1, xtkSubtract);
    case '.':
      return n == '.' && n2 == '.' ? Symbol(3, xtkEllipse) : Symbol(1, xtkPoint);
    case ':':
      return n == ':' ? Symbol(2, xtkScopeResolution) : Symbol(1, xtkColon);
    case ';':
      return Symbol(1, xtkSemiColon);
    case '<':
      if (n == '<') return n2 == '=' ? Symbol(3, xtkShiftLeftAssign) : Symbol(2, xtkShiftLeft);
      return n == '=' ? Symbol(2, xtkLessThanEqual) : Symbol(1, xtkLessThan);
    case '=':
      return n == '=' ? Symbol(2, xtkLogEqual) : Symbol(1, xtkAssign);
    case '>':
      if (n == '>') return n2 == '=' ? Symbol(3, xtkShiftRightAssign) : Symbol(2, xtkShiftRight);
      return n == '=' ? Symbol(2, xtkGreaterThanEqual) : Symbol(1, xtkGreaterThan);
    case '?':
      return Symbol(1, xtkQuestion);
    case '[':
      return Symbol(1, xtkSquareOpen);
    case ']':
      return Symbol(1, xtkSquareClose);
    case '^':
      return n == '=' ? Symbol(2, xtkXorAssign) : Symbol(1, xtkXor);
    case '|':
      if (n == '|') return Symbol(2, xtkLogOr);
      return n == '=' ? Symbol(2, xtkIncOrAssign) : Symbol(1, xtkIncOr);
    case '}':
      return Symbol(1, xtkBraceClose);
    case '~':
      return Symbol(1, xtkBitComplement);
    default:
      return UnknownChar();
  }
}

void TQuillCppSyn::EnumUserSettings(TStrings& Settings) {
  // Fills Settings with the version entries found under this registry key. UseUserSettings reads
  // SettingIndex against the same list.
  EnumBorlandVersions("\\SOFTWARE\\Borland\\C++Builder", Settings);
}

bool TQuillCppSyn::UseUserSettings(int SettingIndex) {
  // The plain-text element stood for the assembler in the old versions.
  TStringList versions;
  EnumUserSettings(versions);
  // An index outside the list counts as not old, so the current "Assembler" name is used.
  bool old = SettingIndex >= 0 && SettingIndex < versions.Count() &&
             versions[SettingIndex].substr(0, 1) == "1";
  std::string asmName = old ? "Plain text" : "Assembler";
  // Each row pairs an attribute with the two element names it is imported under. The first
  // argument passed after the rows applies the same first-character "1" test used for old above.
  return ImportBorlandSettings(
      SettingIndex,
      {{AsmAttri, asmName, asmName},
       {CommentAttri, "Comment", "Comment"},
       {IdentifierAttri, "Identifier", "Identifier"},
       {InvalidAttri, "Illegal Char", "Illegal Char"},
       {KeyAttri, "Reserved word", "Reserved word"},
       {NumberAttri, "Integer", "Integer"},
       {SpaceAttri, "Whitespace", "Whitespace"},
       {StringAttri, "String", "String"},
       {SymbolAttri, "Symbol", "Symbol"},
       {DirecAttri, "Preprocessor", "Preprocessor"}},
      [](const std::string& v) { return v.substr(0, 1) == "1"; },
      "\\SOFTWARE\\Borland\\C++Builder\\", "\\Software\\Borland\\C++Builder\\");
}

}  // namespace ql
