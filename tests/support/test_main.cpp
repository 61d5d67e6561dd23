#include <gtest/gtest.h>

#include "support/test_verdict.h"

// The core tests' program: GoogleTest's own main, with the exit code that
// tells CTest a run whose every case skipped from one that passed.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return tavex::testing::TestRunExitCode(RUN_ALL_TESTS());
}
