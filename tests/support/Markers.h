/** @file Markers.h  Editor state as marked-up text for readable tests.
 *
 * "|" is the caret, "[" the block begin as set (the anchor) and "]" the block end as set, so
 * "a[bc|]d" is bc selected forwards with the caret at its end and "a]|bc[d" the same selected
 * backwards. Lines are separated by "\n". A "·" (U+00B7) stands for one column of virtual
 * space beyond the end of a line; markers at such a column are preceded by the dots. An empty
 * block is not written. At one position the order is "[", "|", "]".
 */
#pragma once

#include <string>

#include "editor/QuillEdit.h"

namespace ql::test {

struct TMarked {
  std::string Text;  ///< lines joined by "\n"
  TPoint Caret{1, 1};
  TPoint BlockBegin{1, 1};
  TPoint BlockEnd{1, 1};
  bool HasBlock = false;
};

TMarked ParseMarked(const std::string& Marked);
/// Loads the text into the editor (one line per "\n" piece) and sets caret and block.
void Load(TCustomQuillEdit& Edit, const std::string& Marked);
/// The editor's lines, caret and block in the notation above.
std::string State(const TCustomQuillEdit& Edit);
/// The lines joined by "\n".
std::string JoinedLines(const TCustomQuillEdit& Edit);

}  // namespace ql::test
