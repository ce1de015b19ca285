/** @file LanguageColors.h  The syntax colours of all 22 languages as the program keeps them.
 *
 * A language whose highlighter is built keeps its colours on the highlighter's attributes, so
 * setting one repaints every editor showing it (through the attribute-change chain). A language
 * whose highlighter is not built yet keeps them as plain values by settings key: they still
 * show, change and survive in the settings file, and the highlighter picks them up at the next
 * start once it is built.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "highlighters/QuillDefaultColors.h"
#include "platform/base/IniFiles.h"

namespace ql {

class TSyntaxColors {
 public:
  /// Colours of the languages without a highlighter, by settings key ("PASaKey").
  using TStore = std::map<std::string, TColor>;

  /// Highlighters: the main window's instances (null entries are skipped); Store belongs to
  /// the caller and outlives this object.
  TSyntaxColors(std::vector<TQuillCustomHighlighter*> Highlighters, TStore& Store);

  /// The instance of Lang's highlighter; null when it is not built.
  TQuillCustomHighlighter* Highlighter(const TQuillColorLanguage& Lang) const;
  /// clNone when nothing was ever set.
  TColor Get(const TQuillColorLanguage& Lang, const TQuillColorCategory& Cat,
             bool Background) const;
  void Set(const TQuillColorLanguage& Lang, const TQuillColorCategory& Cat, bool Background,
           TColor Color);

  /// Section "Syntax": every key, a missing one with its default colour (QuillReadColor).
  void Read(const TIniFile& Ini);
  /// Every key of section "Syntax" in the file's order.
  void Write(TIniFile& Ini) const;

 private:
  TQuillHighlighterAttributes* Attribute(const TQuillColorLanguage& Lang,
                                         const TQuillColorCategory& Cat) const;
  std::vector<TQuillCustomHighlighter*> FHighlighters;
  TStore& FStore;
};

}  // namespace ql
