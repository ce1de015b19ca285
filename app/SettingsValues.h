/** @file SettingsValues.h  The settings file's values as plain data: read with their defaults
 * and checked, and written in the file's order. No window is involved, so a hostile file can be
 * tried against this code alone. */
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/base/Graphics.h"
#include "platform/base/IniFiles.h"
#include "platform/base/SysUtils.h"

namespace ql {

/// The ranges of the numbers a user types or the file holds.
constexpr int kMinTabWidth = 1, kMaxTabWidth = 256;
constexpr int kMinRightEdge = 0, kMaxRightEdge = 100000;
constexpr int kMinLineSpacing = 0, kMaxLineSpacing = 10000;

struct TSettingsValues {
  // "Main"
  bool Splash = false;
  std::string LastFile = "Untitled";
  int RightEdge = 80;
  std::string DefaultExt = "txt";
  int LineSpacing = 0;
  // "Editor"
  int TabWidth = 4;
  bool KeepTrail = false;
  // "Menus"
  bool MainToolbar = true, StatusBar = true, AutoIndent = true, LineNumbers = false,
       StartWithMru = false;
  bool BeyondEol = false, BeyondEof = false;
  int Ext = 0;  ///< position 0-4 of the Default Extension menu; -1 writes nothing
  bool NoBin = false, FullPath = true, NameOnly = false, ShortPathName = false;
  // "Position"
  bool Maximized = false;
  /// False when the file holds no size of the window: it opens centred then.
  bool HasPosition = false;
  int Top = 50, Left = 30, Width = 504, Height = 360;
  /// The file dialogs' last size; 0 x 0 when they have not been opened yet.
  int FileDialogWidth = 0, FileDialogHeight = 0;
  // "Font", "Colors"
  std::string FontName = "Courier New";
  int FontSize = 10;
  TColor Back = clWindow;
  TColor FontColor = clWindowText;
  // "LF Items": the recent files, compacted, at most twenty.
  std::array<std::string, 20> RecentFiles;
  // "Syn"
  int Coloring = 23;
  // "Print"
  bool NoColors = false, Wrap = true;
  // "Search Strings"
  std::string SearchText, ReplaceText;
};

/// Reads every value the first showing reads, in its order, each checked and clamped as the
/// editor's own setters would (a tab width of 0 becomes 1, a font size of -5 the default ...).
TSettingsValues ReadSettingsValues(const TIniFile& Ini);

/// Writes every value closing writes, in the file's order; WriteSyntax writes section "Syntax"
/// at its place (last).
void WriteSettingsValues(TIniFile& Ini, const TSettingsValues& V,
                         const std::function<void(TIniFile&)>& WriteSyntax);

/// A colour as stored: RGB, a system colour or clNone; anything else gives Default.
TColor SaneColor(int Value, TColor Default);

}  // namespace ql
