/** @file RecentFiles.cpp  The twenty most recent files and the ReOpen submenu. */
#include "MainMenus.h"
#include "platform/base/FileUtils.h"
#include "platform/qt/Shell.h"

namespace ql {

namespace {

// The list is kept at exactly this many entries, with "" for an empty slot, and slot i belongs to
// the menu item MRU[i].
constexpr int kSlots = 20;

/// File names on Linux differ by letter case: they are compared exactly.
bool SameName(const std::string& A, const std::string& B) { return A == B; }

/// A menu caption that shows Text as written: each "&" doubled, so none becomes an accelerator.
std::string LiteralCaption(const std::string& Text) {
  // Example: "R&D notes" becomes "R&&D notes", which the menu shows as "R&D notes".
  std::string out;
  for (char c : Text) {
    if (c == '&') out += '&';
    out += c;
  }
  return out;
}

// Ext must be lowercased and keep its dot. Ext plus "." is looked up in dot-joined lists, so ".h"
// matches ".h." in ".h.hpp." but not the start of ".htm.". Unlisted extensions give -1.
int ImageForExt(const std::string& Ext) {
  struct Row {
    const char* Exts;
    int Image;
  };
  static const Row kRows[] = {{".htm.html.dhtm.dhtml.shtm.shtml.", 1},
                              {".rtf.", 49},
                              {".c.cpp.cxx.", 45},
                              {".h.hpp.", 47},
                              {".css.", 46},
                              {".js.java.", 48},
                              {".txt.vbs.php.php3.php4.pl.pm.cgi.ini.", 50},
                              {".pas.dpr.dpk.inc.", 51}};
  // Without this check, an empty Ext would search for "." and match the first row.
  if (Ext.empty()) return -1;
  for (const Row& r : kRows)
    if (std::string(r.Exts).find(Ext + ".") != std::string::npos) return r.Image;
  return -1;
}

}  // namespace

// Returns the last matching slot among the first kSlots, so a name listed twice yields its later
// index. Returns -1 when the name is absent.
int TForm1::FindRecentFile(const std::string& Name) const {
  int found = -1;
  for (int i = 0; i < RecentFiles.Count() && i < kSlots; ++i)
    if (!RecentFiles[i].empty() && SameName(RecentFiles[i], Name)) found = i;
  return found;
}

// Appending "" after the delete keeps the count: later slots move up one. An Index of -1 from
// FindRecentFile is ignored.
void TForm1::RemoveRecentAt(int Index) {
  if (Index < 0 || Index >= RecentFiles.Count()) return;
  RecentFiles.Delete(Index);
  RecentFiles.Add("");
}

void TForm1::AddRecentFile(const std::string& Name) {
  // The settings file holds one name a line: a name with a line break in it stays out.
  if (Name.find_first_of("\r\n") != std::string::npos) return;
  // Walks backwards so each Delete shifts only slots already visited.
  for (int i = RecentFiles.Count() - 1; i >= 0; --i)
    if (SameName(RecentFiles[i], Name)) RecentFiles.Delete(i);
  // The newest name takes slot 0. The list is then trimmed or padded back to kSlots, so a name
  // already listed simply moves to the top.
  RecentFiles.Insert(0, Name);
  while (RecentFiles.Count() > kSlots) RecentFiles.Delete(RecentFiles.Count() - 1);
  while (RecentFiles.Count() < kSlots) RecentFiles.Add("");
}

std::string TForm1::ShortPathOf(const std::string& Path) {
  // Linux has no short names: the short form of a path is the path itself.
  return Path;
}

// Index must be below kSlots, since kKeys holds one key per slot: slot 0 gets "&1", slot 9 gets
// "&A" and slot 19 gets "&K".
std::string TForm1::RecentCaption(int Index, const std::string& P) const {
  static const char kKeys[] = "123456789ABCDEFGHIJK";
  std::string name = mnuNO->Checked() ? ExtractFileName(P) : SlashPath(P);
  return std::string("&") + kKeys[Index] + "  " + LiteralCaption(name);
}

void TForm1::RebuildRecentMenu() {
  MRUSeparator->SetVisible(false);
  N32->SetVisible(false);
  for (int i = 0; i < kSlots; ++i) {
    std::string entry = i < RecentFiles.Count() ? RecentFiles[i] : "";
    if (entry.empty()) {
      MRU[i]->SetVisible(false);
      MRU[i]->SetCaption("");
      continue;
    }
    std::string p = mnuShortName->Checked() ? ShortPathOf(entry) : entry;
    MRU[i]->SetImageIndex(ImageForExt(LowerCase(ExtractFileExt(p))));
    mnuEmpty->SetVisible(false);
    MRUSeparator->SetVisible(true);
    MRU[i]->SetVisible(true);
    MRU[i]->SetCaption(RecentCaption(i, p));
  }
  // MRUSeparator was made visible only for a non-empty slot, so its visibility tells whether any
  // recent file is listed.
  bool used = MRUSeparator->Visible();
  mnuEmpty->SetVisible(!used);
  for (TMenuItem* m : {mnuRL, N40, mnuNO, mnuShortName, mnuRAll}) m->SetVisible(used);
  mnuRFl->SetVisible(used && DocumentHasFile());
  N32->SetVisible(mnuRAll->Visible() || mnuRFl->Visible());
}

void TForm1::mnuReOpenClick(TObject*) { RebuildRecentMenu(); }

void TForm1::MRUClick(TObject* Sender) {
  int slot = 0;
  while (slot < kSlots && MRU[slot] != Sender) ++slot;
  if (slot >= kSlots || slot >= RecentFiles.Count()) return;
  std::string entry = RecentFiles[slot];
  DeletePreviewFile();
  QuerySaveChanges();
  if (RefuseSpecialFile(entry)) {
    RemoveRecentAt(slot);
    return;
  }
  if (IsBinaryFile(entry) && !IsRtfFile(entry)) {
    Screen::SetCursorPos(Screen::Width() / 2, Screen::Height() / 2);
    if (MessageBox(
            "It seems to be an executable or a binary file which cannot be viewed properly with "
            "Quillet!\n\nOpen it anyway?",
            "MRU File - Quillet", MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
  }
  // The document stays as it was when the file cannot be read.
  const bool ok = LoadDocument(entry, true).empty();
  // A load counts as successful when LoadDocument returns an empty string. AddRecentFile then
  // moves the entry to slot 0.
  if (ok) {
    se1->ClearUndo();
    btnUndo->SetEnabled(false);
    AddRecentFile(entry);
  } else {
    Screen::SetCursorPos(Screen::Width() / 2, Screen::Height() / 2);
    MessageBox(Format("Cannot open the file:\n\n\"%s\"", entry.c_str()), "MRU File - Quillet",
               MB_OK | MB_ICONSTOP);
    RemoveRecentAt(slot);
    MRUSeparator->SetVisible(false);
    N32->SetVisible(false);
  }
  UpdateCaretPanel();
  // This and the steps below run whether or not the load succeeded, so they reflect whatever
  // document is shown.
  if (se1->Lines().Count() > 0) {
    SetSearchItemsEnabled(true);
    mnuClear->SetEnabled(true);
    mnpClear->SetEnabled(true);
  }
  SelectHighlighterForFile(CurrentFileName);
  UpdateReloadCommand();
  btnSave->SetEnabled(se1->Modified());
  OpenDialog1.InitialDir = ExtractFileDir(CurrentFileName);
  se1->SetFocus();
}

void TForm1::mnuRLClick(TObject*) {
  for (int i = 0; i < RecentFiles.Count(); ++i)
    if (!RecentFiles[i].empty() && !FileExists(RecentFiles[i])) RecentFiles.Put(i, "");
  // FindRecentFile returns the later copy of a duplicate, so the first occurrence stays. Each
  // removal shifts slots up, which is why the scan repeats kSlots times.
  for (int pass = 0; pass < kSlots; ++pass)
    for (int i = 0; i < kSlots && i < RecentFiles.Count(); ++i) {
      if (RecentFiles[i].empty()) continue;
      int p = FindRecentFile(RecentFiles[i]);
      if (p != -1 && p != i) RemoveRecentAt(p);
    }
  // Blank slots are squeezed out and the list is padded back to kSlots, so the entries fill the
  // first slots.
  TStringList kept;
  for (int i = 0; i < RecentFiles.Count(); ++i)
    if (!RecentFiles[i].empty()) kept.Add(RecentFiles[i]);
  RecentFiles.Assign(kept);
  while (RecentFiles.Count() < kSlots) RecentFiles.Add("");
}

void TForm1::mnuNOClick(TObject*) { mnuNO->SetChecked(!mnuNO->Checked()); }

// When the current file is not listed, FindRecentFile gives -1 and RemoveRecentAt does nothing.
void TForm1::mnuRFlClick(TObject*) { RemoveRecentAt(FindRecentFile(CurrentFileName)); }

void TForm1::mnuRAllClick(TObject*) {
  // Blanking instead of deleting keeps all kSlots slots. The menu shows the change the next time
  // RebuildRecentMenu runs.
  for (int i = 0; i < RecentFiles.Count(); ++i) RecentFiles.Put(i, "");
}

}  // namespace ql
