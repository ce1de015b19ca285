/** @file Dialogs.cpp  The dialog seam and the real Qt dialogs behind it. */
#include "Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "Canvas.h"
#include "Forms.h"
#include "QtConvert.h"
#include "platform/base/FileUtils.h"

namespace ql {

namespace {

struct SeamState {
  DialogSeam::Responder Responder;
  std::vector<TDialogRequest> History;
  std::function<int()> PendingReal;
};

SeamState& Seam() {
  static SeamState s;
  return s;
}

QWidget* DialogParent() { return QApplication::activeWindow(); }

TDialogAnswer RealMessageBox(const TDialogRequest& r) {
  QMessageBox box(DialogParent());
  box.setWindowTitle(QStr(r.Caption));
  box.setText(QStr(r.Text));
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
  struct B {
    QMessageBox::StandardButton Button;
    int Id;
  };
  std::vector<B> buttons;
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
  size_t def = (r.Flags & MB_DEFBUTTON2) && buttons.size() > 1 ? 1 : 0;
  box.setDefaultButton(buttons[def].Button);
  int clicked = box.exec();
  for (auto& b : buttons)
    if (b.Button == clicked) return {b.Id, {}, 0};
  // Closing the box without a button: Cancel where there is one, else the only button.
  for (auto& b : buttons)
    if (b.Id == IDCANCEL) return {IDCANCEL, {}, 0};
  return {buttons.size() == 1 ? buttons[0].Id : IDCANCEL, {}, 0};
}

TDialogAnswer RealInput(const TDialogRequest& r) {
  bool ok = false;
  QString s = QInputDialog::getText(DialogParent(), QStr(r.Caption), QStr(r.Text),
                                    QLineEdit::Normal, QStr(r.Value), &ok);
  return {ok ? IDOK : IDCANCEL, StdStr(s), 0};
}

TDialogAnswer RealFile(const TDialogRequest& r) {
  QFileDialog dlg(DialogParent(), QStr(r.Caption));
  dlg.setAcceptMode(r.Kind == TDialogKind::SaveFile ? QFileDialog::AcceptSave
                                                    : QFileDialog::AcceptOpen);
  dlg.setFileMode(r.Kind == TDialogKind::SaveFile ? QFileDialog::AnyFile
                                                  : QFileDialog::ExistingFile);
  dlg.setOption(QFileDialog::HideNameFilterDetails, true);
  QStringList filters;
  for (const auto& f : ConvertFilter(r.Filter)) filters << QStr(f);
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    int i = r.FilterIndex - 1;
    if (i >= 0 && i < filters.size()) dlg.selectNameFilter(filters[i]);
  }
  if (!r.InitialDir.empty()) dlg.setDirectory(QStr(r.InitialDir));
  if (!r.Value.empty()) dlg.selectFile(QStr(r.Value));
  if (!r.DefaultExt.empty()) dlg.setDefaultSuffix(QStr(r.DefaultExt));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {IDCANCEL, {}, 0};
  TDialogAnswer a{IDOK, StdStr(dlg.selectedFiles().first()), 0};
  a.FilterIndex = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
  return a;
}

TDialogAnswer RealFont(const TDialogRequest& r) {
  bool ok = false;
  // Start from the family actually in use ("Courier New" may be an alias), in its plain
  // style unless the font is bold or italic, so that OK alone changes nothing.
  QFont initial(QFontInfo(r.Font->ToQFont()).family());
  initial.setPointSize(r.Font->Size());
  initial.setBold(r.Font->Style & fsBold);
  initial.setItalic(r.Font->Style & fsItalic);
  QFont f = QFontDialog::getFont(&ok, initial, DialogParent(), QStr(r.Caption),
                                 QFontDialog::MonospacedFonts);
  if (!ok) return {IDCANCEL, {}, 0};
  r.Font->Name = StdStr(f.family());
  if (f.pointSize() > 0) r.Font->SetSize(f.pointSize());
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
  if (!c.isValid()) return {IDCANCEL, {}, 0};
  TDialogAnswer a{IDOK, {}, 0};
  a.Color = FromQColor(c);
  return a;
}

}  // namespace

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
      auto real = std::move(Seam().PendingReal);
      Seam().PendingReal = nullptr;
      return {real ? real() : IDCANCEL, {}, 0};
    }
  }
}

TDialogAnswer DialogSeam::Ask(const TDialogRequest& Request) {
  Seam().History.push_back(Request);
  if (Seam().Responder) {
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

std::string InputBox(const std::string& Caption, const std::string& Prompt,
                     const std::string& Default) {
  std::string v = Default;
  return InputQuery(Caption, Prompt, v) ? v : Default;
}

std::vector<std::string> ConvertFilter(const std::string& WindowsFilter) {
  std::vector<std::string> parts;
  size_t p = 0;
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

bool TOpenDialog::Execute() {
  TDialogRequest r;
  r.Kind = Kind();
  r.Caption = Title;
  r.Value = FileName;
  r.Filter = Filter;
  r.FilterIndex = FilterIndex;
  r.InitialDir = InitialDir;
  r.DefaultExt = DefaultExt;
  TDialogAnswer a = DialogSeam::Ask(r);
  if (a.Result != IDOK || a.Value.empty()) return false;
  FileName = a.Value;
  if (Kind() == TDialogKind::SaveFile && !DefaultExt.empty() && ExtractFileExt(FileName).empty())
    FileName += "." + DefaultExt;
  if (a.FilterIndex > 0) FilterIndex = a.FilterIndex;
  return true;
}

int ShowModalForm(const std::string& Caption, TObject* Form, const std::function<int()>& Real,
                  TDialogKind Kind) {
  TDialogRequest r;
  r.Kind = Kind;
  r.Caption = Caption;
  r.Form = Form;
  Seam().PendingReal = Real;
  return DialogSeam::Ask(r).Result;
}

}  // namespace ql
