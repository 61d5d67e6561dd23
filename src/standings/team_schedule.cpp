/*
 * Builds a team's schedule with results and cell colours, and maps clicks in the standings grid to
 * a team and a view. The schedule takes at most one row from each loaded week, across all loaded
 * seasons and not just the selected one. It shares the standings' filter type but applies
 * favourite and surface tests of its own. Arguments and array sizes are checked first, since the
 * loops index the arrays directly.
 */
#include "standings/team_schedule.h"

#include "platform/locale_numbers.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "season/team_tables.h"
#include "season/utilities.h"
#include "standings/selected_week.h"

namespace tavex {

namespace {

// "WIN", "PUSH" or "LOSS" for a side's score against the other side's.
const char* Result(double side, double other) {
  if (side > other) return "WIN";
  if (side == other) return "PUSH";
  return "LOSS";
}

// Whether the team's side of a game passes the favourite and underdog test.
// The spread is the home team's line; a pick'em leaves both sides underdogs.
bool SideTaken(const StandingsFilter& f, bool home, float spread) {
  // With neither flag set the spread is not looked at. At a line of 0 `dog` is true and
  // `favourite` false for both sides, so a pick'em passes only if underdogs are wanted.
  if (f.FilterDog == 0 && f.FilterFavorite == 0) return true;
  const bool dog = home ? spread >= 0 : spread <= 0;
  const bool favourite = home ? spread < 0 : spread > 0;
  return (f.FilterDog == 1 && dog) || (f.FilterFavorite == 1 && favourite);
}

// A surface passes if its own flag is set, or if no surface flag is set at all; a code outside 0
// to 2 passes only in the second case.
bool SurfaceTaken(const StandingsFilter& f, int surface) {
  if ((surface == 0 && f.FilterGrass == 1) || (surface == 1 && f.FilterTurf == 1) ||
      (surface == 2 && f.FilterDome == 1))
    return true;
  return f.FilterGrass == 0 && f.FilterTurf == 0 && f.FilterDome == 0;
}

}  // namespace

TeamView ViewOfStandingsColumn(int column) {
  switch (column) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 8:
    case 9:
      return TeamView::Schedule;
    case 6:
      return TeamView::None;
    // Besides 4, 5, 10 and 11, this also takes columns outside the grid; TeamAtStandingsCell gives
    // no team for those.
    default:
      return TeamView::Graph;
  }
}

int TeamAtStandingsCell(const StandingsTable& table, int row, int column) {
  if (column < 1 || column > 11 || column == 6) return 0;
  // Columns 1 to 5 belong to the left blocks and 7 to 11 to the right ones, with 6 as the gap
  // between them.
  const int first_column = column < 6 ? 1 : 7;
  for (const DivisionBlock& block : table.Divisions) {
    if (block.FirstColumn != first_column) continue;
    // The block's rows are already sorted, so the offset is the team's current rank. Row 9 in
    // column 8 falls in the block starting at row 8, giving rank 1, its second team. Rows between
    // blocks match none and end at 0.
    const int rank = row - block.FirstRow;
    if (rank >= 0 && rank < static_cast<int>(block.Rows.size())) return block.Rows[rank].Team;
  }
  return 0;
}

// Only the start of the text counts, so "PUSH/UNDER" takes its colour from the spread result and
// not from the total.
uint32_t ResultColor(const std::string& text) {
  if (text.starts_with("WIN")) return kResultWinColor;
  if (text.starts_with("PUSH")) return kResultPushColor;
  if (text.starts_with("LOSS")) return kResultLossColor;
  return kDefaultCellColor;
}

uint32_t SurfaceColor(int surface) {
  switch (surface) {
    case 0:
      return 0x008000;
    case 1:
      return 0xC00000;
    case 2:
      return 0xFF0000;
    default:
      return 0x0000FF;
  }
}

