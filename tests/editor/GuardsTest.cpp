/** @file GuardsTest.cpp  Scoped brackets end also when an error escapes, and an end that fails
 * while another error unwinds the stack never ends the program. */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/base/Guards.h"

namespace {

struct Counted {
  int Depth = 0;
  bool FailAtEnd = false;
  void Begin() { ++Depth; }
  void End() {
    --Depth;
    if (FailAtEnd) throw std::runtime_error("end failed");
  }
};

using CountedGuard = ql::TBracketGuard<Counted, &Counted::Begin, &Counted::End>;

TEST(Guards, AFailingEndRaisesWhenTheScopeEndsNormally) {
  Counted c;
  c.FailAtEnd = true;
  EXPECT_THROW({ CountedGuard g(c); }, std::runtime_error);
  EXPECT_EQ(c.Depth, 0);
  int runs = 0;
  EXPECT_THROW(
      {
        ql::TScopeExit exit([&] {
          ++runs;
          throw std::runtime_error("exit failed");
        });
      },
      std::runtime_error);
  EXPECT_EQ(runs, 1);
}

// Before, the second error went through a destructor that was already unwinding, and the
// program ended in std::terminate.
TEST(Guards, AFailingEndWhileAnotherErrorUnwindsRunsAndTheFirstErrorGoesOn) {
  Counted c;
  c.FailAtEnd = true;
  int exits = 0;
  try {
    CountedGuard outer(c);
    ql::TScopeExit exit([&] {
      ++exits;
      throw std::logic_error("exit failed");
    });
    CountedGuard inner(c);
    throw std::out_of_range("the first error");
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "the first error");
  }
  EXPECT_EQ(c.Depth, 0) << "every bracket ended";
  EXPECT_EQ(exits, 1);
}

}  // namespace
