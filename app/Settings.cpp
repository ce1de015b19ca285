/** @file Settings.cpp  The settings file: what the first showing reads and closing writes.
 *
 * Every value read is checked the way the editor's own setters check it, so a broken or
 * hostile file can never make the window unusable.
 */
#include <algorithm>

#include "Main.h"
#include "platform/base/FileUtils.h"
#include "platform/base/IniFiles.h"

namespace ql {

namespace {

constexpr const char* kExts[5] = {"txt", "htm", "css", "js", "pl"};

int Clamp(int V, int Lo, int Hi) { return std::max(Lo, std::min(V, Hi)); }

/// A colour value as stored: RGB, a system colour or clNone; anything else gives Default.
TColor SaneColor(int V, TColor Default) {
  uint32_t u = static_cast<uint32_t>(V);
  if (u <= 0xFFFFFF || V == clNone) return V;
  if ((u & 0xFFFFFF00u) == 0x80000000u && (u & 0xFF) <= 24) return V;
  return Default;
}

}  // namespace

void TForm1::ReadSettings() {
  TIniFile ini(SettingsFileName());
  CurrentFileName = ini.ReadString("Main", "Last File", Untitled);
  if (CurrentFileName.empty()) CurrentFileName = Untitled;
  SearchText = ini.ReadString("Search Strings", "Search Text", "");
  ReplaceText = ini.ReadString("Search Strings", "Replace Text", "");
  mnuToolbar->SetChecked(ini.ReadBool("Menus", "Main Toolbar", true));
  mnuStatusBar->SetChecked(ini.ReadBool("Menus", "Status Bar", true));
  mnuAutoindent->SetChecked(ini.ReadBool("Menus", "Auto-indent", true));
  mnuLineNumbers->SetChecked(ini.ReadBool("Menus", "Line No.", false));
  mnuStart->SetChecked(ini.ReadBool("Menus", "SWF", false));
  mnuCaret->SetChecked(ini.ReadBool("Menus", "cbeol", false));
  mnuCaret1->SetChecked(ini.ReadBool("Menus", "cbeof", false));
  int ext = ini.ReadInteger("Menus", "Ext", 0);
  if (ext < 0 || ext > 4) ext = 0;  // an unknown position counts as ".txt"
  dextsClick(mnuDext[ext]);
  mnuSplash->SetChecked(ini.ReadBool("Main", "splash", false));
  se1->SetRightEdge(Clamp(ini.ReadInteger("Main", "Right Edge", 80), 0, 1024));
  std::string dxt = ini.ReadString("Main", "DXT", "txt");
  SaveDialog1.DefaultExt = dxt.empty() ? "txt" : dxt.substr(0, 32);
  se1->SetExtraLineSpacing(Clamp(ini.ReadInteger("Main", "Line Spacing", 0), 0, 10000));
  se1->SetTabWidth(ini.ReadInteger("Editor", "Tab Width", 4));
  bool keepTrail = ini.ReadInteger("Editor", "Keep Trail", 0) != 0;
  mnuTrailingSpaces->SetChecked(keepTrail);
  TSynEditorOptions o = se1->Options();
  se1->SetOptions(keepTrail ? o - eoTrimTrailingSpaces : o + eoTrimTrailingSpaces);
  mnuNbin->SetChecked(ini.ReadBool("Menus", "Nbin", false));
  mnuFullPath->SetChecked(ini.ReadBool("Menus", "FP", true));
  mnuNO->SetChecked(ini.ReadBool("Menus", "NO", false));
  mnuShortName->SetChecked(ini.ReadBool("Menus", "SPN", false));
  if (ini.ReadBool("Position", "Max", false)) {
    SetMaximized(true);
  } else {
    TRect r{ini.ReadInteger("Position", "Left", 30), ini.ReadInteger("Position", "Top", 50), 0, 0};
    r.Right = r.Left + ini.ReadInteger("Position", "Width", 504);
    r.Bottom = r.Top + ini.ReadInteger("Position", "Height", 360);
    r = OnScreen(r);
    SetBounds(r.Left, r.Top, r.Width(), r.Height());
  }
  TFont f = se1->Font();
  f.Name = ini.ReadString("Font", "Name", "Courier New").substr(0, 128);
  f.SetSize(Clamp(ini.ReadInteger("Font", "Size", 10), 4, 200));
  f.Color = SaneColor(ini.ReadInteger("Colors", "Font", clWindowText), clWindowText);
  se1->SetColor(SaneColor(ini.ReadInteger("Colors", "Back", clWindow), clWindow));
  se1->SetFont(f);
  RecentFiles.Clear();
  for (int i = 1; i <= 20; ++i) {
    std::string v = ini.ReadString("LF Items", std::to_string(i), "");
    if (!v.empty()) RecentFiles.Add(v);
  }
  ApplyHighlighterIndex(23);
  mnuSynNone->SetChecked(true);
  ReadSyntaxColors(ini);
  mnuIgnoreColors->SetChecked(ini.ReadBool("Print", "No Colors", false));
  mnuWrapp->SetChecked(ini.ReadBool("Print", "Wrap", true));
}

void TForm1::WriteSettings() {
  TIniFile ini(SettingsFileName());
  ini.WriteBool("Menus", "Main Toolbar", mnuToolbar->Checked());
  ini.WriteBool("Menus", "Status Bar", mnuStatusBar->Checked());
  ini.WriteBool("Menus", "Auto-indent", mnuAutoindent->Checked());
  ini.WriteBool("Menus", "Line No.", mnuLineNumbers->Checked());
  ini.WriteBool("Menus", "SWF", mnuStart->Checked());
  ini.WriteBool("Menus", "cbeol", mnuCaret->Checked());
  ini.WriteBool("Menus", "cbeof", mnuCaret1->Checked());
  for (int i = 0; i < 5; ++i)
    if (mnuDext[i]->Checked()) {
      ini.WriteInteger("Menus", "Ext", i);
      break;
    }
  ini.WriteString("Main", "DXT", SaveDialog1.DefaultExt.empty() ? "txt" : SaveDialog1.DefaultExt);
  ini.WriteInteger("Main", "Right Edge", se1->RightEdge());
  ini.WriteBool("Main", "splash", mnuSplash->Checked());
  std::string last = CurrentFileName;
  if (last == Untitled && !FPendingLastFile.empty()) last = FPendingLastFile;
  ini.WriteString("Main", "Last File", DocumentHasFile() || last != CurrentFileName ? last : Untitled);
  ini.WriteInteger("Main", "Line Spacing", se1->ExtraLineSpacing());
  ini.WriteInteger("Editor", "Tab Width", se1->TabWidth());
  ini.WriteInteger("Editor", "Keep Trail", mnuTrailingSpaces->Checked() ? 1 : 0);
  ini.WriteBool("Menus", "Nbin", mnuNbin->Checked());
  ini.WriteBool("Menus", "FP", mnuFullPath->Checked());
  TRect r = BoundsRect();
  ini.WriteBool("Position", "Max", Maximized());
  ini.WriteInteger("Position", "Top", r.Top);
  ini.WriteInteger("Position", "Left", r.Left);
  ini.WriteInteger("Position", "Width", r.Width());
  ini.WriteInteger("Position", "Height", r.Height());
  ini.WriteString("Font", "Name", se1->Font().Name);
  ini.WriteInteger("Font", "Size", se1->Font().Size());
  ini.WriteInteger("Colors", "Back", se1->Color());
  ini.WriteInteger("Colors", "Font", se1->Font().Color);
  ini.WriteBool("Menus", "NO", mnuNO->Checked());
  ini.WriteBool("Menus", "SPN", mnuShortName->Checked());
  for (int i = 0; i < 20; ++i)
    ini.WriteString("LF Items", std::to_string(i + 1), i < RecentFiles.Count() ? RecentFiles[i] : "");
  ini.WriteInteger("Syn", "Coloring", CheckedSyntaxPosition());
  ini.WriteBool("Print", "No Colors", mnuIgnoreColors->Checked());
  ini.WriteBool("Print", "Wrap", mnuWrapp->Checked());
  WriteSyntaxColors(ini);
  ini.UpdateFile();
}

TRect TForm1::OnScreen(TRect R) {
  TRect area = Screen::WorkArea();
  int w = Clamp(R.Width(), 200, std::max(200, area.Width()));
  int h = Clamp(R.Height(), 150, std::max(150, area.Height()));
  // At least a good part of the window (its title bar) stays on a screen.
  int left = Clamp(R.Left, area.Left - w + 100, area.Right - 100);
  int top = Clamp(R.Top, area.Top, area.Bottom - 60);
  return {left, top, left + w, top + h};
}

}  // namespace ql
