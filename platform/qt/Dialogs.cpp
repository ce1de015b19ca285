/** @file Dialogs.cpp  The dialog seam and the real Qt dialogs behind it. */
#include "Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

#include "Canvas.h"
#include "Forms.h"
#include "QtConvert.h"
#include "platform/base/FileUtils.h"

namespace ql {

namespace {

// Process-wide state of the seam: the responder a test installs, every request asked so far in
// order, and the real-dialog callback that ShowModalForm leaves for ShowReal to use once.
struct SeamState {
  DialogSeam::Responder Responder;
  std::vector<TDialogRequest> History;
  std::function<int()> PendingReal;
};

// A function-local static, built on first call, so any caller reaches the same state whenever it
// first asks.
SeamState& Seam() {
  static SeamState s;
  return s;
}

// The window active at the moment of asking parents each real dialog; when none is active the
// dialog is a top-level window of its own.
QWidget* DialogParent() { return QApplication::activeWindow(); }

TDialogAnswer RealMessageBox(const TDialogRequest& r) {
  QMessageBox box(DialogParent());
  box.setWindowTitle(QStr(r.Caption));
  box.setText(QStr(r.Text));
  // Bits 0xF0 choose the icon and bits 0xF the buttons, so MB_YESNO | MB_ICONQUESTION (0x24) gives
  // a question icon with Yes and No; an unknown icon value gives no icon.
  switch (r.Flags & 0xF0) {
    case MB_ICONSTOP:
      box.setIcon(QMessageBox::Critical);
      break;
    case MB_ICONQUESTION:
      box.setIcon(QMessageBox::Question);
      break;
    case MB_ICONEXCLAMATION:
      box.setIcon(QMessageBox::Warning);
      break;
    case MB_ICONINFORMATION:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  // Pairs each Qt button with the ID the caller gets back, in the classic order, so that
  // MB_DEFBUTTON2 can name the second one.
  struct B {
    QMessageBox::StandardButton Button;
    int Id;
  };
  std::vector<B> buttons;
  // MB_OK and any unknown button value give a single OK.
  switch (r.Flags & 0xF) {
    case MB_OKCANCEL:
      buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_ABORTRETRYIGNORE:
      buttons = {{QMessageBox::Abort, IDABORT},
                 {QMessageBox::Retry, IDRETRY},
                 {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      buttons = {
          {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO:
      buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
      break;
    case MB_RETRYCANCEL:
      buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    default:
      buttons = {{QMessageBox::Ok, IDOK}};
      break;
  }
  QMessageBox::StandardButtons all;
  for (auto& b : buttons) all |= b.Button;
  box.setStandardButtons(all);
  // MB_DEFBUTTON2 makes the second button the default only when there are at least two:
  // MB_OKCANCEL | MB_DEFBUTTON2 defaults to Cancel, while MB_OK | MB_DEFBUTTON2 stays on OK.
  size_t def = (r.Flags & MB_DEFBUTTON2) && buttons.size() > 1 ? 1 : 0;
  box.setDefaultButton(buttons[def].Button);
  // For a box with standard buttons, exec returns the StandardButton that was clicked, which the
  // loop below maps back to its ID.
  int clicked = box.exec();
  for (auto& b : buttons)
    if (b.Button == clicked) return {b.Id, {}, 0};
  // Closing the box without a button: Cancel where there is one, else the only button.
  for (auto& b : buttons)
    if (b.Id == IDCANCEL) return {IDCANCEL, {}, 0};
  // Reached only when there is no Cancel button: MB_OK gives IDOK, and MB_YESNO or
  // MB_ABORTRETRYIGNORE give IDCANCEL.
  return {buttons.size() == 1 ? buttons[0].Id : IDCANCEL, {}, 0};
}

// The box starts from r.Value. OK returns the typed text as Value; Cancel gives IDCANCEL.
TDialogAnswer RealInput(const TDialogRequest& r) {
  bool ok = false;
  QString s = QInputDialog::getText(DialogParent(), QStr(r.Caption), QStr(r.Text),
                                    QLineEdit::Normal, QStr(r.Value), &ok);
  return {ok ? IDOK : IDCANCEL, StdStr(s), 0};
}

// Shared by the open and save dialogs. It stays 0 x 0 until one has closed, and RealFile reads
// that as the cue to choose a first size.
TDialogSize gFileDialogSize;

/// The detailed view: the name takes the room left over, the size, type and date columns are
/// as wide as what they show ("19.5 KiB", never "19....KiB").
void FitColumns(QFileDialog& Dialog) {
  // Applied to each tree view found among the dialog's children at this point; if there is none,
  // the columns are left as they are.
  for (auto* view : Dialog.findChildren<QTreeView*>()) {
    QHeaderView* header = view->header();
    // With last-section stretch off, column 0 takes the spare width instead of the date column.
    header->setStretchLastSection(false);
    for (int i = 1; i < header->count(); ++i)
      header->setSectionResizeMode(i, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
}

TDialogAnswer RealFile(const TDialogRequest& r) {
  const bool save = r.Kind == TDialogKind::SaveFile;
  QFileDialog dlg(DialogParent(), QStr(r.Caption));
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Open accepts only an existing file; save takes any name, so a new file can be given.
  dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dlg.setOption(QFileDialog::HideNameFilterDetails, true);
  QStringList filters;
  for (const auto& f : ConvertFilter(r.Filter)) filters << QStr(f);
  // The suffix Qt adds to a name typed without one follows the file type chosen; the
  // overwrite question then asks about the name that is written.
  auto suffixFor = [&](int Index) {
    // Example: with filter "Text|*.txt|All|*.*" and AddExtension on, index 1 gives "txt" and index
    // 2 gives DefaultExt, because "*.*" names no extension. Open dialogs get an empty suffix.
    return save && r.AddExtension ? QStr(SaveExtension(r.Filter, Index, r.DefaultExt)) : QString();
  };
  dlg.setDefaultSuffix(suffixFor(r.FilterIndex));
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    // FilterIndex is 1-based; an index outside the list leaves the selection to Qt.
    int i = r.FilterIndex - 1;
    if (i >= 0 && i < filters.size()) dlg.selectNameFilter(filters[i]);
    // Each change of file type swaps the suffix. A filter not in the list gives indexOf -1, so
    // index 0, and SaveExtension returns the Default.
    QObject::connect(&dlg, &QFileDialog::filterSelected, [&](const QString& Filter) {
      dlg.setDefaultSuffix(suffixFor(int(filters.indexOf(Filter)) + 1));
    });
  }
  if (!r.InitialDir.empty()) dlg.setDirectory(QStr(r.InitialDir));
  if (!r.Value.empty()) dlg.selectFile(QStr(r.Value));
  FitColumns(dlg);
  // The remembered size is used. If either side is not positive, the size comes from the dialog's
  // hint and the primary screen's free area, or 1024 x 768 with no screen.
  TDialogSize size = gFileDialogSize;
  if (size.Width <= 0 || size.Height <= 0) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize area = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    size = FirstFileDialogSize({dlg.sizeHint().width(), dlg.sizeHint().height()},
                               {area.width(), area.height()});
  }
  dlg.resize(size.Width, size.Height);
  const int result = dlg.exec();
  // Kept whether the dialog was accepted or cancelled, so the next file dialog opens at the size
  // it was left at.
  gFileDialogSize = {dlg.width(), dlg.height()};
  if (result != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {IDCANCEL, {}, 0};
  TDialogAnswer a{IDOK, StdStr(dlg.selectedFiles().first()), 0};
  // A selected filter not found in the list gives 0, which the caller reads as keeping the
  // request's index.
  a.FilterIndex = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
  return a;
}

// Needs r.Font. On OK it edits that font in place and returns no Value.
TDialogAnswer RealFont(const TDialogRequest& r) {
  bool ok = false;
  // Start from the family actually in use ("Courier New" may be an alias), in its plain
  // style unless the font is bold or italic, so that OK alone changes nothing.
  QFont initial(QFontInfo(r.Font->ToQFont()).family());
  initial.setPointSize(r.Font->Size());
  initial.setBold(r.Font->Style & fsBold);
  initial.setItalic(r.Font->Style & fsItalic);
  // MonospacedFonts limits the list to fixed-pitch families.
  QFont f = QFontDialog::getFont(&ok, initial, DialogParent(), QStr(r.Caption),
                                 QFontDialog::MonospacedFonts);
  if (!ok) return {IDCANCEL, {}, 0};
  r.Font->Name = StdStr(f.family());
  // A font sized in pixels reports pointSize -1, so in that case the old size is kept.
  if (f.pointSize() > 0) r.Font->SetSize(f.pointSize());
  // The style is rebuilt from the chosen font, so underline and strike-out picked in the dialog
  // come through even though the starting font sets neither.
  TFontStyles st = 0;
  if (f.bold()) st |= fsBold;
  if (f.italic()) st |= fsItalic;
  if (f.underline()) st |= fsUnderline;
  if (f.strikeOut()) st |= fsStrikeOut;
  r.Font->Style = st;
  return {IDOK, {}, 0};
}

TDialogAnswer RealColor(const TDialogRequest& r) {
  QColor c = QColorDialog::getColor(ToQColor(r.Color == clNone ? clBlack : r.Color), DialogParent(),
                                    QStr(r.Caption));
  // getColor returns an invalid colour when cancelled.
  if (!c.isValid()) return {IDCANCEL, {}, 0};
  TDialogAnswer a{IDOK, {}, 0};
  a.Color = FromQColor(c);
  return a;
}

}  // namespace

// Color changes only on OK.
bool TColorDialog::Execute() {
  TDialogRequest r;
  r.Kind = TDialogKind::Color;
  r.Caption = "Color";
  r.Color = Color;
  TDialogAnswer a = DialogSeam::Ask(r);
  if (a.Result != IDOK) return false;
  Color = a.Color;
  return true;
}

TFontDialog::TFontDialog() : FFont(std::make_unique<TFont>()) {}
TFontDialog::~TFontDialog() = default;

// The request carries FFont itself, so the real dialog or a responder changes Font() directly.
bool TFontDialog::Execute() {
  TDialogRequest r;
  r.Kind = TDialogKind::Font;
  r.Caption = "Font";
  r.Font = FFont.get();
  return DialogSeam::Ask(r).Result == IDOK;
}

void DialogSeam::SetResponder(Responder R) { Seam().Responder = std::move(R); }
bool DialogSeam::HasResponder() { return bool(Seam().Responder); }
const std::vector<TDialogRequest>& DialogSeam::History() { return Seam().History; }
void DialogSeam::ClearHistory() { Seam().History.clear(); }

// Built-in kinds map to their Qt dialogs. Any other kind (Print, PrinterSetup, Modal) runs the
// callback that ShowModalForm left, and with none pending the answer is IDCANCEL.
TDialogAnswer DialogSeam::ShowReal(const TDialogRequest& r) {
  switch (r.Kind) {
    case TDialogKind::MessageBox:
      return RealMessageBox(r);
    case TDialogKind::InputQuery:
      return RealInput(r);
    case TDialogKind::OpenFile:
    case TDialogKind::SaveFile:
      return RealFile(r);
    case TDialogKind::Font:
      return RealFont(r);
    case TDialogKind::Color:
      return RealColor(r);
    default: {
      // The callback is taken out of the seam before it runs, so it runs at most once, even if the
      // form it shows asks the seam again.
      auto real = std::move(Seam().PendingReal);
      // A moved-from std::function is valid but unspecified, so it is cleared explicitly.
      Seam().PendingReal = nullptr;
      return {real ? real() : IDCANCEL, {}, 0};
    }
  }
}

// Every request is recorded before it is answered, whether a responder or a real dialog answers
// it.
TDialogAnswer DialogSeam::Ask(const TDialogRequest& Request) {
  Seam().History.push_back(Request);
  if (Seam().Responder) {
    // With a responder, the pending form callback is dropped, so a form a test answers is never
    // shown and cannot run on a later Ask.
    Seam().PendingReal = nullptr;
    return Seam().Responder(Request);
  }
  return ShowReal(Request);
}

int MessageBox(const std::string& Text, const std::string& Caption, int Flags) {
  TDialogRequest r;
  r.Kind = TDialogKind::MessageBox;
  r.Caption = Caption;
  r.Text = Text;
  r.Flags = Flags;
  return DialogSeam::Ask(r).Result;
}

void ShowMessage(const std::string& Text) { MessageBox(Text, Application().Title(), MB_OK); }

bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value) {
  TDialogRequest r;
  r.Kind = TDialogKind::InputQuery;
  r.Caption = Caption;
  r.Text = Prompt;
  r.Value = Value;
  TDialogAnswer a = DialogSeam::Ask(r);
  if (a.Result != IDOK) return false;
  Value = a.Value;
  return true;
}

// Cancel returns Default, whatever was typed.
std::string InputBox(const std::string& Caption, const std::string& Prompt,
                     const std::string& Default) {
  std::string v = Default;
  return InputQuery(Caption, Prompt, v) ? v : Default;
}

// Example: "Text|*.txt; *.log|All|*.*" splits into four parts, paired as description and patterns,
// giving "Text (*.txt *.log)" and "All (*)". An unpaired trailing part is dropped, and "" gives no
// filters.
std::vector<std::string> ConvertFilter(const std::string& WindowsFilter) {
  std::vector<std::string> parts;
  size_t p = 0;
  // The loop uses <= so that an empty piece after a final '|' is still collected, which keeps the
  // pairs aligned.
  while (p <= WindowsFilter.size()) {
    size_t q = WindowsFilter.find('|', p);
    if (q == std::string::npos) q = WindowsFilter.size();
    parts.push_back(WindowsFilter.substr(p, q - p));
    p = q + 1;
  }
  std::vector<std::string> out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string pats;
    const std::string& src = parts[i + 1];
    size_t s = 0;
    while (s < src.size()) {
      size_t e = src.find(';', s);
      if (e == std::string::npos) e = src.size();
      std::string pat = src.substr(s, e - s);
      // Blank patterns are skipped, and "*.*" becomes "*".
      size_t a = pat.find_first_not_of(' '), b = pat.find_last_not_of(' ');
      if (a != std::string::npos) {
        pat = pat.substr(a, b - a + 1);
        if (pat == "*.*") pat = "*";
        if (!pats.empty()) pats += ' ';
        pats += pat;
      }
      s = e + 1;
    }
    out.push_back(parts[i] + " (" + pats + ")");
  }
  return out;
}

// Splits the same way as ConvertFilter. Entry Index's patterns sit at part 2*Index-1, so index 2
// of "A|*.a|B|*.cpp; *.c" is "*.cpp; *.c", which gives "cpp".
std::string SaveExtension(const std::string& Filter, int Index, const std::string& Default) {
  std::vector<std::string> parts;
  for (size_t p = 0; p <= Filter.size();) {
    size_t q = Filter.find('|', p);
    if (q == std::string::npos) q = Filter.size();
    parts.push_back(Filter.substr(p, q - p));
    p = q + 1;
  }
  const size_t at = static_cast<size_t>(Index) * 2 - 1;
  // For Index below 1 the value of at means nothing, but the Index test returns Default before at
  // is used.
  if (Index < 1 || at >= parts.size()) return Default;
  std::string first = parts[at].substr(0, parts[at].find(';'));
  const size_t a = first.find_first_not_of(' '), b = first.find_last_not_of(' ');
  first = a == std::string::npos ? std::string() : first.substr(a, b - a + 1);
  // Only "*.x" names an extension: "*", "*." and "a.txt" all give Default.
  if (first.size() < 3 || first.compare(0, 2, "*.") != 0) return Default;
  const std::string ext = first.substr(2);
  return ext.find_first_of("*?[") == std::string::npos ? ext : Default;
}

TDialogSize FileDialogSize() { return gFileDialogSize; }

// Example: a 600 x 400 hint on a 1920 x 1080 area gives two thirds, 1280 x 720. That is under the
// nine-tenths cap of 1728 x 972, so it stays 1280 x 720. When the hint is larger than the cap, the
// cap wins.
TDialogSize FirstFileDialogSize(TDialogSize Hint, TDialogSize Area) {
  const int w = std::max(Hint.Width, Area.Width * 2 / 3);
  const int h = std::max(Hint.Height, Area.Height * 2 / 3);
  return {std::min(w, Area.Width * 9 / 10), std::min(h, Area.Height * 9 / 10)};
}
void SetFileDialogSize(TDialogSize Size) { gFileDialogSize = Size; }

bool TOpenDialog::Execute() {
  TDialogRequest r;
  r.Kind = Kind();
  r.Caption = Title;
  r.Value = FileName;
  r.Filter = Filter;
  r.FilterIndex = FilterIndex;
  r.InitialDir = InitialDir;
  r.DefaultExt = DefaultExt;
  r.AddExtension = AddExtension;
  TDialogAnswer a = DialogSeam::Ask(r);
  // OK with an empty name counts as cancelled.
  if (a.Result != IDOK || a.Value.empty()) return false;
  FileName = a.Value;
  if (a.FilterIndex > 0) FilterIndex = a.FilterIndex;
  // The real dialog has added it already; an answer given through the seam gets it here.
  if (Kind() == TDialogKind::SaveFile && AddExtension &&
      ExtractFileName(FileName).find('.') == std::string::npos) {
    // Uses FilterIndex after the answer's update. Answering "notes" under "Text|*.txt" gives
    // "notes.txt"; a name with a dot in its file part is left unchanged.
    const std::string ext = SaveExtension(Filter, FilterIndex, DefaultExt);
    if (!ext.empty()) FileName += "." + ext;
  }
  return true;
}

int ShowModalForm(const std::string& Caption, TObject* Form, const std::function<int()>& Real,
                  TDialogKind Kind) {
  TDialogRequest r;
  r.Kind = Kind;
  r.Caption = Caption;
  r.Form = Form;
  // Stored before Ask, so ShowReal can run it when no responder is installed; a responder gets
  // r.Form to fill in instead.
  Seam().PendingReal = Real;
  return DialogSeam::Ask(r).Result;
}

}  // namespace ql
