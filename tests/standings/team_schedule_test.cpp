/*
 * Tests the schedule behind a cell of the standings table, from the cell clicked to the finished
 * rows of one team. The path is the same as in the program: a season is loaded and a week
 * selected, ComputeStandings lays out the divisions, TeamAtStandingsCell turns a row and column
 * into a team number, and BuildTeamSchedule makes that team's rows up to the selected week. Real
 * seasons check it against known games, the standings and the season file; made-up games bring out
 * pushes, unplayed games and placeholders. The filter has to be the same for both views when their
 * results are compared.
 */
#include "standings/team_schedule.h"

#include <gtest/gtest.h>

#include <fstream>

#include "season/season_file.h"
#include "season/team_tables.h"
#include "support/loaded_seasons.h"
#include "support/made_up_season.h"

namespace tavex {
namespace {

using testing::LoadedSeasons;
using testing::MadeUpSeason;

// Team numbers as the season data uses them. They count from 1: the last test expects 0 and 32 to
// be refused.
constexpr int kNewEngland = 18;
constexpr int kStLouis = 25;
constexpr int kRaiders = 22;

// All three switches off and site 0 leave every game in. The second switch keeps favourite games
// and the third underdog games, as the filter test below shows.
StandingsFilter NoFilter() {
  return FilterFromControls({false, false, false, 0});
}
// Site 1 keeps home games, 2 away games, and 3 to 5 one surface each. The surface index is the
// site less 3, so site 4 asks for SurfaceName(1).
StandingsFilter SiteFilter(int site) {
  return FilterFromControls({false, false, false, site});
}

// Gives nullptr when the week has no row, be it an open week or a filtered game. The pointer leads
// into the schedule's own rows, so on a temporary schedule it may only be compared within the same
// expression.
const ScheduleRow* RowOfWeek(const TeamSchedule& schedule, const std::string& week) {
  for (const ScheduleRow& row : schedule.Rows)
    if (row.WeekText == week) return &row;
  return nullptr;
}

TEST(TeamScheduleTest, ColumnsOpenTheirViewAndCellsTheirTeam) {
  // Columns count from 1, so the entry at index 0 is a filler that the loop never reads. Column 6
  // lies between the two conferences and opens nothing.
  const TeamView views[] = {TeamView::None,     TeamView::Schedule, TeamView::Schedule,
                            TeamView::Schedule, TeamView::Graph,    TeamView::Graph,
                            TeamView::None,     TeamView::Schedule, TeamView::Schedule,
                            TeamView::Schedule, TeamView::Graph,    TeamView::Graph};
  for (int column = 1; column <= 11; ++column)
    EXPECT_EQ(ViewOfStandingsColumn(column), views[column]) << column;

  // Up to 1994 the Raiders' and the Rams' rows both read "Los Angeles": a
  // name lookup gives the Rams for both; the rows keep their own team.
  LoadedSeasons seasons(1994, 2);
  seasons.Select(1994, 17);
  const StandingsTable table = ComputeStandings(seasons.session(), NoFilter());
  ASSERT_EQ(table.Error, "");
  // Table rows count from 1, so 0 stands for "not found" until the loop meets the team. The
  // ASSERT_GE checks below then stop the test before such a 0 is used as a row.
  int raiders_row = 0, rams_row = 0;
  for (const DivisionBlock& block : table.Divisions)
    for (size_t rank = 0; rank < block.Rows.size(); ++rank) {
      const StandingsRow& row = block.Rows[rank];
      // FirstRow is the table row of the block's leader and rank counts from 0, so their sum is
      // the row on the screen.
      if (row.Team == kRaiders) raiders_row = block.FirstRow + static_cast<int>(rank);
      if (row.Team == kStLouis) rams_row = block.FirstRow + static_cast<int>(rank);
      if (row.Team == kRaiders || row.Team == kStLouis) {
        EXPECT_EQ(row.Name, "Los Angeles");
      }
    }
  ASSERT_GE(raiders_row, 15);
  ASSERT_GE(rams_row, 15);
  int16_t year = 0;
  EXPECT_EQ(TeamIndexFromName("Los Angeles", year, seasons.session()), kStLouis);

  struct Case {
    int row, column, team;
  };
  // Team 0 means that the cell belongs to no team. Rows 1, 7 and 14 carry no team in either half;
  // row 0, row 20 and column 12 are off the table. The second block starts at row 8, so its sixth
  // team, Rows[5], is at 8 + 5 = 13, while column 7 of that same row is empty.
  const Case cases[] = {
      {raiders_row, 1, kRaiders},
      {raiders_row, 3, kRaiders},
      {raiders_row, 5, kRaiders},
      {rams_row, 7, kStLouis},
      {rams_row, 11, kStLouis},
      {raiders_row, 6, 0},
      {1, 1, 0},
      {7, 8, 0},
      {14, 7, 0},
      {13, 7, 0},  // the NFC Central has five teams, the AFC Central six
      {13, 2, table.Divisions[1].Rows[5].Team},
      {20, 1, 0},
      {0, 1, 0},
      {2, 12, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TeamAtStandingsCell(table, c.row, c.column), c.team) << c.row << ", " << c.column;

  // The Raiders' row gives the Raiders' schedule: Wk 1 at San Francisco, 14-44.
  const TeamSchedule schedule =
      BuildTeamSchedule(seasons.session(), NoFilter(), TeamAtStandingsCell(table, raiders_row, 1));
  ASSERT_EQ(schedule.Error, "");
  const ScheduleRow* first = RowOfWeek(schedule, "Wk 1 of 1994");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->AwayTeam, kRaiders);
  EXPECT_EQ(first->AwayName, "Los Angeles");
  EXPECT_EQ(first->HomeName, "San Francisco");
  EXPECT_EQ(first->AwayScore, 14);
  EXPECT_EQ(first->HomeScore, 44);
  // The highlight follows the team the schedule was asked for and not the winner: the Raiders lost
  // this game and are still the side marked.
  EXPECT_TRUE(first->AwayHighlighted);
  EXPECT_FALSE(first->HomeHighlighted);
  EXPECT_EQ(first->Straight, "LOSS");
}

// Two seasons are loaded, so the schedule starts in 2000 although the selected week is in 2001.
TEST(TeamScheduleTest, NewEnglandOver2000And2001) {
  LoadedSeasons seasons(2001, 2);
  seasons.Select(2001, 17);
  const TeamSchedule schedule = BuildTeamSchedule(seasons.session(), NoFilter(), kNewEngland);
  ASSERT_EQ(schedule.Error, "");
  EXPECT_EQ(schedule.Team, kNewEngland);
  // 16 games of 2000, 16 regular and 3 playoff games of 2001, oldest first;
  // every game played, so the hidden numbers run 1 to 35.
  ASSERT_EQ(schedule.Rows.size(), 35u);
  EXPECT_EQ(schedule.Rows.front().WeekText, "Wk 1 of 2000");
  EXPECT_EQ(schedule.Rows.back().WeekText, "Wk 21 of 2001");
  // An open week gives no row at all, not an empty one. Week texts therefore have gaps while the
  // row numbers have none.
  EXPECT_EQ(RowOfWeek(schedule, "Wk 9 of 2000"), nullptr);
  EXPECT_EQ(RowOfWeek(schedule, "Wk 16 of 2001"), nullptr);
  for (size_t i = 0; i < schedule.Rows.size(); ++i) {
    const ScheduleRow& row = schedule.Rows[i];
    EXPECT_EQ(row.RowNumber, static_cast<int>(i) + 1);
    if (i > 0) {
      // Week counts on across the seasons, so Wk 1 of 2001 is greater than Wk 17 of 2000. The
      // strict comparison also rules out two rows for one week.
      EXPECT_GT(row.Week, schedule.Rows[i - 1].Week);
    }
    // Exactly one side is marked, and it must be the side with the team asked for.
    EXPECT_NE(row.AwayHighlighted, row.HomeHighlighted);
    EXPECT_EQ(row.AwayHighlighted ? row.AwayTeam : row.HomeTeam, kNewEngland);
  }

  struct Expected {
    const char* week;
    const char* away;
    int away_score;
    const char* home;
    int home_score;
    // The home team's spread, a slash and the total. Ats has the same form, with the result
    // against the spread first and the result against the total second.
    const char* line;
    const char* ats;
    uint32_t ats_color;
    const char* straight;
    uint32_t straight_color;
    const char* surface;
    uint32_t surface_color;
  };
  // Add the line to the home margin to get the home side's result. Oakland's game: 16 - 13 - 3 = 0
  // is a push, and 29 points are under 41.5. St.Louis's game: 20 - 17 + 14 = 17 is a win, and 37
  // points are under 53. At Cincinnati the home side wins by 6 on a line of 0, so New England,
  // away, has the loss, and 40 points go over 36.
  const Expected expected[] = {
      {"Wk 1 of 2001", "New England", 17, "Cincinnati", 23, "0/36", "LOSS/OVER", kResultLossColor,
       "LOSS", kResultLossColor, "Grass", 0x008000},
      {"Wk 19 of 2001", "Oakland", 13, "New England", 16, "-3/41.5", "PUSH/UNDER", kResultPushColor,
       "WIN", kResultWinColor, "Grass", 0x008000},
      {"Wk 21 of 2001", "St.Louis", 17, "New England", 20, "14/53", "WIN/UNDER", kResultWinColor,
       "WIN", kResultWinColor, "Dome", 0xFF0000},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.week);
    const ScheduleRow* row = RowOfWeek(schedule, e.week);
    // Stops here for a missing week, since the lines below read through the pointer.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->AwayName, e.away);
    EXPECT_EQ(row->AwayScore, e.away_score);
    EXPECT_EQ(row->HomeName, e.home);
    EXPECT_EQ(row->HomeScore, e.home_score);
    EXPECT_EQ(row->Line, e.line);
    EXPECT_EQ(row->Ats, e.ats);
    EXPECT_EQ(row->AtsColor, e.ats_color);
    EXPECT_EQ(row->Straight, e.straight);
    EXPECT_EQ(row->StraightColor, e.straight_color);
    EXPECT_EQ(row->Surface, e.surface);
    EXPECT_EQ(row->SurfaceColor, e.surface_color);
  }
  // No picture in the program folder: no background, names in black.
  EXPECT_TRUE(schedule.Picture.empty());
  EXPECT_EQ(schedule.HighlightColor, 0u);
}

TEST(TeamScheduleTest, PictureGivesTheBackgroundAndTheHighlightColour) {
  LoadedSeasons seasons(2001, 1);
  seasons.Select(2001, 3);
  std::filesystem::create_directories(seasons.folder() / "images");
  struct Case {
    int team;
    const char* picture;
    uint32_t color;
  };
  const Case cases[] = {
      {kNewEngland, "NE.gif", RGB(0, 0, 128)},  // the first colour
      {2, "ATL.gif", RGB(255, 0, 0)},           // Atlanta's first colour is black: the second
  };
  for (const Case& c : cases) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the schedule looks for it. Six bytes are no drawable picture: the schedule gives the path
    // and the colour without decoding the image.
    std::ofstream(seasons.folder() / "images" / c.picture) << "GIF89a";
    const TeamSchedule schedule = BuildTeamSchedule(seasons.session(), NoFilter(), c.team);
    ASSERT_EQ(schedule.Error, "");
    EXPECT_EQ(schedule.Picture, seasons.folder() / "images" / c.picture);
    // A colour of 0 is also what a schedule without a picture has, so Atlanta's black first colour
    // could not be told from that case.
    EXPECT_EQ(schedule.HighlightColor, c.color) << c.team;
  }
}

