/** @file Forms.h  The application object, forms, tool bars, status bars, timers and the screen. */
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "Menus.h"
#include "platform/base/Events.h"

class QMainWindow;
class QWidget;
class QToolButton;
class QTimer;
class QLabel;

namespace ql {

class TApplication : public TObject {
 public:
  TApplication();
  ~TApplication() override;
  /// Starts the toolkit (once, before any window); argc and argv are the program's.
  void Initialize(int& argc, char** argv);
  /// Runs the message loop until the last window closes; the exit code.
  int Run();
  /// Ends the toolkit; every window must be gone by then.
  void Finalize();
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& T) { FTitle = T; }
  /// Full path of the running executable.
  std::string ExeName() const;
  /// Names the program to the desktop: Name is Qt's application name and so the class of every
  /// window (WM_CLASS, the desktop entry's StartupWMClass); DesktopId is the desktop entry's
  /// name without ".desktop", under whose launcher desktops group the windows.
  void SetDesktopIdentity(const std::string& Name, const std::string& OrganizationDomain,
                          const std::string& DesktopId);
  /// Gives every window the icon drawn by the PNG pictures under Folder (a folder of the
  /// program's resources, ":/..."), one picture a size. False when Folder holds none.
  bool SetIconFolder(const std::string& Folder);
  const std::string& Hint() const { return FHint; }
  /// Sets the current hint and fires OnHint.
  void SetHint(const std::string& H);
  /// The hint when the mouse is over nothing with a hint of its own (the main window's).
  std::string DefaultHint;
  TNotifyEvent OnHint;
  /// The standard exception report: shows the error's message and lets the program go on.
  /// The silent abort shows nothing.
  void HandleException(const std::exception& E);
  /// Runs F, reporting any exception that escapes it.
  template <typename F>
  void Guard(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      HandleException(e);
    }
  }
  void ProcessMessages();

 private:
  std::string FTitle = "quillet";
  std::string FHint;
  class Impl;
  std::unique_ptr<Impl> FImpl;
};

TApplication& Application();

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TStatusBar;
class TToolBar;

/// A top-level window: caption, menu, tool bar, status bar and one client control.
class TForm : public TObject {
 public:
  TForm();
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  QMainWindow* Window() const;
  std::string Caption() const;
  void SetCaption(const std::string& C);
  void Show();
  void Close();
  bool Visible() const;
  void SetBounds(int Left, int Top, int Width, int Height);
  TRect BoundsRect() const;
  bool Maximized() const;
  void SetMaximized(bool V);

  TMenuItem& Menu() { return FMenu; }
  /// Puts the menu's top items on the window's menu bar (Show does it too).
  void AttachMenu();
  void SetClientControl(TCustomControl* Control);
  void SetToolBar(TToolBar* Bar);
  void SetStatusBar(TStatusBar* Bar);

  bool KeyPreview = false;
  TNotifyEvent OnShow;
  TEvent<TObject*, TCloseAction&> OnClose;
  TEvent<TObject*, bool&> OnCloseQuery;
  /// With KeyPreview, every key pressed in the window reaches this first.
  TEvent<TObject*, uint16_t&, TShiftState> OnKeyDown;

 private:
  class Impl;
  std::unique_ptr<Impl> FImpl;
  TMenuItem FMenu{"MainMenu1"};
};

class TToolButton : public TObject {
 public:
  explicit TToolButton(const std::string& Name);
  ~TToolButton() override;
  const std::string& Name() const { return FName; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool V);
  bool Down() const { return FDown; }
  void SetDown(bool V);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& H);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int I);
  bool Visible() const { return FVisible; }
  void SetVisible(bool V);
  /// A button with a drop-down arrow opening Menu (not owned).
  void SetDropdownMenu(TMenuItem* Menu);
  bool IsSeparator = false;
  TNotifyEvent OnClick;
  /// Fired when the mouse moves over the button.
  TNotifyEvent OnMouseMove;
  /// A mouse button pressed on the button (the right one does not click it).
  TEvent<TObject*, TMouseButton, TShiftState, int, int> OnMouseDown;
  void Click();
  QToolButton* Button() const;

 private:
  std::string FName, FHint;
  bool FEnabled = true, FDown = false, FVisible = true;
  int FImageIndex = -1;
  QToolButton* FButton = nullptr;
  class Filter;
  Filter* FFilter = nullptr;
};

class TToolBar : public TObject {
 public:
  TToolBar();
  ~TToolBar() override;
  TToolButton* Add(const std::string& Name);
  void AddSeparator();
  TToolButton* Find(const std::string& Name) const;
  bool Visible() const { return FVisible; }
  void SetVisible(bool V);
  QWidget* Widget() const;
  /// The icon of an image index, normal and hot (under the mouse).
  using TImageResolver = void (*)(QToolButton*, int ImageIndex);
  static void SetImageResolver(TImageResolver R);
  static TImageResolver ImageResolver();

 private:
  std::vector<std::unique_ptr<TToolButton>> FButtons;
  bool FVisible = true;
  class Impl;
  std::unique_ptr<Impl> FImpl;
};

struct TStatusPanel {
  std::string Text;
  int Width = 50;
  bool Centered = false;
  std::string Widest;  ///< a text the panel shows whole whatever the font (see SetPanelWidthFor)
};

class TStatusBar : public TObject {
 public:
  explicit TStatusBar(int PanelCount);
  ~TStatusBar() override;
  int PanelCount() const { return static_cast<int>(FPanels.size()); }
  const std::string& PanelText(int Index) const;
  void SetPanelText(int Index, const std::string& Text);
  void SetPanelWidth(int Index, int Width);
  /// The panel is at least its width and wide enough to show Widest whole in its font, also
  /// after the font changes.
  void SetPanelWidthFor(int Index, const std::string& Widest);
  bool PanelCentered(int Index) const { return FPanels.at(static_cast<size_t>(Index)).Centered; }
  /// Centres the panel's text; otherwise it starts at the left.
  void SetPanelCentered(int Index, bool Centered);
  /// A panel may show a picture of the image list instead of text.
  void SetPanelImage(int Index, int ImageIndex);
  using TImageResolver = void (*)(QLabel*, int ImageIndex);
  static void SetImageResolver(TImageResolver R);
  bool Visible() const { return FVisible; }
  void SetVisible(bool V);
  QWidget* Widget() const;

 private:
  void FitPanel(int Index);
  std::vector<TStatusPanel> FPanels;
  bool FVisible = true;
  class FontWatch;
  class Impl;
  std::unique_ptr<Impl> FImpl;
};

class TTimer : public TObject {
 public:
  TTimer();
  ~TTimer() override;
  int Interval() const { return FInterval; }
  void SetInterval(int Ms);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool V);
  TNotifyEvent OnTimer;

 private:
  void Restart();
  int FInterval = 1000;
  bool FEnabled = false;
  QTimer* FTimer;
};

/// The screen and the mouse pointer.
struct Screen {
  static int Width();
  static int Height();
  /// The union of every screen's available area.
  static TRect WorkArea();
  /// The primary screen's available area (without the desktop's panels).
  static TRect PrimaryWorkArea();
  static void SetCursorPos(int X, int Y);
  static TPoint CursorPos();
};

}  // namespace ql
