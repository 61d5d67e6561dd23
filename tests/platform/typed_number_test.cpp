#include "platform/typed_number.h"

#include <gtest/gtest.h>

namespace tavex {
namespace {

// Boxes of the kinds the windows have.
const NumberBox kLine{"Line", false, -100.0, 100.0, 0.0};
const NumberBox kSacks{"Away Sacks", true, 0.0, 255.0, 0.0};
const NumberBox kWeight{"H.F.A.", false, {}, {}, {}, true};
const NumberBox kGames{"Rolling Average", true, {}, {}, 0.0, true};

struct Case {
  const char* text;
  const NumberBox* box;
  char separator;
  // The number taken, or the refusal; exactly one of them is set.
  std::optional<double> value;
  const char* refusal;
};

TEST(TypedNumber, EachTextIsTheNumberItShowsOrRefusedByName) {
  const Case cases[] = {
      // Numbers in the user's form: blanks around, a sign, a leading or
      // trailing separator, an exponent.
      {"2.5", &kLine, '.', 2.5, nullptr},
      {"2,5", &kLine, ',', 2.5, nullptr},
      {" -3,5 ", &kLine, ',', -3.5, nullptr},
      {",5", &kLine, ',', 0.5, nullptr},
      {"41.", &kLine, '.', 41, nullptr},
      {"+7", &kLine, '.', 7, nullptr},
      {"1e1", &kLine, '.', 10, nullptr},
      {"100", &kLine, '.', 100, nullptr},
      {"-100", &kLine, ',', -100, nullptr},
      // The other separator: never 25 nor 2; a box of fractions names the one to type.
      {"2.5",
       &kLine,
       ',',
       {},
       "Line must be a number from -100 to 100 typed with the decimal separator \",\", not "
       "\"2.5\"."},
      {"2,5",
       &kLine,
       '.',
       {},
       "Line must be a number from -100 to 100 typed with the decimal separator \".\", not "
       "\"2,5\"."},
      {"1.000",
       &kLine,
       ',',
       {},
       "Line must be a number from -100 to 100 typed with the decimal separator \",\", not "
       "\"1.000\"."},
      // Limits, shown in the user's form.
      {"100,5", &kLine, ',', {}, "Line must be a number from -100 to 100, not \"100,5\"."},
      {"1e3", &kLine, '.', {}, "Line must be a number from -100 to 100, not \"1e3\"."},
      // Text that is no one number, and the lone sign.
      {"-", &kLine, '.', {}, "Line must be a number from -100 to 100, not \"-\"."},
      {"3-1", &kLine, '.', {}, "Line must be a number from -100 to 100, not \"3-1\"."},
      {"2,5x", &kLine, ',', {}, "Line must be a number from -100 to 100, not \"2,5x\"."},
      {",", &kLine, ',', {}, "Line must be a number from -100 to 100, not \",\"."},
      {"1.2.3", &kLine, '.', {}, "Line must be a number from -100 to 100, not \"1.2.3\"."},
      // An empty box: what it stands for, or refused.
      {"", &kLine, '.', 0, nullptr},
      {"  ", &kLine, ',', 0, nullptr},
      {"", &kWeight, '.', {}, "H.F.A. must be a number, not \"\"."},
      {" ", &kWeight, ',', {}, "H.F.A. must be a number, not \" \"."},
      // A whole-number box: no fraction in either form, and no word of a
      // decimal separator; a whole number typed with a fraction of zero is it.
      {"3", &kSacks, '.', 3, nullptr},
      {"3,0", &kSacks, ',', 3, nullptr},
      {"3.5", &kSacks, '.', {}, "Away Sacks must be a whole number from 0 to 255, not \"3.5\"."},
      {"3,5", &kSacks, ',', {}, "Away Sacks must be a whole number from 0 to 255, not \"3,5\"."},
      {"3.5", &kSacks, ',', {}, "Away Sacks must be a whole number from 0 to 255, not \"3.5\"."},
      {"3,5", &kSacks, '.', {}, "Away Sacks must be a whole number from 0 to 255, not \"3,5\"."},
      {"-1", &kSacks, '.', {}, "Away Sacks must be a whole number from 0 to 255, not \"-1\"."},
      {"256", &kSacks, ',', {}, "Away Sacks must be a whole number from 0 to 255, not \"256\"."},
      {"4,5", &kGames, ',', {}, "Rolling Average must be a whole number, not \"4,5\"."},
      // A Single's box: any number a Single holds.
      {"-0,25", &kWeight, ',', -0.25, nullptr},
      {"3e38", &kWeight, '.', 3e38, nullptr},
      {"1e39",
       &kWeight,
       '.',
       {},
       "H.F.A. must be a number from -3.402823E+38 to 3.402823E+38, not \"1e39\"."},
      {"-1e39",
       &kWeight,
       ',',
       {},
       "H.F.A. must be a number from -3,402823E+38 to 3,402823E+38, not \"-1e39\"."},
      {"1e400", &kWeight, '.', {}, "H.F.A. must be a number, not \"1e400\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" in " + c.box->name + " under '" + c.separator +
                 "'");
    const TypedNumber typed = ReadTypedNumber(c.text, *c.box, c.separator);
    if (c.value) {
      EXPECT_TRUE(typed.taken()) << typed.refusal;
      EXPECT_EQ(typed.value, *c.value);
    } else {
      EXPECT_FALSE(typed.taken());
      EXPECT_EQ(typed.refusal, c.refusal);
    }
  }
}

TEST(TypedNumber, ARefusalQuotesOneShortLineOfThePaste) {
  const std::string paste = "12\r\n" + std::string(200, '9');
  EXPECT_EQ(ReadTypedNumber(paste, kLine, '.').refusal,
            "Line must be a number from -100 to 100, not \"12\u2026\".");
}

TEST(TypedNumber, KeysOfANumberBoxLeaveNoSeparatorOut) {
  for (char key : {'0', '9', '.', ',', '\b', '\r', '\x16'}) {
    EXPECT_TRUE(NumberKeyPasses(key, false)) << int{key};
    EXPECT_TRUE(NumberKeyPasses(key, true)) << int{key};
  }
  EXPECT_TRUE(NumberKeyPasses('-', true));
  EXPECT_FALSE(NumberKeyPasses('-', false));
  for (char key : {'a', 'e', ' ', '+', '/', '\x7f'}) {
    EXPECT_FALSE(NumberKeyPasses(key, true)) << int{key};
  }
}

}  // namespace
}  // namespace tavex
