/** @file QuillDefaultColors.h  The colour categories of the 22 languages: their settings keys,
 * their default colours, and reading, writing and resetting a highlighter's colours.
 *
 * The settings file keeps one key per colour of every category in section "Syntax": the
 * language prefix, "a" for the foreground or "b" for the background, and the category's key
 * ("CPPaKey", "HTMbComment"). Every key is read with its category's default colour and assigned
 * unconditionally: a key that is missing (no settings file yet, or a language the file does not
 * hold) or that is not a number gives the default of the table, and "no colour" is clNone written
 * out. Font styles are not stored. A language's keys are written foregrounds first, then
 * backgrounds, in category order.
 */
#pragma once

#include <span>
#include <string>

#include "QuillEditHighlighter.h"
#include "platform/base/IniFiles.h"

namespace ql {

/// One colour category of a language.
struct TQuillColorCategory {
  const char* Caption;   ///< the name the colour dialog lists ("Undef Key")
  const char* Key;       ///< the settings key after the prefix and "a"/"b" ("UndefKey")
  const char* AttrName;  ///< the highlighter attribute's Name ("Unknown word")
  TColor Foreground;     ///< default colours of the colour dialog's Default button
  TColor Background;
};

/// One language of the colour dialog, in the dialog's (and the settings file's) order.
struct TQuillColorLanguage {
  const char* Caption;    ///< the dialog's list name ("C, C++")
  const char* Prefix;     ///< the settings key prefix ("CPP")
  const char* ClassName;  ///< the highlighter class ("TQuillCppSyn")
  std::span<const TQuillColorCategory> Categories;
};

/// The 22 languages in table order.
std::span<const TQuillColorLanguage> QuillColorLanguages();
/// The language of Highlighter's class; null when it has none.
const TQuillColorLanguage* QuillFindColorLanguage(const TQuillCustomHighlighter& Highlighter);
/// The language with that settings prefix (exact); null when none.
const TQuillColorLanguage* QuillFindColorLanguage(const std::string& Prefix);
/// "HTMaAnd" / "HTMbAnd".
std::string QuillColorKey(const TQuillColorLanguage& Lang, const TQuillColorCategory& Cat,
                          bool Background);
/// The highlighter's attribute of that category (by attribute name, among GetAttribute(0..n));
/// null when it has none.
TQuillHighlighterAttributes* QuillCategoryAttribute(const TQuillCustomHighlighter& Highlighter,
                                                    const TQuillColorCategory& Cat);

/// Sets every category's default colours on Highlighter; false when its language is unknown.
bool QuillApplyDefaultColors(TQuillCustomHighlighter& Highlighter);
/// One colour of section "Syntax": the category's default when the key is missing or not a number.
TColor QuillReadColor(const TIniFile& Ini, const TQuillColorLanguage& Lang,
                      const TQuillColorCategory& Cat, bool Background);
/// Reads every category's colours from section "Syntax" (QuillReadColor), foregrounds first;
/// false when the highlighter's language is unknown.
bool QuillReadColors(const TIniFile& Ini, TQuillCustomHighlighter& Highlighter);
/// Writes every category's colours to section "Syntax": all foregrounds, then all backgrounds.
bool QuillWriteColors(TIniFile& Ini, const TQuillCustomHighlighter& Highlighter);

}  // namespace ql
