/** @file HelpTest.cpp  Help > Topics (F1) and Using Help open the user manual in the browser;
 * when no browser takes it, or it is not installed, the message names the manual's file. */
#include "ToolsFixture.h"

namespace ql::test {
namespace {

TEST_F(ToolsTest, HelpOpensTheManualOrNamesItsFile) {
  const std::string manual = (dir / "doc/manual.html").string();
  struct Row {
    const char* Name;
    TMenuItem* TForm1::*Command;
    bool Installed, Browser;
    std::string Opened;   // what the desktop was asked to open; "" for nothing
    std::string Message;  // the message shown; "" for none
  } rows[] = {
      {"F1 with a browser", &TForm1::mnuTopics, true, true, manual, ""},
      {"Using Help with a browser", &TForm1::mnuUsingHelp, true, true, manual + "#using-help", ""},
      {"F1 without a browser", &TForm1::mnuTopics, true, false, manual,
       "No web browser could open the user manual.\n\nOpen this file in a browser:\n" + manual},
      {"Using Help without a browser", &TForm1::mnuUsingHelp, true, false, manual + "#using-help",
       "No web browser could open the user manual.\n\nOpen this file in a browser:\n" + manual},
      {"F1 without the manual", &TForm1::mnuTopics, false, true, "",
       "The user manual is not installed: there is no \"" + manual + "\"."},
  };
  TForm1::ManualOverride = manual;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    std::filesystem::remove_all(dir / "doc");
    if (r.Installed) {
      std::filesystem::create_directories(dir / "doc");
      WriteAll(manual, "<html><body id=\"using-help\"></body></html>\n");
    }
    Desktop->Opened.clear();
    Desktop->OpenResult = r.Browser;
    size_t shown = dialogs.Shown().size();
    if (!r.Message.empty()) dialogs.Then(IDOK);
    (form.get()->*r.Command)->Click();
    EXPECT_EQ(Desktop->Opened,
              r.Opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.Opened});
    ASSERT_EQ(dialogs.Shown().size(), shown + (r.Message.empty() ? 0 : 1));
    if (!r.Message.empty()) {
      EXPECT_EQ(dialogs.Shown().back().Text, r.Message);
    }
  }
  TForm1::ManualOverride.clear();
}

}  // namespace
}  // namespace ql::test
