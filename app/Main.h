/** @file Main.h  The main window: one editor, its menus, tool bar and status bar, and the
 * life of the one document it edits. */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "PreviewCopies.h"
#include "editor/QuillEdit.h"
#include "highlighters/QuillEditHighlighter.h"
#include "platform/base/Classes.h"
#include "platform/base/FileState.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/Forms.h"
#include "print/QuillEditPrint.h"

namespace ql {

inline constexpr const char* AppName = "Quillet";
inline constexpr const char* AppVersion = build::Version;
inline constexpr const char* Untitled = "Untitled";

class TfrmConfirm;

/// The search options of the find and replace dialogs, kept for the program's run.
struct TSearchState {
  bool Backwards = false;
  bool CaseSensitive = false;
  bool WholeWords = false;
  bool FromCaret = false;
  bool SelectedOnly = false;
  bool RegExpr = false;
  /// False: the next search covers the entire text; true: it starts at the caret.
  bool ContinueFromCaret = false;
};

class TForm1 : public TForm {
 public:
  TForm1();
  ~TForm1() override;

  // Components.
  /// The language highlighters by syntax-menu position (null where a language is not built);
  /// declared before the editor, so they outlive it.
  std::vector<std::unique_ptr<TQuillCustomHighlighter>> Highlighters;
  std::unique_ptr<TQuillEdit> se1;
  TStatusBar StatusBar1{9};
  TToolBar ToolBar1;
  TMenuItem PopupMenu1{"PopupMenu1"};
  TMenuItem mnpBColor{"mnpBColor"};
  TOpenDialog OpenDialog1;
  TSaveDialog SaveDialog1;

  // Menu items (owned by their menus).
  TMenuItem *File1 = nullptr, *mnuNew = nullptr, *mnuPage = nullptr, *mnuOpen = nullptr,
            *mnuReOpen = nullptr, *mnuSave = nullptr, *mnuSaveAs = nullptr, *mnuReload = nullptr,
            *mnuMVF = nullptr, *mnuDelf = nullptr, *mnuPrint = nullptr, *mnuExit = nullptr;
  TMenuItem *Edit1 = nullptr, *mnuUndo = nullptr, *mnuRedo = nullptr, *mnuCut = nullptr,
            *mnuCopy = nullptr, *mnuPaste = nullptr, *mnuDel = nullptr, *mnuSelectAll = nullptr,
            *mnuClear = nullptr, *mnuColSel = nullptr, *mnuDateTime = nullptr, *mnuGoto = nullptr,
            *mnuReadOnly = nullptr;
  TMenuItem *Search1 = nullptr, *mnuFind = nullptr, *mnuReplace = nullptr, *mnuFagain = nullptr,
            *mnuFagain2 = nullptr;
  TMenuItem *View1 = nullptr, *mnuToolbar = nullptr, *mnuStatusBar = nullptr,
            *mnuLineNumbers = nullptr, *mnuFullPath = nullptr, *mnuReverse = nullptr;
  TMenuItem *Options1 = nullptr, *mnuAutoindent = nullptr, *mnuTrailingSpaces = nullptr,
            *mnuCaret = nullptr, *mnuCaret1 = nullptr, *mnuStart = nullptr, *mnuSplash = nullptr,
            *mnuNbin = nullptr, *mnuNO = nullptr, *mnuShortName = nullptr;
  TMenuItem *mnuShortcut = nullptr, *mnuDesktopS = nullptr, *mnuStartS = nullptr,
            *mnuSend2S = nullptr;
  TMenuItem *mnuTabsToSpaces = nullptr, *mnuIgnoreColors = nullptr, *mnuWrapp = nullptr,
            *mnuDefaultExt = nullptr, *mnuTabWidth = nullptr, *mnuVerticalLine = nullptr,
            *mnuLineSpacing = nullptr, *mnuCustom = nullptr, *mnuIncrease = nullptr,
            *mnuDecrease = nullptr, *mnuSetFont = nullptr, *mnuApplyDefault = nullptr,
            *mnuSyn = nullptr, *mnuPrintOptions = nullptr, *mnuConfiguration = nullptr;
  TMenuItem* mnuDext[5] = {};
  TMenuItem* mnuSpacing[10] = {};
  TMenuItem *mnuTrimLead = nullptr, *mnuCopyAll = nullptr, *mnuCopyPathName = nullptr,
            *mnuSpecifiedLine = nullptr, *mnuTop = nullptr, *mnuBottom = nullptr;
  // The recent-files submenu.
  TMenuItem *mnuRL = nullptr, *mnuEmpty = nullptr, *MRUSeparator = nullptr, *N32 = nullptr,
            *mnuRFl = nullptr, *mnuRAll = nullptr, *N40 = nullptr;
  TMenuItem* MRU[20] = {};
  // The syntax menu: 24 items by menu position (22 languages, a separator, None).
  TMenuItem *Syntax1 = nullptr, *mnuSynNone = nullptr;
  TMenuItem* mnuSyns[24] = {};
  // The background-colour menu's items.
  TMenuItem* mnpColors[16] = {};
  TMenuItem *Recommended1 = nullptr, *mnpSysCol = nullptr;
  TMenuItem *Html1 = nullptr, *mnuStriph = nullptr, *mnuBrowser = nullptr;
  TMenuItem *Help1 = nullptr, *mnuTopics = nullptr, *mnuUsingHelp = nullptr, *mnuAbout = nullptr;
  TMenuItem *mnpReload = nullptr, *mnpUndo = nullptr, *mnpRedo = nullptr, *mnpCut = nullptr,
            *mnpCopy = nullptr, *mnpPaste = nullptr, *mnpSelectAll = nullptr, *mnpCopyAll = nullptr,
            *mnpCopyPathName = nullptr, *mnpDel = nullptr, *mnpClear = nullptr,
            *mnpStriph = nullptr, *mnpReplace = nullptr, *mnpExit = nullptr;

