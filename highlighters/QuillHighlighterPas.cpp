/** @file QuillHighlighterPas.cpp  Scanning Pascal: three comment forms, quoted strings and
 * character codes, hexadecimal and real numbers, asm blocks and property declarations. */
#include "QuillHighlighterPas.h"

#include "QuillEditStrConst.h"
#include "QuillLineScan.h"

namespace ql {

namespace {
/// Word classes of the keyword table beyond plain keywords.
enum TPasWord {
  // IdentProc switches on these values; any other value, including the table's default
  // tkIdentifier, yields an identifier.
  pwKey = 100,     ///< always a keyword
  pwProperty,      ///< a keyword inside a property declaration
  pwD4,            ///< a keyword of the newer syntax
  pwD4Property,    ///< both conditions
  pwAsm,           ///< opens an asm block
  pwEnd,           ///< closes an asm block or a property declaration
  pwPropertyOpen,  ///< opens a property declaration
};
}  // namespace

struct TQuillPasTables {
  static const TQuillKeywordTable& Keywords() {
    static const TQuillKeywordTable table = [] {
      // Every listed word is a keyword in any context, and a word in no list keeps the default
      // tkIdentifier.
      TQuillKeywordTable t(QuillHashRuleD(), 191, TQuillPasSyn::tkIdentifier,
                           {"Absolute",
                            "Abstract",
                            "And",
                            "Array",
                            "As",
                            "Assembler",
                            "Automated",
                            "Begin",
                            "Case",
                            "Cdecl",
                            "Class",
                            "Const",
                            "Constructor",
                            "Default",
                            "Destructor",
                            "Dispid",
                            "Dispinterface",
                            "Div",
                            "Do",
                            "Downto",
                            "Dynamic",
                            "Else",
                            "Except",
                            "Export",
                            "Exports",
                            "External",
                            "Far",
                            "File",
                            "Finalization",
                            "Finally",
                            "For",
                            "Forward",
                            "Function",
                            "Goto",
                            "If",
                            "Implementation",
                            "In",
                            "Inherited",
                            "Initialization",
                            "Inline",
                            "Interface",
                            "Is",
                            "Label",
                            "Library",
                            "Message",
                            "Mod",
                            "Near",
                            "Nil",
                            "Not",
                            "Object",
                            "Of",
                            "Or",
                            "Out",
                            "Override",
                            "Packed",
                            "Pascal",
                            "Private",
                            "Procedure",
                            "Program",
                            "Protected",
                            "Public",
                            "Published",
                            "Raise",
                            "Record",
                            "Register",
                            "Repeat",
                            "Resourcestring",
                            "Safecall",
                            "Set",
                            "Shl",
                            "Shr",
                            "Stdcall",
                            "String",
                            "Stringresource",
                            "Then",
                            "Threadvar",
                            "To",
                            "Try",
                            "Type",
                            "Unit",
                            "Until",
                            "Uses",
                            "Var",
                            "Virtual",
                            "While",
                            "With",
                            "Xor"},
                           pwKey);
      // These words are keywords only while a property declaration is open; elsewhere they scan as
      // identifiers.
      for (const char* w :
           {"Index", "Nodefault", "Read", "Readonly", "Stored", "Write", "Writeonly"})
        t.Add(w, pwProperty);
      t.Add("overload", pwD4);
      t.Add("Reintroduce", pwD4);
      t.Add("Implements", pwD4Property);
      // "Asm" opens an asm block and "Property" opens a property declaration; "End" closes either
      // one.
      t.Add("Asm", pwAsm);
      t.Add("End", pwEnd);
      t.Add("Property", pwPropertyOpen);
      return t;
    }();
    return table;
  }

