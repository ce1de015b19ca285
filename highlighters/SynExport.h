/** @file SynExport.h  Streaming export of highlighted text: a standalone HTML page, 24-bit
 * terminal colours, or the token dump format of the golden tests.
 *
 * Lines go in one at a time (TSynLineReader splits a stream at CR LF, LF and lone CR without
 * holding more than the current line) and output is buffered and written as it fills, so
 * memory does not grow with the size of the text. An attribute without a colour of its own
 * (clNone) takes the editor's default, black text on white.
 */
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "SynEditHighlighter.h"

namespace ql {

enum class TSynExportFormat { Html, Ansi, Tokens };

/// Reads a stream line by line; a line break at the very end starts no further line.
class TSynLineReader {
 public:
  explicit TSynLineReader(std::FILE* In, size_t ChunkSize = 1 << 18);
  /// The next line without its break, valid until the next call; false at the end.
  bool Next(std::string_view& Line);
  /// A read error happened.
  bool Failed() const { return FFailed; }

 private:
  bool Fill();
  std::FILE* FIn;
  std::vector<char> FBuf;
  size_t FPos = 0, FEnd = 0;
  std::string FCarry;        // a line that spans chunks
  bool FSkipLF = false;      // the previous chunk ended with CR: a leading LF belongs to it
  bool FEof = false;
  bool FFailed = false;
};

/// Writes one document; Highlighter may be null (plain text, not for Tokens).
class TSynExporter {
 public:
  TSynExporter(std::FILE* Out, TSynCustomHighlighter* Highlighter, TSynExportFormat Format,
               std::string Title, std::string SyntaxTag);
  /// Page header (Html); resets the highlighter's range.
  void Begin();
  void Line(std::string_view Text);
  /// Page end, then flushes; false when writing failed at any point.
  bool End();

 private:
  struct Style {
    const TSynHighlighterAttributes* Attr;
    std::string Open;  // html: <span class="aN">, ansi: the escape sequence
    bool Bare = true;  // no background and no line through or under: blanks look the same in any
  };
  void BuildStyles();
  const Style* StyleOf(const TSynHighlighterAttributes* Attr);
  const Style* StyleOf(int Kind, const TSynHighlighterAttributes* Attr);
  void PlainLine(std::string_view Text);
  void TokenLine(std::string_view Text);
  void AppendText(std::string_view Text);
  void Flush();

  std::FILE* FOut;
  TSynCustomHighlighter* FHighlighter;
  TSynExportFormat FFormat;
  std::string FTitle, FSyntaxTag;
  std::string FBuf;
  std::vector<Style> FStyles;
  Style FDefault{nullptr, {}, true};
  const Style* FLastStyle = nullptr;
  std::vector<const Style*> FKindStyles = std::vector<const Style*>(64);  // by token kind
  const TSynHighlighterAttributes* FLastAttr = nullptr;
  int FLineIndex = 0;
  bool FFailed = false;
};

/// Exports a whole stream; false on a read or write error.
bool SynExportStream(std::FILE* In, std::FILE* Out, TSynCustomHighlighter* Highlighter,
                     TSynExportFormat Format, const std::string& Title, const std::string& SyntaxTag);

}  // namespace ql
