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

// What does not show as itself is shown by its code, so a quoted text can
// neither hide a character nor turn the message around it.
TEST(QuoteTyped, ShowsHiddenCharactersByTheirCodes) {
  const struct {
    std::string text;
    std::string visible;
  } cases[] = {
      {"St.Louis", "St.Louis"},
      {"Caf\u00E9 \u201Cwet\u201D \u20AC", "Caf\u00E9 \u201Cwet\u201D \u20AC"},
      {"\u05E9\u05DC\u05D5\u05DD", "\u05E9\u05DC\u05D5\u05DD"},  // letters written leftwards stay
      {"Ram\u202Esmar", "Ram<U+202E>smar"},
      {"\u200FSt.Louis", "<U+200F>St.Louis"},
      {"wk\u200B05.01", "wk<U+200B>05.01"},
      {"\u2066a\u2069\u200E\u061C\u2060\uFEFF\u00AD",
       "<U+2066>a<U+2069><U+200E><U+061C><U+2060><U+FEFF><U+00AD>"},
      {"a\tb\x1B[31m\x7F", "a<U+0009>b<U+001B>[31m<U+007F>"},
      {std::string("nul\0", 4), "nul<U+0000>"},
      {"\u0085\u2028\u2029", "<U+0085><U+2028><U+2029>"},
      {"\U000E0041", "<U+E0041>"},  // a tag character
      {"<U+202E>", "<U+202E>"},     // already visible: unchanged
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VisibleText(c.text), c.visible) << c.visible;
    EXPECT_EQ(VisibleText(VisibleText(c.text)), c.visible) << c.visible;
    EXPECT_EQ(QuoteTyped(c.text, 100), "\"" + c.visible + "\"") << c.visible;
  }
  // A cut counts the characters typed, each hidden one as one.
  EXPECT_EQ(QuoteTyped("\u202E\u202E\u202Eabc", 2), "\"<U+202E><U+202E>\u2026\"");
  // The first line only, or every line with its line ends by code.
  EXPECT_EQ(QuoteTyped("one\r\ntwo\u202E"), "\"one\u2026\"");
  EXPECT_EQ(QuoteWhole("one\r\ntwo\u202E"), "\"one<U+000D><U+000A>two<U+202E>\"");
  EXPECT_EQ(QuoteWhole("\t\x01\x1B\x7F\n", 3), "\"<U+0009><U+0001><U+001B>\u2026\"");
  EXPECT_EQ(ShortTyped("a\u202Eb"), "a<U+202E>b");
}

TEST(CountOf, SingularOnlyForOne) {
  EXPECT_EQ(CountOf(1, "value", "values"), "1 value");
  EXPECT_EQ(CountOf(0, "value", "values"), "0 values");
  EXPECT_EQ(CountOf(589, "value", "values"), "589 values");
  EXPECT_EQ(CountOf(1, "game was", "games were"), "1 game was");
}

}  // namespace
}  // namespace tavex
