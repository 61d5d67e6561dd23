/*
 * Fixes the conversion, rounding and text rules of the numeric runtime functions. Two rounding
 * rules live side by side: the whole-number conversions send halves to the even neighbour, while
 * Format sends them away from zero. Values that don't fit raise RunTimeError, and number texts
 * here use a period.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/run_time_error.h"

namespace tavex::rt {
namespace {

TEST(Rounding, WholeNumberConversionsRoundHalvesToEven) {
  const struct {
    double in;
    int out;
  } cases[] = {{2.5, 2},    {3.5, 4},    {-2.5, -2}, {-3.5, -4},       {0.5, 0},          {1.5, 2},
               {2.4999, 2}, {2.5001, 3}, {-0.4, 0},  {32767.4, 32767}, {-32768.0, -32768}};
  for (const auto& c : cases)
    EXPECT_EQ(CInt(c.in), c.out) << c.in;
  // The half lies between 2147483646 and 2147483647; the even one wins, which also keeps it within
  // 32 bits.
  EXPECT_EQ(CLng(2147483646.5), 2147483646);
  EXPECT_EQ(CByte(254.5), 254);
}

TEST(Rounding, ConversionsOutOfRangeAreOverflowErrors) {
  // The range is tested after rounding: 32767.5 goes to the even 32768, one too many, while
  // 32767.4 above still fits. NaN has no whole value and counts as overflow too.
  for (double v : {32767.5, -32768.6, 40000.0, std::numeric_limits<double>::quiet_NaN()}) {
    try {
      CInt(v);
      // Reached only if CInt returned; the failure is recorded without throwing, so the loop goes
      // on to the next value.
      ADD_FAILURE() << v << " did not overflow";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), kErrOverflow);
      EXPECT_EQ(e.description(), "Overflow");
    }
  }
  EXPECT_THROW(CByte(-1), RunTimeError);
  EXPECT_THROW(CByte(255.5), RunTimeError);
  EXPECT_THROW(CLng(3e9), RunTimeError);
  EXPECT_THROW(CSng(1e39), RunTimeError);
}

TEST(Rounding, SingleStorageRoundsToFloat) {
  EXPECT_EQ(CSng(0.1), 0.1f);
  EXPECT_EQ(CSng(1.0 / 3.0), static_cast<float>(1.0 / 3.0));
  // An infinite input passes through, unlike the finite 1e39, which overflows a Single and throws.
  EXPECT_TRUE(std::isinf(CSng(std::numeric_limits<double>::infinity())));
}

TEST(NumberText, PlainTextOfDoublesAndSingles) {
  // Doubles show at most 15 significant digits. 1234567890123456 has 16, so it is rounded and
  // moves to exponent form, and 0.00001 does so at the small end while 0.0001 stays plain.
  // Negative zero loses its sign.
  const struct {
    double in;
    const char* out;
  } doubles[] = {{0, "0"},
                 {-0.0, "0"},
                 {0.5, "0.5"},
                 {-0.5, "-0.5"},
                 {41, "41"},
                 {-3.5, "-3.5"},
                 {0.0001, "0.0001"},
                 {0.00001, "1E-05"},
                 {1.0 / 3, "0.333333333333333"},
                 {123456789012345.0, "123456789012345"},
                 {1234567890123456.0, "1.23456789012346E+15"},
                 {1e100, "1E+100"}};
  for (const auto& c : doubles)
    EXPECT_EQ(CStr(c.in), c.out) << c.in;

  // Singles stop at 7 significant digits: 1234567 stays plain, 12345678 becomes 1.234568E+07.
  const struct {
    float in;
    const char* out;
  } singles[] = {{0.1f, "0.1"},
                 {1.6f, "1.6"},
                 {26.55484f, "26.55484"},
                 {1234567.0f, "1234567"},
                 {12345678.0f, "1.234568E+07"},
                 {-1.1f, "-1.1"},
                 {1.0f / 3, "0.3333333"}};
  for (const auto& c : singles)
    EXPECT_EQ(CStrSingle(c.in), c.out) << c.in;
}

TEST(NumberText, StrHasASignBlankAndNoLeadingZero) {
  EXPECT_EQ(Str(0.5), " .5");
  EXPECT_EQ(Str(-0.5), "-.5");
  EXPECT_EQ(Str(12), " 12");
  EXPECT_EQ(Str(0), " 0");
  EXPECT_EQ(Str(-3), "-3");
  EXPECT_EQ(StrSingle(44.5f), " 44.5");
}

TEST(NumberText, FormatPatterns) {
  // Rounding follows the decimal digits, not the binary value: 1.005 is stored slightly below
  // itself yet gives 1.01. A result that rounds to zero drops its minus sign, as -0.04 does. "0"
  // forces a digit and "#" omits a zero, so 0 under "#" is empty text.
  const struct {
    double value;
    const char* pattern;
    const char* out;
  } cases[] = {
      {60, "0.0", "60.0"},
      {66.66666, "0.0", "66.7"},
      {0.05, "0.0", "0.1"},
      {0.25, "0.0", "0.3"},
      {-0.25, "0.0", "-0.3"},
      {0.04, "0.0", "0.0"},
      {-0.04, "0.0", "0.0"},
      {1.6, "0.00", "1.60"},
      {1.005, "0.00", "1.01"},
      {-1.1, "0.00", "-1.10"},
      {100, "0.00", "100.00"},
      {0, "#.0", ".0"},
      {0.04, "#.0", ".0"},
      {60, "#.0", "60.0"},
      {0.5, "#.0", ".5"},
      {1.6, "#.00", "1.60"},
      {-5.5, "#.00", "-5.50"},
      {0.6, "#.00", ".60"},
      {5, "00", "05"},
      {65, "00", "65"},
      {123, "00", "123"},
      {4.5, "0", "5"},
      {-4.5, "0", "-5"},
      {0, "#", ""},
      {7, "#", "7"},
      {99.95, "0.0", "100.0"},
      {9.995, "0.00", "10.00"},
      {1234567.891, "0.00", "1234567.89"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Format(c.value, c.pattern), c.out) << c.value << " " << c.pattern;
}

TEST(NumberText, ValReadsTheLeadingNumber) {
  // Blanks, tabs and line feeds are skipped even between digits, so "  1 2 3" reads as 123. An
  // exponent without digits is ignored, and "&HFFFF" is taken as a signed 16-bit value, giving -1.
  const struct {
    const char* in;
    double out;
  } cases[] = {{"", 0},        {"abc", 0},     {"12abc", 12},  {"  1 2 3", 123}, {"-3.5", -3.5},
               {".5", 0.5},    {"- 5", -5},    {"1e3", 1000},  {"1E+2x", 100},   {"1d2", 100},
               {"2.5.6", 2.5}, {"&HFF", 255},  {"&HFFFF", -1}, {"&O17", 15},     {"+7", 7},
               {"1e", 1},      {"\t4\n2", 42}, {"1,000", 1},   {"5 Weeks", 5},   {"1e-400", 0}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(Val(c.in), c.out) << c.in;
  // Too large a number throws, whereas the tiny 1e-400 above quietly becomes 0.
  EXPECT_THROW(Val("1e400"), RunTimeError);
}

TEST(NumberText, IsNumericAcceptsNumbersOnly) {
  for (const char* yes : {"5", " 5 ", "-3.5", ".5", "5.", "1e5", "+2"})
    EXPECT_TRUE(IsNumeric(yes)) << yes;
  // Stricter than Val: "5a" and "1e" have a leading number but are refused because the whole text
  // must be one.
  for (const char* no : {"", " ", "abc", "5a", ".", "1e", "--5", "1.2.3"})
    EXPECT_FALSE(IsNumeric(no)) << no;
}

}  // namespace
}  // namespace tavex::rt
