/** @file SettingsValues.cpp  Reading and writing the settings file's values. */
#include "SettingsValues.h"

#include <algorithm>

namespace ql {

namespace {
// When Lo exceeds Hi, Lo wins.
int Clamp(int V, int Lo, int Hi) { return std::max(Lo, std::min(V, Hi)); }

/// Text values never carry control characters into the program (a path or a font name).
std::string SaneText(std::string S, size_t MaxLength) {
  // The cut comes before the removals, so the result can end up shorter than MaxLength. Bytes of
  // 128 and up, such as UTF-8 sequences, are kept. A value of two spaces, a, a tab, b and two
  // spaces becomes ab.
  if (S.size() > MaxLength) S.resize(MaxLength);
  S.erase(
      std::remove_if(S.begin(), S.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }),
      S.end());
  // Blanks around a value do not survive the file (reading trims them), so they go here too.
  size_t a = S.find_first_not_of(' '), b = S.find_last_not_of(' ');
  // An all-blank value gives an empty string, which callers replace with their default.
  return a == std::string::npos ? std::string() : S.substr(a, b - a + 1);
}
}  // namespace

// Accepts 0 to 0xFFFFFF as RGB, clNone, and 0x80000000 to 0x80000018 as system colours; 0x80000018
// passes, while 0x80000019 and 0x01000000 give Default.
TColor SaneColor(int V, TColor Default) {
  uint32_t u = static_cast<uint32_t>(V);
  if (u <= 0xFFFFFF || V == clNone) return V;
  if ((u & 0xFFFFFF00u) == 0x80000000u && (u & 0xFF) <= 24) return V;
  return Default;
}

TSettingsValues ReadSettingsValues(const TIniFile& Ini) {
  TSettingsValues v;
  v.LastFile = SaneText(Ini.ReadString("Main", "Last File", "Untitled"), 4096);
  if (v.LastFile.empty()) v.LastFile = "Untitled";
  // The search and replace texts skip SaneText: they get no length cut and no removal of control
  // characters.
  v.SearchText = Ini.ReadString("Search Strings", "Search Text", "");
  v.ReplaceText = Ini.ReadString("Search Strings", "Replace Text", "");
  v.MainToolbar = Ini.ReadBool("Menus", "Main Toolbar", true);
  v.StatusBar = Ini.ReadBool("Menus", "Status Bar", true);
  v.AutoIndent = Ini.ReadBool("Menus", "Auto-indent", true);
  v.LineNumbers = Ini.ReadBool("Menus", "Line No.", false);
  v.StartWithMru = Ini.ReadBool("Menus", "SWF", false);
  v.BeyondEol = Ini.ReadBool("Menus", "cbeol", false);
  v.BeyondEof = Ini.ReadBool("Menus", "cbeof", false);
  v.Ext = Ini.ReadInteger("Menus", "Ext", 0);
  if (v.Ext < 0 || v.Ext > 4) v.Ext = 0;  // an unknown position counts as ".txt"
  v.Splash = Ini.ReadBool("Main", "splash", false);
  v.RightEdge = Clamp(Ini.ReadInteger("Main", "Right Edge", 80), kMinRightEdge, kMaxRightEdge);
  v.DefaultExt = SaneText(Ini.ReadString("Main", "DXT", "txt"), 32);
  if (v.DefaultExt.empty()) v.DefaultExt = "txt";
  v.LineSpacing =
      Clamp(Ini.ReadInteger("Main", "Line Spacing", 0), kMinLineSpacing, kMaxLineSpacing);
  v.TabWidth = Clamp(Ini.ReadInteger("Editor", "Tab Width", 4), kMinTabWidth, kMaxTabWidth);
  // The value is read as an integer, and any nonzero value means keep; writing stores 1 or 0.
  v.KeepTrail = Ini.ReadInteger("Editor", "Keep Trail", 0) != 0;
  v.NoBin = Ini.ReadBool("Menus", "Nbin", false);
  v.FullPath = Ini.ReadBool("Menus", "FP", true);
  v.NameOnly = Ini.ReadBool("Menus", "NO", false);
  v.ShortPathName = Ini.ReadBool("Menus", "SPN", false);
  v.Maximized = Ini.ReadBool("Position", "Max", false);
  // Only Width and Height count; a file without Top or Left still has a position, using 50 and 30.
  v.HasPosition = Ini.ValueExists("Position", "Width") && Ini.ValueExists("Position", "Height");
  v.FileDialogWidth = Clamp(Ini.ReadInteger("Position", "File Dialog Width", 0), 0, 32767);
  v.FileDialogHeight = Clamp(Ini.ReadInteger("Position", "File Dialog Height", 0), 0, 32767);
  // A half-stored dialog size is dropped, so the two sizes are either both 0 or both positive.
  if (v.FileDialogWidth == 0 || v.FileDialogHeight == 0) v.FileDialogWidth = v.FileDialogHeight = 0;
  // A maximized window keeps the struct's default position fields; the file's values are read only
  // otherwise.
  if (!v.Maximized) {
    v.Top = Ini.ReadInteger("Position", "Top", 50);
    v.Left = Ini.ReadInteger("Position", "Left", 30);
    v.Width = Clamp(Ini.ReadInteger("Position", "Width", 504), 100, 32767);
    v.Height = Clamp(Ini.ReadInteger("Position", "Height", 360), 100, 32767);
    // Width and Height have a floor of 100, while Top and Left are limited only to the 16-bit
    // range.
    v.Top = Clamp(v.Top, -32768, 32767);
    v.Left = Clamp(v.Left, -32768, 32767);
  }
  v.FontName = SaneText(Ini.ReadString("Font", "Name", "Courier New"), 128);
  if (v.FontName.empty()) v.FontName = "Courier New";
  v.FontSize = Ini.ReadInteger("Font", "Size", 10);
  // An out-of-range size is replaced by 10, not clamped: 3 and 201 both give 10.
  if (v.FontSize < 4 || v.FontSize > 200) v.FontSize = 10;
  v.Back = SaneColor(Ini.ReadInteger("Colors", "Back", clWindow), clWindow);
  v.FontColor = SaneColor(Ini.ReadInteger("Colors", "Font", clWindowText), clWindowText);
  size_t n = 0;
  // Empty or blank entries are skipped and later ones move up, so with only keys 1 and 3 set,
  // RecentFiles holds them in slots 0 and 1.
  for (int i = 1; i <= 20; ++i) {
    std::string f = SaneText(Ini.ReadString("LF Items", std::to_string(i), ""), 4096);
    if (!f.empty()) v.RecentFiles[n++] = f;
  }
  v.NoColors = Ini.ReadBool("Print", "No Colors", false);
  v.Wrap = Ini.ReadBool("Print", "Wrap", true);
  return v;
}

