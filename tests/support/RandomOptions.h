/** @file RandomOptions.h  For random editing tests: changes, now and then, an option that shapes
 * an edit, as a user may between two edits. Undo and redo must replay the same whatever the
 * options say by then. */
#pragma once

#include <random>

#include "editor/QuillEdit.h"

namespace ql::test {

inline void ToggleOption(TCustomQuillEdit& Ed, TQuillEditorOption Option) {
  Ed.SetOptions(Ed.Options().Contains(Option) ? Ed.Options() - Option : Ed.Options() + Option);
}

/// One time in two nothing changes; else the tab width, auto-indent, trimming or read-only.
inline void RandomOptions(std::mt19937& Rng, TCustomQuillEdit& Ed) {
  switch (Rng() % 8) {
    case 0:
      Ed.SetTabWidth(1 + static_cast<int>(Rng() % 8));
      break;
    case 1:
      ToggleOption(Ed, eoAutoIndent);
      break;
    case 2:
      ToggleOption(Ed, eoTrimTrailingSpaces);
      break;
    case 3:
      Ed.SetReadOnly(!Ed.ReadOnly());
      break;
    default:
      break;
  }
}

}  // namespace ql::test