// Weeks 1-17 of each season: the schedule's results against the spread agree
// with the standings of every team, and its results against the total with
// the season file read here on its own.
TEST(TeamScheduleTest, EveryTeamAgreesWithTheStandingsAndTheSeasonFile) {
  for (int year : {1999, 2000, 2001}) {
    SCOPED_TRACE(year);
    LoadedSeasons seasons(year, 2);
    seasons.Select(year, 17);
    const StandingsTable table = ComputeStandings(seasons.session(), NoFilter());
    ASSERT_EQ(table.Error, "");
    SeasonFileContents file;
    std::string error;
    ASSERT_TRUE(ReadSeasonFile(SeasonFilePath(seasons.folder(), year), file, error)) << error;
    // Week indexes run over all loaded seasons, so week 1 of the year tested is not index 1 when
    // an earlier season is loaded before it. ScheduleRow::Week is on the same scale.
    const int first = WeekIndexOf(seasons.session().Arrays, year, 1);
    const int last = WeekIndexOf(seasons.session().Arrays, year, 17);
    int teams = 0;
    for (const DivisionBlock& block : table.Divisions)
      for (const StandingsRow& standing : block.Rows) {
        const int team = standing.Team;
        SCOPED_TRACE(team);
        const TeamSchedule schedule = BuildTeamSchedule(seasons.session(), NoFilter(), team);
        ASSERT_EQ(schedule.Error, "");
        int wins = 0, losses = 0, pushes = 0, overs = 0, unders = 0, total_pushes = 0;
        for (const ScheduleRow& row : schedule.Rows) {
          // Drops the earlier season and the playoffs, which the schedule includes but the record
          // compared below does not.
          if (row.Week < first || row.Week > last) continue;
          // A game not yet played has an empty Ats. Then find gives npos, both parts come out
          // empty and the row counts for nothing; npos + 1 wraps to 0, which is a valid start for
          // substr.
          const std::string spread = row.Ats.substr(0, row.Ats.find('/'));
          const std::string total = row.Ats.substr(row.Ats.find('/') + 1);
          // Each comparison adds 1 when true and 0 when false.
          wins += spread == "WIN";
          losses += spread == "LOSS";
          pushes += spread == "PUSH";
          overs += total == "OVER";
          unders += total == "UNDER";
          total_pushes += total == "PUSH";
        }
        EXPECT_EQ(RecordText(wins, losses, pushes), standing.AtsRecord);

        int file_overs = 0, file_unders = 0, file_pushes = 0;
        for (const GameRecord& r : file.records) {
          // Leaves out the same games as the schedule's loop above: other weeks, games without a
          // result and placeholder records.
          if (r.Week < 1 || r.Week > 17 || !IsPlayed(r) || IsPlaceholder(r)) continue;
          if (r.HomeTeam != team && r.AwayTeam != team) continue;
          // Whole and half points are exact in a double, so a total of 41 against a line of 41
          // compares equal without a tolerance.
          const double points = r.HomeScore + r.AwayScore;
          const double line = CurrencyValue(r.Total);
          file_overs += points > line;
          file_unders += points < line;
          file_pushes += points == line;
        }
        EXPECT_EQ(overs, file_overs);
        EXPECT_EQ(unders, file_unders);
        EXPECT_EQ(total_pushes, file_pushes);
        // Fixed figures for two teams, so that an error shared by the schedule and the standings
        // still shows. Each adds up to the 16 regular games: 11 + 5 + 0, 9 + 7 and 9 + 6 + 1.
        if (year == 2001 && team == kNewEngland) {
          EXPECT_EQ(standing.AtsRecord, "11 - 5 - 0");
          EXPECT_EQ(overs, 9);
          EXPECT_EQ(unders, 7);
        }
        if (year == 2001 && team == kStLouis) {
          EXPECT_EQ(standing.AtsRecord, "9 - 6 - 1");
          // The home side lost by 3 and was given 3: 17 - 20 + 3 = 0, a push for both teams.
          const ScheduleRow* push = RowOfWeek(schedule, "Wk 1 of 2001");
          ASSERT_NE(push, nullptr);
          EXPECT_EQ(push->HomeName, "Philadelphia");
          EXPECT_EQ(push->AwayScore, 20);
          EXPECT_EQ(push->HomeScore, 17);
          EXPECT_TRUE(push->Line.starts_with("3/")) << push->Line;
          EXPECT_TRUE(push->Ats.starts_with("PUSH/")) << push->Ats;
        }
        ++teams;
      }
    // The comparisons above run only for teams found in the table, so this count makes sure that
    // none was left out.
    EXPECT_EQ(teams, kTeamCount);
  }
}

