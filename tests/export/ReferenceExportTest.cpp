/** @file ReferenceExportTest.cpp  The streaming exporter writes, byte for byte, what a plain
 * token-by-token writer does, on real headers and on texts built to hit its buffer and escape
 * boundaries. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "QuillDefaultColors.h"
#include "QuillExport.h"
#include "QuillHighlighterChoice.h"
#include "QuillTokenDump.h"

namespace ql::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// These are the positions of the HTML and C++ highlighters in the choice table, used below as
// Case::Choice.
constexpr int kHtmlChoice = 0, kCppChoice = 1;

// ---- The reference: one token at a time into a string, every look worked out anew ----

std::string Rgb(TColor c, const char* Sep) {
  // ColorToRGB turns system colours into plain RGB first. clBlue with ";" gives "0;0;255".
  TColor rgb = ColorToRGB(c);
  return std::to_string(GetRValue(rgb)) + Sep + std::to_string(GetGValue(rgb)) + Sep +
         std::to_string(GetBValue(rgb));
}

std::string RefOpen(const TQuillCustomHighlighter* H, const TQuillHighlighterAttributes* A,
                    TQuillExportFormat F) {
  // ANSI always writes a full sequence: no attribute, or clNone, falls back to black on white, and
  // the style bits append 1, 3, 4 or 9.
  if (F == TQuillExportFormat::Ansi) {
    TColor fore = A && A->Foreground() != clNone ? A->Foreground() : clBlack;
    TColor back = A && A->Background() != clNone ? A->Background() : clWhite;
    TFontStyles st = A ? A->Style() : 0;
    return "\x1b[0;38;2;" + Rgb(fore, ";") + ";48;2;" + Rgb(back, ";") +
           ((st & fsBold) ? ";1" : "") + ((st & fsItalic) ? ";3" : "") +
           ((st & fsUnderline) ? ";4" : "") + ((st & fsStrikeOut) ? ";9" : "") + "m";
  }
  // HTML opens a span only for an attribute the highlighter lists and only when it shows
  // something: a colour, or bold, italic, underline or strike-out. The class is "a" plus the
  // attribute's index, so index 5 gives class "a5". Anything else gives "", meaning no span.
  for (int i = 0; A && i < H->GetAttribCount(); ++i)
    if (H->GetAttribute(i) == A && (A->Foreground() != clNone || A->Background() != clNone ||
                                    (A->Style() & (fsBold | fsItalic | fsUnderline | fsStrikeOut))))
      return "<span class=\"a" + std::to_string(i) + "\">";
  return "";
}

bool RefBare(const TQuillHighlighterAttributes* A) {
  // A blank looks the same in any two bare looks, since it has no background and no line under or
  // through it, so a blank token never forces a switch between them.
  return !A || (A->Background() == clNone && !(A->Style() & (fsUnderline | fsStrikeOut)));
}

std::string RefText(std::string_view T, TQuillExportFormat F) {
  std::string s;
  for (char c : T) {
    // The non-HTML formats change only ESC, to "^[", so that text never starts an escape sequence
    // of its own.
    if (F != TQuillExportFormat::Html) {
      if (c == '\x1b')
        s += "^[";
      else
        s += c;
    } else if (c == '&')
      s += "&amp;";
    else if (c == '<')
      s += "&lt;";
    else if (c == '>')
      s += "&gt;";
    else if (c == '"')
      s += "&quot;";
    else if (c == '\0')
      s += "\xEF\xBF\xBD";
    else
      s += c;
  }
  return s;
}

std::string RefDumpText(std::string_view T) {
  std::string s;
  for (char c : T) {
    auto u = static_cast<unsigned char>(c);
    // Control characters other than tab, and DEL, are written as \xNN in upper case, so ESC
    // becomes "\x1B".
    if ((u < 32 && u != '\t') || u == 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      s += hex;
    } else {
      s += c;
    }
  }
  return s;
}

bool Blank(std::string_view T) {
  return std::all_of(T.begin(), T.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string RefLine(TQuillCustomHighlighter* H, std::string_view Line, int Index,
                    TQuillExportFormat F) {
  const bool html = F == TQuillExportFormat::Html;
  // Without a highlighter, the line is escaped text. In ANSI a non-empty line is wrapped in the
  // default look and a reset, while an empty line gets only its newline.
  if (!H) {
    bool ansi = F == TQuillExportFormat::Ansi && !Line.empty();
    return (ansi ? RefOpen(H, nullptr, F) : "") + RefText(Line, F) + (ansi ? "\x1b[0m" : "") + "\n";
  }
  std::string out;
  if (F == TQuillExportFormat::Tokens) {
    // Each token is written as {kind} and its text, and the range name left at the end of the line
    // follows after "  @".
    for (H->SetLine(Line, Index); !H->GetEol(); H->Next())
      out += "{" + H->GetTokenKindName(H->GetTokenKind()) + "}" + RefDumpText(H->GetTokenView());
    return out + "  @" + H->GetRangeName(H->GetRange()) + "\n";
  }
  bool open = false;  // a look is in force
  const TQuillHighlighterAttributes* cur = nullptr;
  auto switchTo = [&](const TQuillHighlighterAttributes* A) {
    // Looks are compared by the strings they open, so moving between two attributes that look
    // alike writes nothing.
    std::string from = open ? RefOpen(H, cur, F) : "", to = RefOpen(H, A, F);
    if (!open || from != to) out += (html && !from.empty() ? "</span>" : "") + to;
    cur = A;
    open = true;
  };
  for (H->SetLine(Line, Index); !H->GetEol(); H->Next()) {
    std::string_view tok = H->GetTokenView();
    if (tok.empty()) continue;
    const TQuillHighlighterAttributes* a = H->GetTokenAttribute();
    bool known = false;  // an attribute the highlighter lists; any other looks like the default
    for (int i = 0; i < H->GetAttribCount(); ++i) known = known || H->GetAttribute(i) == a;
    if (!known) a = nullptr;
    bool same = open && cur == a;
    // A blank token between two bare looks keeps the current one, which is why "int " stays whole
    // in the keyword's colour.
    if (!same && !(open && RefBare(cur) && RefBare(a) && Blank(tok))) switchTo(a);
    out += RefText(tok, F);
  }
  auto pos = static_cast<size_t>(H->GetTokenPos());
  // Any text after the last token position is written in the default look.
  if (pos < Line.size()) {
    switchTo(nullptr);
    out += RefText(Line.substr(pos), F);
  }
  // A span is closed only if the current look actually opened one. In ANSI every opened look needs
  // a reset before the newline.
  if (html && open && !RefOpen(H, cur, F).empty()) out += "</span>";
  if (!html && open) out += "\x1b[0m";
  return out + "\n";
}

std::string Reference(TQuillCustomHighlighter* H, std::string_view Text, TQuillExportFormat F) {
  // ResetRange makes each text start from the first range, whatever an earlier text left behind.
  if (H) H->ResetRange();
  std::string out;
  std::vector<std::string_view> lines = QuillSplitLines(Text);
  // The line index goes to SetLine with each line, just as the exporter numbers the lines it
  // reads.
  for (size_t i = 0; i < lines.size(); ++i) out += RefLine(H, lines[i], static_cast<int>(i), F);
  return out;
}

// ---- The exporter, through a stream as quillet-export runs it; the page around <pre> cut ----

std::string Exported(TQuillCustomHighlighter* H, const std::string& Text, TQuillExportFormat F) {
  // An empty text reads from an empty temporary file instead of a zero-length memory stream.
  std::FILE* in =
      Text.empty() ? std::tmpfile() : ::fmemopen(const_cast<char*>(Text.data()), Text.size(), "rb");
  std::FILE* out = std::tmpfile();
  EXPECT_TRUE(QuillExportStream(in, out, H, F, "t", "CPP"));
  std::fclose(in);
  // The write position after the export is the output's length, which sizes the buffer it is read
  // back into.
  std::string s(static_cast<size_t>(std::ftell(out)), '\0');
  std::rewind(out);
  EXPECT_EQ(std::fread(s.data(), 1, s.size(), out), s.size());
  std::fclose(out);
  if (F == TQuillExportFormat::Html) {
    size_t body = s.find("<pre>");
    EXPECT_NE(body, std::string::npos);
    const std::string tail = "</pre>\n</body>\n</html>\n";
    EXPECT_TRUE(s.ends_with(tail));
    // Everything from the page's start through "<pre>" is cut, and so is the fixed tail, leaving
    // just the exported lines.
    s = s.substr(body + 5, s.size() - body - 5 - tail.size());
  }
  return s;
}

/// Where the first difference is, for a readable failure on megabytes of output.
void ExpectSame(const std::string& Actual, const std::string& Expected) {
  // The window starts up to 80 bytes before the first mismatch and runs for 200 bytes. With equal
  // strings, at is the length, and both substrings are empty.
  auto diff = std::mismatch(Actual.begin(), Actual.end(), Expected.begin(), Expected.end());
  size_t at = static_cast<size_t>(diff.first - Actual.begin());
  size_t from = at < 80 ? 0 : at - 80;
  EXPECT_EQ(Actual.size(), Expected.size());
  EXPECT_EQ(Actual.substr(from, 200), Expected.substr(from, 200)) << "first difference at " << at;
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

/// About Size bytes of real C and C++ headers from the system, in name order.
std::string SystemHeaders(size_t Size) {
  std::vector<fs::path> files;
  std::error_code ec;
  // Any error while walking the folder ends the walk early, and no /usr/include at all gives an
  // empty text.
  for (fs::recursive_directory_iterator it("/usr/include", ec), end; !ec && it != end;
       it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".h") files.push_back(it->path());
  // Sorting makes the text the same on every run, whatever order the walk found the files in.
  std::sort(files.begin(), files.end());
  std::string text;
  for (const fs::path& f : files) {
    // The size is checked before each file is added, so the text can run past Size by up to one
    // file.
    if (text.size() >= Size) break;
    text += Slurp(f);
  }
  return text;
}

/// Texts aimed at the seams: escapes at every offset around the 16-byte look-ahead blocks,
/// NULs, ESCs and control characters, every line break, lines longer than the output buffer.
std::string EdgeText() {
  std::string t = "int a = b < c && d > e; /* \"q\" & 'r' */\r\n\r\rchar s[] = \"x\\\"<y>\";\n";
  // n runs from 0 to 39, sliding each special character across several 16-byte blocks. n % 17 adds
  // trailing blanks of varying length after it.
  for (int n = 0; n < 40; ++n)
    for (char special : {'<', '&', '"', '\x1b', '\0', '\x01', '\x7f', '\t'})
      t += std::string(static_cast<size_t>(n), 'x') + special + " y" +
           std::string(static_cast<size_t>(n % 17), ' ') + "\n";
  // The macro line runs far past 70000 bytes, with "<&>" buried in the middle of it.
  t += "#define LONG \\\n  \"" + std::string(70000, 'a') + "<&>" + std::string(70000, ' ') + "\"\n";
  t += std::string(70000, '/') + "\n" + std::string(20000, '<') + "\n";
  // The "s" suffix makes this a std::string with the NUL kept inside, not cut off at it.
  t += "x\0y <z> & \x1b[31m \"w\"\r\n"s + "<p class=\"a\">&amp; <!-- c\n -> --> <% x %>\n";
  t += "\t\t  \t\n    int\t x;  \n";
  return t;
}

