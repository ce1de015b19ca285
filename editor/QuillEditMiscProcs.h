/** @file QuillEditMiscProcs.h  Small helpers of the editor engine: integer and position helpers,
 * tab expansion, character-set scans, line-end search and the header/footer string escaping. */
#pragma once

#include <bitset>
#include <string>
#include <string_view>

#include "platform/base/SysUtils.h"

namespace ql {

/// A set of bytes, one bit per byte value.
using TQuillCharSet = std::bitset<256>;

/// The set holding every byte of Chars.
TQuillCharSet MakeCharSet(const std::string& Chars);

inline int Max(int A, int B) { return A > B ? A : B; }
inline int Min(int A, int B) { return A < B ? A : B; }
/// Value clamped to Lo..Hi (Lo wins when Lo > Hi).
inline int MinMax(int Value, int Lo, int Hi) { return Value < Lo ? Lo : (Value > Hi ? Hi : Value); }
inline void SwapInt(int& A, int& B) {
  int t = A;
  A = B;
  B = t;
}

/// The later / earlier of two editor positions, by line first, then column; the first on a tie.
TPoint maxPoint(const TPoint& P1, const TPoint& P2);
TPoint minPoint(const TPoint& P1, const TPoint& P2);

/// Tab expansion: a tab at output column c becomes TabWidth - (c mod TabWidth) spaces; a width
/// below 2 makes every tab one space. The Ex forms also tell whether the line held a tab.
using TConvertTabsProc = std::string (*)(const std::string& Line, int TabWidth);
using TConvertTabsProcEx = std::string (*)(const std::string& Line, int TabWidth, bool& HasTabs);

std::string ConvertTabs(const std::string& Line, int TabWidth);
std::string ConvertTabsEx(const std::string& Line, int TabWidth, bool& HasTabs);
/// The fastest of the equivalent expansion functions for a width.
TConvertTabsProc GetBestConvertTabsProc(int TabWidth);
TConvertTabsProcEx GetBestConvertTabsProcEx(int TabWidth);
/// The length ConvertTabs would give, without building the text.
size_t ExpandedLength(std::string_view Line, int TabWidth, bool& HasTabs);

/// First 1-based index >= Start whose byte is in Chars; 0 when none or Start is outside 1..Length.
int StrScanForCharInSet(const std::string& Line, int Start, const TQuillCharSet& Chars);
/// The same, searching from Start down to 1.
int StrRScanForCharInSet(const std::string& Line, int Start, const TQuillCharSet& Chars);

/// The first NUL, LF or CR at or after P; nullptr for nullptr.
const char* GetEOL(const char* P);

/// Doubles every backslash and turns every slash into backslash + full stop.
std::string EncodeString(const std::string& S);
/// The inverse: "\\" gives "\", a backslash and any other byte give "/".
std::string DecodeString(const std::string& S);

}  // namespace ql
