/** @file ImageList.h  The pictures of menu items and tool buttons, by image index.
 *
 * Each index names the desktop theme's icon when there is one, else one of the toolkit's
 * stock pictures, else a small picture drawn from a glyph; hot images (under the mouse) are
 * brighter versions of the same.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/base/Graphics.h"

namespace ql {

enum class TStockImage {
  None,
  File,
  Open,
  Save,
  Reload,
  Back,
  Forward,
  Trash,
  Close,
  Up,
  Down,
  DirOpen,
  Help,
  Info
};

struct TImageSpec {
  int Index;
  const char* Theme;  ///< freedesktop icon name ("document-new"), or ""
  TStockImage Stock;  ///< the toolkit's own picture, when no theme icon
  const char* Glyph;  ///< drawn when neither exists: one to three characters
  TColor Color;       ///< the drawn picture's colour
};

/// Installs the image list used by menu items, tool buttons and status panels.
void SetImageList(const std::vector<TImageSpec>& Images);
/// Whether the index has a picture (tests).
bool HasImage(int Index);

}  // namespace ql
