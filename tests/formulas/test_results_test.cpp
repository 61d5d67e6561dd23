/*
 * Checks how a formula record becomes thirteen result boxes, and how those boxes become a summary
 * or, on saving, a formula again. Numbers are written with a given decimal separator and must be
 * read back with the same one. The boxes stand in another order than the record, so the expected
 * lists pin the mapping in both directions. Further cases cover a run that ranked nothing and the
 * progress bar.
 */
#include "formulas/test_results.h"

#include <gtest/gtest.h>

namespace tavex {
namespace {

TEST(TestResults, BoxesOfARecord) {
  FormulaRecord r{};
  // Element 0, the home field advantage of 2.5, goes to box 2, and elements 5 and 6 trade places:
  // 60, 40 here shows as 40, 60. Elements 9 to 11 join into "10-5-1", and the last element appears
  // in no box.
  r = {2.5f, 3, 7, 55, 45, 60, 40, 2, 1.1f, 10, 5, 1, 66.666f, 4.5f, 6, 0};
  EXPECT_EQ(ResultBoxTexts(r, '.'), (ResultBoxes{"3", "7", "2.5", "55", "45", "40", "60", "2",
                                                 "1.1", "10-5-1", "66.7%", "4.5", "6"}));
  const ResultBoxes comma = ResultBoxTexts(r, ',');
  EXPECT_EQ(comma[2], "2,5");
  EXPECT_EQ(comma[10], "66,7%");
  EXPECT_EQ(comma[11], "4,5");
  // -3.25 is exact in binary, so the "-3.3" shows a half rounding away from zero on the negative
  // side too.
  r[13] = -3.25f;
  EXPECT_EQ(ResultBoxTexts(r, '.')[11], "-3.3");
}

TEST(TestResults, SummaryShowsTheWorstWhileTheBestHasNoGradedGame) {
  // A zero-filled best reads 0-0-0, which counts as no graded game, so all three texts come from
  // the worst instead.
  FormulaRecord best{}, worst{};
  worst = {0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 9, 0, 30.769f, 5.6f, 3, 0};
  EXPECT_EQ(CurrentBestTexts(ResultBoxTexts(best, '.'), ResultBoxTexts(worst, '.')),
            (std::array<std::string, 3>{"4-9-0", "30.8%", "5.6 units"}));
  best = {0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 5, 1, 66.666f, 4.5f, 3, 0};
  EXPECT_EQ(CurrentBestTexts(ResultBoxTexts(best, '.'), ResultBoxTexts(worst, '.')),
            (std::array<std::string, 3>{"10-5-1", "66.7%", "4.5 units"}));
}

TEST(TestResults, ARunThatRankedNoFormulaShowsWhyAndNoFigure) {
  // Zero means nothing was graded. With 1 or 576000 graded the reason is the same: none had enough
  // decided games.
  const struct {
    int64_t graded;
    const char* reason;
    const char* line;
  } cases[] = {
      {0, "none graded", "No formula was graded."},
      {1, "too few games", "No formula had the decided games to be ranked."},
      {576000, "too few games", "No formula had the decided games to be ranked."},
  };
  for (const auto& c : cases) {
    const NoResult why = NoResultOf(c.graded);
    EXPECT_EQ(why.reason, c.reason) << c.graded;
    EXPECT_EQ(why.line, c.line) << c.graded;
    // No percentage, no units: "None" and why.
    EXPECT_EQ(NoResultSummary(why), (std::array<std::string, 3>{"None", "", c.reason})) << c.graded;
  }
  ResultBoxes expected{};
  expected[9] = "None";
  EXPECT_EQ(NoResultBoxes(), expected);
}

TEST(TestResults, ProgressBarOfATest) {
  // Halves of the bar value go to the even neighbour: 37.5 gives 38 but 12.5 gives 12. Past 100,
  // caption and value both stay at 100. A stop replaces the caption and leaves the bar alone, so
  // value is compared only where changed is set.
  const struct {
    const char* percent;
    bool stop, power;
    const char* caption;
    int value;
    bool changed;
  } cases[] = {
      {"45.0", false, false, "45.0% Complete", 45, true},
      {"100.5", false, false, "100% Complete", 100, true},
      {"37.5", false, true, "37.5% Complete. Please be patient with power ratings on", 38, true},
      {"12.5", false, false, "12.5% Complete", 12, true},
      {"50.0", true, false, "Please wait while I stop the test", 0, false},
  };
  for (const auto& c : cases) {
    const TestProgressBar bar = TestProgressOf(c.percent, c.stop, c.power);
    EXPECT_EQ(bar.caption, c.caption) << c.percent;
    EXPECT_EQ(bar.value_changed, c.changed) << c.percent;
    if (c.changed) {
      EXPECT_EQ(bar.value, c.value) << c.percent;
    }
  }
}

TEST(TestResults, SavedFormulaTakesTheShownValuesAndTheWindowsOptions) {
  const ResultBoxes shown = {"3", "7",   "2,5",     "40",    "60",   "45", "55",
                             "2", "1,1", "65-27-2", "70,7%", "35,3", "6"};
  TestControls c;
  c.chkSeparateHomeAway = 1;
  c.chkDonTUseLine = 1;
  FormulaArray current{};
  current[fpHomeOnly] = 51;
  current[fpTotalsMode] = 1;
  FormulaArray f = current;
  ASSERT_EQ(FormulaFromResultBoxes(shown, "Best", 1, c, ',', f), "");
  // Boxes 5 and 6 (45 and 55) cross over to elements 6 and 5, and box 12, the rolling average of
  // 6, goes to element 9. Record, percentage and units do not enter the formula. The 51 comes from
  // current, so an element that neither boxes nor controls set keeps its value.
  const float expected[24] = {2.5f, 3, 7, 40, 60, 55, 45, 2, 1.1f, 6, 1, 0,
                              1,    0, 1, 0,  0,  1,  51, 0, 0,    0, 0, 0};
  for (int i = 0; i < 24; ++i)
    EXPECT_EQ(f[i], expected[i]) << i;
}

// A box the user changed to a text that is not the number it shows is
// refused by name, and the formula is not touched.
TEST(TestResults, ASavedFormulaBoxThatHoldsNoNumberIsRefusedByName) {
  const ResultBoxes shown = {"3", "7",   "2,5",     "40",    "60",   "45", "55",
                             "2", "1,1", "65-27-2", "70,7%", "35,3", "6"};
  const struct {
    int box;
    const char* text;
    const char* which;
    const char* refusal;
  } cases[] = {
      {2, "2.5", "Best",
       "Best H.F.A. must be a number typed with the decimal separator \",\", not \"2.5\"."},
      {12, "4,5", "Worst", "Worst Rolling Ave. must be a whole number, not \"4,5\"."},
      {2, "-", "Best", "Best H.F.A. must be a number, not \"-\"."},
  };
  for (const auto& k : cases) {
    ResultBoxes boxes = shown;
    boxes[static_cast<size_t>(k.box)] = k.text;
    FormulaArray f{};
    // No box holds a 9, so an element written before the refusal would show.
    f.fill(9);
    EXPECT_EQ(FormulaFromResultBoxes(boxes, k.which, 1, TestControls{}, ',', f), k.refusal);
    for (float value : f)
      EXPECT_EQ(value, 9);
  }
  // An empty box, as before any test, is 0.
  ResultBoxes empty{};
  FormulaArray f{};
  // Starting from 9 proves that the zeros below were written and not just left there.
  f.fill(9);
  ASSERT_EQ(FormulaFromResultBoxes(empty, "Best", 0, TestControls{}, '.', f), "");
  EXPECT_EQ(f[fpHomeFieldAdv], 0);
  EXPECT_EQ(f[fpRollingAverage], 0);
}

}  // namespace
}  // namespace tavex
