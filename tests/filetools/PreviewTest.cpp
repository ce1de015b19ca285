/** @file PreviewTest.cpp  View In Browser through a recording desktop handler: what is opened
 * in each case, and the preview copy's safety (mode, links, foreign files, removal). */
#include <unistd.h>

#include "ToolsFixture.h"

namespace ql {
namespace {

namespace fs = std::filesystem;
using test::ModeOf;
using test::ReadAll;
using test::ToolsTest;
using test::WriteAll;

// With no saved path the preview goes under XDG_RUNTIME_DIR, which SetUp points at dir/runtime.
// The test expects a private 0700 folder holding a 0600 copy named qlt_~0.htm, with the text
// written with a CRLF line end.
TEST_F(ToolsTest, UnsavedDocumentPreviewsFromAPrivateFolder) {
  Ed().SetText("<p>draft</p>");
  form->mnuBrowserClick(nullptr);
  ASSERT_EQ(Desktop->Opened.size(), 1u);
  const std::string copy = Desktop->Opened[0];
  const std::string privateDir = fs::path(copy).parent_path().string();
  EXPECT_EQ(fs::path(copy).filename(), "qlt_~0.htm");
  // rfind with position 0 can only match at the start, so this checks that the private folder lies
  // under the runtime folder.
  EXPECT_EQ(privateDir.rfind((dir / "runtime").string(), 0), 0u) << copy;
  EXPECT_EQ(ModeOf(privateDir), 0700u);
  EXPECT_EQ(ModeOf(copy), 0600u);
  EXPECT_EQ(ReadAll(copy), "<p>draft</p>\r\n");
  // Never beside the program.
  EXPECT_FALSE(fs::exists(fs::path(Application().ExeName()).parent_path() / "qlt_~0.htm"));
  // Destroying the form must remove both the copy and the private folder it made.
  form.reset();
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_FALSE(fs::exists(privateDir));
}

TEST_F(ToolsTest, SavedDocumentOpensItselfOrItsModifiedCopy) {
  const std::string page = Doc("page.htm", "<p>saved</p>\r\n");
  Open(page);
  form->mnuBrowserClick(nullptr);
  ASSERT_EQ(Desktop->Opened.size(), 1u);
  EXPECT_EQ(Desktop->Opened[0], page);  // unmodified: the file itself

  Ed().SetText("<p>edited</p>");
  Ed().SetModified(true);
  form->mnuBrowserClick(nullptr);
  const std::string copy = (dir / "docs/qlt_~0.htm").string();
  ASSERT_EQ(Desktop->Opened.size(), 2u);
  EXPECT_EQ(Desktop->Opened[1], copy);  // beside the document, so relative links resolve
  EXPECT_EQ(ReadAll(copy), "<p>edited</p>\r\n");
  EXPECT_EQ(ModeOf(copy), 0600u);
  EXPECT_EQ(ReadAll(page), "<p>saved</p>\r\n");

  // Our own copy is replaced in place, not renumbered.
  Ed().SetText("<p>again</p>");
  Ed().SetModified(true);
  form->mnuBrowserClick(nullptr);
  EXPECT_EQ(Desktop->Opened[2], copy);
  EXPECT_EQ(ReadAll(copy), "<p>again</p>\r\n");

  // A new document deletes it.
  Ed().SetModified(false);
  // With the flag cleared, starting a new document is expected to delete the copy and keep the
  // page.
  form->mnuNewClick(nullptr);
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_TRUE(fs::exists(page));
}

TEST_F(ToolsTest, PreviewNeverFollowsALinkNorTouchesAForeignFile) {
  const std::string page = Doc("page.htm", "<p>saved</p>\r\n");
  const std::string victim = Doc("victim.txt", "precious");
  // A link at the first name and a foreign file at the second leave qlt_~2.htm as the first name
  // the program may use; writing through the link would change victim.txt.
  fs::create_symlink(victim, dir / "docs/qlt_~0.htm");
  Doc("qlt_~1.htm", "someone else's");
  Open(page);
  Ed().SetText("<p>edited</p>");
  Ed().SetModified(true);
  form->mnuBrowserClick(nullptr);
  ASSERT_EQ(Desktop->Opened.size(), 1u);
  EXPECT_EQ(Desktop->Opened[0], (dir / "docs/qlt_~2.htm").string());
  EXPECT_EQ(ReadAll(victim), "precious");
  EXPECT_TRUE(fs::is_symlink(dir / "docs/qlt_~0.htm"));
  EXPECT_EQ(ReadAll((dir / "docs/qlt_~1.htm").string()), "someone else's");

  // Leaving removes only what the program made.
  Ed().SetModified(false);
  form->mnuNewClick(nullptr);
  EXPECT_FALSE(fs::exists(dir / "docs/qlt_~2.htm"));
  EXPECT_TRUE(fs::is_symlink(dir / "docs/qlt_~0.htm"));
  EXPECT_TRUE(fs::exists(dir / "docs/qlt_~1.htm"));
}

TEST_F(ToolsTest, ACopyReplacedBySomeoneElseIsLeftAlone) {
  const std::string page = Doc("page.htm", "<p>saved</p>\r\n");
  Open(page);
  Ed().SetModified(true);
  form->mnuBrowserClick(nullptr);
  const std::string copy = (dir / "docs/qlt_~0.htm").string();
  ASSERT_TRUE(fs::exists(copy));
  // Removing before writing puts a new file at the same path instead of rewriting the program's
  // copy. So the next preview must pick qlt_~1.htm, and teardown must leave the replacement alone.
  fs::remove(copy);
  WriteAll(copy, "their file now");
  form->mnuBrowserClick(nullptr);
  EXPECT_EQ(Desktop->Opened.back(), (dir / "docs/qlt_~1.htm").string());
  form.reset();
  EXPECT_EQ(ReadAll(copy), "their file now");
  EXPECT_FALSE(fs::exists(dir / "docs/qlt_~1.htm"));
}

TEST_F(ToolsTest, LaunchFailureIsReported) {
  // The recording shell reports failure, and the scripted dialog answers IDOK to the single error
  // message the program shows.
  Desktop->OpenResult = false;
  dialogs.Then(IDOK);
  form->mnuBrowserClick(nullptr);
  ASSERT_EQ(dialogs.Log().size(), 1u);
  EXPECT_EQ(dialogs.Log()[0], "Quillet | Unable to launch the Browser!\nOperation Failed! | 0");
}

}  // namespace
}  // namespace ql
