/** @file Config.cpp  The syntax colour configuration dialog's layout and handlers. */
#include "Config.h"

#include "highlighters/QuillHighlighterChoice.h"
#include "platform/base/KeyConst.h"
#include "platform/qt/Canvas.h"

namespace ql {

// Null at start; the header describes when it points at a dialog.
TfrmConfig* frmConfig = nullptr;

// Indexed [row][column], like sg1's 4 x 4 grid: sg1DrawCell reads [ARow][ACol], and the mouse and
// key handlers read [Row()][Col()] of the current cell.
const TColor TfrmConfig::SwatchColors[4][4] = {{clBlack, clMaroon, clGreen, clOlive},
                                               {clNavy, clPurple, clTeal, clSilver},
                                               {clGray, clRed, clLime, clYellow},
                                               {clBlue, clFuchsia, clAqua, clWhite}};

namespace {

// Lang must be a table position from 0 to LanguageCount() - 1. The handlers check ItemIndex()
// against -1 before they call here.
const TQuillColorLanguage& Language(int Lang) {
  return QuillColorLanguages()[static_cast<size_t>(Lang)];
}

int LanguageCount() { return static_cast<int>(QuillColorLanguages().size()); }

/// The part of a file filter after its first bar: the patterns.
std::string PatternsOf(const std::string& Filter) {
  // For example, "C++ files (*.cpp;*.h)|*.cpp;*.h" gives "*.cpp;*.h". A filter with no bar gives
  // an empty string.
  size_t bar = Filter.find('|');
  return bar == std::string::npos ? std::string() : Filter.substr(bar + 1);
}

}  // namespace

// tbHighlighters is bound to the page AddPage returns, so PageControl1 has to be built first. Its
// earlier declaration in the class makes that order hold.
TfrmConfig::TfrmConfig(TSyntaxColors& Colors, const TQuillCustomHighlighter* EditorHighlighter,
                       std::string SettingsFile)
    : TDialogForm("frmConfig", "Configuration - Quillet"),
      tbHighlighters(PageControl1.AddPage("tbHighlighters", "Syntax Colors")),
      FColors(Colors),
      FEditorHighlighter(EditorHighlighter),
      FSettingsFile(std::move(SettingsFile)) {
  // Each language takes 2 x its category count slots, foregrounds first. With 10 categories in
  // language 0 and 8 in language 1, the offsets are 0 and 20 and n ends at 36. Every slot stays
  // clNone until FormShow loads the real colours.
  size_t n = 0;
  for (const TQuillColorLanguage& l : QuillColorLanguages()) {
    FOffsets.push_back(n);
    n += 2 * l.Categories.size();
  }
  WorkingColors.assign(n, clNone);
  LayOut();
  OnShow = TNotifyEvent::Bind<&TfrmConfig::FormShow>(this);
  lbSyns.OnClick = TNotifyEvent::Bind<&TfrmConfig::lbSynsClick>(this);
  lbCols.OnClick = TNotifyEvent::Bind<&TfrmConfig::lbColsClick>(this);
  sg1.OnDrawCell = decltype(sg1.OnDrawCell)::Bind<&TfrmConfig::sg1DrawCell>(this);
  sg1.OnMouseDown = TMouseEvent::Bind<&TfrmConfig::sg1MouseDown>(this);
  sg1.OnMouseMove = decltype(sg1.OnMouseMove)::Bind<&TfrmConfig::sg1MouseMove>(this);
  sg1.OnKeyDown = TKeyEvent::Bind<&TfrmConfig::sg1KeyDown>(this);
  lblFore.OnMouseDown = TMouseEvent::Bind<&TfrmConfig::lblForeMouseDown>(this);
  lblFore.OnKeyDown = TKeyEvent::Bind<&TfrmConfig::lblForeKeyDown>(this);
  btnDefault.OnClick = TNotifyEvent::Bind<&TfrmConfig::btnDefaultClick>(this);
  btnOK.OnClick = TNotifyEvent::Bind<&TfrmConfig::btnOKClick>(this);
  BitBtn1.OnClick = TNotifyEvent::Bind<&TfrmConfig::btnApplyClick>(this);
  // Cancel has no click handler, only a modal result. Closing with it applies nothing, so FColors
  // keeps what the last Apply set.
  btnCancel.ModalResult = IDCANCEL;
}

// Place takes row, column and optionally row span and column span. The three headings share row 0,
// and the preview widgets stack in column 2.
void TfrmConfig::LayOut() {
  Client().Place(PageControl1, 0, 0);
  TPanel& p = tbHighlighters;
  p.Place(lblHighlighters, 0, 0);
  p.Place(lblColors, 0, 1);
  p.Place(lblSyncols, 0, 2);
  // Placing order is the Tab order.
  p.Place(lbSyns, 1, 0, 6, 1);
  p.Place(lbCols, 1, 1, 6, 1);
  p.Place(lblLang, 1, 2);
  p.Place(lblFore, 2, 2);
  p.Place(sg1, 3, 2, 1, 1, plHCenter);
  p.Place(edtExts, 4, 2);
  p.Place(btnDefault, 5, 2);
  // Extra height goes to row 6, and extra width to the two list columns. The preview column and
  // rows 1 to 5 keep their natural size.
  p.SetRowStretch(6, 1);
  p.SetColumnStretch(0, 1);
  p.SetColumnStretch(1, 1);

  // The category list is sized to the captions of every language's categories, not just the first
  // language's.
  std::vector<std::string> names, categories;
  for (const TQuillColorLanguage& l : QuillColorLanguages()) {
    lbSyns.Add(l.Caption);
    names.push_back(l.Caption);
    for (const TQuillColorCategory& c : l.Categories) categories.push_back(c.Caption);
  }
  lbSyns.SetMinSize(105, 241);
  lbSyns.FitWidthTo(names);
  lbCols.SetMinSize(100, 241);
  lbCols.FitWidthTo(categories);  // wide enough for every language: the dialog never jumps

  lblLang.SetMinSize(128, 55);
  lblLang.SetAlignment(TAlignment::taCenter);
  lblLang.SetFontColor(clWhite);
  lblLang.SetColor(clBlack);
  lblLang.SetFontPixelSize(16);
  lblLang.SetBold(true);
  lblFore.SetMinSize(124, 32);
  lblFore.SetAlignment(TAlignment::taCenter);
  lblFore.SetFontPixelSize(16);
  lblFore.SetCursor(TCursor::crHandPoint);
  lblFore.SetHint("Left mouse button for foreground and right button for background color");
  lblFore.SetFocusable(true);
  sg1.SetCursor(TCursor::crHandPoint);
  edtExts.SetReadOnly(true);
  edtExts.SetColor(clBtnFace);
  btnDefault.SetMinSize(128, 25);

  btnOK.SetHint("Apply the settings and close the dialog box|");
  BitBtn1.SetHint("Apply and save the settings|");
  btnCancel.SetHint("Just end the configuration|");
  btnOK.SetDefault(true);
  AddButton(btnOK, TButtonRole::brAccept);
  AddButton(BitBtn1, TButtonRole::brApply);
  AddButton(btnCancel, TButtonRole::brReject);
}

// Index = offset + (Background ? category count : 0) + Cat. For a language at offset 20 with 8
// categories, the background of category 3 is slot 31. Cat must be below the language's category
// count. The result is a reference, so callers assign through it.
TColor& TfrmConfig::WorkingColor(int Lang, int Cat, bool Background) {
  size_t n = Language(Lang).Categories.size();
  return WorkingColors[FOffsets[static_cast<size_t>(Lang)] + (Background ? n : 0) +
                       static_cast<size_t>(Cat)];
}

// Copies from where the colours live into the working copy, foregrounds then backgrounds.
void TfrmConfig::LoadLanguageColors(int Lang) {
  const TQuillColorLanguage& l = Language(Lang);
  for (bool back : {false, true})
    for (size_t c = 0; c < l.Categories.size(); ++c)
      WorkingColor(Lang, int(c), back) = FColors.Get(l, l.Categories[c], back);
}

// The reverse of LoadLanguageColors. It writes every working colour of the language back through
// FColors.Set.
void TfrmConfig::ApplyLanguageColors(int Lang) {
  const TQuillColorLanguage& l = Language(Lang);
  for (bool back : {false, true})
    for (size_t c = 0; c < l.Categories.size(); ++c)
      FColors.Set(l, l.Categories[c], back, WorkingColor(Lang, int(c), back));
}

// Changes only the working copy; nothing reaches FColors before Apply.
void TfrmConfig::SetLanguageDefaults(int Lang) {
  const TQuillColorLanguage& l = Language(Lang);
  for (size_t c = 0; c < l.Categories.size(); ++c) {
    WorkingColor(Lang, int(c), false) = l.Categories[c].Foreground;
    WorkingColor(Lang, int(c), true) = l.Categories[c].Background;
  }
}

// Sources in order: the built highlighter's filter, then the first choice with the same class
// name, its DefaultFilter's patterns or else its extensions. Extensions ".c" and ".h" give
// "*.c;*.h". An empty string comes back when no choice matches.
std::string TfrmConfig::ExtensionsOf(int Lang) const {
  const TQuillColorLanguage& l = Language(Lang);
  if (const TQuillCustomHighlighter* h = FColors.Highlighter(l))
    return PatternsOf(h->GetDefaultFilter());
  // Not built yet: the filter its instance will carry, else the extensions that choose it.
  for (const TQuillHighlighterChoice& c : QuillHighlighterChoices()) {
    if (std::string_view(c.ClassName) != l.ClassName) continue;
    if (c.DefaultFilter) return PatternsOf(c.DefaultFilter);
    std::string patterns;
    for (const char* e : c.Extensions) patterns += (patterns.empty() ? "*" : ";*") + std::string(e);
    return patterns;
  }
  return "";
}

// Reloads every language each time the dialog is shown. Picks that are neither applied nor OK'd
// are gone on the next show. Row 0 is selected unless a built highlighter is the editor's own.
void TfrmConfig::FormShow(TObject*) {
  int selected = 0;
  for (int i = 0; i < LanguageCount(); ++i) {
    LoadLanguageColors(i);
    const TQuillCustomHighlighter* h = FColors.Highlighter(Language(i));
    if (h && h == FEditorHighlighter) selected = i;
  }
  lbSyns.SetItemIndex(selected);
  // Called directly so that the category list, the extensions box and the preview follow the
  // selection.
  lbSynsClick(&lbSyns);
  lbCols.SetFocus();
}

// Rebuilds the category list for the chosen language, selects its first category and refreshes the
// preview through lbColsClick.
void TfrmConfig::lbSynsClick(TObject*) {
  int lang = lbSyns.ItemIndex();
  if (lang < 0) return;
  const TQuillColorLanguage& l = Language(lang);
  lblLang.SetCaption(l.Caption);
  btnDefault.SetCaption(std::string("Default ") + l.Caption);
  btnDefault.SetHint("Restore " + btnDefault.Caption() + " Syntax Colors");
  lbCols.Clear();
  for (const TQuillColorCategory& c : l.Categories) lbCols.Add(c.Caption);
  edtExts.SetText(ExtensionsOf(lang));
  lbCols.SetItemIndex(0);
  lbColsClick(&lbCols);
}

void TfrmConfig::lbColsClick(TObject*) {
  int lang = lbSyns.ItemIndex(), cat = lbCols.ItemIndex();
  if (lang < 0 || cat < 0) return;
  lblFore.SetCaption(lbCols.Item(cat));
  // A clNone colour is shown in the editor's own colours, through Shown.
  lblFore.SetFontColor(Shown(WorkingColor(lang, cat, false), EditorFontColor));
  lblFore.SetColor(Shown(WorkingColor(lang, cat, true), EditorColor));
}

void TfrmConfig::SetSelectedColor(bool Background, TColor Color) {
  int lang = lbSyns.ItemIndex(), cat = lbCols.ItemIndex();
  if (lang < 0 || cat < 0) return;
  // Only the working copy changes; lbColsClick then redraws the preview from it.
  WorkingColor(lang, cat, Background) = Color;
  lbColsClick(&lbCols);
}

// Each cell is filled with its swatch first. Only the selected cell gets frames on top.
void TfrmConfig::sg1DrawCell(TObject*, TCanvas& Canvas, int ACol, int ARow, TRect Rect, int State) {
  Canvas.BrushColor = SwatchColors[ARow][ACol];
  Canvas.FillRect(Rect);
  if (!(State & gdSelected)) return;
  // A two-tone frame shows on every swatch; a second one while the grid has the focus.
  int rings = State & gdFocused ? 2 : 1;
  // Ring i is inset 2 + 2i pixels, black, with a white frame one pixel further in. A focused grid
  // thus gets black at 2 and 4 and white at 3 and 5.
  for (int i = 0; i < rings; ++i) {
    int in = 2 + 2 * i;
    Canvas.BrushColor = clBlack;
    Canvas.FrameRect({Rect.Left + in, Rect.Top + in, Rect.Right - in, Rect.Bottom - in});
    Canvas.BrushColor = clWhite;
    Canvas.FrameRect(
        {Rect.Left + in + 1, Rect.Top + in + 1, Rect.Right - in - 1, Rect.Bottom - in - 1});
  }
}

void TfrmConfig::sg1MouseMove(TObject*, TShiftState, int X, int Y) {
  int col = 0, row = 0;
  // Outside any cell MouseToCell fails and the current cell stays where it was.
  if (sg1.MouseToCell(X, Y, col, row)) sg1.SetCurrent(col, row);
}

void TfrmConfig::sg1MouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Moves the current cell to the click first, because the colour below is read from Row() and
  // Col(). A click outside the cells uses the cell that was current.
  sg1MouseMove(&sg1, Shift, X, Y);
  if (Button == TMouseButton::mbMiddle) return;
  SetSelectedColor(Button == TMouseButton::mbRight, SwatchColors[sg1.Row()][sg1.Col()]);
}

