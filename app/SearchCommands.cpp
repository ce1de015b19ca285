/** @file SearchCommands.cpp  Find, Replace, Find Next and Find Previous: the dialogs, the
 * remembered search, the confirm dialog beside each occurrence, the progress of a long run and
 * the not-found message. */
#include "Main.h"
#include "MainMenus.h"
#include "dialogs/Confirm.h"
#include "dialogs/Find.h"
#include "dialogs/Replace.h"
#include "platform/base/Guards.h"
#include "platform/qt/BusyProgress.h"

namespace ql {

namespace {
/// Line 0 and a line past any document: the editor clamps them to the first and last line.
constexpr int FirstLineRequest = 0, LastLineRequest = 2147483632;

void PointerToScreenCentre() { Screen::SetCursorPos(Screen::Width() / 2, Screen::Height() / 2); }
}  // namespace

// The Replace menu item and the mnpReplace popup item share one handler, and each toolbar button
// runs the same handler as its menu item.
void TForm1::BindSearchCommands() {
  mnuFind->OnClick = On<&TForm1::mnuFindClick>(this);
  mnuReplace->OnClick = On<&TForm1::mnuReplaceClick>(this);
  mnpReplace->OnClick = On<&TForm1::mnuReplaceClick>(this);
  mnuFagain->OnClick = On<&TForm1::mnuFagainClick>(this);
  mnuFagain2->OnClick = On<&TForm1::mnuFagain2Click>(this);
  // These copy the handlers bound just above, so the menu items must be bound first or the buttons
  // would take the items' earlier handlers.
  btnFind->OnClick = mnuFind->OnClick;
  btnReplace->OnClick = mnuReplace->OnClick;
  btnFagain->OnClick = mnuFagain->OnClick;
  btnFagain2->OnClick = mnuFagain2->OnClick;
  using TDown = decltype(btnFind->OnMouseDown);
  // A right mouse-down on Find or Find Previous moves the caret to the first line; on Replace or
  // Find Next, it moves the caret to the last line.
  for (TToolButton* b : {btnFind, btnFagain2})
    b->OnMouseDown = TDown::Bind<&TForm1::btnFindMouseDown>(this);
  for (TToolButton* b : {btnReplace, btnFagain})
    b->OnMouseDown = TDown::Bind<&TForm1::btnReplaceMouseDown>(this);
  se1->OnReplaceText = TReplaceTextEvent::Bind<&TForm1::se1ReplaceText>(this);
}

void TForm1::mnuFindClick(TObject*) {
  ColumnModeRule();
  RunSearchDialog(false);
}

void TForm1::mnuReplaceClick(TObject*) {
  ColumnModeRule();
  RunSearchDialog(true);
}

// Repeats the remembered search forwards, with no dialog and never replacing; Find Previous below
// differs only in searching backwards.
void TForm1::mnuFagainClick(TObject*) {
  ColumnModeRule();
  ExecuteSearch(false, false);
}

void TForm1::mnuFagain2Click(TObject*) {
  ColumnModeRule();
  ExecuteSearch(false, true);
}

void TForm1::btnFindMouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
  if (Button == TMouseButton::mbRight) se1->SetCaretY(FirstLineRequest);
}

void TForm1::btnReplaceMouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
  if (Button == TMouseButton::mbRight) se1->SetCaretY(LastLineRequest);
}

void TForm1::RunSearchDialog(bool Replace) {
  StatusBar1.SetPanelText(1, "");
  // The unique_ptr owns either dialog. replace is a non-owning view of the Replace dialog, kept to
  // read its replace text, and stays null for Find.
  std::unique_ptr<TfrmFind> dialog;
  TfrmReplace* replace = nullptr;
  if (Replace) {
    auto r = std::make_unique<TfrmReplace>(se1.get(), SettingsFileName());
    replace = r.get();
    dialog = std::move(r);
  } else {
    dialog = std::make_unique<TfrmFind>(se1.get(), SettingsFileName());
  }
  TSearchState& s = SearchState;
  dialog->SetSearchBackwards(s.Backwards);
  dialog->cbSearchCaseSensitive.SetChecked(s.CaseSensitive);
  dialog->cbSearchFromCursor.SetChecked(s.FromCaret);
  dialog->cbSearchSelectedOnly.SetChecked(s.SelectedOnly);
  dialog->cbSearchWholeWords.SetChecked(s.WholeWords);
  dialog->cbRegularExpression.SetChecked(s.RegExpr);
  if (dialog->Execute() != IDOK) return;
  s.Backwards = dialog->SearchBackwards();
  s.CaseSensitive = dialog->cbSearchCaseSensitive.Checked();
  s.FromCaret = dialog->cbSearchFromCursor.Checked();
  s.SelectedOnly = dialog->cbSearchSelectedOnly.Checked();
  s.WholeWords = dialog->cbSearchWholeWords.Checked();
  s.RegExpr = dialog->cbRegularExpression.Checked();
  SearchText = dialog->SearchText();
  if (replace) ReplaceText = replace->ReplaceText();
  for (TMenuItem* m : {mnuFagain, mnuFagain2}) m->SetEnabled(true);
  for (TToolButton* b : {btnFagain, btnFagain2}) b->SetEnabled(true);
  // The first run covers the entire scope unless From cursor is checked, since ExecuteSearch adds
  // ssoEntireScope while ContinueFromCaret is false; after a run it becomes true, so Find Next
  // goes on from the caret.
  s.ContinueFromCaret = s.FromCaret;
  // An empty text is stored but not searched for, and ContinueFromCaret keeps the dialog's From
  // cursor value.
  if (SearchText.empty()) return;
  dialog.reset();
  ExecuteSearch(Replace, s.Backwards);
  s.ContinueFromCaret = true;
}