  // Printing (PrintCommands.cpp).
  TMenuItem *mnuPrintPreview = nullptr, *mnuPrintSetup = nullptr;
  /// The print engine, made on first use with its design settings.
  TQuillEditPrint& QuillEditPrint();
  /// Hands the editor's current text, font, highlighter and the print options to the engine.
  void PreparePrint();
  void mnuPrintClick(TObject* Sender);
  void mnuPrintPreviewClick(TObject* Sender);
  void mnuPrintSetupClick(TObject* Sender);

  // Tool-bar buttons.
  TToolButton *btnNew, *btnPage, *btnOpen, *btnSave, *btnColSel, *btnSelectAll, *btnCopy, *btnPaste,
      *btnCut, *btnDel, *btnUndo, *btnRedo, *btnFind, *btnReplace, *btnFagain, *btnFagain2,
      *btnReload, *btnReverse, *btnColor, *btnDelf, *btnExit;

  // State.
  std::string CurrentFileName = Untitled;
  TStringList RecentFiles;
  bool InsertKeySeen = false;
  /// The remembered search text and replacement, and the other search options.
  std::string SearchText, ReplaceText;
  TSearchState SearchState;
  /// The confirm dialog of the running replace, between its first prompt and the run's end.
  TfrmConfirm* frmConfirm = nullptr;
  /// The command line as handed over (the arguments, unjoined).
  std::vector<std::string> CommandLine;

  // Routines other commands call.
  void SetDocumentName(const std::string& Name);
  void QuerySaveChanges();
  void ResetDocument();
  void UpdateCaretPanel();
  /// Also brings the file commands up to date (UpdateFileCommands).
  void UpdateReloadCommand();
  /// Move, Delete File and its tool button: enabled while the document has its file.
  void UpdateFileCommands();
  void UpdateCommandStates();
  void UpdateInsertPanel();
  static bool IsBinaryFile(const std::string& Name);
  static bool IsRtfFile(const std::string& Name);
  void ApplyLogStamp();
  static std::string SlashPath(const std::string& Text);
  static std::string ExpandLongPath(const std::string& Path);
  /// True when CurrentFileName names an existing file ("Untitled" never has one).
  bool DocumentHasFile() const;
  // Highlighter choice (HighlighterChoice.cpp).
  void SelectHighlighterForFile(const std::string& Name);
  void ApplyHighlighterIndex(int Position);
  int CheckedSyntaxPosition() const;
  TQuillCustomHighlighter* HighlighterAt(int Position) const;
  void mnuSynsClick(TObject* Sender);
  /// The colours of every language, on the highlighters or kept for the unbuilt ones.
  class TSyntaxColors SyntaxColors();
  void mnuConfigurationClick(TObject* Sender);
  // Search commands (SearchCommands.cpp).
  void BindSearchCommands();
  void mnuFindClick(TObject* Sender);
  void mnuReplaceClick(TObject* Sender);
  void mnuFagainClick(TObject* Sender);
  void mnuFagain2Click(TObject* Sender);
  void btnFindMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void btnReplaceMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void RunSearchDialog(bool Replace);
  /// Runs the remembered search; returns the number of occurrences found.
  int ExecuteSearch(bool Replace, bool Backwards);
  /// Asks whether to replace AFound, the occurrence as it stands, by AReplacement.
  void se1ReplaceText(TObject* Sender, const std::string& AFound, const std::string& AReplacement,
                      int Line, int Column, TQuillReplaceAction& Action);
  // Recent files (RecentFiles.cpp).
  int FindRecentFile(const std::string& Name) const;
  void RemoveRecentAt(int Index);
  void AddRecentFile(const std::string& Name);
  static std::string ShortPathOf(const std::string& Path);
  void RebuildRecentMenu();
  void mnuReOpenClick(TObject* Sender);
  void MRUClick(TObject* Sender);
  void mnuRLClick(TObject* Sender);
  void mnuNOClick(TObject* Sender);
  void mnuRFlClick(TObject* Sender);
  void mnuRAllClick(TObject* Sender);
  /// The caption of recent-file slot Index for path P.
  std::string RecentCaption(int Index, const std::string& P) const;
  /// The settings file; "" when no folder for it can be trusted, and then Problem says why.
  static std::string SettingsFileName(std::string* Problem = nullptr);
  /// Free bytes of the file system holding a path; tests replace it.
  static int64_t (*DiskFree)(const std::string& Path);
  /// Tests point the settings file elsewhere; empty uses the normal place.
  static std::string SettingsFileOverride;
  /// Tests point Help > Topics at a manual of theirs; empty uses the program's (ManualFile).
  static std::string ManualOverride;
  /// Deletes the preview copies this run made in the document's folder.
  void DeletePreviewFile();
  /// The author of a new web page; tests replace it.
  static std::string (*AuthorName)();
  /// The text of the Insert Date/Time command.
  static std::string DateTimeText();

