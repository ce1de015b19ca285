/** @file DocumentTest.cpp  The document without a control (and without Qt): what its edit
 * primitives record, the trims of trailing spaces, and what it tells its client. */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editor/QuillEditDocument.h"
#include "highlighters/QuillHighlighterCpp.h"

namespace ql {
namespace {

std::string Joined(const TQuillEditDocument& Doc) {
  std::string s;
  for (int i = 0; i < Doc.Lines().Count(); ++i) s += (i ? "|" : "") + Doc.Lines().Get(i);
  return s;
}

/// The saved lines of a crReplaceLines record as "#index:text" each.
std::string SavedLines(const std::string& Saved) {
  std::string s;
  for (size_t pos = 0; pos + 8 <= Saved.size();) {
    uint32_t index, len;
    std::memcpy(&index, Saved.data() + pos, 4);
    std::memcpy(&len, Saved.data() + pos + 4, 4);
    s += "#" + std::to_string(index) + ":" + Saved.substr(pos + 8, len);
    pos += 8 + len;
  }
  return s;
}

std::string Records(const TQuillEditUndoList& List) {
  std::string s;
  for (int i = 0; i < List.ItemCount(); ++i) {
    const TQuillEditUndoItem& r = List.Item(i);
    const std::string text = r.Reason == crReplaceLines ? SavedLines(r.SavedText) : r.SavedText;
    s += "r" + std::to_string(static_cast<int>(r.Reason)) + " g" + std::to_string(r.GroupNumber) +
         " " + std::to_string(r.StartPos.x) + "," + std::to_string(r.StartPos.y) + "-" +
         std::to_string(r.EndPos.x) + "," + std::to_string(r.EndPos.y) + " '" + text + "'\n";
  }
  return s;
}

struct TRecordingClient : TQuillEditDocumentClient {
  std::vector<std::string> Log;
  void DocLinesMoved(int Index) override { Log.push_back("moved " + std::to_string(Index)); }
  void DocLinesChanged(int First, int Last) override {
    Log.push_back("changed " + std::to_string(First) + ".." + std::to_string(Last));
  }
  void DocCleared() override { Log.push_back("cleared"); }
  void DocChanging() override { Log.push_back("changing"); }
  void DocChanged() override { Log.push_back("changed"); }
  int DocEagerScanLimit() const override { return Limit; }
  void DocScheduleRescan() override { ++Scheduled; }
  int Limit = INT_MAX;
  int Scheduled = 0;
};

TEST(QuillEditDocument, BreakLineRecordsTheMovedTextAndTrimsJoinItsGroup) {
  TQuillEditDocument doc;
  doc.Lines().Add("ab  cd");
  doc.UndoList().BeginBlock();
  // Breaking in the middle: the text after the break moves; the head keeps its spaces until
  // the edit ends.
  EXPECT_EQ(doc.BreakLine({5, 1}, true), 2);
  doc.UndoList().EndBlock();
  EXPECT_EQ(Joined(doc), "ab  |cd");
  ASSERT_TRUE(doc.TrimsPending());
  doc.FlushTrims();
  EXPECT_EQ(Joined(doc), "ab|cd");
  EXPECT_EQ(Records(doc.UndoList()), "r5 g1 5,1-5,1 'cd'\nr11 g1 3,1-5,1 '  '\n");
  // At column 1 the new line opens above; beyond the end, below. Nothing moves then.
  EXPECT_EQ(doc.BreakLine({1, 2}, true), 2);
  EXPECT_EQ(doc.BreakLine({9, 1}, true), 2);
  EXPECT_EQ(Joined(doc), "ab|||cd");
  EXPECT_FALSE(doc.TrimsPending());
}

// Each recording primitive writes one record that names exactly the bytes it took or gave:
// the text a deletion took, or the span an insertion covers (padding from beyond the end of
// a line included).
TEST(QuillEditDocument, PrimitivesRecordWhatReversesThem) {
  struct Row {
    const char* Name;
    std::function<void(TQuillEditDocument&)> Edit;
    const char* After;
    const char* Record;
  };
  const Row rows[] = {
      {"normal delete over lines",
       [](TQuillEditDocument& D) {
         D.DeleteText({3, 3}, {2, 1}, smNormal, crDelete, false);
       },
       "acd|e", "r4 g1 3,3-2,1 'bc  \r\n\r\nab'\n"},
      {"line delete keeps the last line, emptied",
       [](TQuillEditDocument& D) {
         D.DeleteText({2, 3}, {1, 4}, smLine, crDelete, false);
       },
       "abc  ||", "r4 g1 2,3-1,4 'abcd\r\ne'\n"},
      {"column delete in one record",
       [](TQuillEditDocument& D) {
         D.DeleteText({2, 1}, {3, 3}, smColumn, crDelete, false);
       },
       "ac  ||acd|e", "r4 g1 2,1-3,3 'b\r\n\r\nb'\n"},
      {"insert from beyond the end",
       [](TQuillEditDocument& D) {
         D.InsertText({8, 1}, "x\r\ny", crPaste, false);
       },
       "abc    x|y||abcd|e", "r1 g1 6,1-2,2 ''\n"},
      {"whole lines, the last one too",
       [](TQuillEditDocument& D) { D.InsertLines(2, "1\r\n2", crPaste, false); },
       "abc  |1|2||abcd|e", "r1 g1 1,2-1,4 ''\n"},
      {"column insert: the missing lines, then the lines' former texts",
       [](TQuillEditDocument& D) { D.InsertColumn(3, 3, "1\r\n2\r\n3", crInsert, false); },
       "abc  ||ab1cd|e 2|  3", "r0 g1 2,4-1,5 ''\nr12 g1 3,3-4,5 '#2:abcd#3:e#4:'\n"},
      {"replace records the replaced text",
       [](TQuillEditDocument& D) {
         D.ReplaceText({2, 3}, {4, 3}, "XYZ", crInsert, false);
       },
       "abc  ||aXYZd|e", "r0 g1 2,3-5,3 'bc'\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    TQuillEditDocument doc;
    doc.Lines().SetText("abc  \r\n\r\nabcd\r\ne\r\n");
    doc.UndoList().BeginBlock();
    r.Edit(doc);
    doc.UndoList().EndBlock();
    EXPECT_EQ(Joined(doc), r.After);
    EXPECT_EQ(Records(doc.UndoList()), r.Record);
  }
}

// Marks follow the lines the primitives remove and insert, recorded or not; the bookmarks
// here stand on lines holding their own number.
TEST(QuillEditDocument, MarksFollowTheLinesOfEveryEdit) {
  TQuillEditDocument doc;
  doc.Lines().SetText("0\r\n1\r\n2\r\n3\r\n4\r\n");
  for (int n = 0; n < 5; ++n) doc.Bookmarks().Set(n, 1, n + 1, doc.Lines().Count(), true);
  struct Step {
    const char* Name;
    std::function<void()> Edit;
    const char* Text;
    const char* Lines;  ///< where bookmarks 0..4 are
  };
  const Step steps[] = {
      {"break before the 2",
       [&] {
         doc.BreakLine({1, 3}, false);
       },
       "0|1||2|3|4", "1 2 4 5 6"},
      {"join the 0 with the empty line",
       [&] {
         doc.DeleteText({2, 1}, {1, 3}, smNormal, crDelete, false);
       },
       "0|2|3|4", "1 1 2 3 4"},
      {"lines in front of the 2",
       [&] {
         doc.InsertText({1, 2}, "a\r\nb\r\n", crInsert, false);
       },
       "0|a|b|2|3|4", "1 1 4 5 6"},
      {"whole lines a, b go",
       [&] {
         doc.DeleteText({1, 2}, {1, 3}, smLine, crDelete, false);
       },
       "0|2|3|4", "1 1 2 3 4"},
      {"unrecorded: lines before the 3", [&] { doc.PutLines(3, "c\r\n", false); }, "0|2|c|3|4",
       "1 1 2 4 5"},
      {"unrecorded: the 2 and c go",
       [&] {
         doc.TakeText({2, 1}, {2, 3}, false);
       },
       "0|3|4", "1 1 1 2 3"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Name);
    step.Edit();
    EXPECT_EQ(Joined(doc), step.Text);
    std::string lines;
    for (int n = 0; n < 5; ++n) {
      int x = 0, y = 0;
      ASSERT_TRUE(doc.Bookmarks().Find(n, x, y));
      lines += (n ? " " : "") + std::to_string(y);
    }
    EXPECT_EQ(lines, step.Lines);
  }
}

TEST(QuillEditDocument, ReplayQueuesNoTrims) {
  TQuillEditDocument doc;
  doc.Lines().Add("x");
  doc.SetReplaying(true);
  doc.SetLine(0, "x  ", true);
  EXPECT_FALSE(doc.TrimsPending());
  doc.SetReplaying(false);
  doc.SetLine(0, "x  ", true);
  doc.Lines().Insert(0, "new");  // the queued trim moves with its line
  doc.FlushTrims();
  EXPECT_EQ(Joined(doc), "new|x");
}

TEST(QuillEditDocument, LeadingTextGoesOnAndComesOffLineByLine) {
  TQuillEditDocument doc;
  doc.Lines().SetText("a\r\nb\r\n c\r\n");
  doc.InsertLeading(1, "  \r\n\r\n ");
  EXPECT_EQ(Joined(doc), "  a|b|  c");
  doc.RemoveLeading(1, "  \r\n\r\n ");
  EXPECT_EQ(Joined(doc), "a|b| c");
  doc.RemoveLeading(1, "x\r\n \r\n  ");  // taken only where the line starts with it
  EXPECT_EQ(Joined(doc), "a|b| c");
}

TEST(QuillEditDocument, ClientHearsWhatToRepaintAfterTheRangesAreRescanned) {
  TRecordingClient client;
  TQuillEditDocument doc(&client);
  TQuillCppSyn cpp;
  doc.Lines().SetText("int a;\r\nint b;\r\nint c;\r\nint d;\r\n");
  doc.SetHighlighter(&cpp);
  client.Log.clear();
  // Opening a comment on line 1 changes the ranges of every later line.
  doc.Lines().Put(1, "int b; /*");
  EXPECT_EQ(client.Log, (std::vector<std::string>{"changing", "changed 1..3", "changed"}));
  EXPECT_NE(doc.Lines().GetRange(3), doc.Lines().GetRange(1));
  // Closing it again stops the rescan where the stored ranges match.
  client.Log.clear();
  doc.Lines().Put(2, "*/ int c;");
  EXPECT_EQ(client.Log, (std::vector<std::string>{"changing", "changed 2..3", "changed"}));
  EXPECT_EQ(doc.Lines().GetRange(3), doc.Lines().GetRange(1));
  client.Log.clear();
  doc.Lines().Insert(0, "//");
  EXPECT_EQ(client.Log, (std::vector<std::string>{"changing", "moved 0", "changed"}));
  doc.UndoList().AddChange(crInsert, {1, 1}, {2, 1}, "", smNormal);
  client.Log.clear();
  doc.Lines().Clear();
  EXPECT_EQ(client.Log, (std::vector<std::string>{"changing", "cleared", "changed"}));
  EXPECT_FALSE(doc.UndoList().CanUndo());
}

// A column edit over many lines rescans and repaints them as one run, not line by line.
TEST(QuillEditDocument, ColumnEditsReportOneRun) {
  TRecordingClient client;
  TQuillEditDocument doc(&client);
  TQuillCppSyn cpp;
  doc.Lines().SetText("int a;\r\nint b;\r\nint c;\r\nint d;\r\nint e;\r\n");
  doc.SetHighlighter(&cpp);
  client.Log.clear();
  doc.DeleteText({1, 1}, {5, 4}, smColumn, crDelete, true);
  EXPECT_EQ(client.Log, (std::vector<std::string>{"changing", "changed 0..3", "changed"}));
  doc.FlushTrims();
  client.Log.clear();
  doc.InsertColumn(2, 1, "/*\r\n", crInsert, false);  // the comment reaches the last line
  EXPECT_EQ(client.Log, (std::vector<std::string>{"changing", "changed 1..4", "changed"}));
  EXPECT_EQ(doc.Lines().Get(1), "/*b;");
}

}  // namespace
}  // namespace ql

namespace ql {
namespace {

// An edit rescans only down to the client's eager limit; the lines below wait for idle time
// or for a paint, and either gives the ranges one pass over the whole text gives.
TEST(QuillEditDocument, RangesBelowTheEagerLimitWaitForIdleTimeOrAPaint) {
  for (bool byPaint : {false, true}) {
    SCOPED_TRACE(byPaint ? "paint" : "idle");
    TRecordingClient client;
    client.Limit = 3;
    TQuillCppSyn cpp, reference;
    TQuillEditDocument doc(&client);
    for (int i = 0; i < 50; ++i) doc.Lines().Add("int a; /* x */");
    doc.SetHighlighter(&cpp);
    doc.Lines().Put(0, "/* open");
    EXPECT_GT(client.Scheduled, 0);
    if (byPaint)
      doc.ScanRangesTo(49);
    else
      while (doc.RescanIdle(7)) {
      }
    reference.ResetRange();
    for (int i = 0; i < doc.Lines().Count(); ++i) {
      EXPECT_EQ(doc.Lines().GetRange(i), reference.GetRange()) << "line " << i;
      const std::string line = doc.Lines().Get(i);  // the highlighter keeps a view of it
      reference.SetLine(line, i);
      reference.NextToEol();
    }
  }
}

}  // namespace
}  // namespace ql