TEST(TeamScheduleTest, FiltersOfTheStandingsApply) {
  LoadedSeasons seasons(2001, 2);
  seasons.Select(2001, 17);
  const Session& session = seasons.session();
  const size_t all = BuildTeamSchedule(session, NoFilter(), kNewEngland).Rows.size();

  const TeamSchedule home = BuildTeamSchedule(session, SiteFilter(1), kNewEngland);
  const TeamSchedule away = BuildTeamSchedule(session, SiteFilter(2), kNewEngland);
  ASSERT_FALSE(home.Rows.empty());
  ASSERT_FALSE(away.Rows.empty());
  for (const ScheduleRow& row : home.Rows)
    EXPECT_EQ(row.HomeTeam, kNewEngland) << row.WeekText;
  for (const ScheduleRow& row : away.Rows)
    EXPECT_EQ(row.AwayTeam, kNewEngland) << row.WeekText;
  // With both sites checked row by row above, the equal sum shows that no game is lost between the
  // two filters.
  EXPECT_EQ(home.Rows.size() + away.Rows.size(), all);
  // Rows are numbered in the order they are written, whatever the filter.
  EXPECT_EQ(home.Rows.back().RowNumber, static_cast<int>(home.Rows.size()));

  // The non-empty check matters here: with no rows the inner loop would pass without comparing
  // anything.
  for (int surface = 3; surface <= 5; ++surface) {
    const TeamSchedule only = BuildTeamSchedule(session, SiteFilter(surface), kNewEngland);
    ASSERT_FALSE(only.Rows.empty()) << surface;
    for (const ScheduleRow& row : only.Rows)
      EXPECT_EQ(row.Surface, SurfaceName(surface - 3)) << row.WeekText;
  }

  // The home pick'em against New Orleans: an underdog game in the schedule,
  // a favourite game in the standings.
  const StandingsFilter favourite = FilterFromControls({false, true, false, 0});
  const StandingsFilter dog = FilterFromControls({false, false, true, 0});
  const TeamSchedule unfiltered = BuildTeamSchedule(session, NoFilter(), kNewEngland);
  const ScheduleRow* pickem = RowOfWeek(unfiltered, "Wk 11 of 2001");
  ASSERT_NE(pickem, nullptr);
  EXPECT_EQ(pickem->Line, "0/42");
  EXPECT_EQ(pickem->AwayName, "New Orleans");
  // At a line of 0 the schedule takes neither side as the favourite, so the game is missing under
  // the favourite filter and present under the underdog one.
  EXPECT_EQ(RowOfWeek(BuildTeamSchedule(session, favourite, kNewEngland), "Wk 11 of 2001"),
            nullptr);
  EXPECT_NE(RowOfWeek(BuildTeamSchedule(session, dog, kNewEngland), "Wk 11 of 2001"), nullptr);
  // The same index as both first and last week limits the count to this one game. The sum is 1
  // whichever way the game ended.
  const int week11 = WeekIndexOf(session.Arrays, 2001, 11);
  const TeamRecord counted = CountTeamGames(session.Arrays, favourite, kNewEngland, week11, week11);
  EXPECT_EQ(counted.Wins + counted.Losses + counted.Ties, 1);
  // Its opponent, the away side, is an underdog at a pick'em in both.
  EXPECT_NE(RowOfWeek(BuildTeamSchedule(session, dog, 19), "Wk 11 of 2001"), nullptr);
  EXPECT_EQ(RowOfWeek(BuildTeamSchedule(session, favourite, 19), "Wk 11 of 2001"), nullptr);
}

