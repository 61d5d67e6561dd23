/*
 * Tests the step between the test window's controls and the engine. SetRangeBoxes fills the window
 * from a formula; MapTestControls then turns the controls into a lower array, an upper array, save
 * criteria and run flags, or returns a refusal and writes nothing. The mapping tests keep these
 * outputs as fixture members, so values set before a call show what it leaves alone. RealGridTest
 * takes the whole path: controls, mapping, KvPredict, result boxes and the saved formula file.
 */
#include "formulas/test_controls.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/kv_predict.h"
#include "formula/formula_file.h"
#include "formulas/test_results.h"
#include "platform/locale_numbers.h"

namespace tavex {
namespace {

// The window after load over the benchmark's prediction formula, with a week
// range of positions 5 to 9.
TestControls Loaded() {
  FormulaArray f{};
  ParseFormulaText("3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0", f);
  TestControls c;
  // Puts the same values in the low and high boxes, so a test that changes one box makes a range
  // of that row alone.
  SetRangeBoxes(f, '.', c);
  c.CboStartWeek = 5;
  c.CboEndWeek = 9;
  return c;
}

class MappingTest : public ::testing::Test {
 protected:
  std::string Map(const TestControls& c, char separator = '.') {
    // formula_ receives the low ends and the criteria, upper_ the high ends. They keep their
    // content between calls in one test, so a second Map starts from what the first one left.
    return MapTestControls(c, separator, season_.arrays(), formula_, upper_, flags_);
  }
  testing::SeasonBuilder season_{{21, 21}, 2001};
  CurrentFormula formula_;
  FormulaArray upper_{};
  TestRunFlags flags_;
};

TEST_F(MappingTest, RangesWeeksAndOptionsGoToBothEnds) {
  TestControls c = Loaded();
  c.Text2[3] = "5";
  c.txtrola[1] = "8";
  c.chkDiscardHighLow = 1;
  c.chkUsePowerRatings = 1;
  c.cmdOU = 1;
  c.cmdOtherFac = 1;
  c.chkFav = 1;
  c.chkFast = 1;
  c.SortByW = true;
  // Set before the mapping to prove that it leaves this element of the lower array as found; the 9
  // below does the same for the upper one.
  formula_.FormulaParams[fpSeasonToDate] = 7;
  upper_[fpSeparateHomeAway] = 9;
  ASSERT_EQ(Map(c), "");
  // The week is the position + 1: start position 5 becomes 6 in element 13, and end position 9
  // becomes 10 in the upper array. The single chkFav tick, with cmdOU on, shows in two elements,
  // 20 and 22.
  const float from[24] = {3, 1, 10, 50, 50, 60, 40, 1, 1, 4, 0, 1,
                          7, 6, 1,  1,  1,  0,  0,  0, 1, 0, 1, 0};
  for (int i = 0; i < 24; ++i)
    EXPECT_EQ(formula_.FormulaParams[i], from[i]) << i;
  EXPECT_EQ(upper_[fpHomeFieldAdv], 5);
  EXPECT_EQ(upper_[fpRollingAverage], 8);
  EXPECT_EQ(upper_[fpCurrentWeek], 10);
  EXPECT_EQ(upper_[fpPassingPct], 60);
  EXPECT_EQ(upper_[fpSeparateHomeAway], 9);  // elements the driver does not write keep theirs
  EXPECT_TRUE(flags_.SortByWin);
  EXPECT_TRUE(flags_.WeeklyDisplay);
  EXPECT_FALSE(flags_.QuickMode);
  EXPECT_FALSE(flags_.LogtoDisk);
}

TEST_F(MappingTest, LimitWeeksCarryTheWeeksInTheSituationFlags) {
  const struct {
    int limit, start, end, home, away;
    float element18, element19;
  } cases[] = {
      {1, 11, 4, 1, 0, 51, 120},                           // weeks 12 to 5 with "Home": ordered
      {1, 4, 11, 0, 1, 50, 121},                           // weeks 5 to 12 with "Away"
      {1, 0, 20, 0, 0, 10, 210},                           // weeks 1 to 21
      {0, 11, 4, 1, 0, 1, 0},                              // unticked: the bare flags
      {0, 11, 4, 0, 1, 0, 1},    {1, -1, 4, 0, 0, 0, 50},  // no selection reads as week 0
  };
  // The value is week * 10 + flag, with the earlier week in the home element and the later one in
  // the away element. Positions 11 and 4 are weeks 12 and 5, which are swapped: 5 * 10 + 1 = 51
  // and 12 * 10 + 0 = 120. Position -1 counts as week 0, which gives 0 and 50.
  for (const auto& k : cases) {
    TestControls c = Loaded();
    c.chkLimitWeek = k.limit;
    c.cboLimitStart = k.start;
    c.cboLimitEnd = k.end;
    c.chkHome = k.home;
    c.chkAway = k.away;
    ASSERT_EQ(Map(c), "");
    EXPECT_EQ(formula_.FormulaParams[fpHomeOnly], k.element18) << k.start << "-" << k.end;
    EXPECT_EQ(formula_.FormulaParams[fpAwayOnly], k.element19) << k.start << "-" << k.end;
  }
}

TEST_F(MappingTest, CriteriaAreTakenOnlyWhenFormulasAreSaved) {
  formula_.FormulaCriteria = {1, 2, 3, 4, 5};
  TestControls c = Loaded();
  c.txtUnitLower = "10";
  c.txtPercentLower = "65";
  c.txtMin = "60";
  ASSERT_EQ(Map(c), "");
  // Without ChkSaveFormulas the first four criteria stay as they were, but the minimum number of
  // games, the last one, is taken as 60 all the same.
  EXPECT_EQ(formula_.FormulaCriteria, (SaveCriteria{1, 2, 3, 4, 60}));
  EXPECT_FALSE(flags_.LogtoDisk);
  c.ChkSaveFormulas = 1;
  c.txtMin = "abc";  // no number: refused by name, nothing taken
  EXPECT_EQ(Map(c), "Minimum number of games played must be a number, not \"abc\".");
  EXPECT_EQ(formula_.FormulaCriteria, (SaveCriteria{1, 2, 3, 4, 60}));
  c.txtMin = "";  // an empty box is 0
  ASSERT_EQ(Map(c), "");
  // The second and fourth criteria become 100 though the test typed nothing for them.
  EXPECT_EQ(formula_.FormulaCriteria, (SaveCriteria{10, 100, 65, 100, 0}));
  EXPECT_TRUE(flags_.LogtoDisk);
}

TEST_F(MappingTest, AStartAfterTheEndPassesUnchanged) {
  TestControls c = Loaded();
  // The mapping orders neither the weeks nor the two ends of a range, unlike the limit weeks:
  // positions 30 and 2 go through as 31 and 3.
  c.CboStartWeek = 30;
  c.CboEndWeek = 2;
  c.Text1[3] = "5";
  c.Text2[3] = "0";
  ASSERT_EQ(Map(c), "");
  EXPECT_EQ(formula_.FormulaParams[fpCurrentWeek], 31);
  EXPECT_EQ(upper_[fpCurrentWeek], 3);
  EXPECT_EQ(formula_.FormulaParams[fpHomeFieldAdv], 5);
  EXPECT_EQ(upper_[fpHomeFieldAdv], 0);
}

TEST_F(MappingTest, BoxesAreReadWithTheLocaleSeparator) {
  // Loaded fills the boxes with a period as separator, but they hold whole numbers and so read the
  // same under a comma.
  TestControls c = Loaded();
  c.Text1[9] = "0,8";
  c.Text2[9] = "1,2";
  c.Text2[8] = "";  // an empty box is 0
  ASSERT_EQ(Map(c, ','), "");
  EXPECT_EQ(formula_.FormulaParams[fpMultiplier], 0.8f);
  EXPECT_EQ(upper_[fpMultiplier], 1.2f);
  // This differs from saving in the formula editor, where an empty box is refused.
  EXPECT_EQ(upper_[fpTurnoverValue], 0);
  c.Text1[9] = "0.8";
  c.Text2[9] = "1.2";
  ASSERT_EQ(Map(c, '.'), "");
  EXPECT_EQ(formula_.FormulaParams[fpMultiplier], 0.8f);
}

TEST_F(MappingTest, TeamBoxesFilterOnlyOnTeamsOfTheSeason) {
  const struct {
    int single;
    const char* home;
    const char* away;
    uint8_t home_team, away_team;
  } cases[] = {{1, "Giants", "Green Bay", 21, 11},
               {1, "None", "None", 0, 0},
               {1, "Browns", "Nobody", 31, 0},
               {1, "UNDER", "", 0, 0},
               {0, "Giants", "Packers", 0, 0}};
  // A box filters when chkSingle is ticked and its text names a team; otherwise its flag is 0. The
  // two boxes are independent: "Browns" gives 31 while "Nobody" beside it gives 0.
  for (const auto& k : cases) {
    TestControls c = Loaded();
    c.chkSingle = k.single;
    c.Combo1 = k.home;
    c.Combo2 = k.away;
    ASSERT_EQ(Map(c), "");
    EXPECT_EQ(flags_.HomeTeam, k.home_team) << k.home;
    EXPECT_EQ(flags_.AwayTeam, k.away_team) << k.away;
  }
}

// A box whose text is not the number tested is refused by name and nothing
// is written: under a decimal comma "1.2" is no 1, "2,5" rolling games are
// no 2 or 3, a number too large for a Single is no number.
TEST_F(MappingTest, ABoxThatHoldsNoNumberIsRefusedByNameWithNothingWritten) {
  const struct {
    std::string TestControls::*single;                 // a criteria box, or
    std::array<std::string, 10> TestControls::*range;  // a range row, or
    int rola;                                          // a rolling-average box (0 or 1)
    int row;
    const char* text;
    char separator;
    const char* refusal;
  } cases[] = {
      {nullptr, &TestControls::Text2, -1, 9, "1.2", ',',
       "Pred. Score Mult. (to) must be a number typed with the decimal separator \",\", not "
       "\"1.2\"."},
      {nullptr, &TestControls::Text1, -1, 9, "1,2", '.',
       "Pred. Score Mult. must be a number typed with the decimal separator \".\", not "
       "\"1,2\"."},
      {nullptr, &TestControls::Text2, -1, 3, "x", '.',
       "Home Field Adv. (to) must be a number, not \"x\"."},
      {nullptr, &TestControls::Text2, -1, 3, "-", ',',
       "Home Field Adv. (to) must be a number, not \"-\"."},
      {nullptr, &TestControls::Text2, -1, 8, "1e39", '.',
       "Turnover Value (to) must be a number from -3.402823E+38 to 3.402823E+38, not \"1e39\"."},
      {nullptr, &TestControls::Text1, -1, 3, "-1e39", ',',
       "Home Field Adv. must be a number from -3,402823E+38 to 3,402823E+38, not \"-1e39\"."},
      {nullptr, nullptr, 1, 0, "2,5", ',',
       "Rolling Average (to) must be a whole number, not \"2,5\"."},
      {nullptr, nullptr, 0, 0, "3.5", '.', "Rolling Average must be a whole number, not \"3.5\"."},
      {&TestControls::txtMin, nullptr, -1, 0, "4e38", '.',
       "Minimum number of games played must be a number from -3.402823E+38 to 3.402823E+38, not "
       "\"4e38\"."},
      {&TestControls::txtMin, nullptr, -1, 0, "6.5", ',',
       "Minimum number of games played must be a number typed with the decimal separator \",\", "
       "not \"6.5\"."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.refusal);
    // The fill values make a partial write visible. The mapping has to check the boxes before it
    // stores the first value, or a bad box late in the order would leave the earlier ones changed.
    formula_.FormulaParams.fill(7);
    formula_.FormulaCriteria.fill(5);
    upper_.fill(8);
    TestControls c = Loaded();
    // Puts the boxes in the separator of the case, so that the text set below is the sole cause of
    // a refusal.
    for (std::string& low : c.Text1)
      low = rt::WithSeparator(low, k.separator);
    c.Text2 = c.Text1;
    // A null member pointer, or a rola of -1, marks a target the case does not use. The tests here
    // are required, since a null member pointer must not be applied to an object.
    if (k.single) c.*k.single = k.text;
    if (k.range) (c.*k.range)[k.row] = k.text;
    if (k.rola >= 0) c.txtrola[k.rola] = k.text;
    EXPECT_EQ(Map(c, k.separator), k.refusal);
    for (int i = 0; i < 24; ++i)
      EXPECT_EQ(formula_.FormulaParams[i], 7) << i;
    for (int i = 0; i < 24; ++i)
      EXPECT_EQ(upper_[i], 8) << i;
    for (float criterion : formula_.FormulaCriteria)
      EXPECT_EQ(criterion, 5);
  }
}

TEST(TestControls, RangeBoxesShowTheFormulaWithItsComplements) {
  FormulaArray f{};
  f[fpOffensePct] = 60;
  f[fpDefensePct] = 10;  // not shown: defence is 100 - offence
  f[fpRushingPct] = 45;
  f[fpMultiplier] = 1.1f;
  f[fpRollingAverage] = 6;
  f[fpTurnoverValue] = 0.5f;
  TestControls c;
  SetRangeBoxes(f, ',', c);
  // A row is not an element number: the rows run minimum, maximum, home field, offence, defence,
  // rushing, passing, turnovers, multiplier, and index 0 is unused. Passing shows 100 - 45 = 55
  // although its element is 0, just as defence shows 40 and not 10.
  const char* rows[10] = {"", "0", "0", "0", "60", "40", "45", "55", "0,5", "1,1"};
  for (int row = 1; row <= 9; ++row) {
    EXPECT_EQ(c.Text1[row], rows[row]) << row;
    EXPECT_EQ(c.Text2[row], rows[row]) << row;
  }
  EXPECT_EQ(c.txtrola[0], "6");
  EXPECT_EQ(c.txtrola[1], "6");
}

TEST(TestControls, SituationBoxesTakeTheFlagsOfTheMode) {
  FormulaArray f{};
  f[fpHomeOnly] = 51;  // home flag with limit week 5
  f[fpAwayOnly] = 120;
  f[fpFavoritesOnly] = 1;
  f[fpUndersOnly] = 1;
  // 51 is week 5 with the flag set and still ticks the first box; 120 is week 12 without it and
  // leaves the second clear. In totals mode the last box takes the unders flag, and the home flag
  // is not shown.
  EXPECT_EQ(SituationBoxes(f, false), (std::array<int, 4>{1, 0, 1, 0}));
  EXPECT_EQ(SituationBoxes(f, true), (std::array<int, 4>{0, 0, 0, 1}));
  // Neither 2 nor -1 is a set flag, so both boxes stay clear.
  f[fpHomeOnly] = 2;
  f[fpAwayOnly] = -1;
  EXPECT_EQ(SituationBoxes(f, false), (std::array<int, 4>{0, 0, 1, 0}));
}

TEST(TestControls, LeavingTheOffenceAndRushingRows) {
  const struct {
    int row;
    bool low;
    const char* text;
    char separator;
    const char* now;
    const char* partner;
  } cases[] = {
      {4, true, "101", '.', "50", "50"},
      {4, true, "100", '.', "100", "0"},
      {4, true, "", '.', "", "100"},
      {4, false, "120", '.', "120", "-20"},
      {6, true, "37.5", '.', "37.5", "62.5"},
      {6, true, "37,5", ',', "37,5", "62,5"},
      {6, true, "-5", '.', "50", "50"},
      // A box that holds no number (refused at the start) leaves its partner.
      {4, true, "1.2", ',', "1.2", ""},
      {4, false, "6,5", '.', "6,5", ""},
      {6, false, "abc", '.', "abc", ""},
  };
  // The low box is held to 0 to 100: 101 and -5 put both rows back to 50. The high box has no such
  // limit, so 120 gives 100 - 120 = -20. An empty box counts as 0, stays empty and gives 100.
  for (const auto& k : cases) {
    TestControls c;
    auto& boxes = k.low ? c.Text1 : c.Text2;
    boxes[k.row] = k.text;
    LeaveRangeRow(k.row, k.low, k.separator, c);
    EXPECT_EQ(boxes[k.row], k.now) << k.row << " " << k.text;
    EXPECT_EQ(boxes[k.row + 1], k.partner) << k.row << " " << k.text;
  }
  TestControls c;
  c.Text1[3] = "200";
  // Home field has no partner and no limit, so 200 stays and the offence row next to it is not
  // touched.
  LeaveRangeRow(3, true, '.', c);
  EXPECT_EQ(c.Text1[3], "200");
  EXPECT_EQ(c.Text1[4], "");
}

TEST(TestControls, LowRangesReturnToTheFormulaOnlyWhenAllAreNumbers) {
  TestControls c = Loaded();
  FormulaArray f{};
  ASSERT_EQ(ApplyLowRanges(c, '.', f), "");
  EXPECT_EQ(f[fpHomeFieldAdv], 3);
  EXPECT_EQ(f[fpDefensePct], 50);
  EXPECT_EQ(f[fpPassingPct], 60);
  f.fill(9);
  c.Text1[8] = "abc";
  // The home field box is still valid, yet its element keeps the 9: one bad box, here turnovers,
  // keeps the whole set from being stored.
  EXPECT_EQ(ApplyLowRanges(c, '.', f), "Type mismatch");
  EXPECT_EQ(f[fpHomeFieldAdv], 9);
}

// The benchmark grid typed into the window, with 2000 and 2001 loaded.
class RealGridTest : public testing::Real2000And2001Test {
 protected:
  TestControls Grid() {
    TestControls c;
    c.txtrola = {"3", "8"};
    // Defence and passing run downward, 60 to 40, because they are 100 minus offence and rushing,
    // which rise from 40 to 60.
    const char* low[10] = {"", "0", "7", "0", "40", "60", "40", "60", "0", "0.8"};
    const char* high[10] = {"", "3", "14", "5", "60", "40", "60", "40", "3", "1.2"};
    for (int row = 1; row <= 9; ++row) {
      c.Text1[row] = low[row];
      c.Text2[row] = high[row];
    }
    c.CboStartWeek = WeekIndexOf(session_->Arrays, 2001, 3);
    c.CboEndWeek = WeekIndexOf(session_->Arrays, 2001, 17);
    c.chkFast = 1;
    c.SortByW = true;
    return c;
  }

