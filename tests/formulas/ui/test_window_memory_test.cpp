#include <gtest/gtest.h>

#include "formulas/ui/test_window_fixture.h"
#include "support/ui/failing_allocations.h"
#include "support/ui/out_of_memory_messages.h"

namespace tavex {
namespace {

using testing::TestWindowTest;

// A test run that memory cannot hold ends with the program's message, as a
// stopped run ends: the controls come back, and with memory again the same
// run goes through.
TEST_F(TestWindowTest, MemoryThatRunsOutEndsTheRunAndTheWindowGoesOn) {
  Open();
  TypeBenchmarkGrid();
  window->SortByW()->setChecked(true);
  testing::OutOfMemoryMessages recorded;
  const size_t failed = testing::FailingAllocations::Failed();
  {
    // The records of a rolling average's 96,000 formulas, over 1 MB, cannot
    // be had.
    const testing::FailingAllocations no_memory(512 << 10);
    window->cmdStart()->click();
    ASSERT_TRUE(testing::WaitFor(
        "the run to end", [this] { return !window->Running() && !window->m_Timer()->isActive(); }));
  }
  EXPECT_GT(testing::FailingAllocations::Failed(), failed);
  ASSERT_EQ(recorded.said.size(), 1u);
  EXPECT_EQ(recorded.said[0],
            "There was not enough memory to finish the work of the Test Formula window, so it "
            "was ended. Nothing was written.");
  EXPECT_EQ(dones, 0);
  EXPECT_TRUE(window->cmdStart()->isEnabled());
  EXPECT_TRUE(window->cmdAllForm()->isEnabled());
  EXPECT_FALSE(window->cmdStop()->isEnabled());
  RunTest();
  EXPECT_EQ(dones, 1);
  EXPECT_EQ(recorded.said.size(), 1u);
}

}  // namespace
}  // namespace tavex
