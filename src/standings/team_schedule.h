#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "season/session.h"
#include "standings/standings_table.h"

namespace tavex {

// What a selected cell of the standings grid opens.
enum class TeamView { None, Schedule, Graph };

// The view a standings column opens: the name and the two records (columns
// 1-3 and 7-9) the schedule, points for and against the graph, the empty
// column 6 between the conferences nothing.
TeamView ViewOfStandingsColumn(int column);

// The team shown at a cell of the standings grid (rows and columns counted
// from 1 as the grid counts them): the team index of the row of the division
// block that holds the cell, 0 for a heading row, an empty row, the empty
// column 6 or a cell outside the table. Taken from the rows, never from the
// name text: up to 1994 two teams share the city name "Los Angeles".
int TeamAtStandingsCell(const StandingsTable& table, int row, int column);

// Colour of a cell's text that the grid's default colour stands for.
inline constexpr uint32_t kDefaultCellColor = 0xFFFFFFFFu;

// The text colours of results and surfaces (red in the low byte).
inline constexpr uint32_t kResultWinColor = 0x008000;   // green
inline constexpr uint32_t kResultPushColor = 0xFF0000;  // blue
inline constexpr uint32_t kResultLossColor = 0x0000FF;  // red

// The colour of an "ATS" or "Straight" text: green for "WIN...", blue for
// "PUSH...", red for "LOSS...", the default colour for any other text.
uint32_t ResultColor(const std::string& text);

// The colour of a surface: grass green, turf dark blue, dome blue, any other
// code red.
uint32_t SurfaceColor(int surface);

// A column of the schedule grid: its key, heading, width as a share of the
// grid's width (-1: the grid's default width), whether it is shown and
// whether its cells are centred (else left-aligned, single line, word
// ellipsis). Column 6 holds the row number of the written order, hidden.
struct ScheduleColumn {
  const char* key;
  const char* heading;
  double width;
  bool visible;
  bool centred;
};
inline constexpr std::array<ScheduleColumn, 10> kScheduleColumns = {{
    {"1", "Week", 0.13, true, false},
    {"2", "Away Team", 0.13, true, false},
    {"3", "Score", 0.075, true, true},
    {"4", "Home Team", 0.13, true, false},
    {"5", "Score", 0.075, true, true},
    {"6", "", -1, false, false},
    {"7", "Line", 0.09, true, true},
    {"8", "ATS", 0.14, true, true},
    {"9", "Straight", 0.1, true, true},
    {"10", "Surf", 0.075, true, true},
}};

// One row of a team's schedule: one week's game of the team.
struct ScheduleRow {
  int Week = 0;          // week index on the week axis
  std::string WeekText;  // "Wk 3 of 2001"
  int AwayTeam = 0;      // team indices
  int HomeTeam = 0;
  std::string AwayName;  // TeamName(team, 0, 3)
  std::string HomeName;
  std::optional<int> AwayScore;  // shown only when 0 or more
  std::optional<int> HomeScore;
  std::string Line;              // spread "/" total in their shortest text: "-3/41.5" ("-3/41,5")
  std::optional<int> RowNumber;  // the hidden column: the row's number, played games only
  std::string Ats;               // "WIN/OVER"; empty for a game not played
  std::string Straight;          // "WIN", "PUSH", "LOSS"; empty when not played
  std::string Surface;           // SurfaceName; empty when not played
  uint32_t AtsColor = kDefaultCellColor;
  uint32_t StraightColor = kDefaultCellColor;
  uint32_t SurfaceColor = kDefaultCellColor;
  bool AwayHighlighted = false;  // the cell names the schedule's team: highlight colour, bold
  bool HomeHighlighted = false;
};

// A team's schedule under the standings filter, or the error that stopped it.
struct TeamSchedule {
  std::string Error;  // empty when the schedule is whole
  int Team = 0;
  // The team's picture (program folder/images/<code>.gif) when the file
  // exists; then the grid's background. Empty: the background stays.
  std::filesystem::path Picture;
  // The colour of the team's name cells: its first colour, or its second
  // when the first is black; black without a picture.
  uint32_t HighlightColor = 0;
  std::vector<ScheduleRow> Rows;  // oldest week first
};

// Builds team `team`'s schedule over every loaded week (the spare week
// included) under the filter: at most one row a week, the first game slot in
// which the team passes the side and surface tests. A pick'em line makes both
// teams underdogs here (the standings count it as a favourite game at home).
// A week whose first passing slot holds the team on both sides gives no row.
// Results against the spread and the total are compared in floating point.
// Names follow the season of the selected week. On failure (a team outside 1
// to 31, a selected week off the loaded axis, arrays that do not hold the
// loaded weeks) returns the error and no rows. Lines show `decimal_separator`.
TeamSchedule BuildTeamSchedule(const Session& session, const StandingsFilter& filter, int team,
                               char decimal_separator = '.');

}  // namespace tavex