  // Handlers.
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void mnuNewClick(TObject* Sender);
  void mnuOpenClick(TObject* Sender);
  void mnuSaveClick(TObject* Sender);
  void mnuSaveAsClick(TObject* Sender);
  void mnuReloadClick(TObject* Sender);
  void btnReloadMouseMove(TObject* Sender);
  void se1DropFiles(TObject* Sender, int X, int Y, TStrings& Files);
  void se1StatusChange(TObject* Sender, TQuillStatusChanges Changes);
  void se1Change(TObject* Sender);
  void se1KeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void se1KeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void mnuExitClick(TObject* Sender);
  void mnuAboutClick(TObject* Sender);
  void mnuTopicsClick(TObject* Sender);
  void mnuUsingHelpClick(TObject* Sender);
  void ApplicationHint(TObject* Sender);
  void ToggleChecks(TObject* Sender);
  void mnuFullPathClick(TObject* Sender);
  // Edit, view and option commands (EditCommands.cpp, ViewCommands.cpp).
  void mnuUndoClick(TObject* Sender);
  void mnuRedoClick(TObject* Sender);
  void mnuCutClick(TObject* Sender);
  void mnuCopyClick(TObject* Sender);
  void mnuPasteClick(TObject* Sender);
  void mnuDelClick(TObject* Sender);
  void mnuSelectAllClick(TObject* Sender);
  void mnuClearClick(TObject* Sender);
  void mnuCopyAllClick(TObject* Sender);
  void mnuCopyPathNameClick(TObject* Sender);
  void mnuColSelClick(TObject* Sender);
  void mnuTrimLeadClick(TObject* Sender);
  void mnuDateTimeClick(TObject* Sender);
  void mnuReverseClick(TObject* Sender);
  void mnuSpecifiedLineClick(TObject* Sender);
  void mnuTopClick(TObject* Sender);
  void mnuBottomClick(TObject* Sender);
  void mnuToolbarClick(TObject* Sender);
  void mnuStatusBarClick(TObject* Sender);
  void mnuAutoindentClick(TObject* Sender);
  void mnuTabWidthClick(TObject* Sender);
  void mnuVerticalLineClick(TObject* Sender);
  void LineSpacingClicks(TObject* Sender);
  void mnuCustomClick(TObject* Sender);
  void mnuIncreaseClick(TObject* Sender);
  void mnuDecreaseClick(TObject* Sender);
  void mnuSetFontClick(TObject* Sender);
  void mnuApplyDefaultClick(TObject* Sender);
  void dextsClick(TObject* Sender);
  void File1Click(TObject* Sender);
  void Edit1Click(TObject* Sender);
  void mnuLineSpacingClick(TObject* Sender);
  void mnpBColorPopup(TObject* Sender);
  void Check(TObject* Sender);
  void Recommended1Click(TObject* Sender);
  void mnpSysColClick(TObject* Sender);
  void UpdateFontPanel();
  /// Trim Leading Spaces: every run of blanks at the start of a line removed.
  static std::string TrimLeading(const std::string& Text);
  /// Switches column selection off first, as several commands do.
  void ColumnModeRule();

  // HTML tools (HtmlCommands.cpp) and file commands (FileCommands.cpp).
  void mnuPageClick(TObject* Sender);
  void mnuStriphClick(TObject* Sender);
  void mnuBrowserClick(TObject* Sender);
  void mnuMVFClick(TObject* Sender);
  void mnuDelfClick(TObject* Sender);
  void Options1Click(TObject* Sender);
  void Shortcuts(TObject* Sender);

