/** @file Settings.cpp  The settings file applied to the window and collected from it. */
#include <algorithm>

#include "Main.h"
#include "SettingsValues.h"
#include "platform/base/FileUtils.h"
#include "platform/base/IniFiles.h"

namespace ql {

// Reads the checked values through ReadSettingsValues, then applies them to menus, editor and
// window; a problem that SettingsFileName reports is shown at most once per process through the
// static flag.
void TForm1::ReadSettings() {
  std::string problem;
  TIniFile ini(SettingsFileName(&problem));
  static bool told = false;  // once a run: every window would find the same folder
  if (!problem.empty() && !told) {
    told = true;
    MessageBox(problem +
                   "\n\nQuillet neither reads nor saves its settings there: your "
                   "choices last until you close it.",
               "Quillet - Settings", MB_OK | MB_ICONWARNING);
  }
  TSettingsValues v = ReadSettingsValues(ini);
  CurrentFileName = v.LastFile;
  SearchText = v.SearchText;
  ReplaceText = v.ReplaceText;
  mnuToolbar->SetChecked(v.MainToolbar);
  mnuStatusBar->SetChecked(v.StatusBar);
  mnuAutoindent->SetChecked(v.AutoIndent);
  mnuLineNumbers->SetChecked(v.LineNumbers);
  mnuStart->SetChecked(v.StartWithMru);
  mnuCaret->SetChecked(v.BeyondEol);
  mnuCaret1->SetChecked(v.BeyondEof);
  // ReadSettingsValues keeps Ext within 0 to 4.
  dextsClick(mnuDext[v.Ext]);
  mnuSplash->SetChecked(v.Splash);
  se1->SetRightEdge(v.RightEdge);
  SaveDialog1.DefaultExt = v.DefaultExt;
  se1->SetExtraLineSpacing(v.LineSpacing);
  se1->SetTabWidth(v.TabWidth);
  mnuTrailingSpaces->SetChecked(v.KeepTrail);
  TQuillEditorOptions o = se1->Options();
  // Keeping trailing spaces removes eoTrimTrailingSpaces; otherwise the option is added.
  se1->SetOptions(v.KeepTrail ? o - eoTrimTrailingSpaces : o + eoTrimTrailingSpaces);
  mnuNbin->SetChecked(v.NoBin);
  mnuFullPath->SetChecked(v.FullPath);
  mnuNO->SetChecked(v.NameOnly);
  mnuShortName->SetChecked(v.ShortPathName);
  // Maximized wins over any stored size. Without a stored size, the window takes two thirds of the
  // work area, centred in it: a 1920 x 1080 area at 0,0 gives 1280 x 720 at 320,180.
  if (v.Maximized) {
    SetMaximized(true);
  } else if (!v.HasPosition) {
    // The first window: two thirds of the screen, in its middle.
    const TRect area = Screen::PrimaryWorkArea();
    const int w = area.Width() * 2 / 3, h = area.Height() * 2 / 3;
    SetBounds(area.Left + (area.Width() - w) / 2, area.Top + (area.Height() - h) / 2, w, h);
  } else {
    TRect r = OnScreen({v.Left, v.Top, v.Left + v.Width, v.Top + v.Height});
    SetBounds(r.Left, r.Top, r.Width(), r.Height());
  }
  // ReadSettingsValues zeroes both sizes when either is 0, so a 0 width means no size was stored.
  if (v.FileDialogWidth > 0) SetFileDialogSize({v.FileDialogWidth, v.FileDialogHeight});
  TFont f = se1->Font();
  f.Name = v.FontName;
  f.SetSize(v.FontSize);
  f.Color = v.FontColor;
  se1->SetFont(f);
  se1->SetColor(v.Back);
  RecentFiles.Clear();
  for (const std::string& r : v.RecentFiles)
    if (!r.empty()) RecentFiles.Add(r);
  ApplyHighlighterIndex(23);
  mnuSynNone->SetChecked(true);
  ReadSyntaxColors(ini);
  mnuIgnoreColors->SetChecked(v.NoColors);
  mnuWrapp->SetChecked(v.Wrap);
}

void TForm1::WriteSettings() {
  TSettingsValues v;
  v.MainToolbar = mnuToolbar->Checked();
  v.StatusBar = mnuStatusBar->Checked();
  v.AutoIndent = mnuAutoindent->Checked();
  v.LineNumbers = mnuLineNumbers->Checked();
  v.StartWithMru = mnuStart->Checked();
  v.BeyondEol = mnuCaret->Checked();
  v.BeyondEof = mnuCaret1->Checked();
  // Ext stays -1 when no extension item is checked, and WriteSettingsValues then leaves the stored
  // Ext alone; with several items checked, the last one wins.
  v.Ext = -1;
  for (int i = 0; i < 5; ++i)
    if (mnuDext[i]->Checked()) v.Ext = i;
  v.DefaultExt = SaveDialog1.DefaultExt;
  v.RightEdge = se1->RightEdge();
  v.Splash = mnuSplash->Checked();
  // While the document is Untitled, a pending last file is saved in its place.
  v.LastFile =
      CurrentFileName == Untitled && !FPendingLastFile.empty() ? FPendingLastFile : CurrentFileName;
  // Cut at its line break, the name would lead to another file at the next start.
  if (v.LastFile.find_first_of("\r\n") != std::string::npos) v.LastFile = Untitled;
  v.LineSpacing = se1->ExtraLineSpacing();
  v.TabWidth = se1->TabWidth();
  v.KeepTrail = mnuTrailingSpaces->Checked();
  v.NoBin = mnuNbin->Checked();
  v.FullPath = mnuFullPath->Checked();
  TRect r = BoundsRect();
  v.Maximized = Maximized();
  v.Top = r.Top;
  v.Left = r.Left;
  v.Width = r.Width();
  v.Height = r.Height();
  v.FileDialogWidth = FileDialogSize().Width;
  v.FileDialogHeight = FileDialogSize().Height;
  v.FontName = se1->Font().Name;
  v.FontSize = se1->Font().Size();
  v.Back = se1->Color();
  v.FontColor = se1->Font().Color;
  v.NameOnly = mnuNO->Checked();
  v.ShortPathName = mnuShortName->Checked();
  // All twenty slots are set, with empty strings past the list's end, and all are written, so the
  // file keeps no entry the list no longer holds.
  for (int i = 0; i < 20; ++i)
    v.RecentFiles[static_cast<size_t>(i)] = i < RecentFiles.Count() ? RecentFiles[i] : "";
  v.Coloring = CheckedSyntaxPosition();
  v.NoColors = mnuIgnoreColors->Checked();
  v.Wrap = mnuWrapp->Checked();
  std::string name = SettingsFileName();
  if (name.empty()) return;  // no folder to trust: said at the start
  // The folder in the user's configuration folder does not exist before the first exit.
  ForcePrivateDirectories(ExtractFileDir(name));
  TIniFile ini(name);
  WriteSettingsValues(ini, v, [this](TIniFile& i) { WriteSyntaxColors(i); });
  ini.UpdateFile();
}

// Clamps a stored window into the work area: its size is at least 200 x 150 and at most the area,
// at least 100 pixels of its width stay on screen, and its top is at least 60 pixels above the
// area's bottom. With an area from 0 to 1920, a width of 800 and a left of -1000, left becomes
// -700, which shows the window's last 100 pixels.
TRect TForm1::OnScreen(TRect R) {
  TRect area = Screen::WorkArea();
  // Each std::max keeps the upper bound at or above the lower one, as std::clamp requires, even on
  // a tiny work area.
  int w = std::clamp(R.Width(), 200, std::max(200, area.Width()));
  int h = std::clamp(R.Height(), 150, std::max(150, area.Height()));
  // The title bar stays on a screen, so the window can always be reached and moved.
  int left =
      std::clamp(R.Left, area.Left - w + 100, std::max(area.Left - w + 100, area.Right - 100));
  int top = std::clamp(R.Top, area.Top, std::max(area.Top, area.Bottom - 60));
  return {left, top, left + w, top + h};
}

}  // namespace ql
