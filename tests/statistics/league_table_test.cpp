/*
 * Checks the league table of a week in its full, number and letter forms, with its heading, the
 * grades and the text shown in a cell. A made-up week shows which games appear and how their rows
 * are grouped; the real season 2001 is compared with fixed values and with separately summed
 * games. The simplified forms combine a team's own figures with what its opponent allows, and the
 * letters grade that result.
 */
#include "statistics/league_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/numbers.h"
#include "statistics/time_text.h"
#include "statistics_fixture.h"

namespace tavex {
namespace {

using testing::Box;
using testing::RealSeasons;
using testing::SeasonBuilder;
using testing::Texts;

// ---- made-up games ----

// Week 1 of 2001: Arizona (1) at Atlanta (2) 10-24, Baltimore (3) at
// Buffalo (4) 17-20. Week 2, all scheduled: Carolina (5), who has not played,
// at Arizona; Atlanta at Baltimore; Buffalo at Arizona.
Session MadeUpWeek2() {
  SeasonBuilder season({3}, 2001);
  // The arguments are week and slot from 0, away and home team, then their scores, with -1 for an
  // unplayed game. Week 1 alone has results, so the averages for week 2 rest on one game a team.
  season.Game(0, 0, 1, 2, 10, 24).Game(0, 1, 3, 4, 17, 20);
  season.Game(1, 0, 5, 1, -1, -1).Game(1, 1, 2, 3, -1, -1).Game(1, 2, 4, 1, -1, -1);
  Session session;
  session.Arrays = season.arrays();
  session.CityNames = true;
  session.Formula.FormulaParams[fpCurrentWeek] = 2;
  return session;
}

TEST(LeagueTableTest, HeadingNamesWeekWindowAndSides) {
  struct Case {
    bool season_to_date;
    float rolling, discard, separate;
    const char* heading;
  };
  // The texts must match to the letter: the rolling heading has two spaces before "weeks" when
  // highs and lows are discarded and one when they are not, and the line break is CR LF.
  const Case cases[] = {
      {false, 4, 1, 0,
       "Stats for Wk 2 of 2001 using A rolling average of 4  weeks (Discard High / Low)\r\n"
       " and no separate home and away games"},
      {false, 4, 0, 0,
       "Stats for Wk 2 of 2001 using A rolling average of 4 weeks\r\n"
       " and no separate home and away games"},
      {true, 0, 0, 1,
       "Stats for Wk 2 of 2001 using The season to date\r\n and separate home and away games"},
      {true, 0, 1, 0,
       "Stats for Wk 2 of 2001 using The season to date (Discard High / Low)\r\n"
       " and no separate home and away games"},
  };
  // One session serves the four cases, so each sets all three parameters; one left out would carry
  // over from the case before.
  Session session = MadeUpWeek2();
  for (const Case& c : cases) {
    FormulaArray& fp = session.Formula.FormulaParams;
    fp[fpRollingAverage] = c.rolling;
    fp[fpDiscardHighLow] = c.discard;
    fp[fpSeparateHomeAway] = c.separate;
    EXPECT_EQ(LeagueHeading(session, c.season_to_date), c.heading);
  }
}

TEST(LeagueTableTest, GamesWithACountedAwayTeamGiveBlocksOfFiveRows) {
  Session session = MadeUpWeek2();
  const StatsTable table = LeagueTable(session, LeagueForm::Full, true);
  EXPECT_EQ(table.error, "");
  ASSERT_EQ(table.columns.size(), 16u);
  EXPECT_EQ(table.columns[0].header, "Team Name");
  EXPECT_EQ(table.columns[15].header, "TOP");
  // Carolina has no counted game: its game adds nothing, though Arizona has one.
  ASSERT_EQ(table.rows.size(), 10u);
  // A block is the away team, what it allowed, the home team, what it allowed, and a blank row, so
  // rows 4 and 9 have no cells. The shade changes by block, starting with white.
  const char* names[] = {"Atlanta", "   DEFENSE", "Baltimore", "   DEFENSE", "",
                         "Buffalo", "   DEFENSE", "Arizona",   "   DEFENSE", ""};
  for (size_t r = 0; r < 10; ++r) {
    const StatsRow& row = table.rows[r];
    if (r % 5 == 4) {
      EXPECT_TRUE(row.cells.empty()) << r;
      continue;
    }
    ASSERT_EQ(row.cells.size(), 16u) << r;
    EXPECT_EQ(row.cells[0].text, names[r]);
    EXPECT_EQ(row.shade, r < 5 ? RowShade::White : RowShade::Theme) << r;
  }
  // Atlanta scored 24 and allowed 10 in its one game; 1800 s of possession.
  EXPECT_EQ(table.rows[0].cells[1].text, "24.0");
  EXPECT_EQ(table.rows[1].cells[1].text, "10.0");
  EXPECT_EQ(table.rows[0].cells[15].text, " 30:00");
}

TEST(LeagueTableTest, SimplifiedFormsMeanOwnAndAllowed) {
  Session session = MadeUpWeek2();
  const StatsTable numbers = LeagueTable(session, LeagueForm::Numbers, true);
  const StatsTable letters = LeagueTable(session, LeagueForm::Letters, true);
  ASSERT_EQ(numbers.rows.size(), 6u);
  ASSERT_EQ(letters.rows.size(), 6u);
  // Atlanta averages 24 points, Baltimore allows 20: 22.0 expected, grade
  // " B" for the sum 44.
  EXPECT_EQ(numbers.rows[0].cells[0].text, "Atlanta");
  EXPECT_EQ(numbers.rows[0].cells[1].text, "22.0");
  // The grade comes from the sum, not the mean: 44 lies between 41 and 45, two limits of
  // LetterGrade's column 2. That function counts columns from 1, so its column is the cell index
  // plus one.
  EXPECT_EQ(letters.rows[0].cells[1].text, " B");
  EXPECT_EQ(numbers.rows[1].cells[0].text, "Baltimore");
  EXPECT_TRUE(numbers.rows[2].cells.empty());
  for (const StatsRow& row : numbers.rows)
    EXPECT_EQ(row.shade, RowShade::None);
}

TEST(LeagueTableTest, WeekBelowOneIsRefusedWithHeadingsOnly) {
  Session session = MadeUpWeek2();
  session.Formula.FormulaParams[fpCurrentWeek] = 0;
  const StatsTable table = LeagueTable(session, LeagueForm::Full, true);
  EXPECT_EQ(table.error, "Week can not be 0");
  EXPECT_EQ(table.columns.size(), 16u);
  EXPECT_TRUE(table.rows.empty());
}

// ---- letter grades ----

TEST(LetterGradeTest, EachColumnAtAndJustBelowItsLimits) {
  struct Limits {
    int column;
    double t[4];
    bool less_is_better;
  };
  const Limits limits[] = {
      {2, {45, 41, 37, 35}, false},      {3, {220, 200, 180, 160}, false},
      {4, {460, 430, 400, 370}, false},  {5, {8, 7.66, 7.33, 7}, false},
      {6, {22.5, 22, 21.5, 21}, false},  {7, {60, 54, 47, 40}, false},
      {8, {70, 66, 63, 60}, false},      {9, {47, 42, 37, 32}, false},
      {10, {2.5, 2.2, 1.9, 1.6}, true},  {11, {2.1, 1.8, 1.5, 1.1}, true},
      {12, {130, 120, 110, 100}, false}, {13, {14, 13, 12, 11}, false},
      {14, {6, 5, 4, 3}, true},          {15, {14, 13.2, 12.6, 12}, false},
  };
  // The limits in t run from high to low and part the values into five bands, each limit belonging
  // to the band above it. Where less is better the letters are reversed: 2.5 interceptions grade
  // F, just under 2.5 D, and under 1.6 A.
  const char* better[] = {" A", " B", " C", " D", " F"};
  const char* worse[] = {" F", " D", " C", " B", " A"};
  for (const Limits& l : limits) {
    const char** grades = l.less_is_better ? worse : better;
    for (int i = 0; i < 4; ++i) {
      // A limit such as 7.66 has no exact binary value, so it is narrowed to float first;
      // nextafter then gives the closest float below it.
      const float at = static_cast<float>(l.t[i]);
      EXPECT_EQ(LetterGrade(l.column, at), grades[i]) << l.column << " at " << at;
      EXPECT_EQ(LetterGrade(l.column, std::nextafter(at, 0.0f)), grades[i + 1])
          << l.column << " below " << at;
    }
  }
  // The examples: interceptions 1.6 and 1.5, sacks 6.
  EXPECT_EQ(LetterGrade(10, 1.6f), " B");
  EXPECT_EQ(LetterGrade(10, 1.5f), " A");
  EXPECT_EQ(LetterGrade(14, 6), " F");
  // Column 16 has no letter limits and yields an empty text; possession time is graded by
  // TimeGrade.
  EXPECT_EQ(LetterGrade(16, 100), "");
}

TEST(LetterGradeTest, TimeGradesByMinutesOf5999Seconds) {
  struct Case {
    float seconds;
    const char* grade;
  };
  // The limits are whole minutes: 32:00 (1920 s) for A, 31:00 for B, 29:00 for C and 28:00 for D,
  // and one second less falls to the next grade. C spans two minutes, with 1799.4 inside it.
  const Case cases[] = {
      {1920, " A"}, {1919, " B"}, {1860, " B"}, {1859, " C"}, {1799.4f, " C"},
      {1740, " C"}, {1739, " D"}, {1680, " D"}, {1679, " F"}, {0, " F"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TimeGrade(c.seconds), c.grade) << c.seconds;
}

// ---- real data ----

class RealLeagueTableTest : public testing::Season2001Test {};

TEST_F(RealLeagueTableTest, Week18Of2001FullForm) {
  const StatsTable table = LeagueTable(session(), LeagueForm::Full, true);
  EXPECT_EQ(table.heading,
            "Stats for Wk 18 of 2001 using The season to date\r\n"
            " and no separate home and away games");
  // Four games at five rows each; the simplified forms use three rows a game and so give 12.
  ASSERT_EQ(table.rows.size(), 20u);
  const char* block1[] = {"N.Y. Jets", "   DEFENSE", "Oakland", "   DEFENSE"};
  for (int r = 0; r < 4; ++r)
    EXPECT_EQ(table.rows[r].cells[0].text, block1[r]);
  EXPECT_TRUE(table.rows[4].cells.empty());
  EXPECT_EQ(table.rows[2].cells[1].text, "24.9");
  EXPECT_EQ(table.rows[3].cells[1].text, "20.4");
  EXPECT_EQ(table.rows[2].cells[15].text, " 31:11");
  EXPECT_EQ(table.rows[3].cells[15].text, " 29:17");
  EXPECT_EQ(table.rows[0].cells[15].text, " 29:13");
}

TEST_F(RealLeagueTableTest, JetsRowsEqualTheirSeasonSums) {
  // The stats for week 18 cover the weeks before it, so the sums run from 1 to 17; the Jets played
  // 16 games in those 17 weeks.
  const auto sums = testing::SumSeason(2001, 1, 17);
  const testing::TeamSums& s = sums.at(20);  // N.Y. Jets
  ASSERT_EQ(s.games, 16);
  const double n = s.games;
  const StatsTable table = LeagueTable(session(), LeagueForm::Full, true);
  ASSERT_GE(table.rows.size(), 2u);
  auto text = [](double v) { return rt::Format(static_cast<float>(v), "0.0"); };
  // Offence row, then defence row: Points, R Yds, P Yds, Y/R, Y/P, RAtt,
  // PAtt, P C, INT, Fum, P%, Y/Att, Sack skipped (not in the sums), P/100, TOP.
  const std::vector<std::string> offence = Texts(table.rows[0], 16);
  EXPECT_EQ(offence[1], text(s.points / n));
  EXPECT_EQ(offence[2], text(s.rush_yards / n));
  EXPECT_EQ(offence[3], text(s.pass_yards / n));
  // The ratios divide season totals rather than average the ratios of single games. Y/P divides
  // pass yards by completions, while Y/Att further down divides them by attempts.
  EXPECT_EQ(offence[4], text(static_cast<double>(s.rush_yards) / s.rush_att));
  EXPECT_EQ(offence[5], text(static_cast<double>(s.pass_yards) / s.completions));
  EXPECT_EQ(offence[6], text(s.rush_att / n));
  EXPECT_EQ(offence[7], text(s.pass_att / n));
  EXPECT_EQ(offence[8], text(s.completions / n));
  EXPECT_EQ(offence[9], text(s.ints / n));
  EXPECT_EQ(offence[10], text(s.fumbles_lost / n));
  EXPECT_EQ(offence[11], text(100.0 * s.completions / s.pass_att));
  EXPECT_EQ(offence[12], text(static_cast<double>(s.pass_yards) / s.pass_att));
  EXPECT_EQ(offence[14], text(100.0 * s.points / (s.rush_yards + s.pass_yards)));
  EXPECT_EQ(offence[15], TimeText(static_cast<float>(s.top / n)));
  // The defence row holds the opponents' figures against the Jets, so its INT is the interceptions
  // the Jets made and its TOP the time their opponents held the ball.
  const std::vector<std::string> defence = Texts(table.rows[1], 16);
  EXPECT_EQ(defence[1], text(s.points_allowed / n));
  EXPECT_EQ(defence[2], text(s.rush_yards_allowed / n));
  EXPECT_EQ(defence[9], text(s.ints_made / n));
  EXPECT_EQ(defence[15], TimeText(static_cast<float>(s.top_allowed / n)));
}

TEST_F(RealLeagueTableTest, Week18Of2001SimplifiedForms) {
  const StatsTable numbers = LeagueTable(session(), LeagueForm::Numbers, true);
  ASSERT_EQ(numbers.rows.size(), 12u);
  EXPECT_EQ(numbers.rows[0].cells[0].text, "N.Y. Jets");
  EXPECT_EQ(numbers.rows[1].cells[0].text, "Oakland");
  EXPECT_EQ(numbers.rows[0].cells[1].text, "19.8");
  EXPECT_EQ(numbers.rows[1].cells[1].text, "21.7");
  // The full form gives the Jets 29:13 of their own and Oakland 29:17 allowed, which average to
  // 29:15. Points work the same way: 19.8 means a sum near 39.6, between 37 and 41, hence the C
  // below.
  EXPECT_EQ(numbers.rows[0].cells[15].text, " 29:15");
  EXPECT_EQ(numbers.rows[1].cells[15].text, " 30:59");
  const StatsTable letters = LeagueTable(session(), LeagueForm::Letters, true);
  ASSERT_EQ(letters.rows.size(), 12u);
  EXPECT_EQ(letters.rows[0].cells[1].text, " C");
  EXPECT_EQ(letters.rows[1].cells[1].text, " B");
  EXPECT_EQ(letters.rows[0].cells[15].text, " C");
  EXPECT_EQ(letters.rows[1].cells[15].text, " C");
}

}  // namespace
}  // namespace tavex

namespace tavex {
namespace {

// Numbers show the user's separator; names, times and grades stay as they are.
TEST(ShownCellText, OnlyNumbersTakeTheSeparator) {
  // A text counts as a number with an optional minus, digits that may be missing, one point and at
  // least one digit after it. So ".5" changes, "5." and "-." do not, and the second point rules
  // out "1.2.3".
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"19.0", "19,0"},
      {"-3.5", "-3,5"},
      {".5", ",5"},
      {"16", "16"},
      {"St.Louis", "St.Louis"},
      {"N.Y. Jets", "N.Y. Jets"},
      {"32:14", "32:14"},
      {"B+", "B+"},
      {"League Ave.", "League Ave."},
      {"1.2.3", "1.2.3"},
      {"5.", "5."},
      {"-", "-"},
      {"", ""},
      {"-.", "-."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownCellText(c.text, ','), c.shown) << c.text;
    EXPECT_EQ(ShownCellText(c.text, '.'), c.text) << c.text;
  }
}

}  // namespace
}  // namespace tavex