void TfrmConfig::sg1KeyDown(TObject*, uint16_t& Key, TShiftState Shift) {
  if (Key != VK_SPACE && Key != VK_RETURN) return;
  if (Shift & (ssCtrl | ssAlt)) return;
  // Shift chooses the background, like the right mouse button. Ctrl or Alt combinations are passed
  // on untouched.
  SetSelectedColor(Shift & ssShift, SwatchColors[sg1.Row()][sg1.Col()]);
  // Clearing Key stops the grid from handling the key as well.
  Key = 0;
}

void TfrmConfig::ChooseColor(bool Background) {
  int lang = lbSyns.ItemIndex(), cat = lbCols.ItemIndex();
  if (lang < 0 || cat < 0) return;
  TColor c = WorkingColor(lang, cat, Background);
  // The dialog opens on the colour the preview shows. Accepting it stores a concrete colour even
  // when the slot held clNone; cancelling changes nothing.
  ColorDialog1.Color = Shown(c, Background ? EditorColor : EditorFontColor);
  if (ColorDialog1.Execute()) SetSelectedColor(Background, ColorDialog1.Color);
}

void TfrmConfig::lblForeMouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
  if (Button != TMouseButton::mbMiddle) ChooseColor(Button == TMouseButton::mbRight);
}

void TfrmConfig::lblForeKeyDown(TObject*, uint16_t& Key, TShiftState Shift) {
  if (Key != VK_SPACE && Key != VK_RETURN) return;
  if (Shift & (ssCtrl | ssAlt)) return;
  // The key is consumed before the modal colour dialog opens.
  Key = 0;
  ChooseColor(Shift & ssShift);
}

// Resets only the selected language, and only in the working copy; Apply or OK makes it stick.
void TfrmConfig::btnDefaultClick(TObject*) {
  int lang = lbSyns.ItemIndex();
  if (lang < 0) return;
  SetLanguageDefaults(lang);
  lbColsClick(&lbCols);
}

void TfrmConfig::btnApplyClick(TObject*) {
  // Every language is applied, not just the shown one. The whole colour set is then written to the
  // settings file.
  for (int i = 0; i < LanguageCount(); ++i) ApplyLanguageColors(i);
  TIniFile ini(FSettingsFile);
  FColors.Write(ini);
  ini.UpdateFile();
}

void TfrmConfig::btnOKClick(TObject*) {
  // OK is Apply followed by closing with IDOK.
  btnApplyClick(&BitBtn1);
  SetModalResult(IDOK);
}

}  // namespace ql
