/** @file DeleteTest.cpp  Delete File: to the freedesktop trash, for good, and declined. */
#include "ToolsFixture.h"

namespace ql {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::ToolsTest;

TEST_F(ToolsTest, DeleteMovesTheFileToTheTrashAndResetsTheDocument) {
  const std::string p = Doc("gone.txt", "bye\r\n");
  Open(p);
  Ed().SelectAll();
  Ed().SetSelTextExternal("edited");
  Ed().Undo();
  // Undo leaves a redo step pending, so the later checks on the Redo items show that the delete
  // cleared both histories, not just undo.
  ASSERT_TRUE(Ed().CanRedo());
  dialogs.Then(IDYES);
  form->mnuDelfClick(nullptr);
  ASSERT_EQ(dialogs.Log().size(), 1u);
  // Each log entry joins the caption, the text and the flags with " | ".
  EXPECT_EQ(dialogs.Log()[0], "Quillet - Delete File | Move \"" + p + "\" to the trash? | 36");
  // The trash lives under the fixture's own home folder, in the freedesktop layout of files/ for
  // the data and info/<name>.trashinfo for its record.
  const fs::path trash = dir / "home/.local/share/Trash";
  EXPECT_FALSE(fs::exists(p));
  EXPECT_EQ(ReadAll((trash / "files/gone.txt").string()), "bye\r\n");
  // The .trashinfo must record the original path, since that is where the file goes back to from
  // the trash.
  EXPECT_NE(ReadAll((trash / "info/gone.txt.trashinfo").string()).find("Path=" + p),
            std::string::npos);
  EXPECT_EQ(form->CurrentFileName, "Untitled");
  EXPECT_EQ(Ed().Lines().Count(), 0);
  EXPECT_FALSE(Ed().Modified());
  for (TMenuItem* m : {form->mnuUndo, form->mnpUndo, form->mnuRedo, form->mnpRedo})
    EXPECT_FALSE(m->Enabled()) << m->Name();
  EXPECT_FALSE(form->btnUndo->Enabled());
  EXPECT_FALSE(form->btnRedo->Enabled());
  // The deleted file also leaves the recent-files list, where -1 means not found.
  EXPECT_EQ(form->FindRecentFile(p), -1);
}

TEST_F(ToolsTest, DeleteWithoutTheTrashIsForGood) {
  const std::string p = Doc("gone.txt", "bye\r\n");
  Open(p);
  // Checking mnuNbin switches the command from moving to the trash to deleting for good.
  form->mnuNbin->SetChecked(true);
  dialogs.Then(IDYES);
  form->mnuDelfClick(nullptr);
  EXPECT_EQ(dialogs.Log()[0], "Quillet - Delete File | Delete \"" + p +
                                  "\" for good? It cannot be brought back. | " +
                                  std::to_string(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
  EXPECT_FALSE(fs::exists(p));
  EXPECT_FALSE(fs::exists(dir / "home/.local/share/Trash/files/gone.txt"));
  EXPECT_EQ(form->CurrentFileName, "Untitled");
}

TEST_F(ToolsTest, DeclinedDeleteKeepsFileAndDocument) {
  const std::string p = Doc("kept.txt", "stay\r\n");
  Open(p);
  Ed().SetText("unsaved\r\n");
  Ed().SetModified(true);
  // A No is given in both modes in turn, and each time the file on disk, the file name and the
  // unsaved, modified buffer must stay as they were.
  for (bool forGood : {false, true}) {
    form->mnuNbin->SetChecked(forGood);
    dialogs.Then(IDNO);
    form->mnuDelfClick(nullptr);
    EXPECT_EQ(ReadAll(p), "stay\r\n");
    EXPECT_EQ(form->CurrentFileName, p);
    EXPECT_EQ(Ed().GetText(), "unsaved\r\n");
    EXPECT_TRUE(Ed().Modified());
  }
}

}  // namespace
}  // namespace ql
