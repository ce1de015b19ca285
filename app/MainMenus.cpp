/** @file MainMenus.cpp  The main window's menus, context menu, tool bar and status bar. */
#include "MainMenus.h"

#include "platform/base/KeyConst.h"

namespace ql {

// Each AddItem takes a parent, a name, a caption, an optional shortcut and an optional hint in
// "Short|Long" form. FormShow copies these hints onto the tool buttons and popup items, so they
// are written only here. Items are added in the order they appear.
void TForm1::BuildMenus() {
  TMenuItem& mm = Menu();
  File1 = AddItem(&mm, "File1", "&File");
  File1->OnPopup = On<&TForm1::File1Click>(this);
  mnuNew = AddItem(File1, "mnuNew", "&New", scCtrl | 'N', "New|Create a new document");
  mnuPage = AddItem(File1, "mnuPage", "New &Web Page", scCtrl | 'W',
                    "New Web Page|Insert a new web page outline");
  mnuOpen = AddItem(File1, "mnuOpen", "&Open...", scCtrl | 'O', "Open|Open an existing file");
  // The ReOpen submenu runs mnuReOpenClick each time it pops up, before its items are shown.
  mnuReOpen = AddItem(File1, "mnuReOpen", "&ReOpen", 0, "ReOpen|Open a recently used file");
  mnuReOpen->OnPopup = On<&TForm1::mnuReOpenClick>(this);
  mnuRL = AddItem(mnuReOpen, "mnuRL", "Refresh &List", 0,
                  "Refresh List|Remove MRU items representing any non-existing file");
  N40 = AddSeparator(mnuReOpen, "N40");
  // Exactly 20 MRU items are made, named MRU1 to MRU20 (index i gets name i + 1). They start
  // hidden and all share MRUClick. FormShow pads the recent list to the same 20 entries.
  for (int i = 0; i < 20; ++i) {
    MRU[i] = AddItem(mnuReOpen, ("MRU" + std::to_string(i + 1)).c_str(), "", 0,
                     "MRU File|Open the file immediately");
    MRU[i]->SetVisible(false);
    MRU[i]->OnClick = On<&TForm1::MRUClick>(this);
  }
  MRUSeparator = AddSeparator(mnuReOpen, "MRUSeparator");
  // Vacant is disabled, so it can show but never be chosen.
  mnuEmpty = AddItem(mnuReOpen, "mnuEmpty", "Vacant", 0, "Vacant|MRU items are empty");
  mnuEmpty->SetEnabled(false);
  mnuNO = AddItem(mnuReOpen, "mnuNO", "&Name Only", 0,
                  "Name Only|Display the file name only without the path");
  N32 = AddSeparator(mnuReOpen, "N32");
  mnuShortName = AddItem(mnuReOpen, "mnuShortName", "&Short Path/Name", 0,
                         "Short Path/Name|Display the short paths/names of MRU items");
  mnuRFl = AddItem(mnuReOpen, "mnuRFl", "Re&move from List", 0,
                   "Remove from List|Remove the MRU item of the current file from the list");
  mnuRAll = AddItem(mnuReOpen, "mnuRAll", "&Remove All", 0,
                    "Remove All|Remove all the listed items from the list");
  mnuSave = AddItem(File1, "mnuSave", "&Save", scCtrl | 'S', "Save|Save the current document");
  mnuSaveAs =
      AddItem(File1, "mnuSaveAs", "Save &As...", 0, "Save As|Save the document under a new name");
  // F4 runs Quick Open; FormShow sets its caption again, and the popup copy takes that caption.
  mnuReload = AddItem(File1, "mnuReload", "&Quick Open", VkF(4));
  AddSeparator(File1);
  mnuMVF = AddItem(File1, "mnuMVF", "&Move (Rename)...", scCtrl | 'M',
                   "Move (Rename)...|Move or rename current file");
  mnuDelf = AddItem(File1, "mnuDelf", "&Delete File...", scCtrl | 'D',
                    "Delete File...|Delete the current file");
  AddSeparator(File1);
  mnuPrint =
      AddItem(File1, "mnuPrint", "&Print...", scCtrl | 'P', "Print|Print the current document");
  mnuPrintPreview = AddItem(File1, "mnuPrintPreview", "Print Pre&view...", 0,
                            "Print Preview|Show the pages as they will be printed");
  mnuPrintSetup = AddItem(File1, "mnuPrintSetup", "Prin&t Setup...", 0,
                          "Print Setup|Choose the printer and the paper");
  AddSeparator(File1);
  // Alt+F4 closes through mnuExitClick, so FormClose still asks about unsaved changes.
  mnuExit = AddItem(File1, "mnuExit", "E&xit", scAlt | VkF(4), "Exit|Quit Quillet");

  Edit1 = AddItem(&mm, "Edit1", "&Edit");
  Edit1->OnPopup = On<&TForm1::Edit1Click>(this);
  mnuUndo = AddItem(Edit1, "mnuUndo", "&Undo", scCtrl | 'Z', "Undo|Undo the last change");
  // Redo is Shift+Ctrl+Z, next to Ctrl+Z for Undo.
  mnuRedo = AddItem(Edit1, "mnuRedo", "&Redo", scShift | scCtrl | 'Z',
                    "Redo|Redo the last undone change");
  AddSeparator(Edit1);
  mnuCut = AddItem(Edit1, "mnuCut", "Cu&t", scCtrl | 'X', "Cut|Cut the selection to the clipboard");
  mnuCopy =
      AddItem(Edit1, "mnuCopy", "&Copy", scCtrl | 'C', "Copy|Copy the selection to the clipboard");
  mnuPaste =
      AddItem(Edit1, "mnuPaste", "&Paste", scCtrl | 'V', "Paste|Insert the clipboard's text");
  mnuDel = AddItem(Edit1, "mnuDel", "De&lete (Del)", 0, "Delete|Delete the selection");
  AddSeparator(Edit1);
  mnuSelectAll = AddItem(Edit1, "mnuSelectAll", "Select &All", scCtrl | 'A',
                         "Select All|Select the whole document");
  mnuClear =
      AddItem(Edit1, "mnuClear", "Cl&ear All", scCtrl | 'E', "Clear All|Delete the whole text");
  mnuCopyAll =
      AddItem(Edit1, "mnuCopyAll", "Cop&y All", 0, "Copy All|Copy the whole text to the clipboard");
  mnuCopyPathName = AddItem(Edit1, "mnuCopyPathName", "Copy Pat&h/Name", 0,
                            "Copy Path/Name|Copy the document's path and name to the clipboard");
  AddSeparator(Edit1);
  // Column Mode is Alt+C; Ctrl+C stays with Copy.
  mnuColSel = AddItem(Edit1, "mnuColSel", "C&olumn Mode", scAlt | 'C',
                      "Column Mode|Select a rectangle of text");
  mnuTrimLead = AddItem(Edit1, "mnuTrimLead", "Trim Leading &Spaces", 0,
                        "Trim Leading Spaces|Remove the blanks at the start of every line");
  mnuDateTime = AddItem(Edit1, "mnuDateTime", "Insert &Date/Time", VkF(6),
                        "Date/Time|Insert the current date");
  AddSeparator(Edit1);
  mnuReadOnly =
      AddItem(Edit1, "mnuReadOnly", "Read O&nly", 0, "Read Only|Protect the document from changes");

  Search1 = AddItem(&mm, "Search1", "&Search");
  mnuFind = AddItem(Search1, "mnuFind", "&Find...", scCtrl | 'F', "Find|Find a text");
  mnuReplace =
      AddItem(Search1, "mnuReplace", "&Replace...", scCtrl | 'R', "Replace|Replace a text");
  mnuFagain =
      AddItem(Search1, "mnuFagain", "Find &Next", VkF(3), "Find Next|Find the next occurrence");
  mnuFagain2 = AddItem(Search1, "mnuFagain2", "Find &Previous", scCtrl | VkF(3),
                       "Find Previous|Find the previous occurrence");
  AddSeparator(Search1);
  mnuGoto = AddItem(Search1, "mnuGoto", "&Go To", 0, "Go To|Move the caret to a line");
  mnuSpecifiedLine = AddItem(mnuGoto, "mnuSpecifiedLine", "&Specified Line...", 0,
                             "Specified Line|Go to the line of a given number");
  mnuTop = AddItem(mnuGoto, "mnuTop", "&Top Line", 0, "Top Line|Go to the first line");
  mnuBottom = AddItem(mnuGoto, "mnuBottom", "&Bottom Line", 0, "Bottom Line|Go to the last line");

  View1 = AddItem(&mm, "View1", "&View");
  mnuToolbar = AddItem(View1, "mnuToolbar", "&Tool Bar", 0, "Tool Bar|Show or hide the tool bar");
  mnuStatusBar =
      AddItem(View1, "mnuStatusBar", "&Status Bar", 0, "Status Bar|Show or hide the status bar");
  mnuLineNumbers = AddItem(View1, "mnuLineNumbers", "Line &Numbers", 0,
                           "Line Numbers|Show or hide line numbers");
  mnuFullPath = AddItem(View1, "mnuFullPath", "F&ull Path on Titlebar", 0,
                        "Full Path|Show the full path on the title bar");
  AddSeparator(View1);
  mnuReverse = AddItem(View1, "mnuReverse", "&Reverse Colors", 0,
                       "Reverse Colors|Exchange text and background colours");
  mnuSetFont = AddItem(View1, "mnuSetFont", "Set &Font...", 0, "Set Font|Choose the editor's font");
  mnuApplyDefault = AddItem(View1, "mnuApplyDefault", "Apply &Default", 0,
                            "Apply Default|Courier New, 10 points");
  mnuVerticalLine = AddItem(View1, "mnuVerticalLine", "&Vertical Line Pos...", 0,
                            "Vertical Line|Set the column of the right edge line");
  mnuLineSpacing = AddItem(View1, "mnuLineSpacing", "&Line Spacing", 0,
                           "Line Spacing|Extra pixels between lines");
  // The same handler that FormShow calls directly runs each time this submenu opens.
  mnuLineSpacing->OnPopup = On<&TForm1::mnuLineSpacingClick>(this);
  // Ten spacing values; item i gets caption kSpacing[i] and name "mnuLS" followed by i, so mnuLS5
  // shows "10 (&A)".
  static const char* const kSpacing[10] = {"&0",      "&2",      "&4",      "&6",      "&8",
                                           "10 (&A)", "20 (&B)", "40 (&C)", "50 (&D)", "100 (E)"};
  for (int i = 0; i < 10; ++i) {
    mnuSpacing[i] = AddItem(mnuLineSpacing, ("mnuLS" + std::to_string(i)).c_str(), kSpacing[i]);
    // All ten are radio items sharing LineSpacingClicks; Custom below joins them as a radio item.
    mnuSpacing[i]->SetRadioItem(true);
    mnuSpacing[i]->OnClick = On<&TForm1::LineSpacingClicks>(this);
  }
  AddSeparator(mnuLineSpacing);
  mnuCustom = AddItem(mnuLineSpacing, "mnuCustom", "C&ustom...");
  mnuCustom->SetRadioItem(true);
  // VK_OEM_6 and VK_OEM_4 are the "]" and "[" keys on a US layout, so Ctrl+] increases and Ctrl+[
  // decreases.
  mnuIncrease = AddItem(mnuLineSpacing, "mnuIncrease", "&Increase", scCtrl | VK_OEM_6);
  mnuDecrease = AddItem(mnuLineSpacing, "mnuDecrease", "Dec&rease", scCtrl | VK_OEM_4);

  Options1 = AddItem(&mm, "Options1", "&Options");
  mnuAutoindent = AddItem(Options1, "mnuAutoindent", "&Auto-indent", 0,
                          "Auto-indent|Indent new lines as the line above");
  mnuTrailingSpaces = AddItem(Options1, "mnuTrailingSpaces", "&Keep Trailing Spaces", 0,
                              "Keep Trailing Spaces|Keep the blanks at the end of edited lines");
  // Hidden items are still built, so they have their places in the menu and in the toggle list
  // below.
  mnuTabsToSpaces = AddItem(Options1, "mnuTabsToSpaces", "Ta&bs To Spaces");
  mnuTabsToSpaces->SetVisible(false);
  mnuCaret = AddItem(Options1, "mnuCaret", "Beyond EO&L", 0,
                     "Beyond EOL|Let the caret go past the end of a line");
  mnuCaret1 = AddItem(Options1, "mnuCaret1", "Beyond EO&F", 0,
                      "Beyond EOF|Let the text scroll past its end");
  mnuTabWidth = AddItem(Options1, "mnuTabWidth", "Tab &Width...", 0, "Tab Width|Set the tab width");
  mnuDefaultExt = AddItem(Options1, "mnuDefaultExt", "&Default Extension", 0,
                          "Default Extension|The extension Save As adds to a name without one");
  // Five default extensions, named dext0 to dext4, each a radio item bound to dextsClick.
  static const char* const kExt[5] = {".txt", ".htm", ".css", ".js", ".pl"};
  for (int i = 0; i < 5; ++i) {
    mnuDext[i] = AddItem(mnuDefaultExt, ("dext" + std::to_string(i)).c_str(), kExt[i]);
    mnuDext[i]->SetRadioItem(true);
    mnuDext[i]->OnClick = On<&TForm1::dextsClick>(this);
  }
  mnuSyn = AddItem(Options1, "mnuSyn", "&Syntax Highlighter");
  mnuConfiguration = AddItem(Options1, "mnuConfiguration", "&Configuration...", 0,
                             "Configuration|Set the colours of the syntax highlighters");
  AddSeparator(Options1);
  mnuStart = AddItem(Options1, "mnuStart", "Sta&rt With MRU File", 0,
                     "Start With MRU File|Open the last file at start");
  mnuNbin = AddItem(Options1, "mnuNbin", "Delete without Recycle Bi&n", 0,
                    "Delete without recycle bin|Delete the current file without recycle bin ( the "
                    "file won't be retrieved )");
  mnuSplash = AddItem(Options1, "mnuSplash", "D&isable Startup Splash");
  mnuSplash->SetVisible(false);
  mnuPrintOptions = AddItem(Options1, "mnuPrintOptions", "&Print");
  mnuIgnoreColors = AddItem(mnuPrintOptions, "mnuIgnoreColors", "&Ignore Text Colors", 0,
                            "Ignore Text Colors|Print without syntax colours");
  mnuWrapp = AddItem(mnuPrintOptions, "mnuWrapp", "&Wrap Long Lines", 0,
                     "Wrap Long Lines|Wrap long lines when printing");
  // From here on, Syntax1 and mnuSyn name the same item, and BuildSyntaxMenu runs right after.
  Syntax1 = mnuSyn;
  BuildSyntaxMenu();

  Html1 = AddItem(&mm, "Html1", "HT&ML");
  mnuStriph = AddItem(Html1, "mnuStriph", "&Strip HTML Tags", scCtrl | VkF(12),
                      "Strip HTML Tags|Remove all HTML tags from the current document");
  mnuBrowser = AddItem(Html1, "mnuBrowser", "&View In Browser", VkF(9),
                       "View in Browser|Show the current document through the browser");

  Help1 = AddItem(&mm, "Help1", "&Help");
  mnuTopics = AddItem(Help1, "mnuTopics", "&Topics", VkF(1), "Topics|Open the user manual");
  mnuUsingHelp =
      AddItem(Help1, "mnuUsingHelp", "&Using Help", 0, "Using Help|How to use the manual");
  AddSeparator(Help1);
  mnuAbout = AddItem(Help1, "mnuAbout", "&About...", 0, "About|About Quillet");

  // These 13 check items all share ToggleChecks and get no other handler here.
  for (TMenuItem* m :
       {mnuLineNumbers, mnuTrailingSpaces, mnuTabsToSpaces, mnuCaret, mnuCaret1, mnuStart, mnuNbin,
        mnuSplash, mnuReadOnly, mnuShortName, mnuIgnoreColors, mnuWrapp, mnuFullPath})
    m->OnClick = On<&TForm1::ToggleChecks>(this);
  // Each item gets its OnClick from this table in one loop. The loop runs after the toggle loop,
  // so an item listed in both would end up with the handler from this table.
  struct {
    TMenuItem* Item;
    TNotifyEvent Handler;
  } handlers[] = {
      {mnuNew, On<&TForm1::mnuNewClick>(this)},
      {mnuOpen, On<&TForm1::mnuOpenClick>(this)},
      {mnuSave, On<&TForm1::mnuSaveClick>(this)},
      {mnuSaveAs, On<&TForm1::mnuSaveAsClick>(this)},
      {mnuReload, On<&TForm1::mnuReloadClick>(this)},
      {mnuExit, On<&TForm1::mnuExitClick>(this)},
      {mnuRL, On<&TForm1::mnuRLClick>(this)},
      {mnuNO, On<&TForm1::mnuNOClick>(this)},
      {mnuRFl, On<&TForm1::mnuRFlClick>(this)},
      {mnuRAll, On<&TForm1::mnuRAllClick>(this)},
      {mnuUndo, On<&TForm1::mnuUndoClick>(this)},
      {mnuRedo, On<&TForm1::mnuRedoClick>(this)},
      {mnuCut, On<&TForm1::mnuCutClick>(this)},
      {mnuCopy, On<&TForm1::mnuCopyClick>(this)},
      {mnuPaste, On<&TForm1::mnuPasteClick>(this)},
      {mnuDel, On<&TForm1::mnuDelClick>(this)},
      {mnuSelectAll, On<&TForm1::mnuSelectAllClick>(this)},
      {mnuClear, On<&TForm1::mnuClearClick>(this)},
      {mnuCopyAll, On<&TForm1::mnuCopyAllClick>(this)},
      {mnuCopyPathName, On<&TForm1::mnuCopyPathNameClick>(this)},
      {mnuColSel, On<&TForm1::mnuColSelClick>(this)},
      {mnuTrimLead, On<&TForm1::mnuTrimLeadClick>(this)},
      {mnuDateTime, On<&TForm1::mnuDateTimeClick>(this)},
      {mnuReverse, On<&TForm1::mnuReverseClick>(this)},
      {mnuSpecifiedLine, On<&TForm1::mnuSpecifiedLineClick>(this)},
      {mnuTop, On<&TForm1::mnuTopClick>(this)},
      {mnuBottom, On<&TForm1::mnuBottomClick>(this)},
      {mnuToolbar, On<&TForm1::mnuToolbarClick>(this)},
      {mnuStatusBar, On<&TForm1::mnuStatusBarClick>(this)},
      {mnuAutoindent, On<&TForm1::mnuAutoindentClick>(this)},
      {mnuTabWidth, On<&TForm1::mnuTabWidthClick>(this)},
      {mnuVerticalLine, On<&TForm1::mnuVerticalLineClick>(this)},
      {mnuCustom, On<&TForm1::mnuCustomClick>(this)},
      {mnuIncrease, On<&TForm1::mnuIncreaseClick>(this)},
      {mnuDecrease, On<&TForm1::mnuDecreaseClick>(this)},
      {mnuSetFont, On<&TForm1::mnuSetFontClick>(this)},
      {mnuApplyDefault, On<&TForm1::mnuApplyDefaultClick>(this)},
      {mnuConfiguration, On<&TForm1::mnuConfigurationClick>(this)},
      {mnuAbout, On<&TForm1::mnuAboutClick>(this)},
      {mnuTopics, On<&TForm1::mnuTopicsClick>(this)},
      {mnuUsingHelp, On<&TForm1::mnuUsingHelpClick>(this)},
      {mnuPrint, On<&TForm1::mnuPrintClick>(this)},
      {mnuPrintPreview, On<&TForm1::mnuPrintPreviewClick>(this)},
      {mnuPrintSetup, On<&TForm1::mnuPrintSetupClick>(this)},
  };
  for (auto& h : handlers) h.Item->OnClick = h.Handler;
}

// Popup items get no shortcuts or hints here; FormShow copies the hints from the main menu, and
// sets mnpReload's hint itself.
void TForm1::BuildPopupMenu() {
  TMenuItem* p = &PopupMenu1;
  mnpReload = AddItem(p, "mnpReload", "&Quick Open");
  AddSeparator(p);
  mnpUndo = AddItem(p, "mnpUndo", "&Undo");
  mnpRedo = AddItem(p, "mnpRedo", "Red&o");
  AddSeparator(p);
  mnpCut = AddItem(p, "mnpCut", "Cu&t");
  mnpCopy = AddItem(p, "mnpCopy", "&Copy");
  mnpPaste = AddItem(p, "mnpPaste", "&Paste");
  mnpDel = AddItem(p, "mnpDel", "&Delete ( Del )");
  AddSeparator(p);
  mnpSelectAll = AddItem(p, "mnpSelectAll", "Select &All");
  mnpCopyAll = AddItem(p, "mnpCopyAll", "Cop&y All");
  mnpCopyPathName = AddItem(p, "mnpCopyPathName", "Copy Pat&h/Name");
  mnpClear = AddItem(p, "mnpClear", "Cl&ear All");
  AddSeparator(p);
  // The Trim and Case submenus and Save Selection As are built with their shortcuts but made
  // invisible below, and no handler is bound to them here.
  TMenuItem* trim = AddItem(p, "mnpTrim", "Trim");
  AddItem(trim, "mnpTrimTrailing", "&Trailing Spaces", scCtrl | 'T');
  AddItem(trim, "mnpTrimLeading", "&Leading Spaces", scCtrl | 'G');
  AddItem(trim, "mnpTrimBoth", "&Both Sides", scCtrl | 'B');
  TMenuItem* caseItem = AddItem(p, "mnpCase", "Case");
  AddItem(caseItem, "mnpUpper", "to &Upper Case", scCtrl | 'U');
  AddItem(caseItem, "mnpLower", "to &Lower Case", scCtrl | 'L');
  TMenuItem* saveSel = AddItem(p, "mnpSaveSelection", "Save Selection As...");
  for (TMenuItem* hidden : {trim, caseItem, saveSel}) hidden->SetVisible(false);
  mnpStriph = AddItem(p, "mnpStriph", "&Strip HTML Tags");
  mnpReplace = AddItem(p, "mnpReplace", "&Replace...");
  AddSeparator(p);
  mnpExit = AddItem(p, "mnpExit", "E&xit");
  // Popup items reuse the main menu's handlers, so a popup item and its main item do the same
  // thing.
  struct {
    TMenuItem* Item;
    TNotifyEvent Handler;
  } handlers[] = {
      {mnpReload, On<&TForm1::mnuReloadClick>(this)},
      {mnpUndo, On<&TForm1::mnuUndoClick>(this)},
      {mnpRedo, On<&TForm1::mnuRedoClick>(this)},
      {mnpCut, On<&TForm1::mnuCutClick>(this)},
      {mnpCopy, On<&TForm1::mnuCopyClick>(this)},
      {mnpPaste, On<&TForm1::mnuPasteClick>(this)},
      {mnpDel, On<&TForm1::mnuDelClick>(this)},
      {mnpSelectAll, On<&TForm1::mnuSelectAllClick>(this)},
      {mnpCopyAll, On<&TForm1::mnuCopyAllClick>(this)},
      {mnpCopyPathName, On<&TForm1::mnuCopyPathNameClick>(this)},
      {mnpClear, On<&TForm1::mnuClearClick>(this)},
      {mnpExit, On<&TForm1::mnuExitClick>(this)},
  };
  for (auto& h : handlers) h.Item->OnClick = h.Handler;

  // Sixteen background colours; each item's name and caption are the same string, such as
  // "Black1".
  static const char* const kNames[16] = {
      "Black1", "White1",  "Gray1", "Maroon1",  "Purple1", "Olive1",  "Navy1", "Green1",
      "Teal1",  "Silver1", "Red1",  "Fuchsia1", "Lime1",   "Yellow1", "Blue1", "Aqua1"};
  // mnpColors[i] is a radio item on mnpBColor, and all of them share Check.
  for (int i = 0; i < 16; ++i) {
    mnpColors[i] = AddItem(&mnpBColor, kNames[i], kNames[i]);
    mnpColors[i]->SetRadioItem(true);
    mnpColors[i]->OnClick = On<&TForm1::Check>(this);
  }
  AddSeparator(&mnpBColor);
  // After the separator come Reverse and System, each with its own handler rather than Check.
  Recommended1 = AddItem(&mnpBColor, "Recommended1", "Re&verse (bg/fg)");
  mnpSysCol = AddItem(&mnpBColor, "mnpSysCol", "&System (bg/fg)");
  Recommended1->OnClick = On<&TForm1::Recommended1Click>(this);
  mnpSysCol->OnClick = On<&TForm1::mnpSysColClick>(this);
  // mnpBColor is also btnColor's drop-down, so this popup handler runs whichever way the menu is
  // opened.
  mnpBColor.OnPopup = On<&TForm1::mnpBColorPopup>(this);
}

// The add helper makes a button and gives it an image index into the images that InstallMainImages
// loads first in the constructor. Buttons and separators are added in order, so the order here is
// the tool bar's layout.
void TForm1::BuildToolBar() {
  auto add = [this](const char* name, int image) {
    TToolButton* b = ToolBar1.Add(name);
    b->SetImageIndex(image);
    return b;
  };
  btnNew = add("btnNew", 0);
  btnPage = add("btnPage", 1);
  btnOpen = add("btnOpen", 2);
  btnSave = add("btnSave", 3);
  ToolBar1.AddSeparator();
  btnColSel = add("btnColSel", 4);
  btnSelectAll = add("btnSelectAll", 5);
  btnCopy = add("btnCopy", 6);
  btnPaste = add("btnPaste", 7);
  btnCut = add("btnCut", 8);
  btnDel = add("btnDel", 9);
  ToolBar1.AddSeparator();
  btnUndo = add("btnUndo", 10);
  btnRedo = add("btnRedo", 11);
  ToolBar1.AddSeparator();
  btnFind = add("btnFind", 12);
  btnReplace = add("btnReplace", 13);
  btnFagain = add("btnFagain", 14);
  btnFagain2 = add("btnFagain2", 15);
  ToolBar1.AddSeparator();
  // Indexes do not follow layout order: Quick Open uses 18 but sits before 16 and 17. Delete File
  // starts at 20, and FormShow may switch it to 21.
  btnReload = add("btnReload", 18);
  btnReverse = add("btnReverse", 16);
  btnColor = add("btnColor", 17);
  btnDelf = add("btnDelf", 20);
  ToolBar1.AddSeparator();
  btnExit = add("btnExit", 22);
  // The Open button drops down the ReOpen submenu, and the Color button drops down the colour
  // popup.
  btnOpen->SetDropdownMenu(mnuReOpen);
  btnColor->SetDropdownMenu(&mnpBColor);
  // Buttons share the menu handlers, so a button and its menu item run the same code.
  struct {
    TToolButton* Button;
    TNotifyEvent Handler;
  } handlers[] = {
      {btnNew, On<&TForm1::mnuNewClick>(this)},
      {btnOpen, On<&TForm1::mnuOpenClick>(this)},
      {btnSave, On<&TForm1::mnuSaveClick>(this)},
      {btnColSel, On<&TForm1::mnuColSelClick>(this)},
      {btnSelectAll, On<&TForm1::mnuSelectAllClick>(this)},
      {btnCopy, On<&TForm1::mnuCopyClick>(this)},
      {btnPaste, On<&TForm1::mnuPasteClick>(this)},
      {btnCut, On<&TForm1::mnuCutClick>(this)},
      {btnDel, On<&TForm1::mnuDelClick>(this)},
      {btnUndo, On<&TForm1::mnuUndoClick>(this)},
      {btnRedo, On<&TForm1::mnuRedoClick>(this)},
      {btnReload, On<&TForm1::mnuReloadClick>(this)},
      {btnReverse, On<&TForm1::mnuReverseClick>(this)},
      {btnExit, On<&TForm1::mnuExitClick>(this)},
  };
  for (auto& h : handlers) h.Button->OnClick = h.Handler;
  // Moving the mouse over the Quick Open button runs btnReloadMouseMove.
  btnReload->OnMouseMove = On<&TForm1::btnReloadMouseMove>(this);
}

// There are nine panels. Panel 0 shows image 53, 1 shows hints, 2 the caret's place, and 6 the
// line spacing, which FormShow fills. Panel 1 gets no width from this table.
void TForm1::BuildStatusBar() {
  static const int kWidths[9] = {16, 200, 60, 30, 120, 40, 30, 40, 35};
  for (int i = 0; i < 9; ++i)
    if (i != 1) StatusBar1.SetPanelWidth(i, kWidths[i]);
  // The caret's place shows whole up to line 9,999,999 and column 99,999.
  StatusBar1.SetPanelWidthFor(2, "9999999:99999");
  // Panels 2, 3, 5, 6 and 7 hold short values and are centred.
  for (int i : {2, 3, 5, 6, 7}) StatusBar1.SetPanelCentered(i, true);
  StatusBar1.SetPanelImage(0, 53);
  // This is the application's DefaultHint from FormShow, with the leading space that
  // ApplicationHint also adds.
  StatusBar1.SetPanelText(1, " [F2] or [Shift + F2] to toggle syntax highlighters");
}

}  // namespace ql
