/** @file Graphics.cpp  Colour conversions and the system colour resolver. */
#include "Graphics.h"

#include <strings.h>

#include <cstdio>

namespace ql {

namespace {

// The classic Windows defaults, used until a palette resolver is installed.
constexpr TColor kClassic[25] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
    0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
    0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xE1FFFF};

// A function-local static, built on first use, so static initialisation order does not matter. It
// stays empty until SetSystemColorResolver installs a resolver.
std::function<TColor(int)>& Resolver() {
  static std::function<TColor(int)> r;
  return r;
}

struct NamedColor {
  TColor Value;
  const char* Name;
};

// Both conversions search this table from front to back, and equal values resolve to the first
// entry, so clLtGray prints as "clSilver" and clDkGray as "clGray".
constexpr NamedColor kNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
};

}  // namespace

void SetSystemColorResolver(std::function<TColor(int)> R) { Resolver() = std::move(R); }

TColor ColorToRGB(TColor Color) {
  if (IsSystemColor(Color)) {
    // The index is the low byte only: clSystemColor | 13 gives 13, which is both the position in
    // kClassic and the argument passed to the resolver.
    int index = static_cast<int>(static_cast<uint32_t>(Color) & 0xFF);
    // The resolver's answer is masked so that stray high bits cannot look like a system colour or
    // clNone.
    if (Resolver()) return Resolver()(index) & 0xFFFFFF;
    return index < 25 ? kClassic[index] : 0;
  }
  // This is checked before masking, because clNone masked with 0xFFFFFF would give white rather
  // than black.
  if (Color == clNone || Color == clDefault) return 0;
  return Color & 0xFFFFFF;
}

std::string ColorToString(TColor Color) {
  for (const auto& n : kNames)
    if (n.Value == Color) return n.Name;
  char buf[16];
  // Prints eight hex digits of the raw bits, so an unnamed system colour such as clSystemColor |
  // 30 gives "$8000001E".
  std::snprintf(buf, sizeof buf, "$%.8X", static_cast<unsigned>(Color));
  return buf;
}

// Matching ignores ASCII case, so "CLNAVY" gives clNavy. Color is left untouched when no name
// matches.
bool IdentToColor(const std::string& Ident, TColor& Color) {
  for (const auto& n : kNames)
    if (strcasecmp(n.Name, Ident.c_str()) == 0) {
      Color = n.Value;
      return true;
    }
  return false;
}

}  // namespace ql
