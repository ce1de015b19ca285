/** @file QuillEditClipboard.cpp  Copy, cut and paste: plain text for other programs and a
 * block of our own that carries the selection mode, so that a column block pastes as a
 * column block in any Quillet window. */
#include "QuillEdit.h"
#include "QuillUnicode.h"
#include "platform/qt/Clipboard.h"

namespace ql {

/// The block format, "QuillEdit Control Block Type": one byte holding the TQuillSelectionMode,
/// then the text (lines joined by CR LF).
extern const char* const QuillEditClipboardFormat;
const char* const QuillEditClipboardFormat = "application/x-quillet-column-block";

namespace {

/// Other programs on this system expect LF between lines.
std::string WithSystemLineBreaks(const std::string& Text) {
  std::string out;
  out.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i)
    if (!(Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n')) out += Text[i];
  return out;
}

}  // namespace

bool TCustomQuillEdit::CanPaste() const {
  TClipboardBackend& cb = Clipboard();
  return cb.HasFormat(QuillEditClipboardFormat) || cb.HasText();
}

void TCustomQuillEdit::CopyToClipboard() {
  if (SelAvail()) DoCopyToClipboard(GetSelText());
}

void TCustomQuillEdit::DoCopyToClipboard(const std::string& Text) {
  if (Text.empty()) return;
  std::string block(1, static_cast<char>(SelectionMode()));
  block += Text;
  if (!Clipboard().SetContents(WithSystemLineBreaks(Text), QuillEditClipboardFormat, block))
    throw EQuillEditError("Clipboard copy operation failed");
}

void TCustomQuillEdit::CutToClipboard() {
  if (FReadOnly || !SelAvail()) return;
  CopyToClipboard();
  ClearSelection();
}

void TCustomQuillEdit::PasteFromClipboard() {
  if (FReadOnly) return;
  TEditStepGuard step(*this);
  TClipboardBackend& cb = Clipboard();
  TPaintLockGuard paintLock(*this);
  if (!SelAvail()) SetBlockBegin(CaretXY());
  {
    TUndoBlockGuard block(*this);
    std::string data;
    if (cb.HasFormat(QuillEditClipboardFormat)) {
      if (!cb.Data(QuillEditClipboardFormat, data) || data.empty() ||
          static_cast<unsigned char>(data[0]) > smColumn)
        throw EQuillEditError("Clipboard paste operation failed.");
      PasteBlock(data);
    } else if (cb.HasText()) {
      ReplaceSelection(cb.Text(), smNormal, crPaste);
    }
  }
  EnsureCursorPosVisible();
  StatusChanged({scSelection});
}

void TCustomQuillEdit::PasteBlock(const std::string& Data) {
  const auto mode = static_cast<TQuillSelectionMode>(Data[0]);
  std::string text = Data.substr(1);
  if (!text.empty() && text.back() == '\0') text.pop_back();
  // A normal or line selection goes first, so that a column block lands where it was.
  if (SelAvail() && mode == smColumn && SelectionMode() != smColumn)
    ReplaceSelection("", smNormal, crPaste);
  ReplaceSelection(text, mode, crPaste);
  if (mode != smColumn) return;
  // After a column block the caret goes below its left column, ready for the next one.
  const int left = CaretCell() - DisplayWidth(text.substr(text.find_last_of("\r\n") + 1), 1);
  const int below = CaretY() + 1;
  if (below > FLines->Count()) return;
  TBufferCoord p{DisplayToByteCol(FLines->GetRef(below - 1), left, 1), below};
  SetCaretAndSelection(p, p, p);
}

}  // namespace ql
