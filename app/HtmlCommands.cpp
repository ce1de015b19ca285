/** @file HtmlCommands.cpp  The HTML tools: New Web Page, Strip HTML Tags, View In Browser. */
#include <pwd.h>
#include <unistd.h>

#include <optional>

#include "HtmlTools.h"
#include "Main.h"
#include "highlighters/QuillHighlighterChoice.h"
#include "platform/base/FileUtils.h"
#include "platform/qt/ProgressBar.h"
#include "platform/qt/Shell.h"

namespace ql {

namespace {
// Below this many positions the strip is over before a bar could be seen.
constexpr size_t kProgressThreshold = 350000;
}  // namespace

// A page skeleton with CRLF line ends. The author goes into the Author META tag as given, and an
// empty name leaves CONTENT="".
std::string WebPageOutline(const std::string& Author) {
  return std::string(
             "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
             "<HTML>\r\n\r\n<HEAD>\r\n"
             "\t<TITLE>New Web Page</TITLE>\r\n"
             "\t<META name=\"Generator\" CONTENT=\"Quillet ") +
         AppVersion +
         "\">\r\n"
         "\t<META http-equiv=\"Content-Type\" CONTENT=\"text/html\">\r\n"
         "\t<META name=\"Author\" CONTENT=\"" +
         Author +
         "\">\r\n"
         "\t<META name=\"Description\" CONTENT=\"\">\r\n"
         "</HEAD>\r\n\r\n"
         "<BODY bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n\r\n"
         "\r\n\r\n"
         "</BODY>\r\n"
         "</HTML>\r\n";
}

// The full name is the GECOS text before the first comma, so "Full Name,Office,Phone" gives "Full
// Name". A null field gives "".
std::string GecosFullName(const char* Gecos) {
  if (!Gecos) return "";
  std::string_view g(Gecos);
  return std::string(g.substr(0, g.find(',')));
}

std::string UserFullName() {
  // The buffer takes sysconf's suggested size, or 16384 when sysconf gives no positive value. Any
  // lookup failure yields an empty name.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string buf(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found) return "";
  return GecosFullName(found->pw_gecos);
}

// Held as a function pointer, so the name lookup used by New Web Page can be replaced.
std::string (*TForm1::AuthorName)() = &UserFullName;

void TForm1::DeletePreviewFile() {
  if (CurrentFileName != Untitled) FPreviews.RemoveIn(ExtractFilePath(CurrentFileName));
}

// Any pending changes are handled first, then the document is reset to HTML highlighting with the
// outline inserted. The caret is moved four lines up from where the insertion left it. Undo is
// cleared and the modified flag reset, so the outline is neither undoable nor an unsaved change.
void TForm1::mnuPageClick(TObject*) {
  QuerySaveChanges();
  ResetDocument();
  int html = QuillChoiceByName("HTM");
  ApplyHighlighterIndex(html);
  mnuSyns[html]->SetChecked(true);
  DeletePreviewFile();
  se1->SetSelTextExternal(WebPageOutline(AuthorName()));
  se1->SetCaretY(se1->CaretY() - 4);
  se1->SetFocus();
  se1->ClearUndo();
  se1->SetModified(false);
  SetUndoItemsEnabled(false);
  if (!mnuAutoindent->Checked()) mnuAutoindent->SetChecked(true);
  UpdateReloadCommand();
}

void TForm1::mnuStriphClick(TObject*) {
  ColumnModeRule();
  // One step from before the whole text is selected: undo brings back the caret, the selection
  // and the view the command found.
  TUndoBlockGuard step(*se1);
  const bool selection = se1->SelAvail();
  const TBufferCoord start = se1->BlockBegin(), end = se1->BlockEnd(), caret = se1->CaretXY();
  if (!selection) se1->SelectAll();
  const std::string source = se1->GetSelText();
  // The strip reads the end of the text as one more position, so the bar's range is size + 1. It
  // steps once per tenth and is shown only past kProgressThreshold.
  const size_t positions = source.size() + 1;
  std::optional<TStatusProgressBar> bar;
  if (positions > kProgressThreshold)
    bar.emplace(StatusBar1, static_cast<int64_t>(positions), static_cast<int64_t>(positions / 10));
  std::string stripped = StripHtmlTags(source, [&] {
    if (bar) bar->StepIt();
  });
  // The bar is set full and removed before the text is replaced.
  if (bar) {
    bar->SetPosition(static_cast<int64_t>(positions));
    bar.reset();
  }
  se1->SetSelTextExternal(stripped);
  // A selection gets its old block coordinates back; otherwise only the caret is put back.
  if (selection) {
    se1->SetBlockBegin(start);
    se1->SetBlockEnd(end);
  } else {
    se1->SetCaretX(caret.x);
    se1->SetCaretY(caret.y);
  }
}

void TForm1::mnuBrowserClick(TObject*) {
  // An untitled document is previewed from a file written with an empty folder. A modified one is
  // written beside its file. An unmodified one opens its own file.
  std::string target;
  if (!DocumentHasFile())
    target = FPreviews.Write("", se1->Lines().GetText());
  else if (se1->Modified())
    target = FPreviews.Write(ExtractFilePath(CurrentFileName), se1->Lines().GetText());
  else
    target = CurrentFileName;
  // The desktop's handler is started through its URL; no command line is ever built.
  if (!Shell().OpenFile(target)) ShowMessage("Unable to launch the Browser!\nOperation Failed!");
}

}  // namespace ql
