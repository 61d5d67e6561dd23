// Cases with a fixed outcome, run by the test of the verdict CTest gives an
// entry that runs several cases (tests/scripts/skip_rule_test.py). Not part
// of the suite itself: its one failing case fails on purpose.
#include <gtest/gtest.h>

TEST(Fails, Always) {
  FAIL() << "a case that fails";
}

TEST(Skips, Always) {
  GTEST_SKIP() << "a case whose needs are missing";
}

TEST(Passes, Always) {
  EXPECT_EQ(1 + 1, 2);
}
