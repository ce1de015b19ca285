/** @file Confirm.h  The confirm-replace dialog: asked for each occurrence of a replace run,
 * placed next to the matched line, with the pointer on the button answered last. */
#pragma once

#include <string>

#include "platform/base/Graphics.h"
#include "platform/qt/DialogForm.h"
#include "platform/qt/StdCtrls.h"

namespace ql {

/// The modal result of "Yes to &All".
constexpr int IDYESTOALL = 10;

class TfrmConfirm : public TDialogForm {
 public:
  TfrmConfirm();

  TLabel lblConfirmation{"lblConfirmation", ""};
  TLabel Image1{"Image1", ""};
  TButton btnReplace{"btnReplace", "&Yes"};
  TButton btnSkip{"btnSkip", "&No"};
  TButton btnCancel{"btnCancel", "&Cancel"};
  TButton btnReplaceAll{"btnReplaceAll", "Yes to &All"};

  /// Asks about Found, the occurrence as it stands in the text, becoming Replacement, and
  /// moves the dialog beside the match at X, Y1..Y2 (screen pixels) inside Rect, the main
  /// window's client area on screen.
  void PrepareForMatch(const TRect& Rect, int X, int Y1, int Y2, const std::string& Found,
                       const std::string& Replacement);
  /// A text as the prompt quotes it: at most kQuotedChars characters, the rest cut off with
  /// an ellipsis, never inside a character.
  static std::string Quoted(const std::string& Text);
  static constexpr int kQuotedChars = 40;
  /// PrepareForMatch's placement for a dialog of W x H pixels.
  static TPoint Placement(const TRect& Rect, int X, int Y1, int Y2, int W, int H);
  /// Shows the dialog with the pointer on "&Yes", or on "&No" after a "&No".
  int Execute();
  bool LastAnswerYes() const { return FLastAnswerYes; }
  /// The button the pointer was last put on.
  const TButton* PointerButton() const { return FPointerButton; }

  void FormShow(TObject* Sender);
  void BtnsClicks(TObject* Sender);

 private:
  std::string FPromptFormat = "Replace \"%s\" with \"%s\"?";
  bool FLastAnswerYes = true;
  const TButton* FPointerButton = nullptr;
};

}  // namespace ql