  static const TQuillDispatchTable<TQuillPasSyn>& Dispatch() {
    using S = TQuillPasSyn;
    static const TQuillDispatchTable<S> table = [] {
      // Characters not set below are scanned as one-character symbols. '|' and 127 to 255 go to
      // UnknownChar, which the attribute list also paints as a symbol.
      auto t = S::LineDispatch<S>(&S::SymbolChar);
      t.Set('#', &S::CharCodeProc)
          .Set('$', &S::HexProc)
          .Set('\'', &S::StringProc)
          .Set('(', &S::RoundOpenProc)
          .Set('.', &S::PointProc)
          .Set('/', &S::SlashProc)
          .Set("0-9", &S::NumberProc)
          .Set(":>", &S::ColonOrGreaterProc)
          .Set(';', &S::SemiColonProc)
          .Set('<', &S::LowerProc)
          .Set('@', &S::AddressOpProc)
          .Set("A-Z_a-z", &S::IdentProc)
          .Set('{', &S::BraceOpenProc)
          .Set('|', &S::UnknownChar)
          .Set(127, 255, &S::UnknownChar);
      return t;
    }();
    return table;
  }
};

namespace {
// The order must match TtkTokenKind, which has 10 kinds.
constexpr const char* kTokenNames[] = {"tkAsm",    "tkComment", "tkIdentifier", "tkKey",
                                       "tkNull",   "tkNumber",  "tkSpace",      "tkString",
                                       "tkSymbol", "tkUnknown"};
// The order must match TRangeState.
constexpr const char* kRangeNames[] = {"rsANil", "rsAnsi",   "rsAnsiAsm",  "rsAsm",
                                       "rsBor",  "rsBorAsm", "rsProperty", "rsUnKnown"};
const TQuillCharTable& NumberTable() {
  // Digits, '.', 'E' and 'e', so "1.5e3" scans as one number token.
  static const TQuillCharTable t = QuillCharTable(".0-9Ee");
  return t;
}
}  // namespace

std::string TQuillPasSyn::ClassLanguageName() { return QLS_LangPascal; }

TQuillPasSyn::TQuillPasSyn()
    : TQuillKindTableHighlighter({kTokenNames, kRangeNames, tkNull, tkSpace, tkSymbol, tkUnknown,
                                  rsUnKnown, "0-9A-Z_a-z", QLS_FilterPascal}) {
  AsmAttri = AddAttribute(QLS_AttrAssembler);
  CommentAttri = AddAttribute(QLS_AttrComment, clNone, clNone, fsItalic);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  KeyAttri = AddAttribute(QLS_AttrReservedWord, clNone, clNone, fsBold);
  NumberAttri = AddAttribute(QLS_AttrNumber);
  SpaceAttri = AddAttribute(QLS_AttrSpace);
  StringAttri = AddAttribute(QLS_AttrString);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  // By TtkTokenKind; unknown characters look like symbols.
  FinishAttributes({AsmAttri, CommentAttri, IdentifierAttri, KeyAttri, nullptr, NumberAttri,
                    SpaceAttri, StringAttri, SymbolAttri, SymbolAttri},
                   {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri});
  TQuillPasTables::Keywords();
  TQuillPasTables::Dispatch();
}

// The filter is stored only when it differs from the default Pascal filter.
bool TQuillPasSyn::IsFilterStored() const { return GetDefaultFilter() != QLS_FilterPascal; }

void TQuillPasSyn::Next() {
  // Cleared before each token, so only the token on which IdentProc opens an asm block escapes the
  // tkAsm recoloring below.
  FAsmStart = false;
  FTokenPos = Run;
  // rsAnsi and rsAnsiAsm continue an open "(*" comment, and rsBor and rsBorAsm continue a "{"
  // comment. The Asm variants remember that the comment began inside an asm block.
  switch (FRange) {
    case rsAnsi:
    case rsAnsiAsm:
      AnsiProc();
      break;
    case rsBor:
    case rsBorAsm:
      BorProc();
      break;
    default:
      TQuillPasTables::Dispatch()
          .Call<&TQuillPasSyn::IdentProc, &TQuillPasSyn::SpaceProc, &TQuillPasSyn::SemiColonProc,
                &TQuillPasSyn::RoundOpenProc, &TQuillPasSyn::SymbolChar,
                &TQuillPasSyn::ColonOrGreaterProc, &TQuillPasSyn::PointProc>(this, UAt(Run));
  }
  // Inside an asm block every token but comments and blanks is assembler; the token that
  // opened the block stays a keyword.
  if (FRange == rsAsm && !FAsmStart && FTokenID != tkComment && FTokenID != tkNull &&
      FTokenID != tkSpace)
    FTokenID = tkAsm;
}

void TQuillPasSyn::AnsiProc() {
  // At the line end the range is left open, so the comment continues on the next line.
  if (Run >= FLineLen) return NullProc();
  CommentBody("*)", rsAnsiAsm);
}

void TQuillPasSyn::BorProc() {
  if (Run >= FLineLen) return NullProc();
  CommentBody("}", rsBorAsm);
}

/// Up to Closer (included), which ends the comment, or to the end of the line.
void TQuillPasSyn::CommentBody(std::string_view Closer, TRangeState AsmRange) {
  // Closing a comment returns to rsAsm if it began inside an asm block, otherwise to rsUnKnown.
  // Example: in "asm { x } mov", '{' sets rsBorAsm, '}' restores rsAsm, and "mov" becomes tkAsm.
  if (CommentTo(Closer, tkComment)) FRange = FRange == AsmRange ? rsAsm : rsUnKnown;
}

void TQuillPasSyn::BraceOpenProc() {
  // '{' opens a comment, and the range records whether it opened inside an asm block.
  FRange = FRange == rsAsm ? rsBorAsm : rsBor;
  ++Run;
  CommentBody("}", rsBorAsm);
}

void TQuillPasSyn::RoundOpenProc() {
  // "(*" opens a comment like '{' does, "(." is a two-character symbol, and anything else is '('.
  switch (At(Run + 1)) {
    case '*':
      FRange = FRange == rsAsm ? rsAnsiAsm : rsAnsi;
      Run += 2;
      return CommentBody("*)", rsAnsiAsm);
    default:
      return SymbolForms({"(."});
  }
}

/// Two apostrophes in a row stand for one inside the string.
void TQuillPasSyn::StringProc() {
  // Each pass scans past the next apostrophe; an apostrophe right after it is a doubled one,
  // skipped before the scan resumes. In 'it''s' the pair is crossed and the last apostrophe ends
  // the token.
  FTokenID = tkString;
  ++Run;
  while (QuillScanPast(FLine, FLineLen, Run, "'") && At(Run) == '\'') ++Run;
}

void TQuillPasSyn::SlashProc() {
  // "//" comments to the end of the line; any other '/' is a one-character symbol.
  if (At(Run + 1) == '/') return ToEol(tkComment);
  SymbolChar();
}

void TQuillPasSyn::NumberProc() { NumberRun(NumberTable(), tkNumber); }

void TQuillPasSyn::SemiColonProc() {
  SymbolChar();
  // ';' ends an open property declaration, so words such as Read turn back into identifiers.
  if (FRange == rsProperty) FRange = rsUnKnown;
}

void TQuillPasSyn::IdentProc() {
  static const TQuillKeywordTable& keywords = TQuillPasTables::Keywords();
  int len = 0;
  // The keyword lookup gives the word class and a length. Run then skips any remaining identifier
  // characters, so the whole word is one token.
  int word = KeywordKindAtRun(keywords, len);
  Run += len;
  SkipWhile(keywords.Rule().Ident);
  // The token starts as a keyword and is lowered to an identifier when its class's condition
  // fails.
  FTokenID = tkKey;
  switch (word) {
    case pwKey:
      return;
    case pwProperty:
      // Outside a property declaration, a variable named Read paints as an identifier.
      if (FRange != rsProperty) FTokenID = tkIdentifier;
      return;
    case pwD4:
      // These words count as keywords only while FD4syntax is set.
      if (!FD4syntax) FTokenID = tkIdentifier;
      return;
    case pwD4Property:
      if (!FD4syntax || FRange != rsProperty) FTokenID = tkIdentifier;
      return;
    case pwAsm:
      FRange = rsAsm;
      // FAsmStart keeps the "asm" token itself a keyword, although FRange is already rsAsm when
      // Next recolors.
      FAsmStart = true;
      return;
    case pwEnd:
      // Every "End" resets the range, which closes an asm block or a property declaration as well
      // as ending an ordinary block.
      FRange = rsUnKnown;
      return;
    case pwPropertyOpen:
      FRange = rsProperty;
      return;
    default:
      FTokenID = tkIdentifier;
  }
}

void TQuillPasSyn::EnumUserSettings(TStrings& Settings) {
  // Each installed version found under this registry path is added to Settings.
  EnumBorlandVersions("\\SOFTWARE\\Borland\\Delphi", Settings);
}

bool TQuillPasSyn::UseUserSettings(int SettingIndex) {
  // Each attribute is paired with the two names it is read under. The lambda accepts only version
  // strings whose first character is '2' or '3'.
  return ImportBorlandSettings(
      SettingIndex,
      {{AsmAttri, "Assembler", "Assembler"},
       {CommentAttri, "Comment", "Comment"},
       {IdentifierAttri, "Identifier", "Identifier"},
       {KeyAttri, "Reserved word", "Reserved word"},
       {NumberAttri, "Number", "Number"},
       {SpaceAttri, "Whitespace", "Whitespace"},
       {StringAttri, "string", "string"},
       {SymbolAttri, "Symbol", "Symbol"}},
      [](const std::string& v) { return !v.empty() && (v[0] == '2' || v[0] == '3'); },
      "\\Software\\Borland\\Delphi\\", "\\Software\\Borland\\Delphi\\");
}

}  // namespace ql
