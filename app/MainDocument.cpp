/** @file MainDocument.cpp  The life of the document: name, new, open, save, reload, drop. */
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "Main.h"
#include "editor/QuillEditFiler.h"
#include "editor/QuillEditTextBuffer.h"
#include "platform/base/FileUtils.h"
#include "platform/qt/Shell.h"

namespace ql {

namespace {

/// Suspends the editor's repainting; resumes it with a full repaint, also on failure.
class PaintLock {
 public:
  // A scope guard around loads: BeginUpdate on entry, EndUpdate plus a full Invalidate on exit, so
  // an exception or early return still resumes painting.
  explicit PaintLock(TQuillEdit& Editor) : FEditor(Editor) { FEditor.BeginUpdate(); }
  ~PaintLock() {
    FEditor.EndUpdate();
    FEditor.Invalidate();
  }
  PaintLock(const PaintLock&) = delete;
  PaintLock& operator=(const PaintLock&) = delete;

 private:
  TQuillEdit& FEditor;
};

// Shared by Open and drag and drop; the command-line path asks with its own wording.
const char* const kBinaryQuestion =
    "It seems to be an executable or a binary file which may not be viewed properly with "
    "Quillet!\n\nOpen it anyway?";

// Moves the mouse pointer to the screen's centre; called before each message box in this file.
void CenterPointer() { Screen::SetCursorPos(Screen::Width() / 2, Screen::Height() / 2); }

}  // namespace

// Defaults to DiskFreeFor; tests swap the pointer. mnuSaveClick treats a negative result as
// unknown and skips its space check.
int64_t (*TForm1::DiskFree)(const std::string&) = &DiskFreeFor;

std::string TForm1::SlashPath(const std::string& Text) {
  std::string r = Text;
  for (char& c : r)
    if (c == '\\') c = '/';
  return r;
}

// Resolves against the current directory and normalises lexically, so a/../b.txt becomes
// <cwd>/b.txt; symbolic links are not followed, and on an error the path comes back as given.
std::string TForm1::ExpandLongPath(const std::string& Path) {
  // Linux has no short names: the long form of a path is the path, made absolute.
  if (Path.empty()) return Path;
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(Path, ec);
  return ec ? Path : p.lexically_normal().string();
}

// A file deleted since load keeps its name but gives false here; DocumentLostItsFile covers that
// case for Save.
bool TForm1::DocumentHasFile() const {
  return CurrentFileName != Untitled && !CurrentFileName.empty() && FileExists(CurrentFileName);
}

// Only the first 8192 bytes are examined; an empty file counts as text, as does any file ReadHead
// leaves unread, since the buffer then holds only 'z'.
bool TForm1::IsBinaryFile(const std::string& Name) {
  char buf[8192];
  std::fill(buf, buf + sizeof buf, 'z');
  ReadHead(Name, buf, sizeof buf);
  // The rest of the buffer still holds 'z', so only the file's own bytes count.
  return std::find(buf, buf + sizeof buf, '\0') != buf + sizeof buf;
}

// True only when five bytes were read and they are exactly {\rtf, compared case-sensitively; buf
// is looked at only then.
bool TForm1::IsRtfFile(const std::string& Name) {
  char buf[5];
  return ReadHead(Name, buf, sizeof buf) == 5 && std::string(buf, 5) == "{\\rtf";
}

// Also resets per-document flags: read-only off, panel 7 cleared, Save enabled. Browser is enabled
// for a web extension, lowercased so A.HTML qualifies, and also whenever the new name has no file
// on disk, Untitled included, since CurrentFileName is set before the test. FNamings lets start-up
// tell whether anything was named.
void TForm1::SetDocumentName(const std::string& Name) {
  ++FNamings;
  std::string shown = mnuFullPath->Checked() ? Name : ExtractFileName(Name);
  std::string caption = shown + " - " + Application().Title();
  if (mnuFullPath->Checked()) caption = SlashPath(caption);
  SetCaption(caption);
  CurrentFileName = Name;
  UpdateFileCommands();
  static const char* const kWeb[] = {".htm",   ".html", ".shtm", ".shtml", ".dhtm",
                                     ".dhtml", ".xml",  ".xhtm", ".xhtml", ".asp"};
  std::string ext = LowerCase(ExtractFileExt(Name));
  bool web = !DocumentHasFile();
  for (const char* w : kWeb) web = web || ext == w;
  mnuBrowser->SetEnabled(web);
  se1->SetReadOnly(false);
  StatusBar1.SetPanelText(7, "");
  mnuReadOnly->SetChecked(false);
  SetSaveCommandsEnabled(true);
}

// Save As is enabled whatever Enabled says.
void TForm1::SetSaveCommandsEnabled(bool Enabled) {
  mnuSave->SetEnabled(Enabled);
  mnuSaveAs->SetEnabled(true);
}

void TForm1::se1Change(TObject*) {
  // A refused binary save disables saving for that text only: a change makes it savable again.
  SetSaveCommandsEnabled(true);
}

// No prompt for an unmodified text. Yes runs the full Save path, which may itself open Save As; No
// lets the caller go on and discard the text; every other answer calls Abort.
void TForm1::QuerySaveChanges() {
  if (!se1->Modified()) return;
  CenterPointer();
  std::string text = Format("Save changes to \"%s\"?", ExtractFileName(CurrentFileName).c_str());
  switch (MessageBox(text, "Quillet - Save", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      // A save that did not happen (cancelled, failed or refused) must not let the command
      // go on and discard the text: it stops as Cancel would.
      mnuSaveClick(this);
      if (se1->Modified()) Abort();
      break;
    case IDNO:
      break;
    default:
      Abort();
  }
}

// DeletePreviewFile runs before SetDocumentName, while CurrentFileName still names the outgoing
// document. SetDocumentName enables Save, so the Save button, find, replace and go-to are switched
// off after it, and the modified flag is cleared after the lines.
void TForm1::ResetDocument() {
  DeletePreviewFile();
  SetDocumentName(Untitled);
  RememberDiskState("", {});
  FPendingLastFile.clear();
  se1->Lines().Clear();
  se1->Lines().SetLineBreakStyle(lbsLF);  // a new text has the platform's line break
  mnuStriph->SetEnabled(false);
  mnpStriph->SetEnabled(false);
  btnSave->SetEnabled(false);
  mnuFind->SetEnabled(false);
  mnuReplace->SetEnabled(false);
  mnuGoto->SetEnabled(false);
  btnFind->SetEnabled(mnuFind->Enabled());
  btnReplace->SetEnabled(mnuReplace->Enabled());
  se1->SetModified(false);
  se1->SetReadOnly(false);
  StatusBar1.SetPanelText(7, "");
  mnuReadOnly->SetChecked(false);
}

// Shown as line:column, CaretY first.
void TForm1::UpdateCaretPanel() {
  StatusBar1.SetPanelText(2, Format("%d:%d", se1->CaretY(), se1->CaretX()));
}

// Picture 19 and Reload when the document has its file, otherwise picture 18 and Quick Open, whose
// hint depends on RecentFiles having a non-empty first entry. The popup item then copies picture,
// caption and hint from the menu item.
void TForm1::UpdateReloadCommand() {
  if (DocumentHasFile()) {
    btnReload->SetImageIndex(19);
    mnuReload->SetCaption("Re&load");
    mnuReload->SetHint("Reload|Reload current file");
  } else {
    btnReload->SetImageIndex(18);
    mnuReload->SetCaption("&Quick Open");
    if (RecentFiles.Count() == 0 || RecentFiles[0].empty())
      mnuReload->SetHint("Quick Open|Unavailable - Latest Files List is empty!");
    else
      mnuReload->SetHint("Quick Open|Open the most recently accessed file");
  }
  mnuReload->SetImageIndex(btnReload->ImageIndex());
  mnpReload->SetImageIndex(mnuReload->ImageIndex());
  mnpReload->SetCaption(mnuReload->Caption());
  mnpReload->SetHint(mnuReload->Hint());
  UpdateFileCommands();
}

// %B and %A give month and day names in the C library's current locale, so the text's language and
// length follow it.
std::string TForm1::DateTimeText() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[128];
  // "mmmm dd,dddd,yyyy": full month, two-digit day, full day name, four-digit year.
  std::strftime(buf, sizeof buf, "%B %d,%A,%Y", &tm);
  return buf;
}

// Applies only when the first line begins with .LOG, case-sensitive, so .LOGBOOK qualifies and
// .log does not. The caret is sent to a huge row to reach the end, a line break, the date text and
// a second break are inserted, and the caret moves one line down.
void TForm1::ApplyLogStamp() {
  if (se1->Lines().Count() == 0) return;
  const std::string& first = se1->Lines().GetRef(0);
  if (first.size() < 4 || first.compare(0, 4, ".LOG") != 0) return;
  se1->SetCaretXY({0, 2147483647});
  se1->SetSelTextExternal("\r\n");
  se1->SetSelTextExternal(DateTimeText());
  se1->SetSelTextExternal("\r\n");
  se1->SetCaretY(se1->CaretY() + 1);
}

void TForm1::SetUndoItemsEnabled(bool Enabled) {
  btnUndo->SetEnabled(Enabled);
  mnuUndo->SetEnabled(Enabled);
  mnpUndo->SetEnabled(Enabled);
}

void TForm1::SetSearchItemsEnabled(bool Enabled) {
  for (TMenuItem* m : {mnuFind, mnuReplace, mnuGoto}) m->SetEnabled(Enabled);
  btnFind->SetEnabled(Enabled);
  btnReplace->SetEnabled(Enabled);
}

void TForm1::SetOpenDialogFrom(const std::string& Name) {
  OpenDialog1.InitialDir = ExtractFileDir(Name);
  OpenDialog1.FileName = ExtractFileName(Name);
}

// Constructing a TQuillEditFileReader is the probe; the reader is dropped at once, and its
// exception message is what the user sees.
bool TForm1::CanOpen(const std::string& Name, const std::string& Caption) {
  try {
    TQuillEditFileReader probe(Name);
    return true;
  } catch (const Exception& e) {
    CenterPointer();
    MessageBox(e.Message(), Caption, MB_OK | MB_ICONSTOP);
    return false;
  }
}

// The box appears only on failure; the result tells callers whether to do their post-load
// bookkeeping.
bool TForm1::LoadReportingFailure(const std::string& Name, const std::string& Caption,
                                  bool LogStamp) {
  const std::string why = LoadDocument(Name, LogStamp);
  if (why.empty()) return true;
  CenterPointer();
  MessageBox(why, Caption, MB_OK | MB_ICONSTOP);
  return false;
}

std::string TForm1::LoadDocument(const std::string& Name, bool LogStamp, const std::string& Shown) {
  // Shown lets the command-line path read the given name while naming the document by its absolute
  // form.
  const std::string& name = Shown.empty() ? Name : Shown;
  try {
    // The lock ends with the try block, so painting resumes before the document is renamed below.
    PaintLock lock(*se1);
    // Taken before reading: a change while the file is read shows at the next save.
    TFileState state = FileStateOf(Name);
    se1->Lines().LoadFromFile(Name);  // all of it, or nothing changes
    // Remembered under the shown name, the one CurrentFileName will hold.
    RememberDiskState(name, state);
  } catch (const std::exception& e) {
    // Returning here skips the naming below, so name, modified flag and undo stay those of the
    // previous document.
    return e.what();  // any failure, the lack of memory for a huge file too
  }
  SetDocumentName(name);
  FPendingLastFile.clear();
  se1->SetFocus();
  // Cleared before ApplyLogStamp edits the loaded text.
  se1->SetModified(false);
  if (LogStamp) ApplyLogStamp();
  Shell().AddRecentDocument(name);
  return "";
}

void TForm1::RestoreHighlighter(int Position) {
  // A negative position, no syntax checked, leaves the highlighter alone.
  if (Position < 0) return;
  ApplyHighlighterIndex(Position);
  mnuSyns[Position]->SetChecked(true);
}

// New

void TForm1::mnuNewClick(TObject*) {
  // QuerySaveChanges comes first so an abort happens before anything is cleared; the highlighter
  // is then picked for the name Untitled.
  QuerySaveChanges();
  ResetDocument();
  UpdateCaretPanel();
  se1->ClearUndo();
  SetUndoItemsEnabled(false);
  se1->SetModified(false);
  SelectHighlighterForFile(CurrentFileName);
  UpdateReloadCommand();
}

// Open

namespace {

// Caption|pattern pairs. Its first entry, Supported, has no counterpart in kSaveFilter, so
// mnuOpenClick adds one to FilterIndexForExt.
const char* const kOpenFilter =
    "Supported "
    "(*.txt,rtf,ini,htm(l),shtm(l),css,js,vbs,wri,c,cpp,cxx,cc,h,hpp,pas,mak,bpr,dpr,bat)|"
    "*.txt; *.rtf; *.ini; *.htm; *.html; *.shtm; *.shtml; *.css; *.js; *.vbs; *.wri; *.c; *.h; "
    "*.hpp; *.cpp; *.cxx; *.cc; *.pas; *.mak; *.bpr; *.dpr; *.bat|Text Files (*.txt)|*.txt|"
    "HTML Files (*.htm(l),*.shtm(l))|*.htm; *.html; *.shtm; *.shtml|"
    "C, C++ Files (*.c,*.cpp,*.cxx,*.cc)|*.cpp; *.c; *.cxx; *.cc|Header Files (*.h,*.hpp)|*.h; "
    "*.hpp|"
    "CSS Files (*.css)|*.css|Java Files (*.js,*.java)|*.js; *.java|VB Script (*.vbs)|*.vbs|"
    "RTF Files (*.rtf)|*.rtf|PHP Files (*.php,*.php3,*.php4)|*.php; *.php3; *.php4|"
    "Perl Files (*.pl,*.pm,*.cgi)|*.pl; *.pm; *.cgi|Ini Files (*.ini)|*.ini|"
    "Delphi Files (*.pas,*.dpr,*.dpk,*.inc)|*.pas; *.dpr; *.dpk; *.inc|All Files (*.*)|*.*";

}  // namespace

// Thirteen entries, the last being All Files; mnuSaveAsClick uses 13 for an extension without a
// row.
const char* const kSaveFilter =
    "Text Files (*.txt)|*.txt|HTML Files (*.htm(l),*.shtm(l))|*.htm; *.html; *.shtm; *.shtml|"
    "C, C++ Files (*.c,*.cpp,*.cxx,*.cc)|*.cpp; *.c; *.cxx; *.cc|Header Files (*.h,*.hpp)|*.h; "
    "*.hpp|"
    "CSS Filess (*.css)|*.css|Java Script (*.js)|*.js|VB Script (*.vbs)|*.vbs|RTF Files "
    "(*.rtf)|*.rtf|"
    "PHP Files (*.php,*.php3,*.php4)|*.php; *.php3; *.php4|Perl Files (*.pl,*.pm,*.cgi)|*.pl; "
    "*.pm; *.cgi|"
    "Ini Files (*.ini)|*.ini|Delphi Files (*.pas,*.dpr,*.dpk,*.inc)|*.pas; *.dpr; *.dpk; *.inc|"
    "All Files (*.*)|*.*";

/// The filter index for an extension: the save dialog's numbering; the open dialog's is one more.
int FilterIndexForExt(const std::string& Ext) {
  struct Row {
    const char* Ext;
    int Index;
  };
  static const Row kRows[] = {
      {".txt", 1},   {".htm", 2},  {".html", 2}, {".dhtm", 2}, {".dhtml", 2}, {".shtm", 2},
      {".shtml", 2}, {".c", 3},    {".cpp", 3},  {".cxx", 3},  {".h", 4},     {".hpp", 4},
      {".css", 5},   {".js", 6},   {".vbs", 7},  {".rtf", 8},  {".php", 9},   {".php3", 9},
      {".php4", 9},  {".pl", 10},  {".pm", 10},  {".cgi", 10}, {".ini", 11},  {".pas", 12},
      {".dpr", 12},  {".dpk", 12}, {".inc", 12}};
  // Ext must be lowercase and include the dot, as both callers pass it; no match gives 0. Example:
  // .js gives 6, the save dialog's Java Script entry, and plus one the open dialog's Java Files
  // entry.
  for (const Row& r : kRows)
    if (Ext == r.Ext) return r.Index;
  return 0;
}

// Filter and index are set before QuerySaveChanges, and the dialog runs only if that did not
// abort. After a choice: special files are refused, a binary file needs a Yes, the reader probe
// must succeed, and only then does the highlighter change and the load begin.
void TForm1::mnuOpenClick(TObject*) {
  OpenDialog1.Title = "Open";
  OpenDialog1.FileName = "";
  OpenDialog1.Filter = kOpenFilter;
  int idx = FilterIndexForExt(LowerCase(ExtractFileExt(CurrentFileName)));
  OpenDialog1.FilterIndex = idx ? idx + 1 : 1;
  QuerySaveChanges();
  if (OpenDialog1.Execute()) {
    std::string name = OpenDialog1.FileName;
    if (RefuseSpecialFile(name)) return;
    PaintLock lock(*se1);
    // Nothing changes until the file is accepted and can be read.
    if (IsBinaryFile(name) &&
        MessageBox(kBinaryQuestion, "Quillet - Open", MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    if (!CanOpen(name, "Quillet - Open")) return;
    // Kept so a failed load can put the previous colouring back through RestoreHighlighter.
    const int syntax = CheckedSyntaxPosition();
    SelectHighlighterForFile(name);
    if (LoadReportingFailure(name, "Quillet - Open", true)) {
      AddRecentFile(name);
      se1->ClearUndo();
      SetUndoItemsEnabled(false);
    } else {
      RestoreHighlighter(syntax);  // the document stays as it was, and so does its colouring
      OpenDialog1.FileName = ExtractFileName(name);
    }
  }
  // Everything from here also runs when the dialog was cancelled.
  btnSave->SetEnabled(se1->Modified());
  SetSearchItemsEnabled(true);
  UpdateCaretPanel();
  OpenDialog1.InitialDir = ExtractFileDir(OpenDialog1.FileName);
  DeletePreviewFile();
  UpdateReloadCommand();
}

// Save

bool TForm1::TextIsBinary() const {
  // Walks the lines as they would be written, counting each break as 1 or 2 bytes, and checks only
  // the part of each line inside the first 8192 bytes. Example: if 8190 bytes come before a line,
  // its first two bytes are checked and a zero at its third is not.
  const TQuillEditStringList& lines = se1->Lines();
  const size_t breakLength = lines.LineBreakStyle() == lbsCRLF ? 2 : 1;
  size_t head = 0;  // bytes of the saved text looked at so far
  for (int i = 0; i < lines.Count() && head < 8192; ++i) {
    std::string_view line = lines.GetView(i);
    std::string_view part = line.substr(0, std::min(line.size(), 8192 - head));
    if (part.find('\0') != std::string_view::npos) return true;
    head += line.size() + breakLength;
  }
  return false;
}

// Only the first line of the reason goes to status panel 1; the box shows all of it.
bool TForm1::SaveDocumentTo(const std::string& Name) {
  try {
    se1->Lines().SaveToFile(Name);
    return true;
  } catch (const std::exception& e) {
    std::string reason = e.what();
    StatusBar1.SetPanelText(1, " Not saved: " + reason.substr(0, reason.find('\n')));
    CenterPointer();
    MessageBox(Format("Unable to save \"%s\"!\n\n%s", Name.c_str(), e.what()), "Quillet - Save",
               MB_OK | MB_ICONSTOP);
    return false;
  }
}

void TForm1::mnuSaveClick(TObject*) {
  const bool hasFile = DocumentHasFile() || DocumentLostItsFile();
  // The binary refusal applies only to saving in place; without a file Save goes to Save As, which
  // has no such check.
  if (hasFile && TextIsBinary()) {
    CenterPointer();
    ShowMessage(
        "I'm sorry but, binary files are not to be saved with Quillet. So the file is not saved."
        "\n\nYour text holds a zero byte near its start. To keep it, save it under another name "
        "with Save As, or remove the zero bytes and save again.");
    btnSave->SetEnabled(false);
    SetSaveCommandsEnabled(false);
    return;
  }
  if (!hasFile) {
    mnuSaveAsClick(this);
  } else {
    // The text's size as saved with CR LF, counted without building it.
    int64_t textLength = 0;
    for (int i = 0; i < se1->Lines().Count(); ++i)
      textLength += static_cast<int64_t>(se1->Lines().GetView(i).size()) + 2;
    int64_t fileLength = FileSizeOf(CurrentFileName);
    // The space check runs only when the text is longer than the file and DiskFree gave a
    // non-negative value. Example: file 1000 bytes, text 1500, free 900: 900 is at most 1001, so
    // the save stops and asks for 600 more bytes; with 1200 free it goes on.
    if (textLength > fileLength) {
      int64_t freeBytes = DiskFree(CurrentFileName);
      if (freeBytes >= 0 && freeBytes <= fileLength + 1) {
        MessageBox(
            Format("Unable to save it!\n\nNot enough space !\nPlease free up at least %ld bytes "
                   "on drive \"%s\" and try again !\n\nCurrently %ld bytes available.",
                   static_cast<long>(textLength - freeBytes), MountPointOf(CurrentFileName).c_str(),
                   static_cast<long>(freeBytes)),
            "Quillet - Save", MB_OK);
        return;
      }
    }
    // May ask about a change another program made; a No ends the save with nothing written.
    if (!MayOverwriteFile()) return;
    if (SaveDocumentTo(CurrentFileName)) {
      // The state is read from disk after the write, so the watcher does not take this save for an
      // outside change.
      RememberDiskState(CurrentFileName, FileStateOf(CurrentFileName));
      se1->SetModified(false);
      Shell().AddRecentDocument(CurrentFileName);
    } else if (FDiskStateName == CurrentFileName) {
      // A failed write in place puts the old bytes back, which changes the file's time: that
      // is our own doing, not another program's, and the status bar says what happened.
      FDiskState = FileStateOf(CurrentFileName);
      FNoticedState.reset();
    }
    btnSave->SetEnabled(se1->Modified());
  }
  UpdateReloadCommand();
  OpenDialog1.InitialDir = ExtractFileDir(CurrentFileName);
}

// Without a file on disk, the name is reduced to Untitled before the index is computed, so its
// empty extension selects entry 13, All Files; the caption and file commands follow and Save is
// enabled, while the dialog still offers the old bare name.
void TForm1::mnuSaveAsClick(TObject*) {
  SaveDialog1.Title = "Save As";
  SaveDialog1.Filter = kSaveFilter;
  SaveDialog1.InitialDir = ExtractFileDir(CurrentFileName);
  SaveDialog1.AddExtension = true;
  if (DocumentHasFile()) {
    // The name as it is, extension and all: Enter alone keeps the file's type.
    SaveDialog1.FileName = CurrentFileName;
  } else {
    SaveDialog1.FileName = ExtractFileName(CurrentFileName);
    CurrentFileName = Untitled;
    SetCaption(std::string(Untitled) + " - " + Application().Title());
    UpdateFileCommands();
    btnSave->SetEnabled(true);
  }
  int idx = FilterIndexForExt(LowerCase(ExtractFileExt(CurrentFileName)));
  SaveDialog1.FilterIndex = idx ? idx : 13;
  if (!SaveDialog1.Execute()) return;
  std::string name = SaveDialog1.FileName;
  // A failed write leaves name and modified flag alone; SaveDocumentTo already reported it.
  if (!SaveDocumentTo(name)) {
    btnSave->SetEnabled(se1->Modified());
    return;
  }
  // The state is remembered before SetDocumentName renames the document; the highlighter is then
  // chosen by the new extension.
  RememberDiskState(name, FileStateOf(name));
  SetDocumentName(name);
  FPendingLastFile.clear();
  se1->SetModified(false);
  Shell().AddRecentDocument(name);
  btnSave->SetEnabled(se1->Modified());
  SelectHighlighterForFile(name);
  AddRecentFile(name);
  SetOpenDialogFrom(name);
}

// Reload and Quick Open

void TForm1::mnuReloadClick(TObject*) {
  // Target is the document's file or, for Untitled, the last-file name start-up did not open. An
  // existing target is reloaded in place; otherwise, a named file that is gone included, the
  // command falls back to Quick Open of the first recent entry.
  std::string target = CurrentFileName;
  if (target == Untitled && !FPendingLastFile.empty()) target = FPendingLastFile;
  if (target != Untitled && RefuseSpecialFile(target)) return;
  if (target != Untitled && FileExists(target)) {
    // Saved so the caret returns to the same line and column after the text is read again.
    TPoint caret{se1->CaretX(), se1->CaretY()};
    QuerySaveChanges();
    if (std::string why = LoadDocument(target, false); !why.empty()) {
      // The text stays as it was: no half-read file under its name.
      CenterPointer();
      MessageBox(why, "Quillet - Reload", MB_OK | MB_ICONSTOP);
    }
    btnSave->SetEnabled(se1->Modified());
    for (TMenuItem* m : {mnuFind, mnuReplace, mnuGoto}) m->SetEnabled(true);
    UpdateCaretPanel();
    bool hasLines = se1->Lines().Count() > 0;
    btnFind->SetEnabled(hasLines);
    btnReplace->SetEnabled(hasLines);
    se1->SetCaretXY(caret);
  } else if (RecentFiles.Count() > 0 && !RecentFiles[0].empty()) {
    // Copied because RemoveRecentAt changes the list.
    std::string entry = RecentFiles[0];
    if (RefuseSpecialFile(entry)) {
      RemoveRecentAt(0);
      return;
    }
    DeletePreviewFile();
    QuerySaveChanges();
    // A failure here drops the entry from the recent list, while a failed Reload keeps the
    // document as it was.
    if (LoadDocument(entry, true).empty()) {
      se1->ClearUndo();
      btnUndo->SetEnabled(false);
      SetOpenDialogFrom(entry);
    } else {
      CenterPointer();
      MessageBox(Format("Cannot open file:\n\n\"%s\"", entry.c_str()), "Quillet - Quick Open",
                 MB_OK | MB_ICONSTOP);
      RemoveRecentAt(0);
    }
    UpdateCaretPanel();
    if (se1->Lines().Count() > 0) SetSearchItemsEnabled(true);
    btnSave->SetEnabled(se1->Modified());
    se1->SetFocus();
  }
  // Both branches, and a target with nothing to open, end here: the highlighter follows the
  // current name, and undo and redo mirror the editor.
  SelectHighlighterForFile(CurrentFileName);
  UpdateReloadCommand();
  bool undo = se1->CanUndo(), redo = se1->CanRedo();
  for (TMenuItem* m : {mnuUndo, mnpUndo}) m->SetEnabled(undo);
  btnUndo->SetEnabled(undo);
  for (TMenuItem* m : {mnuRedo, mnpRedo}) m->SetEnabled(redo);
  btnRedo->SetEnabled(redo);
}

void TForm1::btnReloadMouseMove(TObject*) {
  // Image 18 marks Quick Open; the hint names the first recent entry, in full with slashes when
  // the full-path option is checked.
  if (btnReload->ImageIndex() == 18) {
    if (RecentFiles.Count() == 0 || RecentFiles[0].empty()) {
      btnReload->SetHint("Quick Open (F4) - [Unavailable]|MRU Files List is empty!");
    } else {
      std::string e = RecentFiles[0];
      std::string shown = mnuFullPath->Checked() ? SlashPath(e) : ExtractFileName(e);
      btnReload->SetHint(
          Format("Quick Open (F4) - [%s]|Open the most recently accessed file", shown.c_str()));
    }
  } else {
    btnReload->SetHint("(Reload (F4)|Reload current file");
  }
}

// Dropped files

void TForm1::se1DropFiles(TObject*, int, int, TStrings& Files) {
  // QuerySaveChanges runs for any drop, even one with no files. One file is opened; several become
  // a new Untitled text listing their paths one per line, with slashes.
  QuerySaveChanges();
  if (Files.Count() == 1) {
    std::string name = Files[0];
    if (RefuseSpecialFile(name)) return;
    {
      // The inner scope releases the lock before the recent list and menus are updated; a throw
      // from inside still releases it.
      PaintLock lock(*se1);
      if (IsBinaryFile(name) &&
          MessageBox(kBinaryQuestion, "Quillet - Drag & Drop", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
      // A failure goes to the standard report, with the document as it was.
      if (std::string why = LoadDocument(name, true); !why.empty()) throw Exception(why);
      btnSave->SetEnabled(se1->Modified());
    }
    SetSearchItemsEnabled(true);
    AddRecentFile(name);
  } else if (Files.Count() > 1) {
    ResetDocument();
    UpdateCaretPanel();
    se1->ClearUndo();
    SetUndoItemsEnabled(false);
    PaintLock lock(*se1);
    for (int i = 0; i < Files.Count(); ++i) se1->Lines().Add(SlashPath(Files[i]));
  }
  SelectHighlighterForFile(CurrentFileName);
  UpdateReloadCommand();
  UpdateCaretPanel();
  SetOpenDialogFrom(CurrentFileName);
}

// Command line and the last file

std::string TForm1::CommandLineFileName() const {
  // Example: arguments My and Notes.txt join to My Notes.txt; if that file exists it is the one
  // name, else My is opened here and a new Quillet is started for Notes.txt by its absolute path.
  // A single argument is returned unchecked.
  if (CommandLine.empty()) return "";
  std::string spaced = CommandLine[0];
  for (size_t i = 1; i < CommandLine.size(); ++i) spaced += " " + CommandLine[i];
  // An unquoted name with blanks arrives in pieces; otherwise each argument is a file of its own.
  if (CommandLine.size() == 1 || FileExists(spaced)) return spaced;
  for (size_t i = 1; i < CommandLine.size(); ++i)
    Shell().StartProgram(Application().ExeName(), {ExpandLongPath(CommandLine[i])});
  return CommandLine[0];
}

void TForm1::OpenCommandLineFile() {
  // given is what is read from disk; longName, its absolute form, names the document, the recent
  // entry and the dialog folder.
  std::string given = CommandLineFileName();
  std::string longName = ExpandLongPath(given);
  if (RefuseSpecialFile(longName)) return;
  bool asked = false, yes = false;
  {
    PaintLock lock(*se1);
    // RTF files are exempt from the binary question; a No skips the load and leaves the document
    // untouched.
    bool rtf = IsRtfFile(given);
    if (IsBinaryFile(given) && !rtf) {
      asked = true;
      yes = MessageBox(
                "It seems to be an executable or a binary file which cannot be viewed properly "
                "with Quillet!\n\nOpen it anyway?",
                "Sent to-> Quillet", MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    if (!asked || yes) {
      SelectHighlighterForFile(given);
      const std::string reason = LoadDocument(given, true, longName);
      const bool ok = reason.empty();
      if (ok) AddRecentFile(longName);
      // LoadDocument left the previous text in place; the modified flag and the undo items are
      // switched off.
      if (!ok) {
        se1->SetModified(false);
        SetUndoItemsEnabled(false);
        MessageBox(Format("Error opening %s !\n\n%s", longName.c_str(), reason.c_str()),
                   yes ? "Sent to-> Quillet" : "Sent to -> Quillet", MB_OK | MB_ICONSTOP);
      }
      if (se1->Lines().Count() > 0) {
        SetSearchItemsEnabled(true);
        if (yes) mnpReplace->SetEnabled(true);
      }
      SetOpenDialogFrom(longName);
    }
    // Whenever the question was asked, the open dialog's file name is cleared, opened or not.
    if (asked) OpenDialog1.FileName = "";
  }
  // Runs after the lock is released: popup Replace ends up matching menu Replace, overriding the
  // enable set above.
  mnpReplace->SetEnabled(mnuReplace->Enabled());
}

void TForm1::OpenLastFile() {
  std::string name = CurrentFileName;
  if (RefuseSpecialFile(name)) {
    SetDocumentName(Untitled);  // dropped: the next start must not meet it again
    return;
  }
  SelectHighlighterForFile(name);
  // A failed load names the document Untitled, clears the remembered disk state and picks the
  // highlighter for Untitled, so nothing of the missing file is kept.
  if (!LoadDocument(name, false).empty()) {
    // Gone since the last run: the program starts with an empty document, as without it.
    SetDocumentName(Untitled);
    RememberDiskState("", {});
    SelectHighlighterForFile(Untitled);
  }
}

}  // namespace ql