/// Colours beyond the defaults: backgrounds and lines under or through some looks.
void Decorate(TQuillCustomHighlighter& H) {
  // Indexes are picked by their remainders. Index 0 gets a yellow background, index 1 an
  // underline, index 2 no foreground, and index 9 both the yellow and the underline.
  for (int i = 0; i < H.GetAttribCount(); ++i) {
    TQuillHighlighterAttributes* a = H.GetAttribute(i);
    if (i % 3 == 0) a->SetBackground(clYellow);
    if (i % 4 == 1) a->SetStyle(a->Style() | fsUnderline);
    if (i % 5 == 2) a->SetForeground(clNone);
  }
}

struct Case {
  const char* Name;
  int Choice;  // -1: plain text
  bool Decorated;
  size_t HeaderBytes;  // of real headers
};

class ReferenceExport : public ::testing::TestWithParam<Case> {};

TEST_P(ReferenceExport, EveryFormatMatchesTheReference) {
  const Case& c = GetParam();
  std::unique_ptr<TQuillCustomHighlighter> h;
  // The order matters: the design first, then the default colours over it, then the decoration on
  // top.
  if (c.Choice >= 0) {
    h = QuillCreateChoiceHighlighter(c.Choice);
    ASSERT_TRUE(h);
    QuillApplyChoiceDesign(c.Choice, *h);
    QuillApplyDefaultColors(*h);
    if (c.Decorated) Decorate(*h);
  }
  const std::string texts[] = {SystemHeaders(c.HeaderBytes),
                               EdgeText(),
                               Slurp(QUILLET_SOURCE_DIR "/tests/highlighters/cpp/sample.cpp"),
                               Slurp(QUILLET_SOURCE_DIR "/tests/highlighters/html/sample.htm"),
                               "",
                               "x",
                               "\n",
                               "a\rb"};
  for (TQuillExportFormat f :
       {TQuillExportFormat::Html, TQuillExportFormat::Ansi, TQuillExportFormat::Tokens}) {
    // Plain text has no tokens, so the dump format is tried only with a highlighter.
    if (!h && f == TQuillExportFormat::Tokens) continue;
    for (size_t i = 0; i < std::size(texts); ++i) {
      SCOPED_TRACE("format " + std::to_string(static_cast<int>(f)) + ", text " + std::to_string(i));
      ExpectSame(Exported(h.get(), texts[i], f), Reference(h.get(), texts[i], f));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ReferenceExport,
                         ::testing::Values(Case{"Cpp", kCppChoice, false, 1u << 20},
                                           Case{"CppDecorated", kCppChoice, true, 256u << 10},
                                           Case{"Html", kHtmlChoice, false, 1u << 20},
                                           Case{"HtmlDecorated", kHtmlChoice, true, 256u << 10},
                                           Case{"Plain", -1, false, 256u << 10}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace ql::test
