/** @file HighlighterChoice.cpp  The choice of highlighter: by extension, from the syntax menu, with
 * F2. */
#include "MainMenus.h"
#include "dialogs/LanguageColors.h"
#include "highlighters/QuillDefaultColors.h"
#include "highlighters/QuillHighlighterChoice.h"
#include "platform/base/IniFiles.h"

namespace ql {

// Builds one highlighter slot for each choice, the separator included, so a choice's position is
// its index in Highlighters, in mnuSyns and in mnuSyn. mnuSynsClick relies on this when it uses
// the menu index as the position.
void TForm1::BuildSyntaxMenu() {
  Highlighters.clear();
  for (const TQuillHighlighterChoice& c : QuillHighlighterChoices()) {
    Highlighters.push_back(QuillCreateChoiceHighlighter(c.Position));
    if (c.Position == QuillChoiceSeparator) {
      mnuSyns[c.Position] = AddSeparator(mnuSyn, "N13");
      continue;
    }
    TMenuItem* m = AddItem(mnuSyn, c.MenuItem, c.Caption);
    m->SetRadioItem(true);
    m->OnClick = On<&TForm1::mnuSynsClick>(this);
    mnuSyns[c.Position] = m;
  }
  mnuSynNone = mnuSyns[QuillChoiceNone];
  // Design settings of the instances that stay in force: file filters, and keywords that are
  // not bold.
  for (const TQuillHighlighterChoice& c : QuillHighlighterChoices())
    if (TQuillCustomHighlighter* h = HighlighterAt(c.Position))
      QuillApplyChoiceDesign(c.Position, *h);
}

// A position outside Highlighters gives nullptr instead of an out-of-range read.
TQuillCustomHighlighter* TForm1::HighlighterAt(int Position) const {
  if (Position < 0 || Position >= static_cast<int>(Highlighters.size())) return nullptr;
  return Highlighters[static_cast<size_t>(Position)].get();
}

// A position below the separator sets that highlighter and shows its Tag in panel 5.
// QuillChoiceNone clears the highlighter and shows "NON". Any other position, the separator
// included, changes nothing.
void TForm1::ApplyHighlighterIndex(int Position) {
  if (Position >= 0 && Position < QuillChoiceSeparator) {
    se1->SetHighlighter(HighlighterAt(Position));
    StatusBar1.SetPanelText(5, QuillHighlighterChoices()[static_cast<size_t>(Position)].Tag);
  } else if (Position == QuillChoiceNone) {
    se1->SetHighlighter(nullptr);
    StatusBar1.SetPanelText(5, "NON");
  }
}

void TForm1::SelectHighlighterForFile(const std::string& Name) {
  int p = QuillChoiceForFileName(Name);
  ApplyHighlighterIndex(p);
  mnuSyns[p]->SetChecked(true);
}

// Returns the first checked item that is not a separator, or -1 when none is checked.
int TForm1::CheckedSyntaxPosition() const {
  for (int i = 0; i < QuillChoiceCount; ++i)
    if (mnuSyns[i] && !mnuSyns[i]->IsSeparator() && mnuSyns[i]->Checked()) return i;
  return -1;
}

void TForm1::mnuSynsClick(TObject* Sender) {
  auto* m = static_cast<TMenuItem*>(Sender);
  m->SetChecked(true);
  ApplyHighlighterIndex(mnuSyn->IndexOf(m));
}

// F2 steps forward and wraps to 0 once i reaches n-2. Shift+F2 steps back, by two when the last
// item is checked, and wraps below 0 to n-3. With n = 10, forward from 7 gives 0, and back from 0
// gives 7. Key is zeroed so the editor does not also get F2.
void TForm1::FormKeyDown(TObject*, uint16_t& Key, TShiftState Shift) {
  if (Key != VkF(2)) return;
  int i = CheckedSyntaxPosition();
  if (i < 0) return;
  const int n = QuillChoiceCount;
  if (!(Shift & ssShift)) {
    if (++i >= n - 2) i = 0;
  } else {
    i -= mnuSyns[n - 1]->Checked() ? 2 : 1;
    if (i < 0) i = n - 3;
  }
  mnuSyns[i]->SetChecked(true);
  ApplyHighlighterIndex(i);
  Key = 0;
}

// The colour set is built anew on each call from the current highlighter instances and
// FUnbuiltColors. Reading and writing the ini file go through it.
TSyntaxColors TForm1::SyntaxColors() {
  std::vector<TQuillCustomHighlighter*> all;
  for (auto& h : Highlighters) all.push_back(h.get());
  return TSyntaxColors(std::move(all), FUnbuiltColors);
}

void TForm1::ReadSyntaxColors(TIniFile& Ini) { SyntaxColors().Read(Ini); }
void TForm1::WriteSyntaxColors(TIniFile& Ini) { SyntaxColors().Write(Ini); }

}  // namespace ql