  /// Opens the command-line file.
  void OpenCommandLineFile();
  /// The arguments joined with blanks when that names an existing file; otherwise the first
  /// argument, and one more Quillet is started for each further one.
  std::string CommandLineFileName() const;
  void OpenLastFile();

 private:
  void BuildMenus();
  void BuildSyntaxMenu();
  void BuildToolBar();
  void BuildStatusBar();
  void BuildPopupMenu();
  void BuildFileTools();
  void MoveDocumentFile();
  // Settings file (Settings.cpp).
  void ReadSettings();
  void WriteSettings();
  void ReadSyntaxColors(class TIniFile& Ini);
  void WriteSyntaxColors(class TIniFile& Ini);
  /// A window rectangle moved and sized so that it lies on a visible screen.
  static TRect OnScreen(TRect R);
  /// The one way a file becomes the document, for every open command: Name is read whole and
  /// only then replaces the text; the document is named Shown (Name when empty), unmodified,
  /// stamped when LogStamp and the text asks for it, and goes to the desktop's recent list.
  /// Returns "" on success, else why the file could not be read (any error, the lack of
  /// memory for a huge file too); the document is then exactly as it was: text, name, undo.
  std::string LoadDocument(const std::string& Name, bool LogStamp, const std::string& Shown = "");
  /// True when Name can be opened for reading; otherwise says why under Caption.
  bool CanOpen(const std::string& Name, const std::string& Caption);
  /// LoadDocument; a failure is reported under Caption.
  bool LoadReportingFailure(const std::string& Name, const std::string& Caption, bool LogStamp);
  /// Checks and applies the highlighter at a position of the syntax menu (none when < 0).
  void RestoreHighlighter(int Position);
  /// Save and Save As; a refused binary save disables Save only, so Save As can keep the text.
  void SetSaveCommandsEnabled(bool Enabled);
  /// Writes the document to Name; a failure is shown, and told in the status bar.
  bool SaveDocumentTo(const std::string& Name);
  /// True when the text as it would be saved holds a zero byte in its first 8192 bytes: the
  /// binary test applied to what is written, not to what another program left on disk.
  bool TextIsBinary() const;
  /// True when the document's file was there when it was loaded or saved and is gone now:
  /// Save writes it again at its name.
  bool DocumentLostItsFile() const;
  void SetUndoItemsEnabled(bool Enabled);
  void SetSearchItemsEnabled(bool Enabled);
  void SetOpenDialogFrom(const std::string& Name);
  /// The file's state when it was loaded or last saved, and its name; a save compares it
  /// with the disk.
  TFileState FDiskState;
  std::string FDiskStateName;
  /// Takes State as the file's own and watches the file for other programs' changes.
  void RememberDiskState(const std::string& Name, const TFileState& State);
  /// The watcher's notice: an unmodified document is reloaded, a modified one gets a message.
  void DiskChanged();
  std::shared_ptr<class TFileWatcher> FWatcher;
  /// The last outside state noticed, so that one change gives one notice. None before the
  /// first: a file that is gone has a state too.
  std::optional<TFileState> FNoticedState;
  /// When Name is a FIFO, a device, a socket or a folder: says so and returns true.
  bool RefuseSpecialFile(const std::string& Name);
  /// Reads up to Size bytes from the start of Name into Buf when it is a regular file; the
  /// number of bytes read.
  static size_t ReadHead(const std::string& Name, char* Buf, size_t Size);
  /// True when the document's file is as it was loaded or saved, or the user answered Yes to
  /// overwriting the change another program made and the path still leads where it led when
  /// the question was answered; otherwise the question is asked again. A failure to tell
  /// where the path leads is shown and counts as No.
  bool MayOverwriteFile();
  /// A name read from "Last File" that was not opened: F4 reloads it, exit writes it back.
  std::string FPendingLastFile;
  /// Counts SetDocumentName calls, so start-up can tell whether a file was opened.
  int FNamings = 0;
  std::unique_ptr<TQuillEditPrint> FQuillEditPrint;
  /// The progress of the running search, while one runs.
  class TBusyProgress* FSearchProgress = nullptr;
  /// Colours of languages whose highlighter is not built, kept to be written back.
  std::map<std::string, int> FUnbuiltColors;
  TPreviewCopies FPreviews;
};

/// The save dialog's filter, and its entry for an extension (0 when none).
extern const char* const kSaveFilter;
int FilterIndexForExt(const std::string& Ext);

/// Installs the pictures of the menus and the tool bar.
void InstallMainImages();
/// Names the program to the desktop (application name "quillet", which is the windows' class,
/// and the desktop id) and gives every window the program's icon, the pictures the build drew
/// from the icon the desktop entry names. Once, after the toolkit started.
void InstallDesktopIdentity();

/// The one main window while it exists.
extern TForm1* Form1;

}  // namespace ql
