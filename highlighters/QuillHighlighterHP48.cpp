/** @file QuillHighlighterHP48.cpp  Scanning HP48 sources: RPL, asm and SASM sections, word by
 * word. Positions are 0-based here; SASM column 31 is position 30. */
#include "QuillHighlighterHP48.h"

#include "QuillEditStrConst.h"
#include "QuillHighlighterHashEntries.h"
#include "QuillLineScan.h"

namespace ql {

namespace {

// The asm keywords; UP, EXIT, UPC, EXITC, UPNC and EXITNC with 1 to 8 follow.
constexpr std::string_view kAsmWords =
    "!RPL\nENDCODE\n{\n}\nGOTO\nGOSUB\nGOSBVL\nGOVLNG\nGOLONG\nSKIP\nSKIPYES\n->\nSKUB\nSKUBL\n"
    "SKC\nSKNC\nSKELSE\nSKEC\nSKENC\nSKLSE\nGOTOL\nGOSUBL\nRTN\nRTNC\nRTNNC\nRTNSC\nRTNCC\n"
    "RTNSXM\nRTI";

// The RPL keywords.
constexpr std::string_view kRplWords =
    "CODEM\nASSEMBLEM\nCODE\nASSEMBLE\nIT\nITE\ncase\n::\n;\n?SEMI\n'\n#=case\n{\n}\nNAMELESS\n"
    "LOCAL\nLOCALNAME\nLABEL\nLOCALLABEL\nxNAME\ntNAMECOLA\nNULLNAME\nxROMID\n#0=ITE\n#<ITE\n"
    "#=ITE\n#>ITE\n2'RCOLARPITE\nANDITE\nCOLAITE\nCOLARPITE\nDUP#0=ITE\nEQITE\nRPITE\nSysITE\n"
    "UNxSYMRPITE\nUserITE\nsnnSYMRPITE\nsnsSYMRPITE\nssnSYMRPITE\nsssSYMRPITE\n$_EXIT\n"
    "DA1OK?NOTIT\nDA2aOK?NOTIT\nDA2bOK?NOTIT\nDA3OK?NOTIT\nDO#EXIT\nDO$EXIT\nDO%EXIT\n"
    "DOHXSEXIT\nDUP#0=IT\nEQIT\nGCDHEULPEXIT\nGSPLIT\nNOT_IT\nPOINTEXIT\nPOLYARIT\nRPIT\n"
    "parleftIT\nparrightIT\nSEMI\nUNTIL\nLOOP\nNOT?SEMI\n#0=case\n#1=case\n#<>case\n#<case\n"
    "#=casedrop\n#=casedrpfls\n#>2case\n#>33case\n#>case\n%-1=case\n%0=case\n%1=case\n%2=case\n"
    "AEQ1stcase\nAEQopscase\nANDNOTcase\nANDcase\nC%-1=case\nC%0=case\nC%1=case\nC%2=case\n"
    "COLANOTcase\nCOLAcase\nDUP#0=case\nEQUALNOTcase\nEQUALcase\nEQUALcasedrop\nEQUALcasedrp\n"
    "EQcase\nEQcaseDROP\nEQcasedrop\nEnvNGcase\nM-1stcasechs\nMEQ*case\nMEQ+case\nMEQ-case\n"
    "MEQ/case\nMEQ1stcase\nMEQCHScase\nMEQFCNcase\nMEQINVcase\nMEQSQcase\nMEQ^case\nMEQopscase\n"
    "Mid1stcase\nNOTBAKcase\nNOTLIBcase\nNOTLISTcase\nNOTMATRIXcase\nNOTROMPcase\nNOTSECOcase\n"
    "NOTTYPEcase\nNOTcase\nNOTcase2DROP\nNOTcase2drop\nNOTcaseDROP\nNOTcaseFALSE\nNOTcaseTRUE\n"
    "NOTcasedrop\nNULLargcase\nNcaseSIZEERR\nNcaseTYPEERR\nNoEdit?case\nORcase\nOVER#=case\n"
    "REALcase\nREQcase\nREQcasedrop\nZ-1=case\nZ0=case\nZ1=case\naccNBAKcase\naccNLIBcase\n"
    "case2DROP\ncase2drop\ncase2drpfls\ncaseDEADKEY\ncaseDROP\ncaseDoBadKey\ncaseDrpBadKy\n"
    "caseERRJMP\ncaseFALSE\ncaseSIZEERR\ncaseTRUE\ncasedrop\ncasedrpfls\ncasedrptru\ncaseout\n"
    "cxcasecheck\ndARRYcase\ndIDNTNcase\ndLISTcase\ndMATRIXcase\ndREALNcase\ndREALcase\n"
    "dZINTNcase\ndelimcase\nestcase\nidntcase\nidntlamcase\nj#-1=case\nj#0=case\nj#1=case\n"
    "j%-1=case\nj%0=case\nj%1=case\njEQcase\njZ-1=case\njZ0=case\njZ1=case\nnamelscase\n"
    "need'case\nnegrealcase\nngsizecase\nnonopcase\nnonrmcase\nnum#-1=case\nnum#0=case\n"
    "num#1=case\nnum-1=case\nnum0=case\nnum0case\nnum1=case\nnum2=case\nnumb1stcase\n"
    "rebuildcase\ntok=casedrop\nwildcase\nzerdercase";

// The SASM opcodes that take no operand.
constexpr std::string_view kSAsmNoFieldWords =
    "LOOP\nRTNSXM\nRTN\nRTNSC\nRTNCC\nSETDEC\nSETHEX\nRSTK=C\nC=RSTK\nCLRST\nC=ST\nST=C\nCSTEX\n"
    "RTI\nR0=A\nR1=A\nR2=A\nR3=A\nR4=A\nR0=C\nR1=C\nR2=C\nR3=C\nR4=C\nA=R0\nA=R1\nA=R2\nA=R3\n"
    "A=R4\nC=R0\nC=R1\nC=R2\nC=R3\nC=R4\nAR0EX\nAR1EX\nAR2EX\nAR3EX\nAR4EX\nCR0EX\nCR1EX\n"
    "CR2EX\nCR3EX\nCR4EX\nD0=A\nD0=C\nD1=A\nD1=C\nAD0EX\nAD1EX\nCD0EX\nCD1EX\nD0=AS\nD1=AS\n"
    "D0=CS\nD1=CD\nCD1XS\nCD0XS\nAD1XS\nAD0XS\nRTNC\nRTNNC\nOUT=CS\nOUT=C\nA=IN\nC=IN\nSHUTDN\n"
    "INTON\nC=ID\nCONFIG\nUNCNFG\nRSI\nPC=(A)\nPC=(C)\nINTOFF\nC+P+1\nRESET\nSREQ?\nASLC\nBSLC\n"
    "CSLC\nDSLC\nASRC\nBSRC\nCSRC\nDSRC\nASRB\nBSRB\nCSRB\nDSRB\nPC=A\nPC=C\nA=PC\nC=PC\nAPCEX\n"
    "CPCEX\nXM=0\nSB=0\nSR=0\nMP=0\nCLRHST\n?XM=0\n?SR=0\n?MP=0\n?SB=0\nRTNYES\nSKIPYES{\n{\n}\n"
    "UP\nEXIT\nEXITNC\nEXITC\nUPC\nUPNC\n}SKELSE{\nSKC{\nSKNC{\nSKUB{\nSKUBL{\nSKIPC{\nSKIPNC{\n"
    "EXIT2\nEXIT3\nUP2\nUP3\n}SKLSE{\n}SKEC{\n}SKENC{";

// Token-kind names are indexed by TtkTokenKind, so their order must follow the enum from tkNull to
// tkRplComment.
constexpr const char* kTokenNames[] = {"tkNull",    "tkAsmKey",    "tkAsm",         "tkAsmComment",
                                       "tksAsmKey", "tksAsm",      "tksAsmComment", "tkRplKey",
                                       "tkRpl",     "tkRplComment"};
// Range names are indexed by TRangeState, in the same order as the enum.
constexpr const char* kRangeNames[] = {"rsRpl",   "rsComRpl", "rssasm1",   "rssasm2",
                                       "rssasm3", "rsAsm",    "rsComAsm2", "rsComAsm1"};
// One attribute name per token kind, in enum order; the constructor builds FAttribs from it, so
// index k names the attribute painted for kind k.
constexpr const char* kAttrNames[] = {
    QLS_AttrNull, QLS_AttrAsmKey,      QLS_AttrAsm,    QLS_AttrAsmComment, QLS_AttrSASMKey,
    QLS_AttrSASM, QLS_AttrSASMComment, QLS_AttrRplKey, QLS_AttrRpl,        QLS_AttrRplComment};

/// The column (0-based) from which the SASM opcode field gives way to the comment field.
constexpr int kSasmCommentColumn = 30;

}  // namespace

std::string TQuillHP48Syn::ClassLanguageName() { return QLS_LangHP48; }

TQuillHP48Syn::TQuillHP48Syn() {
  // One change handler, bound to DefHighlightChange on this highlighter, is shared by all ten
  // attributes.
  auto change = TNotifyEvent::Bind<&TQuillCustomHighlighter::DefHighlightChange>(
      static_cast<TQuillCustomHighlighter*>(this));
  // Each attribute is created, wired to the handler and given its current values as its defaults,
  // then pushed onto FKindAttributes in kind order so that kind k paints with FAttribs[k].
  for (int k = 0; k < AttributeCount; ++k) {
    FAttribs[k] = std::make_unique<TQuillHighlighterAttributes>(kAttrNames[k]);
    FAttribs[k]->OnChange = change;
    FAttribs[k]->InternalSaveDefaultValues();
    FKindAttributes.push_back(FAttribs[k].get());
  }
  // SetText takes the newline-separated list, one word per line.
  FAsmKeys.SetText(kAsmWords);
  // Adds each base word bare and with a digit 1 to 8, 54 words in all, such as "UPC3" and
  // "EXITNC8".
  for (const char* base : {"UP", "EXIT", "UPC", "EXITC", "UPNC", "EXITNC"}) {
    FAsmKeys.Add(base);
    for (char d = '1'; d <= '8'; ++d) FAsmKeys.Add(std::string(base) + d);
  }
  FRplKeys.SetText(kRplWords);
  FSAsmNoField.SetText(kSAsmNoFieldWords);
  FNullKind = tkNull;
  // Scanning starts in RPL.
  FInitialRange = rsRpl;
  FRange = rsRpl;
  SetDefaultFilter(QLS_FilterHP48);
}

TQuillHighlighterAttributes* TQuillHP48Syn::GetAttribute(int Index) const {
  // An index outside 0 to 9 gives nullptr instead of reading past the array.
  return Index >= 0 && Index < AttributeCount ? FAttribs[Index].get() : nullptr;
}

TQuillHighlighterAttributes* TQuillHP48Syn::GetDefaultAttribute(int Index) const {
  (void)Index;
  // No index has a default attribute here.
  return nullptr;
}

std::string TQuillHP48Syn::GetTokenKindName(int Kind) const {
  return QuillNameOf(kTokenNames, Kind);
}

std::string TQuillHP48Syn::GetRangeName(TQuillRange Range) const {
  return QuillNameOf(kRangeNames, Range);
}

void TQuillHP48Syn::Assign(const TObject* Source) {
  auto* src = dynamic_cast<const TQuillHP48Syn*>(Source);
  // A source that is not an HP48 highlighter goes to the base Assign.
  if (!src) return TQuillCustomHighlighter::Assign(Source);
  // Only background, foreground and style are copied; the attribute objects and their names stay
  // this highlighter's own.
  for (int k = 0; k < AttributeCount; ++k) {
    FAttribs[k]->SetBackground(src->FAttribs[k]->Background());
    FAttribs[k]->SetForeground(src->FAttribs[k]->Foreground());
    FAttribs[k]->SetStyle(src->FAttribs[k]->Style());
  }
  FAsmKeys.SetText(src->FAsmKeys.GetText());
  FRplKeys.SetText(src->FRplKeys.GetText());
}

bool TQuillHP48Syn::LoadFromRegistry(HKEY RootKey, const std::string& Key) {
  TBetterRegistry reg;
  reg.SetRootKey(RootKey);
  // Fails without touching the lists if the key cannot be opened; each list is replaced only when
  // its value exists, and the base then loads the rest.
  if (!reg.OpenKeyReadOnly(Key)) return false;
  if (reg.ValueExists("AsmKeyWordList")) FAsmKeys.SetText(reg.ReadString("AsmKeyWordList"));
  if (reg.ValueExists("RplKeyWordList")) FRplKeys.SetText(reg.ReadString("RplKeyWordList"));
  return TQuillCustomHighlighter::LoadFromRegistry(RootKey, Key);
}

bool TQuillHP48Syn::SaveToRegistry(HKEY RootKey, const std::string& Key) {
  {
    TBetterRegistry reg;
    reg.SetRootKey(RootKey);
    if (!reg.OpenKey(Key, true)) return false;
    reg.WriteString("AsmKeyWordList", FAsmKeys.GetText());
    reg.WriteString("RplKeyWordList", FRplKeys.GetText());
  }
  return TQuillCustomHighlighter::SaveToRegistry(RootKey, Key);
}

std::string_view TQuillHP48Syn::Word() {
  // Stops at the first byte of 32 or below, or at the line end; the view points into FLine and is
  // empty when Run is already on a blank. From "::  x" at position 0 it returns "::" and leaves
  // Run at 2.
  int start = Run;
  while (Run < FLineLen && UAt(Run) > 32) ++Run;
  return std::string_view(FLine + start, static_cast<size_t>(Run - start));
}

void TQuillHP48Syn::SkipBlanks() {
  while (IsBlank(Run)) ++Run;
}

// A line feed is left where it is, so the SASM scanners can give it its own token.
void TQuillHP48Syn::SkipSasmBlanks() {
  while (IsBlank(Run) && FLine[Run] != '\n') ++Run;
}

void TQuillHP48Syn::Next() {
  FTokenPos = Run;
  // At or past the line end the token is empty and tkNull, and Run does not move.
  if (Run >= FLineLen) {
    FTokenID = tkNull;
    return;
  }
  // The range picks the scanner; rsRpl and any unlisted value fall to RplProc.
  switch (FRange) {
    case rsComRpl:
      return RplCommentProc();
    case rsComAsm1:
    case rsComAsm2:
      return AsmCommentProc();
    case rssasm1:
      return SasmLabel();
    case rssasm2:
      return SasmOpcode();
    case rssasm3:
      return SasmComment();
    case rsAsm:
      return AsmProc();
    default:
      return RplProc();
  }
}

void TQuillHP48Syn::RplCommentProc() {
  FTokenID = tkRplComment;
  // Any ')' ends the comment, even inside a word, though the opening '(' must stand alone; without
  // one the range stays rsComRpl and the next line goes on with the comment.
  if (QuillScanPast(FLine, FLineLen, Run, ")")) FRange = rsRpl;
}

/// Up to the closer ("*)" or "*/") standing alone between blanks, or to the end of the line.
void TQuillHP48Syn::AsmCommentProc() {
  FTokenID = tkAsmComment;
  const char closer = FRange == rsComAsm1 ? ')' : '/';
  // Without a closer Run ends at the line end and the range carries the comment to the next line.
  for (; Run < FLineLen; ++Run) {
    if (FLine[Run] == '*' && AfterBlank(Run) && At(Run + 1) == closer && BeforeBlank(Run + 2)) {
      // Run moves past both characters, so the closer belongs to the comment token.
      Run += 2;
      FRange = rsAsm;
      return;
    }
  }
}

void TQuillHP48Syn::RplProc() {
  // A run of blanks is one plain RPL token.
  if (IsBlank(Run)) {
    FTokenID = tkRpl;
    return SkipBlanks();
  }
  // A '(' between blanks opens a comment and is a token by itself; "(x" is read as a word instead.
  if (FLine[Run] == '(' && AfterBlank(Run) && BeforeBlank(Run + 1)) {
    ++Run;
    FTokenID = tkRplComment;
    FRange = rsComRpl;
    return;
  }
  // A '*' at position 0 comments out the whole line; elsewhere it starts a word.
  if (FLine[Run] == '*' && Run == 0) {
    FTokenID = tkRplComment;
    Run = FLineLen;
    return;
  }
  RplWord();
}

void TQuillHP48Syn::AsmProc() {
  if (IsBlank(Run)) {
    FTokenID = tkAsm;
    return SkipBlanks();
  }
  char c = FLine[Run], n = At(Run + 1);
  // Both openers are two characters, so standing alone means a blank or the line start before the
  // pair and a blank or the line end after it: " (* x" opens a comment, "(*x" does not.
  bool alone = AfterBlank(Run) && BeforeBlank(Run + 2);
  if ((c == '(' && n == '*' && alone) || (c == '/' && n == '*' && alone)) {
    Run += 2;
    FTokenID = tkAsmComment;
    FRange = c == '(' ? rsComAsm1 : rsComAsm2;
    return;
  }
  // "//" or '%' at the start of a token comments out the rest of the line; inside a word they are
  // taken by Word and never seen here.
  if ((c == '/' && n == '/') || c == '%') {
    FTokenID = tkAsmComment;
    Run = FLineLen;
    return;
  }
  // Here Run is on a non-blank inside the line, so AsmWord always gets a word of at least one
  // character.
  AsmWord();
}

void TQuillHP48Syn::RplWord() {
  std::string_view w = Word();
  // The comparisons are exact and case-sensitive: CODEM or ASSEMBLEM switches to machine-code asm,
  // CODE or ASSEMBLE to SASM starting at the label field.
  if (w == "CODEM" || w == "ASSEMBLEM") {
    FTokenID = tkAsmKey;
    FRange = rsAsm;
  } else if (w == "CODE" || w == "ASSEMBLE") {
    FTokenID = tksAsmKey;
    FRange = rssasm1;
  } else {
    // Any other word is a keyword only if the RPL list holds it.
    FTokenID = FRplKeys.Find(w) ? tkRplKey : tkRpl;
  }
}

/// A keyword, "!RPL" and "ENDCODE" also leaving for RPL; other words starting with '*' are
/// labels and painted as keywords.
void TQuillHP48Syn::AsmWord() {
  std::string_view w = Word();
  // w is never empty here, which makes reading w[0] below safe.
  if (FAsmKeys.Find(w)) {
    FTokenID = tkAsmKey;
    // The switch back to RPL happens only for these two words, and only while the asm list holds
    // them, as the built-in list does.
    if (w == "!RPL" || w == "ENDCODE") FRange = rsRpl;
  } else {
    FTokenID = w[0] == '*' ? tkAsmKey : tkAsm;
  }
}

/// The label field: a '*' makes the line a comment (an empty token first), "RPL" and "ENDCODE"
/// leave for RPL; else the label and the blanks after it.
void TQuillHP48Syn::SasmLabel() {
  FTokenID = tksAsmKey;
  // A '*' at the label position leaves Run where it is; the empty token hands over to rssasm3,
  // whose next call paints the whole line as comment.
  if (FLine[Run] == '*') {
    FRange = rssasm3;
    FTokenID = tksAsmComment;
    return;
  }
  // A line starting with a blank gives an empty word here, and the blanks skipped below make up
  // the token, so such a line has no label.
  std::string_view w = Word();
  if (w == "RPL" || w == "ENDCODE") {
    FRange = rsRpl;
    return;
  }
  // Blanks after the label join its token, so the next token starts at the opcode.
  SkipSasmBlanks();
  if (Run == FTokenPos) ++Run;  // a line feed: never an empty token here
  // Reaching the end keeps rssasm1, so the next line starts again at its label field.
  FRange = Run >= FLineLen ? rssasm1 : rssasm2;
}

/// The opcode field: blanks, the opcode, and for an opcode with an operand the blanks, the
/// operand and the blanks after it. Past column 30 the blanks lead into the comment field.
void TQuillHP48Syn::SasmOpcode() {
  // The blanks before the opcode are taken first, though SasmLabel has usually eaten them already.
  SkipSasmBlanks();
  // An opcode field that would start at or past position 30 is comment: with no blanks taken the
  // text goes straight to SasmComment, otherwise the blanks form a tksAsm token first. After "LBL"
  // and blanks reaching position 32, the text there is comment.
  if (Run >= kSasmCommentColumn) {
    if (Run == FTokenPos) return SasmComment();
    FTokenID = tksAsm;
    FRange = Run >= FLineLen ? rssasm1 : rssasm3;
    return;
  }
  std::string_view w = Word();
  // These two words also leave SASM for RPL from the opcode field.
  if (w == "ENDCODE" || w == "RPL") {
    FTokenID = tksAsmKey;
    FRange = rsRpl;
    return;
  }
  FTokenID = tksAsm;
  // An opcode outside the no-operand list takes the next word as its operand in the same token:
  // "A=DAT0 A" is one token, while "RTN" stands alone. The operand is read whatever column it
  // reaches.
  if (!FSAsmNoField.Find(w)) {
    SkipSasmBlanks();
    Word();
    SkipSasmBlanks();
  }
  if (Run == FTokenPos) ++Run;  // a line feed: never an empty token here
  // The comment field comes next, unless the line has ended.
  FRange = Run >= FLineLen ? rssasm1 : rssasm3;
}

void TQuillHP48Syn::SasmComment() {
  // Takes the rest of the line and sends the next line back to its label field.
  FTokenID = tksAsmComment;
  Run = FLineLen;
  FRange = rssasm1;
}

}  // namespace ql
