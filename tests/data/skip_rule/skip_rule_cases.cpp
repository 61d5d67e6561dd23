// Cases with a fixed outcome, run by the test of the verdict CTest gives an
// entry that runs several cases (tests/scripts/skip_rule_test.py). Not part
// of the suite itself: its failing cases fail on purpose.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "support/test_verdict.h"

TEST(Fails, Always) {
  FAIL() << "a case that fails";
}

TEST(Skips, Always) {
  GTEST_SKIP() << "a case whose needs are missing";
}

TEST(Passes, Always) {
  EXPECT_EQ(1 + 1, 2);
}

// A case that skips in a suite whose end fails: the run failed.
class SkipsInASuiteThatFails : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { ADD_FAILURE() << "the suite's end fails"; }
};

TEST_F(SkipsInASuiteThatFails, Always) {
  GTEST_SKIP() << "a case whose needs are missing";
}

// A failing case whose output holds a skip line, as the output of a program
// it runs may.
TEST(FailsPrintingASkipLine, Always) {
  std::printf("[  SKIPPED ] a line of another program's output\n");
  FAIL() << "a case that fails";
}

// A case that ends the process with exit code 0, and one defined after it: a
// run of both ends in the first, with code 0 and the second never run.
TEST(ExitsWithCodeZero, Always) {
  std::exit(0);
}

TEST(PassesAfterAnExit, Always) {
  EXPECT_EQ(2 * 2, 4);
}

// A case that ends the process with the code that marks a run of skipped cases.
TEST(ExitsWithTheSkipCode, Always) {
  std::exit(tavex::testing::kSkippedExitCode);
}