TeamSchedule BuildTeamSchedule(const Session& session, const StandingsFilter& filter, int team,
                               char decimal_separator) {
  TeamSchedule schedule;
  schedule.Team = team;
  const SeasonArrays& arrays = session.Arrays;
  if (team < 1 || team > kTeamCount) {
    schedule.Error = "There is no team " + std::to_string(team) + " to show the schedule of.";
    return schedule;
  }
  if (SelectedWeekIndex(session) < 0 || !ArraysHoldLoadedWeeks(arrays)) {
    schedule.Error = "There is no loaded week to show the schedule of.";
    return schedule;
  }
  try {
    // 1. The team's picture and highlight colour.
    const TeamLogo logo = TeamLogoFile(team, arrays.CurrentYear, session.ProgramFolder);
    // Without the file, both picture and highlight colour keep their defaults. A first colour of 0
    // gives way to the second.
    if (FileExists(logo.file.string())) {
      schedule.Picture = logo.file;
      schedule.HighlightColor = logo.color1 != 0 ? logo.color1 : logo.color2;
    }
    // 2. Every loaded week and the spare week: the first slot of the week
    //    that passes the side and surface tests gives the week's row.
    int r = 1;
    // The bound is inclusive because the spare week sits at index WeeksLoaded;
    // ArraysHoldLoadedWeeks has checked that the arrays reach that far.
    for (int w = 0; w <= arrays.WeeksLoaded; ++w) {
      for (int g = 0; g < kSlotsPerWeek; ++g) {
        const int16_t* slot = &arrays.GameData[SeasonArrays::SlotIndex(w, g)];
        const int away = slot[SlotAwayTeam], home = slot[SlotHomeTeam];
        const int a = slot[SlotAwayScore], h = slot[SlotHomeScore];
        const float spread = arrays.GameLines[SeasonArrays::LineIndex(w, g)];
        const float total = arrays.GameLines[SeasonArrays::LineIndex(w, g) + 1];
        const int surface = slot[SlotSurface];
        const bool as_away =
            filter.CountAwayGames == 1 && away == team && SideTaken(filter, false, spread);
        const bool as_home =
            filter.CountHomeGames == 1 && home == team && SideTaken(filter, true, spread);
        if (!as_away && !as_home) continue;
        // A slot that fails a test does not end the week: the search goes on to later slots.
        if (!SurfaceTaken(filter, surface)) continue;
        // A placeholder with the team on both sides ends the week.
        if (away == home) break;

        ScheduleRow row;
        row.Week = w;
        // The label list may be shorter than the weeks; such a week gets an empty label.
        row.WeekText = w < static_cast<int>(arrays.WeekLabels.size()) ? arrays.WeekLabels[w] : "";
        row.AwayTeam = away;
        row.HomeTeam = home;
        int16_t year = 0;
        row.AwayName = TeamName(away, year, 3, session);
        row.HomeName = TeamName(home, year, 3, session);
        row.AwayHighlighted = away == team;
        row.HomeHighlighted = home == team;
        if (a >= 0) row.AwayScore = a;
        if (h >= 0) row.HomeScore = h;
        row.Line = rt::LocaleTextSingle(spread, decimal_separator) + "/" +
                   rt::LocaleTextSingle(total, decimal_separator);
        // An unplayed game still gets its row, with names and line, but its result fields keep
        // their defaults.
        if (a + h >= 0) {
          // A played game (0-0 included): results in floating point.
          const double s = spread;
          if (away == team) {
            // Each side is compared with the other's score moved by the home line. At -3 and a
            // 20-17 home win, away compares 17 with 17 and home 20 with 20, so either view says
            // PUSH.
            row.Ats = Result(a, h + s);
            row.Straight = Result(a, h);
          } else {
            row.Ats = Result(h, a - s);
            row.Straight = Result(h, a);
          }
          const double points = a + h;
          row.Ats += "/";
          row.Ats += points > total ? "OVER" : (points == total ? "PUSH" : "UNDER");
          // `r` also advances for unplayed games, so the number is the row's place in the whole
          // schedule, not a count of played games.
          row.RowNumber = r;
          row.Surface = SurfaceName(surface);
          row.AtsColor = ResultColor(row.Ats);
          row.StraightColor = ResultColor(row.Straight);
          row.SurfaceColor = SurfaceColor(surface);
        }
        schedule.Rows.push_back(std::move(row));
        ++r;
        break;
      }
    }
  } catch (const RunTimeError& e) {
    // Only the rows are dropped; a picture and colour already set stay.
    schedule.Rows.clear();
    schedule.Error = e.description();
  }
  return schedule;
}

}  // namespace tavex