void WriteSettingsValues(TIniFile& Ini, const TSettingsValues& V,
                         const std::function<void(TIniFile&)>& WriteSyntax) {
  Ini.WriteBool("Menus", "Main Toolbar", V.MainToolbar);
  Ini.WriteBool("Menus", "Status Bar", V.StatusBar);
  Ini.WriteBool("Menus", "Auto-indent", V.AutoIndent);
  Ini.WriteBool("Menus", "Line No.", V.LineNumbers);
  Ini.WriteBool("Menus", "SWF", V.StartWithMru);
  Ini.WriteBool("Menus", "cbeol", V.BeyondEol);
  Ini.WriteBool("Menus", "cbeof", V.BeyondEof);
  // An Ext of -1 leaves the file's stored value untouched.
  if (V.Ext >= 0) Ini.WriteInteger("Menus", "Ext", V.Ext);
  // An empty extension is written as txt, matching the default on reading.
  Ini.WriteString("Main", "DXT", V.DefaultExt.empty() ? "txt" : V.DefaultExt);
  Ini.WriteInteger("Main", "Right Edge", V.RightEdge);
  Ini.WriteBool("Main", "splash", V.Splash);
  Ini.WriteString("Main", "Last File", V.LastFile);
  Ini.WriteInteger("Main", "Line Spacing", V.LineSpacing);
  Ini.WriteInteger("Editor", "Tab Width", V.TabWidth);
  Ini.WriteInteger("Editor", "Keep Trail", V.KeepTrail ? 1 : 0);
  Ini.WriteBool("Menus", "Nbin", V.NoBin);
  Ini.WriteBool("Menus", "FP", V.FullPath);
  Ini.WriteBool("Position", "Max", V.Maximized);
  Ini.WriteInteger("Position", "Top", V.Top);
  Ini.WriteInteger("Position", "Left", V.Left);
  Ini.WriteInteger("Position", "Width", V.Width);
  Ini.WriteInteger("Position", "Height", V.Height);
  // A 0 size means the dialogs never opened, so nothing is written.
  if (V.FileDialogWidth > 0 && V.FileDialogHeight > 0) {
    Ini.WriteInteger("Position", "File Dialog Width", V.FileDialogWidth);
    Ini.WriteInteger("Position", "File Dialog Height", V.FileDialogHeight);
  }
  Ini.WriteString("Font", "Name", V.FontName);
  Ini.WriteInteger("Font", "Size", V.FontSize);
  Ini.WriteInteger("Colors", "Back", V.Back);
  Ini.WriteInteger("Colors", "Font", V.FontColor);
  Ini.WriteBool("Menus", "NO", V.NameOnly);
  Ini.WriteBool("Menus", "SPN", V.ShortPathName);
  // All twenty keys are written, unused ones as empty strings, which reading skips.
  for (int i = 0; i < 20; ++i)
    Ini.WriteString("LF Items", std::to_string(i + 1), V.RecentFiles[static_cast<size_t>(i)]);
  Ini.WriteInteger("Syn", "Coloring", V.Coloring);
  Ini.WriteBool("Print", "No Colors", V.NoColors);
  Ini.WriteBool("Print", "Wrap", V.Wrap);
  // The syntax writer, when one is given, runs last.
  if (WriteSyntax) WriteSyntax(Ini);
}

}  // namespace ql