  // Maps the controls, runs the engine as the window does, and returns the
  // last breakdown shown.
  std::string Run(const TestControls& c) {
    FormulaArray upper{};
    TestRunFlags flags;
    // Has to come before the engine runs: it stores the low ends in session_->Formula, which
    // TestFormulas takes as its start, and fills upper and flags. A refusal is recorded as a
    // failure but does not stop the helper.
    EXPECT_EQ(MapTestControls(c, '.', session_->Arrays, session_->Formula, upper, flags), "");
    KvPredict engine(session_->Arrays, session_->Formula);
    std::string breakdown;
    engine.Progress = [&](FormulaRecord& best, FormulaRecord& worst, const std::string&,
                          const std::string& text) {
      // Overwritten at each call, so after the run the boxes show the last best and worst formula
      // reported.
      best_ = ResultBoxTexts(best, '.');
      worst_ = ResultBoxTexts(worst, '.');
      if (!text.empty()) breakdown = text;
    };
    engine.TestFormulas(flags.SortByWin, flags.HomeTeam, flags.AwayTeam,
                        session_->Formula.FormulaParams, upper, flags.LogtoDisk,
                        session_->Formula.FormulaCriteria, flags.WeeklyDisplay, flags.QuickMode);
    return breakdown;
  }

  ResultBoxes best_, worst_;
};

TEST_F(RealGridTest, RankedOnWinPercentage) {
  const std::string breakdown = Run(Grid());
  // The percentage leaves ties out, 65 / (65 + 27) = 70.7%, and the units equal 65 - 1.1 * 27 =
  // 35.3. The worst formula's units fit the opposite side of its record: 44 - 1.1 * 27 = 14.3.
  EXPECT_EQ(best_, (ResultBoxes{"3", "7", "2", "40", "60", "40", "60", "2", "1.1", "65-27-2",
                                "70.7%", "35.3", "6"}));
  EXPECT_EQ(worst_[9], "27-44-5");
  EXPECT_EQ(worst_[10], "38.0%");
  EXPECT_EQ(worst_[11], "14.3");
  EXPECT_EQ(CurrentBestTexts(best_, worst_),
            (std::array<std::string, 3>{"65-27-2", "70.7%", "35.3 units"}));
  const std::string ending = "17 of 2001  7-1-0  87.50%     65-27-2    70.65%\r\n";
  ASSERT_GE(breakdown.size(), ending.size());
  EXPECT_EQ(breakdown.substr(breakdown.size() - ending.size()), ending);

  // "Save Best" writes the shown formula with the window's options.
  testing::TempFolder out;
  // Starting from the lower array gives a value to elements that the result boxes do not hold. In
  // the file text the boxes' opening 3, 7, 2 becomes 2, 3, 7, and the rolling average 6, the last
  // box, moves to seventh place.
  FormulaArray saved = session_->Formula.FormulaParams;
  ASSERT_EQ(FormulaFromResultBoxes(best_, "Best", 0, Grid(), '.', saved), "");
  ASSERT_EQ(WriteFormulaFile(out.path() / "best.fla", saved), "");
  EXPECT_EQ(FormulaFileText(saved), "2,3,7,1.1,40,60,6,40,60,0,2,0,0,0,0,0,0,0,0,0\r\n");
}

TEST_F(RealGridTest, RankedOnUnitWinAndInQuickMode) {
  TestControls c = Grid();
  c.SortByW = false;
  Run(c);
  // Ranking on units picks another formula: its 62.5% is below the 70.7% found by percentage, but
  // 110 - 1.1 * 66 = 37.4 units beat 35.3.
  EXPECT_EQ(best_[9], "110-66-9");
  EXPECT_EQ(best_[10], "62.5%");
  EXPECT_EQ(best_[11], "37.4");
  c.SortByW = true;
  c.chkLinear = 1;
  Run(c);
  // The grid and ranking are those of the first test, yet with chkLinear set the run ends at 55 /
  // (55 + 29) = 65.5% and not at 70.7%, so quick mode can miss the best formula of the full grid.
  EXPECT_EQ(best_[9], "55-29-2");
  EXPECT_EQ(best_[10], "65.5%");
  EXPECT_EQ(best_[11], "23.1");
}

}  // namespace
}  // namespace tavex
