/** @file PdfPages.h  A PDF's pages as text (pdftotext -layout) and page 1 as pixels (pdftoppm). */
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Files.h"

namespace ql::test {

/// Blanks collapsed to one and trimmed.
inline std::string Squeeze(const std::string& S) {
  std::string out;
  for (char c : S) {
    bool blank = c == ' ' || c == '\t';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

/// The non-blank lines of every page, squeezed.
inline std::vector<std::vector<std::string>> PdfPageLines(const std::string& Pdf) {
  std::string txt = Pdf + ".txt";
  std::string cmd = "pdftotext -layout '" + Pdf + "' '" + txt + "'";
  if (std::system(cmd.c_str()) != 0) return {};
  std::string all = ReadAll(txt);
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  for (char c : all) {
    if (c == '\f') {
      pages.emplace_back();
    } else if (c == '\n') {
      if (!Squeeze(line).empty()) pages.back().push_back(Squeeze(line));
      line.clear();
    } else {
      line += c;
    }
  }
  if (pages.back().empty()) pages.pop_back();  // the break after the last page
  return pages;
}

/// The first word of page 1 and its box in points from the page's top left corner, with the
/// page's size (pdftotext -bbox).
struct WordBox {
  std::string Word;
  double XMin = -1, YMin = -1, PageWidth = 0, PageHeight = 0;
};

inline double AttributeOf(const std::string& Tag, const std::string& Name) {
  size_t at = Tag.find(" " + Name + "=\"");
  return at == std::string::npos ? -1 : std::atof(Tag.c_str() + at + Name.size() + 3);
}

inline WordBox PdfFirstWord(const std::string& Pdf) {
  std::string html = Pdf + ".bbox.html";
  std::string cmd = "pdftotext -bbox -f 1 -l 1 '" + Pdf + "' '" + html + "'";
  WordBox box;
  if (std::system(cmd.c_str()) != 0) return box;
  std::string all = ReadAll(html);
  size_t page = all.find("<page "), word = all.find("<word ");
  if (page == std::string::npos || word == std::string::npos) return box;
  std::string pageTag = all.substr(page, all.find('>', page) - page);
  size_t close = all.find('>', word);
  std::string wordTag = all.substr(word, close - word);
  box.Word = all.substr(close + 1, all.find("</word>", close) - close - 1);
  box.XMin = AttributeOf(wordTag, "xMin");
  box.YMin = AttributeOf(wordTag, "yMin");
  box.PageWidth = AttributeOf(pageTag, "width");
  box.PageHeight = AttributeOf(pageTag, "height");
  return box;
}

/// The Title of a PDF's document information (pdfinfo).
inline std::string PdfTitle(const std::string& Pdf) {
  std::string txt = Pdf + ".info";
  if (std::system(("pdfinfo '" + Pdf + "' > '" + txt + "'").c_str()) != 0) return "?";
  std::istringstream in(ReadAll(txt));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Title:", 0) == 0) return Squeeze(line.substr(6));
  return "";
}

struct Pixels {
  int Width = 0, Height = 0;
  std::vector<unsigned char> Rgb;
};

/// Page 1 rendered at Dpi.
inline Pixels PdfFirstPage(const std::string& Pdf, int Dpi) {
  std::string prefix = Pdf + ".page";
  std::string cmd = "pdftoppm -r " + std::to_string(Dpi) + " -f 1 -l 1 -singlefile '" + Pdf +
                    "' '" + prefix + "'";
  Pixels px;
  if (std::system(cmd.c_str()) != 0) return px;
  std::ifstream f(prefix + ".ppm", std::ios::binary);
  std::string magic;
  int maxval = 0;
  f >> magic >> px.Width >> px.Height >> maxval;
  f.get();
  px.Rgb.resize(static_cast<size_t>(px.Width) * px.Height * 3);
  f.read(reinterpret_cast<char*>(px.Rgb.data()), std::streamsize(px.Rgb.size()));
  return px;
}

/// Pixels clearly more blue than red and green.
inline int BluePixels(const Pixels& P) {
  int n = 0;
  for (size_t i = 0; i + 2 < P.Rgb.size(); i += 3) {
    int r = P.Rgb[i], g = P.Rgb[i + 1], b = P.Rgb[i + 2];
    if (b - std::max(r, g) > 100) ++n;
  }
  return n;
}

}  // namespace ql::test
