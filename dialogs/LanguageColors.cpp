/** @file LanguageColors.cpp  Syntax colours on the attributes, or kept by key. */
#include "LanguageColors.h"

#include <utility>

namespace ql {

TSyntaxColors::TSyntaxColors(std::vector<TQuillCustomHighlighter*> Highlighters, TStore& Store)
    : FHighlighters(std::move(Highlighters)), FStore(Store) {}

// Languages are matched by the identity of their descriptor, so the first highlighter whose
// language is this very object wins.
TQuillCustomHighlighter* TSyntaxColors::Highlighter(const TQuillColorLanguage& Lang) const {
  for (TQuillCustomHighlighter* h : FHighlighters)
    if (h && QuillFindColorLanguage(*h) == &Lang) return h;
  return nullptr;
}

TQuillHighlighterAttributes* TSyntaxColors::Attribute(const TQuillColorLanguage& Lang,
                                                      const TQuillColorCategory& Cat) const {
  TQuillCustomHighlighter* h = Highlighter(Lang);
  return h ? QuillCategoryAttribute(*h, Cat) : nullptr;
}

// A built highlighter's attribute wins over the store. Only without one is the stored value by
// settings key used, and with neither the result is clNone.
TColor TSyntaxColors::Get(const TQuillColorLanguage& Lang, const TQuillColorCategory& Cat,
                          bool Background) const {
  if (const TQuillHighlighterAttributes* a = Attribute(Lang, Cat))
    return Background ? a->Background() : a->Foreground();
  auto it = FStore.find(QuillColorKey(Lang, Cat, Background));
  return it == FStore.end() ? clNone : it->second;
}

void TSyntaxColors::Set(const TQuillColorLanguage& Lang, const TQuillColorCategory& Cat,
                        bool Background, TColor Color) {
  // With an attribute the store is left untouched, so a stored value for this key is no longer
  // what Get returns.
  if (TQuillHighlighterAttributes* a = Attribute(Lang, Cat)) {
    if (Background)
      a->SetBackground(Color);
    else
      a->SetForeground(Color);
    return;
  }
  FStore[QuillColorKey(Lang, Cat, Background)] = Color;
}

void TSyntaxColors::Read(const TIniFile& Ini) {
  // The store is emptied first so keys from an earlier read do not linger. Colours of languages
  // with a built highlighter go to its attributes, not the store.
  FStore.clear();
  for (const TQuillColorLanguage& lang : QuillColorLanguages())
    for (bool back : {false, true})
      for (const TQuillColorCategory& cat : lang.Categories)
        Set(lang, cat, back, QuillReadColor(Ini, lang, cat, back));
}

void TSyntaxColors::Write(TIniFile& Ini) const {
  // Keys are written per language, all foregrounds before all backgrounds, each in category order.
  // Each value comes through Get, from an attribute or from the store.
  for (const TQuillColorLanguage& lang : QuillColorLanguages())
    for (bool back : {false, true})
      for (const TQuillColorCategory& cat : lang.Categories)
        Ini.WriteInteger("Syntax", QuillColorKey(lang, cat, back), Get(lang, cat, back));
}

}  // namespace ql
