// Cases with a fixed outcome, run by the test of the verdict CTest gives an
// entry that runs several cases (tests/scripts/skip_rule_test.py). Not part
// of the suite itself: its failing cases fail on purpose.
#include <gtest/gtest.h>

#include <cstdio>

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
