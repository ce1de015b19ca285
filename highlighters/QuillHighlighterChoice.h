/** @file QuillHighlighterChoice.h  The syntax menu as data: 24 positions with captions, tags,
 * extensions and highlighter classes, and the choice of a language from a file name.
 *
 * A file chooses the position whose extensions hold its lower-cased extension (from the last
 * '.' of the name part, dot included); any other name chooses "None" (position 23). Position 22
 * is the menu's separator. A language whose highlighter is not registered has no factory:
 * QuillCreateChoiceHighlighter gives null for it.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "QuillEditHighlighter.h"

namespace ql {

struct TQuillHighlighterChoice {
  int Position;           ///< 0-based position in the syntax menu
  const char* MenuItem;   ///< "mnuSynHtml"
  const char* Caption;    ///< "HTML"
  const char* Component;  ///< the main window's instance, "QuillHTMLSyn1"; "" for none
  const char* ClassName;  ///< "TQuillHTMLSyn"; "" for the separator and "None"
  const char* Tag;        ///< status panel text, "HTM"; "" for the separator
  std::span<const char* const> Extensions;  ///< lower case, with the dot
  const char* DefaultFilter;  ///< the instance's file filter; null keeps the class's own
  std::span<const char* const> PlainStyleAttrs;  ///< attributes the instance gives no font style
};

constexpr int QuillChoiceCount = 24;
constexpr int QuillChoiceSeparator = 22;
constexpr int QuillChoiceNone = 23;

/// The 24 menu positions in order.
std::span<const TQuillHighlighterChoice> QuillHighlighterChoices();
/// The extension of FileName's name part from its last '.', dot included; "" when none.
std::string QuillExtractFileExt(std::string_view FileName);
/// The position a file name chooses (QuillChoiceNone when no extension matches).
int QuillChoiceForFileName(std::string_view FileName);
/// The position whose tag or caption equals Name without regard to ASCII case; -1 when none
/// (the separator never matches).
int QuillChoiceByName(std::string_view Name);
/// A new highlighter for a language position, null for "None", the separator, a position out
/// of range and a language whose highlighter is not registered.
std::unique_ptr<TQuillCustomHighlighter> QuillCreateChoiceHighlighter(int Position);
/// The main window's design settings of the instance at Position: its file filter and the
/// attributes without font style. (Language-specific settings, such as the SQL dialect, the
/// Tcl/Tk keywords and the HP48 base range, are the caller's.)
void QuillApplyChoiceDesign(int Position, TQuillCustomHighlighter& Highlighter);

}  // namespace ql