// Game takes the week counted from 0, the home and the away team, their scores, the home line, the
// surface and the total. Index 0 is thus "Wk 1", and a score of -1 stands for no score yet.
TEST(TeamScheduleTest, ResultsOfMadeUpGames) {
  // Team 4 each week; the home team's line and the total.
  MadeUpSeason season;
  season.Game(0, 4, 13, 21, 17, -3.5f, 0, 41);  // home WIN/UNDER by 4 over 3.5
  season.Game(1, 4, 13, 20, 17, -3.0f, 1, 37);  // home PUSH/PUSH
  season.Game(2, 13, 4, 21, 17, -3.5f, 2, 41);  // away LOSS/UNDER
  season.Game(3, 13, 4, -1, -1, 2.5f, 0, 44);   // not played yet
  season.Game(4, 13, 4, 0, 0, 0, 7, 0);         // stored 0-0: played, an unknown surface
  season.Game(5, 4, 4, 0, 0);                   // a placeholder ends the week ...
  season.Game(5, 4, 16, 30, 3);                 // ... so this game gives no row
  season.Game(6, 16, 18, 10, 9);                // a game of other teams
  // The second game of its week, found after one of other teams. The home side wins by 3 and gives
  // 2.5, which leaves 0.5 for the win; 51 points are just under 51.5.
  season.Game(6, 4, 20, 27, 24, -2.5f, 0, 51.5f);
  // The selected week counts from 1, so 7 takes in the games entered at index 6.
  season.Select(7);
  const TeamSchedule schedule = BuildTeamSchedule(season.session(), NoFilter(), 4);
  ASSERT_EQ(schedule.Error, "");
  struct Expected {
    const char* week;
    // An unplayed game shows no number but still uses one up: Wk 4 has none and Wk 5 is number 5,
    // not 4. The placeholder week uses none, so Wk 7 is number 6.
    std::optional<int> number;
    const char* line;
    const char* ats;
    const char* straight;
    uint32_t result_color;  // of both results
    const char* surface;
    uint32_t surface_color;
  };
  // Written out as numbers, so that the comparisons also hold the shared result colours to these
  // values.
  constexpr uint32_t kWin = 0x008000, kPush = 0xFF0000, kLoss = 0x0000FF;
  const Expected expected[] = {
      {"Wk 1 of 2001", 1, "-3.5/41", "WIN/UNDER", "WIN", kWin, "Grass", 0x008000},
      {"Wk 2 of 2001", 2, "-3/37", "PUSH/PUSH", "WIN", 0, "Turf", 0xC00000},
      {"Wk 3 of 2001", 3, "-3.5/41", "LOSS/UNDER", "LOSS", kLoss, "Dome", 0xFF0000},
      {"Wk 4 of 2001", std::nullopt, "2.5/44", "", "", kDefaultCellColor, "", kDefaultCellColor},
      {"Wk 5 of 2001", 5, "0/0", "PUSH/PUSH", "PUSH", kPush, "???", 0x0000FF},
      {"Wk 7 of 2001", 6, "-2.5/51.5", "WIN/UNDER", "WIN", kWin, "Grass", 0x008000},
  };
  ASSERT_EQ(schedule.Rows.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Expected& e = expected[i];
    const ScheduleRow& row = schedule.Rows[i];
    SCOPED_TRACE(e.week);
    EXPECT_EQ(row.WeekText, e.week);
    EXPECT_EQ(row.RowNumber, e.number);
    EXPECT_EQ(row.Line, e.line);
    EXPECT_EQ(row.Ats, e.ats);
    EXPECT_EQ(row.Straight, e.straight);
    EXPECT_EQ(row.Surface, e.surface);
    EXPECT_EQ(row.SurfaceColor, e.surface_color);
    // 0 marks the one row whose two results differ in colour: Wk 2, won by 3 on a line of -3.
    if (e.result_color != 0) {
      EXPECT_EQ(row.AtsColor, e.result_color);
      EXPECT_EQ(row.StraightColor, e.result_color);
    } else {  // a push against the spread, a win straight up
      EXPECT_EQ(row.AtsColor, kPush);
      EXPECT_EQ(row.StraightColor, kWin);
    }
  }
  // The game not played yet shows its teams and line but no scores.
  EXPECT_FALSE(schedule.Rows[3].AwayScore.has_value());
  EXPECT_FALSE(schedule.Rows[3].HomeScore.has_value());
  // A stored 0 is a score and must not be taken for a missing one.
  EXPECT_EQ(schedule.Rows[4].AwayScore, 0);
  // Its opponent, away at Wk 1: LOSS/UNDER and LOSS.
  const TeamSchedule other = BuildTeamSchedule(season.session(), NoFilter(), 13);
  ASSERT_FALSE(other.Rows.empty());
  // Team 13 lost by 4 and was given 3.5, which leaves it half a point short.
  EXPECT_EQ(other.Rows[0].Ats, "LOSS/UNDER");
  EXPECT_EQ(other.Rows[0].Straight, "LOSS");
}

TEST(TeamScheduleTest, BadTeamOrWeekGivesAnErrorAndNoRows) {
  MadeUpSeason season;
  // Team 4 has a game, so in the second loop only the week can be the cause of the error.
  season.Game(0, 4, 13, 21, 17);
  for (int team : {0, -1, 32, 100}) {
    const TeamSchedule schedule = BuildTeamSchedule(season.session(), NoFilter(), team);
    EXPECT_NE(schedule.Error, "") << team;
    EXPECT_TRUE(schedule.Rows.empty());
  }
  for (int week : {0, 22}) {
    season.Select(week);
    const TeamSchedule schedule = BuildTeamSchedule(season.session(), NoFilter(), 4);
    EXPECT_NE(schedule.Error, "") << week;
    EXPECT_TRUE(schedule.Rows.empty());
  }
}

}  // namespace
}  // namespace tavex
