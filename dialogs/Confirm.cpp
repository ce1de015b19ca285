/** @file Confirm.cpp  The confirm-replace dialog. */
#include "Confirm.h"

#include <cmath>

#include "editor/QuillUnicode.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/Forms.h"

namespace ql {

TfrmConfirm::TfrmConfirm() : TDialogForm("frmConfirm", "Confirm Replace - Quillet") {
  TPanel& c = Client();
  Image1.SetCaption("?");
  Image1.SetFontPixelSize(28);
  Image1.SetBold(true);
  Image1.SetFixedSize(32, 32);
  Image1.SetAlignment(TAlignment::taCenter);
  lblConfirmation.SetMinSize(261, 37);
  c.Place(Image1, 0, 0, 1, 1, plLeft | plTop);
  c.Place(lblConfirmation, 0, 1, 1, 4, plLeft | plVCenter);
  int col = 0;
  // The four buttons go into row 1, columns 0 to 3 in this order. One shared handler ends the
  // dialog with the clicked button's modal result.
  for (TButton* b : {&btnReplace, &btnSkip, &btnCancel, &btnReplaceAll}) {
    b->OnClick = TNotifyEvent::Bind<&TfrmConfirm::BtnsClicks>(this);
    c.Place(*b, 1, col++);
  }
  btnReplace.ModalResult = IDYES;
  btnSkip.ModalResult = IDNO;
  btnCancel.ModalResult = IDCANCEL;
  btnReplaceAll.ModalResult = IDYESTOALL;
  btnReplace.SetDefault(true);
  OnShow = TNotifyEvent::Bind<&TfrmConfirm::FormShow>(this);
}

TPoint TfrmConfirm::Placement(const TRect& Rect, int X, int Y1, int Y2, int W, int H) {
  const int width = Rect.Right - Rect.Left, height = Rect.Bottom - Rect.Top;
  TPoint p{};
  // A dialog at least as wide as Rect is centred on it, so p.x may fall left of Rect.Left.
  // Otherwise it starts at X, shifted left so its right edge stays inside Rect.
  if (width <= W) {
    p.x = Rect.Left - (W - width) / 2;
  } else {
    p.x = X;
    if (X + W > Rect.Right) p.x = Rect.Right - W;
  }
  // Rect.Top 0 and height 900 give 600. A match whose bottom is at 700 puts the dialog 4 pixels
  // above Y1; one ending at 500 puts it 4 pixels below Y2.
  const int lowerThird = Rect.Top + static_cast<int>(std::lround(height * 2.0 / 3.0));
  p.y = Y2 > lowerThird ? Y1 - H - 4 : Y2 + 4;
  return p;
}

std::string TfrmConfirm::Quoted(const std::string& Text) {
  size_t i = 0;
  // Steps over kQuotedChars - 1 whole characters. A text of at most kQuotedChars characters comes
  // back whole; a longer one keeps 39 characters plus the ellipsis.
  for (int chars = 0; i < Text.size() && chars < kQuotedChars - 1; ++chars)
    i += static_cast<size_t>(CharLenAt(Text, i));
  if (i >= Text.size() || i + static_cast<size_t>(CharLenAt(Text, i)) >= Text.size()) return Text;
  return Text.substr(0, i) + "\u2026";
}

void TfrmConfirm::PrepareForMatch(const TRect& Rect, int X, int Y1, int Y2,
                                  const std::string& Found, const std::string& Replacement) {
  std::string prompt = FPromptFormat;
  const std::string found = Quoted(Found);
  const size_t at = prompt.find("%s");
  prompt.replace(at, 2, found);
  // The second "%s" is looked for after the inserted found text, so a "%s" inside Found is left as
  // it stands.
  prompt.replace(prompt.find("%s", at + found.size()), 2, Quoted(Replacement));
  lblConfirmation.SetCaption(prompt);
  TPoint p = Placement(Rect, X, Y1, Y2, Width(), Height());
  SetPosition(p.x, p.y);
}

void TfrmConfirm::FormShow(TObject*) {
  // After a Yes, or on the first show, the pointer goes to Yes; after any other answer it goes to
  // No.
  FPointerButton = FLastAnswerYes ? &btnReplace : &btnSkip;
  TPoint c = FPointerButton->ScreenCenter();
  Screen::SetCursorPos(c.x, c.y);
}

void TfrmConfirm::BtnsClicks(TObject* Sender) {
  auto* b = static_cast<TButton*>(Sender);
  SetModalResult(b->ModalResult);
}

int TfrmConfirm::Execute() {
  int result = ShowModal();
  // Only IDYES counts as yes. Yes to All, No and Cancel all move the next pointer to No.
  FLastAnswerYes = result == IDYES;
  return result;
}

}  // namespace ql
