/** @file QuillEditMiscProcs.cpp  Small helpers of the editor engine. */
#include "QuillEditMiscProcs.h"

#include <cstring>

#include "QuillUnicode.h"

namespace ql {

// Bytes are read as unsigned, so 128..255 set bits 128..255; a repeated byte sets the same bit
// again.
TQuillCharSet MakeCharSet(const std::string& Chars) {
  TQuillCharSet set;
  for (unsigned char c : Chars) set.set(c);
  return set;
}

// Compares line (y) first, then column. P2 is returned only when it is strictly later, so equal
// points give P1.
TPoint maxPoint(const TPoint& P1, const TPoint& P2) {
  if (P2.y > P1.y || (P2.y == P1.y && P2.x > P1.x)) return P2;
  return P1;
}

TPoint minPoint(const TPoint& P1, const TPoint& P2) {
  if (P2.y < P1.y || (P2.y == P1.y && P2.x < P1.x)) return P2;
  return P1;
}

namespace {

// The three variants differ only in how they find the next tab stop; each measures the output
// first so that the result is sized once.
struct OneSpaceStop {
  static size_t Next(size_t col, size_t) { return col + 1; }
};
struct MaskStop {
  // Gives the next multiple of width above col, which only holds for a power-of-two width. Column
  // 5 with width 4 gives 9 & ~3 = 8, a gap of three cells.
  static size_t Next(size_t col, size_t width) { return (col + width) & ~(width - 1); }
};
struct DivideStop {
  static size_t Next(size_t col, size_t width) {
    return col + static_cast<size_t>(TabCells(static_cast<int>(col), static_cast<int>(width)));
  }
};

// Counts one column per byte, so each byte of a multi-byte character counts, and jumps to the next
// stop at each tab. The bytes before firstTab hold no tab, so col can start at firstTab.
template <typename Stop>
size_t Measure(std::string_view Line, size_t width, size_t firstTab) {
  size_t col = firstTab;
  for (size_t i = firstTab; i < Line.size(); ++i)
    col = Line[i] == '\t' ? Stop::Next(col, width) : col + 1;
  return col;
}

// Sizes the output once and fills it with spaces, copies the tab-free prefix, then puts each later
// byte at its column, so no tab gap is ever written. Width 4 and "a\tb": first is 1 and Measure
// gives 5, so the output is "a   b".
template <typename Stop>
std::string Expand(const std::string& Line, int TabWidth, bool& HasTabs) {
  const void* tab = std::memchr(Line.data(), '\t', Line.size());
  HasTabs = tab != nullptr;
  if (!HasTabs) return Line;
  size_t width = TabWidth < 1 ? 1 : static_cast<size_t>(TabWidth);
  size_t first = static_cast<size_t>(static_cast<const char*>(tab) - Line.data());
  std::string out(Measure<Stop>(Line, width, first), ' ');
  std::memcpy(out.data(), Line.data(), first);
  size_t col = first;
  for (size_t i = first; i < Line.size(); ++i) {
    if (Line[i] == '\t') {
      col = Stop::Next(col, width);  // the gap is already spaces
    } else {
      out[col++] = Line[i];
    }
  }
  return out;
}

template <typename Stop>
std::string ExpandEx(const std::string& Line, int TabWidth, bool& HasTabs) {
  return Expand<Stop>(Line, TabWidth, HasTabs);
}

template <typename Stop>
std::string ExpandPlain(const std::string& Line, int TabWidth) {
  bool hasTabs;
  return Expand<Stop>(Line, TabWidth, hasTabs);
}

// Only these widths go to the mask stop; 1, and non-powers such as 6, go elsewhere.
bool IsPowerOfTwoWidth(int w) { return w >= 2 && w <= 65536 && (w & (w - 1)) == 0; }

}  // namespace

std::string ConvertTabs(const std::string& Line, int TabWidth) {
  if (TabWidth < 2) return ExpandPlain<OneSpaceStop>(Line, TabWidth);
  return ExpandPlain<DivideStop>(Line, TabWidth);
}

std::string ConvertTabsEx(const std::string& Line, int TabWidth, bool& HasTabs) {
  if (TabWidth < 2) return ExpandEx<OneSpaceStop>(Line, TabWidth, HasTabs);
  return ExpandEx<DivideStop>(Line, TabWidth, HasTabs);
}

TConvertTabsProc GetBestConvertTabsProc(int TabWidth) {
  if (TabWidth < 2) return &ExpandPlain<OneSpaceStop>;
  if (IsPowerOfTwoWidth(TabWidth)) return &ExpandPlain<MaskStop>;
  return &ExpandPlain<DivideStop>;
}

TConvertTabsProcEx GetBestConvertTabsProcEx(int TabWidth) {
  if (TabWidth < 2) return &ExpandEx<OneSpaceStop>;
  if (IsPowerOfTwoWidth(TabWidth)) return &ExpandEx<MaskStop>;
  return &ExpandEx<DivideStop>;
}

// Below width 2 each tab becomes one space, so the length is the byte count.
size_t ExpandedLength(std::string_view Line, int TabWidth, bool& HasTabs) {
  const void* tab = std::memchr(Line.data(), '\t', Line.size());
  HasTabs = tab != nullptr;
  if (!HasTabs) return Line.size();
  size_t first = static_cast<size_t>(static_cast<const char*>(tab) - Line.data());
  if (TabWidth < 2) return Line.size();
  return Measure<DivideStop>(Line, static_cast<size_t>(TabWidth), first);
}

// Start is 1-based and byte i - 1 is read: "a,b" from 1 with {','} gives 2.
int StrScanForCharInSet(const std::string& Line, int Start, const TQuillCharSet& Chars) {
  int len = static_cast<int>(Line.size());
  if (Start < 1 || Start > len) return 0;
  for (int i = Start; i <= len; ++i)
    if (Chars.test(static_cast<unsigned char>(Line[static_cast<size_t>(i - 1)]))) return i;
  return 0;
}

int StrRScanForCharInSet(const std::string& Line, int Start, const TQuillCharSet& Chars) {
  int len = static_cast<int>(Line.size());
  if (Start < 1 || Start > len) return 0;
  for (int i = Start; i >= 1; --i)
    if (Chars.test(static_cast<unsigned char>(Line[static_cast<size_t>(i - 1)]))) return i;
  return 0;
}

// Points at the terminator itself; for a CRLF pair it stops at the CR.
const char* GetEOL(const char* P) {
  if (!P) return nullptr;
  while (*P != '\0' && *P != '\n' && *P != '\r') ++P;
  return P;
}

// "a/b\c" becomes "a\.b\\c": the output holds no slash, so a slash can separate encoded fields.
std::string EncodeString(const std::string& S) {
  std::string out;
  out.reserve(S.size());
  for (char c : S) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '/') {
      out += "\\.";
    } else {
      out += c;
    }
  }
  return out;
}

// Any byte after a backslash other than a second backslash gives '/', so EncodeString output
// decodes back unchanged.
std::string DecodeString(const std::string& S) {
  std::string out;
  out.reserve(S.size());
  for (size_t i = 0; i < S.size(); ++i) {
    if (S[i] != '\\' || i + 1 == S.size()) {
      out += S[i];  // a backslash that ends the text has nothing to escape and stays
    } else {
      out += S[++i] == '\\' ? '\\' : '/';
    }
  }
  return out;
}

}  // namespace ql
