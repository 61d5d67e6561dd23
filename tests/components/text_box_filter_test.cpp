/*
 * Checks the helpers of a numeric text box: reducing text to a number, passing or refusing typed
 * characters, testing a value against optional limits and formatting it for display. Apart from
 * FilterString, each also takes a decimal separator, a period when none is given.
 */
#include "components/text_box_filter.h"

#include <gtest/gtest.h>

namespace tavex {
namespace {

// Trimming drops zeros only after a separator, and then a separator left bare: "12.000" gives
// "12", but "1200" keeps its zeros.
TEST(TextBoxFilter, FilterNumberKeepsTheNumber) {
  const struct {
    const char* text;
    bool trim;
    const char* result;
  } cases[] = {
      {"12.500", true, "12.5"},    {"12.000", true, "12"},    {"1,200", false, "1200"},
      {"1200", true, "1200"},      {"$-3.50 ", true, "-3.5"}, {"0.0", true, "0"},
      {"12.500", false, "12.500"}, {"abc", true, ""},         {"", true, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FilterNumber(c.text, c.trim), c.result) << c.text;
  // Another decimal separator.
  EXPECT_EQ(FilterNumber("12,50", true, ','), "12,5");
  // Kept characters stay in their order in the text, not that of the allowed set.
  EXPECT_EQ(FilterString("Tavex 2001", "0123456789a"), "a2001");
  EXPECT_EQ(FilterString("ABC", "abc"), "");  // exact case
}

TEST(TextBoxFilter, KeysThatPass) {
  EXPECT_TRUE(TextKeyPasses('7', false));
  EXPECT_TRUE(TextKeyPasses('\b', false));
  EXPECT_TRUE(TextKeyPasses('\r', false));
  EXPECT_FALSE(TextKeyPasses('.', false));
  EXPECT_TRUE(TextKeyPasses('.', true));
  EXPECT_FALSE(TextKeyPasses(',', true));
  // A typed minus is refused, though FilterNumber keeps one already in the text.
  EXPECT_FALSE(TextKeyPasses('-', true));
  EXPECT_FALSE(TextKeyPasses('a', true));
  EXPECT_FALSE(TextKeyPasses(' ', true));
}

TEST(TextBoxFilter, LimitsAndDisplay) {
  EXPECT_FALSE(BreaksLimits("5", 1.0, 10.0));
  // Both limits are inclusive, and std::nullopt leaves its side open.
  EXPECT_FALSE(BreaksLimits("1", 1.0, 10.0));
  EXPECT_FALSE(BreaksLimits("10", 1.0, 10.0));
  EXPECT_TRUE(BreaksLimits("0.5", 1.0, 10.0));
  EXPECT_TRUE(BreaksLimits("10.01", 1.0, 10.0));
  EXPECT_TRUE(BreaksLimits("-3", 0.0, std::nullopt));
  EXPECT_FALSE(BreaksLimits("999", 0.0, std::nullopt));
  // Empty text breaks no limit, but text that is no number breaks whichever limit is set.
  EXPECT_FALSE(BreaksLimits("", 1.0, 10.0));
  EXPECT_TRUE(BreaksLimits("--", 1.0, std::nullopt));
  EXPECT_FALSE(BreaksLimits("--", std::nullopt, std::nullopt));
  EXPECT_EQ(DisplayText("3.14159", "0.00"), "3.14");
  EXPECT_EQ(DisplayText("7", "0.0"), "7.0");
  EXPECT_EQ(DisplayText("7", ""), "7");
  EXPECT_EQ(DisplayText("", "0.00"), "");
}

TEST(TextBoxFilter, LimitsAndDisplayUnderADecimalComma) {
  const struct {
    const char* text;
    bool breaks;  // the limits 1 to 10
  } cases[] = {
      {"5,5", false}, {"10,01", true}, {"0,5", true},
      {"10", false},  {"5.5", true},  // a period is no number here
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BreaksLimits(c.text, 1.0, 10.0, ','), c.breaks) << c.text;
  EXPECT_EQ(DisplayText("3,14159", "0.00", ','), "3,14");
  // The format pads to two decimals, keeps the comma and adds no thousands separator.
  EXPECT_EQ(DisplayText("1234,5", "0.00", ','), "1234,50");
  EXPECT_EQ(DisplayText("1234.5", "0.00", ','), "1234.5");  // not a number: unchanged
  EXPECT_TRUE(TextKeyPasses(',', true, ','));
  EXPECT_FALSE(TextKeyPasses('.', true, ','));
}

}  // namespace
}  // namespace tavex
