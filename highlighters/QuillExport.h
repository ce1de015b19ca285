/** @file QuillExport.h  Streaming export of highlighted text: a standalone HTML page, 24-bit
 * terminal colours, or the token dump format of the golden tests.
 *
 * Lines go in one at a time (TQuillLineReader splits a stream at CR LF, LF and lone CR without
 * holding more than the current line) and output goes through one fixed buffer written out in
 * blocks of about 64 KB, so memory does not grow with the size of the text. The look of every
 * attribute is worked out once per run. An attribute without a colour of its own
 * (clNone) takes the editor's default, black text on white.
 */
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "QuillEditHighlighter.h"
#include "QuillTokenDump.h"

namespace ql {

enum class TQuillExportFormat { Html, Ansi, Tokens };

/// Reads a stream line by line; a line break at the very end starts no further line.
class TQuillLineReader {
 public:
  explicit TQuillLineReader(std::FILE* In, size_t ChunkSize = 1 << 18);
  /// The next line without its break, valid until the next call; false at the end.
  bool Next(std::string_view& Line);
  /// A read error happened.
  bool Failed() const { return FFailed; }

 private:
  bool Fill();
  std::FILE* FIn;
  std::vector<char> FBuf;
  size_t FPos = 0, FEnd = 0;
  std::string FCarry;    // a line that spans chunks
  bool FSkipLF = false;  // the previous chunk ended with CR: a leading LF belongs to it
  bool FEof = false;
  bool FFailed = false;
};

/// Writes one document; Highlighter may be null (plain text, not for Tokens).
class TQuillExporter {
 public:
  TQuillExporter(std::FILE* Out, TQuillCustomHighlighter* Highlighter, TQuillExportFormat Format,
                 std::string Title, std::string SyntaxTag);
  /// Page header (Html); resets the highlighter's range.
  void Begin();
  void Line(std::string_view Text);
  /// Page end, then flushes; false when writing failed at any point.
  bool End();

 private:
  /// The opening of one attribute's look, worked out once per run.
  struct Style {
    const TQuillHighlighterAttributes* Attr;
    std::string Open;  // html: <span class="aN">, ansi: the escape sequence
    bool Bare = true;  // no background and no line through or under: blanks look the same in any
    int Look = 0;      // equal for equal Open: switching between them writes nothing
  };
  void BuildStyles();
  const Style* StyleOf(const TQuillHighlighterAttributes* Attr);
  /// The style of a token kind is kept by kind; each kind has one attribute in practice, and
  /// a check of the attribute keeps this exact regardless. This finds and keeps it.
  const Style* KindStyleSlow(size_t Slot, const TQuillHighlighterAttributes* Attr);
  template <class H, bool IsHtml>
  void TokenLine(H& Highlighter, std::string_view Text);
  void PlainLine(std::string_view Text);
  static void WriteTo(void* Context, const char* Data, size_t Size);

  static constexpr size_t kKinds = 256;
  std::FILE* FOut;
  TQuillCustomHighlighter* FHighlighter;
  TQuillScanHighlighter* FScan;  // FHighlighter when it is a scan highlighter: direct token access
  TQuillExportFormat FFormat;
  std::string FTitle, FSyntaxTag;
  TQuillWriteBuffer FBuf;
  std::unique_ptr<TQuillTokenDumper> FDumper;
  std::vector<Style> FStyles;
  Style FDefault{nullptr, {}, true, 0};
  const Style* FLastStyle = nullptr;
  const TQuillHighlighterAttributes* FLastAttr = nullptr;
  std::vector<const Style*> FKindStyles = std::vector<const Style*>(kKinds);
  int FLineIndex = 0;
  bool FFailed = false;
};

/// Exports a whole stream; false on a read or write error.
bool QuillExportStream(std::FILE* In, std::FILE* Out, TQuillCustomHighlighter* Highlighter,
                       TQuillExportFormat Format, const std::string& Title,
                       const std::string& SyntaxTag);

}  // namespace ql