int TForm1::ExecuteSearch(bool Replace, bool Backwards) {
  StatusBar1.SetPanelText(1, "");
  // On every way out, error returns included, this deletes the confirm dialog that se1ReplaceText
  // creates on first use and nulls frmConfirm, so each run builds a fresh one.
  struct ForgetConfirm {
    TfrmConfirm*& Dialog;
    ~ForgetConfirm() {
      delete Dialog;
      Dialog = nullptr;
    }
  } forget{frmConfirm};
  const TSearchState& s = SearchState;
  TQuillSearchOptions options;
  if (Replace) options += TQuillSearchOptions{ssoPrompt, ssoReplace, ssoReplaceAll};
  if (Backwards) options.Include(ssoBackwards);
  if (s.CaseSensitive) options.Include(ssoMatchCase);
  if (!s.ContinueFromCaret) options.Include(ssoEntireScope);
  if (s.SelectedOnly) options.Include(ssoSelectedOnly);
  if (s.WholeWords) options.Include(ssoWholeWord);
  if (s.RegExpr) options.Include(ssoRegExpr);
  int found = 0;
  // A long run shows its progress after half a second and stops on Esc. What a stopped
  // Replace changed stays, as the one step Undo takes back.
  TBusyProgress busy(StatusBar1, se1.get(), Replace ? "Replacing" : "Searching");
  FSearchProgress = &busy;
  // Declared after busy, this scope exit runs first, so FSearchProgress is null before busy is
  // destroyed, on returns and exceptions alike; a se1ReplaceText call outside a run then finds
  // null.
  TScopeExit forgetProgress([this] { FSearchProgress = nullptr; });
  try {
    found = se1->SearchReplace(SearchText, ReplaceText, options,
                               [&busy](int Done, int Total) { return busy.Step(Done, Total); });
  } catch (const EQuillSearchLimit& e) {
    // The line may hold a match all the same: it is shown, never passed as "not found".
    se1->SetCaretXY({1, e.Line()});
    PointerToScreenCentre();
    StatusBar1.SetPanelText(1, e.what());
    MessageBox(std::string(e.what()) + ".", AppName, MB_OK | MB_ICONERROR);
    // The limit path returns 0 without the not-found handling, so the selection stays as the
    // editor left it.
    return 0;
  } catch (const EQuillSearchError& e) {
    PointerToScreenCentre();
    // A position above 0 names where the pattern failed: position 3 in abc gives the message, then
    // "at position 3 of", then "abc" in quotes. Otherwise the text is only what() with a full
    // stop.
    std::string text = e.Position() > 0 ? Format("%s at position %d of \"%s\".", e.what(),
                                                 e.Position(), SearchText.c_str())
                                        : std::string(e.what()) + ".";
    MessageBox(text, AppName, MB_OK | MB_ICONERROR);
    return 0;
  }
  // A stopped run returns the count so far and shows no not-found message, even when that count is
  // 0.
  if (busy.Stopped()) {
    StatusBar1.SetPanelText(
        1, Replace ? Format("Replace stopped: %d replaced; Undo takes them back.", found)
                   : std::string("Search stopped."));
    return found;
  }
  if (found == 0) {
    PointerToScreenCentre();
    std::string message = "\"" + SearchText + "\" could not be found!";
    StatusBar1.SetPanelText(1, message);
    ShowMessage(message);
    // Collapses the selection onto BlockBegin when searching backwards and onto BlockEnd when
    // searching forwards, then puts the caret at that point.
    if (options.Contains(ssoBackwards))
      se1->SetBlockEnd(se1->BlockBegin());
    else
      se1->SetBlockBegin(se1->BlockEnd());
    se1->SetCaretXY(se1->BlockBegin());
  }
  return found;
}

void TForm1::se1ReplaceText(TObject*, const std::string& AFound, const std::string& AReplacement,
                            int Line, int Column, TQuillReplaceAction& Action) {
  // Replacing the occurrence would change nothing.
  if (AFound == AReplacement) {
    Action = raSkip;
    return;
  }
  // The time the question is open is the user's, not the run's.
  struct RestartProgress {
    // Progress is FSearchProgress, which is null when this runs outside ExecuteSearch, so the
    // destructor checks it before calling Restart.
    TBusyProgress* Progress;
    ~RestartProgress() {
      if (Progress) Progress->Restart();
    }
  } restart{FSearchProgress};
  // The match's logical column and line become physical, then client pixels, then screen
  // coordinates; p1.y is the line's top and y2 its bottom, and both go to PrepareForMatch with the
  // window's bounds.
  TPoint pix = se1->RowColumnToPixels(se1->LogicalToPhysicalPos({Column, Line}));
  TPoint p1 = se1->ClientToScreen(pix);
  const int y2 = p1.y + se1->LineHeight();
  TRect window = BoundsRect();
  // Created on the first prompted occurrence of a run and reused for the rest; ExecuteSearch's
  // ForgetConfirm deletes it.
  if (!frmConfirm) frmConfirm = new TfrmConfirm;
  frmConfirm->PrepareForMatch(window, p1.x, p1.y, y2, AFound, AReplacement);
  switch (frmConfirm->Execute()) {
    case IDYES:
      Action = raReplace;
      break;
    case IDNO:
      Action = raSkip;
      break;
    case IDYESTOALL:
      Action = raReplaceAll;
      break;
    default:
      Action = raCancel;
      break;
  }
}

}  // namespace ql
