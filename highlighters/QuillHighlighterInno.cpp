/** @file QuillHighlighterInno.cpp  Scanning Inno Setup scripts. */
#include "QuillHighlighterInno.h"

#include "QuillEditStrConst.h"
#include "QuillLineScan.h"

namespace ql {

namespace {

// Comma-separated directive names, added to FKeywords under tkKey so that matching identifiers are
// painted with KeyAttri.
constexpr std::string_view kKeyWords =
    "AdminPrivilegesRequired,AllowNoIcons,AllowRootDirectory,AlwaysCreateUninstallIcon,"
    "AlwaysRestart,AlwaysUsePersonalGroup,AppCopyright,AppId,AppMutex,AppName,AppPublisher,"
    "AppPublisherURL,AppSupportURL,AppUpdatesURL,AppVerName,AppVersion,Attribs,BackColor,"
    "BackColor2,BackColorDirection,BackSolid,Bits,ChangesAssociations,Components,CompressLevel,"
    "CopyMode,CreateAppDir,CreateUninstallRegKey,DefaultDirName,DefaultGroupName,Description,"
    "DestDir,DestName,DirExistsWarning,DisableAppendDir,DisableDirExistsWarning,DisableDirPage,"
    "DisableFinishedPage,DisableProgramGroupPage,DisableReadyMemo,DisableStartupPrompt,"
    "DiskClusterSize,DiskSize,DiskSpaceMBLabel,DiskSpanning,DontMergeDuplicateFiles,"
    "EnableDirDoesntExistWarning,ExtraDiskSpaceRequired,Filename,Flags,FlatComponentsList,"
    "FontInstall,GroupDescription,IconFilename,IconIndex,InfoAfterFile,InfoBeforeFile,"
    "InstallMode,Key,LicenseFile,MessagesFile,MinVersion,Name,OnlyBelowVersion,"
    "OutputBaseFilename,OutputDir,OverwriteUninstRegEntries,Parameters,Password,ReserveBytes,"
    "Root,RunOnceId,Section,ShowComponentSizes,Source,SourceDir,Subkey,Tasks,Type,Types,"
    "UninstallDisplayIcon,UninstallDisplayName,UninstallFilesDir,UninstallIconName,"
    "UninstallLogMode,UninstallStyle,Uninstallable,UsePreviousAppDir,UsePreviousGroup,"
    "UsePreviousTasks,UsePreviousSetupType,UseSetupLdr,ValueData,ValueName,ValueType,"
    "WindowResizable,WindowShowCaption,WindowStartMaximized,WindowVisible,WizardImageBackColor,"
    "WizardImageFile,WizardSmallImageFile,WizardStyle,WorkingDir";

// Flag and value words, added under tkParameter and painted with ParameterAttri.
constexpr std::string_view kParameterWords =
    "HKCC,HKCR,HKCU,HKLM,HKU,alwaysoverwrite,alwaysskipifsameorolder,append,binary,classic,"
    "closeonexit,comparetimestampalso,confirmoverwrite,createkeyifdoesntexist,"
    "createonlyiffileexists,createvalueifdoesntexist,deleteafterinstall,deletekey,deletevalue,"
    "dirifempty,dontcloseonexit,dontcreatekey,dword,exclusive,expandsz,external,files,"
    "filesandordirs,fixed,fontisnttruetype,iscustom,isreadme,modern,multisz,new,noerror,none,"
    "normal,nowait,onlyifdoesntexist,overwrite,overwritereadonly,postinstall,"
    "preservestringtype,regserver,regtypelib,restart,restartreplace,runminimized,sharedfile,"
    "shellexec,showcheckbox,skipifnotsilent,skipifsilent,silent,skipifdoesntexist,"
    "skipifsourcedoesntexist,string,unchecked,uninsalwaysuninstall,uninsclearvalue,"
    "uninsdeleteentry,uninsdeletekey,uninsdeletekeyifempty,uninsdeletesection,"
    "uninsdeletesectionifempty,uninsdeletevalue,uninsneveruninstall,useapppaths,verysilent,"
    "waituntilidle";

// Same order as TtkTokenKind, so a kind value indexes it.
constexpr const char* kTokenNames[] = {"tkComment", "tkConstant", "tkIdentifier", "tkKey",
                                       "tkNull",    "tkNumber",   "tkParameter",  "tkSection",
                                       "tkSpace",   "tkString",   "tkSymbol",     "tkUnknown"};

}  // namespace

// Shared dispatch table for TQuillInnoSyn, built once. Letters and '_' start identifiers, the
// characters in "#(),:" are single symbols, and unlisted characters fall to UnknownChar.
struct TQuillInnoTables {
  static const TQuillDispatchTable<TQuillInnoSyn>& Dispatch() {
    using S = TQuillInnoSyn;
    static const TQuillDispatchTable<S> table = [] {
      TQuillDispatchTable<S> t = S::BaseDispatch(&S::UnknownChar);
      t.Set('[', &S::SectionOpenProc)
          .Set(';', &S::SemiColonProc)
          .Set('{', &S::ConstantProc)
          .Set('=', &S::EqualProc)
          .Set('"', &S::StringProc)
          .Set("0-9", &S::NumberProc)
          .Set("#(),:", &S::SymbolChar)
          .Set("A-Z_a-z", &S::IdentProc);
      return t;
    }();
    return table;
  }
};

std::string TQuillInnoSyn::ClassLanguageName() { return QLS_LangInno; }

TQuillInnoSyn::TQuillInnoSyn() {
  CommentAttri = AddAttribute(QLS_AttrComment, clGray, clNone, fsItalic);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  InvalidAttri = AddAttribute(QLS_AttrIllegalChar);
  KeyAttri = AddAttribute(QLS_AttrReservedWord, clNavy, clNone, fsBold);
  NumberAttri = AddAttribute(QLS_AttrNumber, clMaroon);
  SpaceAttri = AddAttribute(QLS_AttrSpace);
  StringAttri = AddAttribute(QLS_AttrString, clBlue);
  ConstantAttri = AddAttribute(QLS_AttrDirective, clTeal, clNone, fsBold | fsItalic);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  ParameterAttri = AddAttribute(QLS_AttrPreprocessor, clOlive, clNone, fsBold);
  SectionAttri = AddAttribute(QLS_AttrSection, clRed, clNone, fsBold);
  // Indexed by TtkTokenKind. tkNull has no attribute, and tkUnknown reuses IdentifierAttri;
  // InvalidAttri is not listed, so no kind maps to it.
  FKindAttributes = {CommentAttri, ConstantAttri, IdentifierAttri, KeyAttri,
                     nullptr,      NumberAttri,   ParameterAttri,  SectionAttri,
                     SpaceAttri,   StringAttri,   SymbolAttri,     IdentifierAttri};
  // Both lists go into one bucket set, and IdentProc reads each word's kind from it.
  FKeywords.AddList(tkKey, kKeyWords);
  FKeywords.AddList(tkParameter, kParameterWords);
  TQuillInnoTables::Dispatch();
  FDefaultAttributes = {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri};
  FKindNames = kTokenNames;
  Finish(QLS_FilterInno);
}

// Answers from the same FKeywords that IdentProc classifies words with.
bool TQuillInnoSyn::IsKeyword(const std::string& AKeyword) const {
  return FKeywords.IsKeyword(AKeyword);
}

void TQuillInnoSyn::Next() {
  FTokenPos = Run;
  // The handler is chosen from the unsigned byte at Run, with IdentProc, SpaceProc and SymbolChar
  // passed as the fallback handlers.
  TQuillInnoTables::Dispatch()
      .Call<&TQuillInnoSyn::IdentProc, &TQuillInnoSyn::SpaceProc, &TQuillInnoSyn::SymbolChar>(
          this, UAt(Run));
}

void TQuillInnoSyn::UpTo(char Closer, int Kind) {
  FTokenID = Kind;
  // Stepping over the opening character guarantees the token is never empty and keeps the opener
  // out of the search.
  ++Run;
  // Wraps the single closer in a one-character view for the scan; the view only lives for this
  // call.
  QuillScanPast(FLine, FLineLen, Run, std::string_view(&Closer, 1));
}

void TQuillInnoSyn::SectionOpenProc() {
  // As in INI files, '[' or ';' only counts at column 0; elsewhere it becomes an unknown
  // character.
  if (Run > 0) return UnknownChar();
  UpTo(']', tkSection);
}

void TQuillInnoSyn::SemiColonProc() {
  if (Run > 0) return UnknownChar();
  ToEol(tkComment);
}

// A constant such as "{app}" ends after its '}'; without one it runs to the end of the line.
void TQuillInnoSyn::ConstantProc() { UpTo('}', tkConstant); }

/// The whole value after '=', up to and including a ';'.
void TQuillInnoSyn::EqualProc() { UpTo(';', tkString); }

// Only '"' opens a string here; a ' falls to UnknownChar.
void TQuillInnoSyn::StringProc() { QuoteRun('"'); }

void TQuillInnoSyn::NumberProc() {
  // Digits only, so "1.5" scans as "1", an unknown '.', and then "5".
  static const TQuillCharTable digits = QuillCharTable("0-9");
  CharsRun(tkNumber, digits);
}

// Reads the word and looks it up in FKeywords, which tags it tkKey, tkParameter or a plain
// identifier.
void TQuillInnoSyn::IdentProc() { IdentRun(FKeywords); }

}  // namespace ql
