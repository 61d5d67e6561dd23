#pragma once

#include <gtest/gtest.h>

#include <cstdio>

namespace tavex::testing {

// The exit code that CTest reads as "skipped" (every entry's
// SKIP_RETURN_CODE; CMakeLists.txt defines it).
inline constexpr int kSkippedExitCode = TAVEX_SKIPPED_EXIT_CODE;

// A test program's exit code from what RUN_ALL_TESTS() returned: a failure
// when any case failed or no case ran; kSkippedExitCode when every case that
// ran skipped; 0 when at least one passed and none failed. So a skipped case
// never hides a failed one, whatever the output shows.
inline int TestRunExitCode(int result) {
  const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
  if (result != 0 || GTEST_FLAG_GET(list_tests)) return result;
  if (run.test_to_run_count() == 0) {
    std::fprintf(stderr, "No test matches the filter \"%s\".\n", GTEST_FLAG_GET(filter).c_str());
    return 1;
  }
  return run.successful_test_count() == 0 && run.skipped_test_count() > 0 ? kSkippedExitCode : 0;
}

}  // namespace tavex::testing
