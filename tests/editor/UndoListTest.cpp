/** @file UndoListTest.cpp  The undo stack: groups, blocks, capacity and locking. */
#include <gtest/gtest.h>

#include <climits>

#include "editor/QuillEditUndoList.h"

namespace ql {
namespace {

// Records one crInsert change whose saved text is Text; the positions play no part in these tests.
void Add(TQuillEditUndoList& L, const char* Text = "") {
  L.AddChange(crInsert, {1, 1}, {2, 1}, Text, smNormal);
}

// Records outside a block get a group each (1 and 2); the outer block and the nested one share 3;
// the record after it gets 4.
TEST(QuillEditUndoList, GroupsOutsideAndInsideBlocks) {
  TQuillEditUndoList list;
  Add(list);
  Add(list);
  list.BeginBlock();
  Add(list);
  list.BeginBlock();  // nested: same group
  Add(list);
  list.EndBlock();
  Add(list);
  list.EndBlock();
  Add(list);
  list.EndBlock();  // unmatched: nothing
  std::vector<int> groups;
  for (int i = 0; i < list.ItemCount(); ++i) groups.push_back(list.Item(i).GroupNumber);
  EXPECT_EQ(groups, (std::vector<int>{1, 2, 3, 3, 3, 4}));
}

// The group INT32_MAX is used and the next wraps to INT32_MIN; after -1 the next group skips 0 and
// is 1, also once an empty block closes.
TEST(QuillEditUndoList, GroupNumbersWrapAndSkipZero) {
  TQuillEditUndoList list;
  list.SetNextGroup(INT32_MAX);
  Add(list);
  EXPECT_EQ(list.NextGroup(), INT32_MIN);
  list.SetNextGroup(-1);
  Add(list);
  EXPECT_EQ(list.NextGroup(), 1);
  list.BeginBlock();
  list.SetNextGroup(-1);
  list.EndBlock();
  EXPECT_EQ(list.NextGroup(), 1);
}

// With room for two records, the third drops "a" and sets Truncated; a negative capacity becomes 0
// and empties the list; Clear resets Truncated.
TEST(QuillEditUndoList, CapacityDropsTheOldestAndMarksTruncated) {
  TQuillEditUndoList list;
  list.SetMaxUndoActions(2);
  Add(list, "a");
  Add(list, "b");
  EXPECT_FALSE(list.Truncated());
  Add(list, "c");
  ASSERT_EQ(list.ItemCount(), 2);
  EXPECT_EQ(list.Item(0).SavedText, "b");
  EXPECT_TRUE(list.Truncated());
  list.SetMaxUndoActions(-5);
  EXPECT_EQ(list.MaxUndoActions(), 0);
  EXPECT_EQ(list.ItemCount(), 0);
  list.Clear();
  EXPECT_FALSE(list.Truncated());
}

// a1 and a2 form one group, and with b there are three records; c makes four, so the whole oldest
// group goes, leaving b and c.
TEST(QuillEditUndoList, CapacityDropsWholeGroupsOldestFirst) {
  TQuillEditUndoList list;
  list.SetMaxUndoActions(3);
  list.BeginBlock();
  Add(list, "a1");
  Add(list, "a2");
  list.EndBlock();
  Add(list, "b");
  Add(list, "c");
  ASSERT_EQ(list.ItemCount(), 2);
  EXPECT_EQ(list.Item(0).SavedText, "b");
  EXPECT_TRUE(list.Truncated());

  // A group larger than the whole capacity goes entirely, also the records that follow it.
  list.Clear();
  list.SetMaxUndoActions(2);
  list.BeginBlock();
  for (const char* t : {"g1", "g2", "g3", "g4"}) Add(list, t);
  list.EndBlock();
  EXPECT_EQ(list.ItemCount(), 0);
  Add(list, "after");
  ASSERT_EQ(list.ItemCount(), 1);
  EXPECT_EQ(list.Item(0).SavedText, "after");

  // Lowering the capacity drops whole groups too.
  list.Clear();
  list.SetMaxUndoActions(10);
  Add(list, "x");
  list.BeginBlock();
  Add(list, "y1");
  Add(list, "y2");
  list.EndBlock();
  // At capacity 1, x is dropped, and the two-record y group still does not fit, so it goes too.
  list.SetMaxUndoActions(1);
  EXPECT_EQ(list.ItemCount(), 0);
}

TEST(QuillEditUndoList, LockPopPeekAndAdded) {
  TQuillEditUndoList list;
  int added = 0;
  list.OnAdded = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &list);
    ++added;
  };
  // Locks nest: only the second Unlock reopens the list, and the third does nothing, so only "x"
  // fires OnAdded.
  list.Lock();
  list.Lock();
  Add(list);
  list.Unlock();
  Add(list);
  EXPECT_EQ(added, 0);
  list.Unlock();
  list.Unlock();  // below zero: nothing
  Add(list, "x");
  EXPECT_EQ(added, 1);
  EXPECT_EQ(list.PeekItem()->SavedText, "x");
  // After "x" is popped the list is empty, so the two records added while locked were never kept.
  auto item = list.PopItem();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->SavedText, "x");
  EXPECT_EQ(list.PopItem(), nullptr);
  EXPECT_EQ(list.PeekItem(), nullptr);
  // Pushing nullptr does not fire OnAdded.
  list.PushItem(nullptr);
  EXPECT_EQ(added, 1);
}

}  // namespace
}  // namespace ql
