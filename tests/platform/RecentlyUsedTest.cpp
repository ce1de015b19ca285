/** @file RecentlyUsedTest.cpp  The desktop's recently-used list (recently-used.xbel). */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <filesystem>

#include "platform/qt/RecentlyUsed.h"
#include "support/Files.h"

namespace ql {
namespace {

/// The list's bookmarks as "href count" lines for Quillet's entries, "href other" for others.
std::vector<std::string> Bookmarks(const std::string& Xbel) {
  QFile f(QString::fromStdString(Xbel));
  // EXPECT rather than ASSERT: a read or parse failure still returns whatever lines were
  // collected, and the caller's comparison then fails.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  QDomDocument doc;
  EXPECT_TRUE(doc.setContent(&f));
  std::vector<std::string> out;
  QDomNodeList marks = doc.documentElement().elementsByTagName("bookmark");
  for (int i = 0; i < marks.size(); ++i) {
    QDomElement b = marks.at(i).toElement();
    std::string line = b.attribute("href").toStdString();
    // Each application element under the bookmark adds " name:count". The tag is matched by its
    // prefixed name as written in the file.
    QDomNodeList apps = b.elementsByTagName("bookmark:application");
    for (int j = 0; j < apps.size(); ++j) {
      QDomElement a = apps.at(j).toElement();
      line += " " + a.attribute("name").toStdString() + ":" + a.attribute("count").toStdString();
    }
    out.push_back(line);
  }
  return out;
}

TEST(RecentlyUsed, AddsAndCountsOpenedFilesAndKeepsOtherEntries) {
  test::TempFolder dir("quillet-xbel");
  std::string xbel = dir / "recently-used.xbel";
  test::WriteAll(xbel,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<xbel version=\"1.0\"\n"
                 "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
                 "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                 "  <bookmark href=\"file:///other/picture.png\" added=\"2020-01-01T00:00:00Z\" "
                 "modified=\"2020-01-01T00:00:00Z\" visited=\"2020-01-01T00:00:00Z\">\n"
                 "    <info><metadata owner=\"http://freedesktop.org\">"
                 "<mime:mime-type type=\"image/png\"/><bookmark:applications>"
                 "<bookmark:application name=\"Viewer\" exec=\"&apos;viewer %u&apos;\" "
                 "modified=\"2020-01-01T00:00:00Z\" count=\"3\"/>"
                 "</bookmark:applications></metadata></info>\n"
                 "  </bookmark>\n"
                 "</xbel>\n");
  // The space in the path must be percent-encoded in the href ("%20"), while "&" stays as it is in
  // the attribute value.
  EXPECT_TRUE(AddToRecentlyUsed(xbel, "/home/u/my notes.txt", "Quillet", "quillet"));
  EXPECT_TRUE(AddToRecentlyUsed(xbel, "/home/u/a&b.c", "Quillet", "quillet"));
  // Adding a path that is already listed raises its count, to 2 here, instead of adding a second
  // bookmark.
  EXPECT_TRUE(AddToRecentlyUsed(xbel, "/home/u/my notes.txt", "Quillet", "quillet"));
  // The other program's entry survives with its count of 3, and new entries follow it in the order
  // they were first added.
  EXPECT_EQ(Bookmarks(xbel), (std::vector<std::string>{"file:///other/picture.png Viewer:3",
                                                       "file:///home/u/my%20notes.txt Quillet:2",
                                                       "file:///home/u/a&b.c Quillet:1"}));
  EXPECT_EQ(std::filesystem::directory_iterator(dir.Path())->path().filename(),
            "recently-used.xbel");  // no temporary file left
}

TEST(RecentlyUsed, AMissingListIsCreatedAndABrokenOneLeftAlone) {
  test::TempFolder dir("quillet-xbel");
  std::string xbel = dir / "recently-used.xbel";
  // A missing list is created holding just the new entry.
  EXPECT_TRUE(AddToRecentlyUsed(xbel, "/tmp/x.txt", "Quillet", "quillet"));
  EXPECT_EQ(Bookmarks(xbel), std::vector<std::string>{"file:///tmp/x.txt Quillet:1"});
  // A truncated document, binary bytes, and well-formed XML with the wrong root element. In each
  // case the call must fail and leave the file's bytes unchanged.
  for (const std::string& broken : {std::string("<xbel><bookmark href="), std::string("\0\1", 2),
                                    std::string("<?xml version=\"1.0\"?><other/>")}) {
    test::WriteAll(xbel, broken);
    EXPECT_FALSE(AddToRecentlyUsed(xbel, "/tmp/x.txt", "Quillet", "quillet"));
    EXPECT_EQ(test::ReadAll(xbel), broken);
  }
}

}  // namespace
}  // namespace ql
