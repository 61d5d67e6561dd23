#include "platform/typed_text.h"

#include <gtest/gtest.h>

namespace tavex {
namespace {

// A message quotes one short line of what was typed or read, so a huge paste
// or a file's long value gives a message that fits the screen.
TEST(QuoteTyped, QuotesOneShortLine) {
  const std::string e_acute = "\xC3\xA9";
  const struct {
    std::string text;
    size_t max;
    std::string quoted;
  } cases[] = {
      {"Houston", 60, "\"Houston\""},
      {"", 60, "\"\""},
      {std::string(60, 'x'), 60, "\"" + std::string(60, 'x') + "\""},
      {std::string(200000, 'x'), 60, "\"" + std::string(60, 'x') + "\u2026\""},
      {"first\r\nsecond", 60, "\"first\u2026\""},
      {"first\nsecond", 60, "\"first\u2026\""},
      {"only\r\n", 60, "\"only\""},  // a line end and nothing after it
      // Characters, not bytes: a cut never splits one.
      {e_acute + e_acute + e_acute, 2, "\"" + e_acute + e_acute + "\u2026\""},
      {"ab\xFF"
       "cd",
       3, "\"ab\xFF\u2026\""},  // a byte that is no UTF-8 counts as one
  };
  for (const auto& c : cases)
    EXPECT_EQ(QuoteTyped(c.text, c.max), c.quoted) << c.text.substr(0, 20);
  EXPECT_EQ(ShortTyped(std::string(100, 'y'), 10), std::string(10, 'y') + "\u2026");
}

TEST(CountOf, SingularOnlyForOne) {
  EXPECT_EQ(CountOf(1, "value", "values"), "1 value");
  EXPECT_EQ(CountOf(0, "value", "values"), "0 values");
  EXPECT_EQ(CountOf(589, "value", "values"), "589 values");
  EXPECT_EQ(CountOf(1, "game was", "games were"), "1 game was");
}

}  // namespace
}  // namespace tavex
