/** @file SynTokenDump.h  Token dumps of any highlighter, as text (golden tests, the exporter).
 *
 * One output line per source line: every token as "{kind}text", then two blanks, '@' and
 * the range in force at the end of the line:
 *   {tkKey}int{tkSpace} {tkIdentifier}x{tkSymbol};  @rsUnknown
 * Control characters other than tab are written as \xNN; the end-of-line token is not shown.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "SynEditHighlighter.h"

namespace ql {

/// Splits at CR LF, lone CR and lone LF; a break at the very end starts no further line.
std::vector<std::string_view> SynSplitLines(std::string_view Text);

/// Scans Line from the highlighter's current range and appends its dump line to Out.
void SynDumpLine(TSynCustomHighlighter& Highlighter, std::string_view Line, int LineIndex,
                 std::string& Out);

/// The dump of a whole text, starting from the reset range.
std::string SynDumpTokens(TSynCustomHighlighter& Highlighter, std::string_view Text);
std::string SynDumpTokens(TSynCustomHighlighter& Highlighter,
                          const std::vector<std::string_view>& Lines);

}  // namespace ql
