/*
 * Runs Like over a table of texts and patterns: the pattern must cover the whole text, and letter
 * case counts.
 */
#include "platform/pattern.h"

#include <gtest/gtest.h>

namespace tavex::rt {
namespace {

TEST(Like, PatternTable) {
  // The star may match nothing, but "?" needs one character. In "*bc*bc" the second star spans the
  // "a" of "abcabc" so the last "bc" ends the text. Brackets make "*" literal, and an unclosed
  // "[x" doesn't match "x".
  const struct {
    const char* text;
    const char* pattern;
    bool match;
  } cases[] = {
      {"wk01.01", "*.01", true},  {"wk01.01", "*.02", false},
      {"WK01.01", "*.01", true},  {"wk01.O1", "*.01", false},
      {".01", "*.01", true},      {"a.01.txt", "*.01", false},
      {"abc", "a?c", true},       {"ac", "a?c", false},
      {"a1c", "a#c", true},       {"abc", "a#c", false},
      {"abc", "ABC", false},      {"b", "[a-c]", true},
      {"d", "[a-c]", false},      {"d", "[!a-c]", true},
      {"b", "[!a-c]", false},     {"*", "[*]", true},
      {"2.0.14", "2.0.14", true}, {"2.0.15", "2.0.14", false},
      {"2.0.15", "2.0.1#", true}, {"", "*", true},
      {"", "?", false},           {"abcabc", "*bc*bc", true},
      {"a-", "a[-]", true},       {"x", "[x", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Like(c.text, c.pattern), c.match) << c.text << " Like " << c.pattern;
}

}  // namespace
}  // namespace tavex::rt
