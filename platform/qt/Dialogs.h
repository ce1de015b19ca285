/** @file Dialogs.h  Message boxes, input boxes, the common dialogs and the seam they share.
 *
 * Every modal interaction goes through DialogSeam::Ask. With no responder installed it shows
 * the real Qt dialog; a test installs a responder that answers in order and sees exactly
 * what would have been shown (caption, text, buttons, icon).
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Events.h"
#include "platform/base/Graphics.h"

namespace ql {

class TFont;

// Message box buttons and icons, in the classic flag values.
constexpr int MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
              MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5;
constexpr int MB_ICONSTOP = 0x10, MB_ICONERROR = 0x10, MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20,
              MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40,
              MB_ICONASTERISK = 0x40;
constexpr int MB_DEFBUTTON2 = 0x100;
// Results.
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

enum class TDialogKind {
  MessageBox,
  InputQuery,
  OpenFile,
  SaveFile,
  Font,
  Color,
  Print,
  PrinterSetup,
  Modal
};

struct TDialogRequest {
  TDialogKind Kind = TDialogKind::MessageBox;
  std::string Caption;
  std::string Text;     ///< message text, or the input box's prompt
  int Flags = 0;        ///< message boxes: buttons | icon
  std::string Value;    ///< input default, or the file dialog's file name
  std::string Filter;   ///< file dialogs: the filter in "Desc|*.a; *.b|..." form
  int FilterIndex = 1;  ///< 1-based
  std::string InitialDir;
  std::string DefaultExt;
  /// Save dialogs: a name chosen without an extension gets SaveExtension's; off, the name is
  /// exactly what was typed.
  bool AddExtension = true;
  TObject* Form = nullptr;  ///< the program's own modal dialog, for a test to fill in
  TFont* Font = nullptr;    ///< the font dialog's font; an answer may change it
  TColor Color = clBlack;   ///< the colour dialog's starting colour
};

struct TDialogAnswer {
  int Result = IDCANCEL;   ///< an ID* value; dialogs other than message boxes use IDOK/IDCANCEL
  std::string Value;       ///< the typed text or the chosen file
  int FilterIndex = 0;     ///< 0 keeps the request's index
  TColor Color = clBlack;  ///< the colour chosen in a colour dialog
};

class DialogSeam {
 public:
  using Responder = std::function<TDialogAnswer(const TDialogRequest&)>;
  /// Installs a responder; an empty one restores the real dialogs.
  static void SetResponder(Responder R);
  static bool HasResponder();
  /// Shows (or answers) the request; every request is recorded.
  static TDialogAnswer Ask(const TDialogRequest& Request);
  static const std::vector<TDialogRequest>& History();
  static void ClearHistory();
  /// The real dialog for a modal form of our own; set by whoever shows the form.
  static TDialogAnswer ShowReal(const TDialogRequest& Request);
};

/// A message box; returns the ID of the button pressed.
int MessageBox(const std::string& Text, const std::string& Caption, int Flags);
/// A plain message with an OK button, captioned with the application's title.
void ShowMessage(const std::string& Text);
/// An input box: true with the new Value when confirmed.
bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value);
std::string InputBox(const std::string& Caption, const std::string& Prompt,
                     const std::string& Default);

/// Converts "Desc|*.a; *.b|Desc2|*.c" to Qt's "Desc (*.a *.b);;Desc2 (*.c)" name filters.
std::vector<std::string> ConvertFilter(const std::string& WindowsFilter);

/// The extension (without the dot) a save dialog gives a name typed without one: the first
/// pattern of filter entry Index (1-based) when that names an extension ("*.cpp; *.c" gives
/// "cpp"), else Default ("All Files (*.*)", an entry that is not there).
std::string SaveExtension(const std::string& Filter, int Index, const std::string& Default);

/// The size the file dialogs open at: the size one had when it was last closed (none, 0 x 0,
/// at first: they open at a size that suits the screen). The columns of the detailed view
/// (name, size, type, date) always show their contents whole.
struct TDialogSize {
  int Width = 0, Height = 0;
};
TDialogSize FileDialogSize();
void SetFileDialogSize(TDialogSize Size);
/// The size a file dialog opens at the first time, on a screen whose free area is Area: two
/// thirds of it, at least the dialog's own Hint, at most nine tenths of the screen.
TDialogSize FirstFileDialogSize(TDialogSize Hint, TDialogSize Area);

/// The common open and save dialogs, shaped as the classic ones.
class TOpenDialog : public TObject {
 public:
  std::string Title;
  std::string FileName;
  std::string Filter;
  int FilterIndex = 1;
  std::string InitialDir;
  /// Without the dot; what a save dialog adds to a name without an extension when the file
  /// type chosen does not name one (see SaveExtension).
  std::string DefaultExt;
  /// Save dialogs: a name without an extension gets one; off, the name stays as typed.
  bool AddExtension = true;
  bool OverwritePrompt = false;
  bool HideReadOnly = false;
  bool EnableSizing = true;
  /// Shows the dialog; true with FileName and FilterIndex set when a file was chosen.
  virtual bool Execute();

 protected:
  virtual TDialogKind Kind() const { return TDialogKind::OpenFile; }
};

class TSaveDialog : public TOpenDialog {
 protected:
  TDialogKind Kind() const override { return TDialogKind::SaveFile; }
};

/// The font dialog, offering fixed-pitch fonts only.
class TFontDialog : public TObject {
 public:
  TFontDialog();
  ~TFontDialog() override;
  TFont& Font() { return *FFont; }
  /// True when confirmed; Font() then holds the choice.
  bool Execute();

 private:
  std::unique_ptr<TFont> FFont;
};

/// The colour dialog, opened with its custom-colour part showing.
class TColorDialog : public TObject {
 public:
  /// The starting colour, and the choice after Execute; clNone starts from black.
  TColor Color = clBlack;
  /// True when confirmed; Color then holds the choice (an RGB value).
  bool Execute();
};

/// Shows one of the program's own modal dialogs through the seam. Real shows the form and
/// returns its modal result (IDOK, IDCANCEL, ...). Kind tells a test which dialog it is.
int ShowModalForm(const std::string& Caption, TObject* Form, const std::function<int()>& Real,
                  TDialogKind Kind = TDialogKind::Modal);

}  // namespace ql
