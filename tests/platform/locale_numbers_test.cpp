/*
 * Checks number reading and writing where the decimal separator is passed in, so no test depends
 * on the machine's locale. LocaleSingle wants the whole text to be a number and otherwise gives an
 * empty optional, whereas LocaleVal takes the leading number and falls back to 0.
 */
#include "platform/locale_numbers.h"

#include <gtest/gtest.h>

namespace tavex::rt {
namespace {

TEST(LocaleNumbers, WholeTextNumbersUnderAPeriodAndAComma) {
  const struct {
    const char* text;
    char separator;
    std::optional<float> value;
  } cases[] = {
      {"2.5", '.', 2.5f},
      {"2,5", ',', 2.5f},
      {" 3 ", '.', 3.0f},
      {"-0,5", ',', -0.5f},
      {",5", ',', 0.5f},
      {"1e3", '.', 1000.0f},
      // Not numbers: empty, a lone separator, letters, trailing text, the other
      // locale's separator, a number too large for a Single.
      {"", '.', {}},
      {",", ',', {}},
      {".", '.', {}},
      {"abc", '.', {}},
      {"2,5x", ',', {}},
      {"2,5", '.', {}},
      {"2.5", ',', {}},
      {"1e39", '.', {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LocaleSingle(c.text, c.separator), c.value) << c.text << " under " << c.separator;
}

TEST(LocaleNumbers, LeadingNumbersStopAtTheOtherSeparator) {
  const struct {
    const char* text;
    char separator;
    double value;
  } cases[] = {
      {"2,5", ',', 2.5}, {"2,5", '.', 2},      {"2.5", ',', 2},
      {"2.5", '.', 2.5}, {"0,8abc", ',', 0.8}, {"abc", ',', 0},
      {"", '.', 0},      {" 6 Weeks", '.', 6}, {"1e999", '.', 0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(LocaleVal(c.text, c.separator), c.value) << c.text << " under " << c.separator;
  // 1e39 fits a Double but exceeds the Single limit of about 3.4e38, so the result is empty.
  // LocaleVal above turns its own overflow, 1e999, into 0.
  EXPECT_FALSE(LocaleValSingle("1e39", '.'));
  EXPECT_EQ(LocaleValSingle("1,5e1", ','), 15.0f);
}

TEST(LocaleNumbers, TextsTakeTheLocaleSeparator) {
  EXPECT_EQ(LocaleTextSingle(2.5f, '.'), "2.5");
  EXPECT_EQ(LocaleTextSingle(2.5f, ','), "2,5");
  // 0.1f must be written with Single precision; widened to a Double and given 15 digits it would
  // read 0,100000001490116.
  EXPECT_EQ(LocaleTextSingle(0.1f, ','), "0,1");
  EXPECT_EQ(LocaleText(-40, ','), "-40");
  EXPECT_EQ(LocaleText(62.5, ','), "62,5");
  EXPECT_EQ(WithSeparator("35.3", ','), "35,3");
}

}  // namespace
}  // namespace tavex::rt
