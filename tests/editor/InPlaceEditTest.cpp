/** @file InPlaceEditTest.cpp  Letters typed, deleted and overwritten on a long line change it
 * where it is: no allocation the size of the line is made for one. The program's allocations
 * are watched through a replaced operator new (not under AddressSanitizer, which keeps its own). */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "editor/QuillEditCaretModel.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLET_OWN_NEW 0
#endif
#endif
#if !defined(QUILLET_OWN_NEW) && defined(__SANITIZE_ADDRESS__)
#define QUILLET_OWN_NEW 0
#endif
#ifndef QUILLET_OWN_NEW
#define QUILLET_OWN_NEW 1
#endif

namespace {
std::atomic<size_t> gLargest{0};  ///< the largest allocation since it was last reset
}

#if QUILLET_OWN_NEW
void* operator new(size_t Size) {
  size_t seen = gLargest.load(std::memory_order_relaxed);
  while (Size > seen && !gLargest.compare_exchange_weak(seen, Size)) {
  }
  if (void* p = std::malloc(Size ? Size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* P) noexcept { std::free(P); }
void operator delete(void* P, size_t) noexcept { std::free(P); }
#endif

namespace ql {
namespace {

TEST(InPlaceEdits, DeletingAndOverwritingOnALongLineCopyNothingOfIt) {
  if (!QUILLET_OWN_NEW) GTEST_SKIP() << "allocations are the sanitizer's here";
  TQuillEditDocument doc;
  TQuillEditorOptions options = QUILLEDIT_DEFAULT_OPTIONS;
  int maxLeftChar = 1024;
  TQuillEditCaretModel model{doc, options, maxLeftChar};
  const size_t length = size_t{16} << 20;
  doc.Lines().Add("x");
  doc.Lines().Put(0, std::string(length, 'a'));  // a line in a string of its own, as loaded
  model.SetCaretXY({static_cast<int>(length) + 1, 1});
  EXPECT_TRUE(model.ExecuteEditCommand(ecChar, "q"));  // the string grows once, for room
  gLargest = 0;
  EXPECT_TRUE(model.ExecuteEditCommand(ecDeleteLastChar));
  EXPECT_TRUE(model.ExecuteMoveCommand(ecLeft));
  EXPECT_TRUE(model.ExecuteEditCommand(ecDeleteChar));
  model.SetInsertMode(false);
  EXPECT_TRUE(model.ExecuteMoveCommand(ecLeft));
  EXPECT_TRUE(model.ExecuteEditCommand(ecChar, "b"));
  EXPECT_LT(gLargest.load(), length / 4) << "the line was copied";
  EXPECT_EQ(doc.Lines().GetView(0).size(), length - 1);
  EXPECT_EQ(doc.Lines().GetView(0).substr(length - 4), "aab");
}

}  // namespace
}  // namespace ql
