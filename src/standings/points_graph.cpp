#include "standings/points_graph.h"

#include "platform/locale_numbers.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "season/team_tables.h"
#include "standings/selected_week.h"

namespace tavex {

namespace {

// The team's game of a week: the first slot with the team on one side and
// another team on the other; nullptr when it has none.
const int16_t* GameOfWeek(const SeasonArrays& arrays, int w, int team) {
  for (int g = 0; g < kSlotsPerWeek; ++g) {
    const int16_t* slot = &arrays.GameData[SeasonArrays::SlotIndex(w, g)];
    if (slot[SlotAwayTeam] == slot[SlotHomeTeam]) continue;
    if (slot[SlotAwayTeam] == team || slot[SlotHomeTeam] == team) return slot;
  }
  return nullptr;
}

// The average of the numbers of a row, rounded to one decimal as the legend
// shows it; 0 for a row without a number.
float RowAverage(const std::vector<GraphCell>& row) {
  float sum = 0;
  int count = 0;
  for (const GraphCell& cell : row) {
    if (const double* value = std::get_if<double>(&cell)) {
      sum = rt::CSng(sum + *value);
      ++count;
    }
  }
  if (count == 0) return 0;
  const float average = rt::CSng(static_cast<double>(sum) / count);
  return rt::CSng(rt::Val(rt::Format(average, "0.0")));
}

}  // namespace

PointsGraph BuildPointsGraph(const Session& session, int team, char decimal_separator) {
  PointsGraph graph;
  const SeasonArrays& arrays = session.Arrays;
  const int c = SelectedWeekIndex(session);
  if (team < 1 || team > kTeamCount) {
    graph.Error = "There is no team " + std::to_string(team) + " to show the graph of.";
    return graph;
  }
  if (c < 0 || !ArraysHoldLoadedWeeks(arrays)) {
    graph.Error = "There is no loaded week to show the graph of.";
    return graph;
  }
  try {
    // 1. The team's colours.
    const TeamLogo logo = TeamLogoFile(team, arrays.CurrentYear, session.ProgramFolder);
    graph.ForeColor = graph.ColorAgainst = logo.color1;
    graph.ColorFor = logo.color2;
    // 2. The week range: the newest season up to the selected week, or the
    //    whole of an older season.
    const int i = SeasonIndexOfWeek(arrays, c);
    const int first = arrays.YearFirstWeek[i];
    const int last = i == 0 ? c : arrays.YearFirstWeek[i - 1] - 1;
    graph.FirstWeek = first;
    // 3. The columns run to the last week with a game of the team; none
    //    after the range's first week leaves nothing to show.
    int n = 0;
    for (int w = first; w <= last; ++w)
      if (GameOfWeek(arrays, w, team) != nullptr) n = w - first;
    if (n == 0) return graph;
    // 4. Labels, points for and points against.
    graph.Data.assign(3, std::vector<GraphCell>(n + 1));
    for (int k = 0; k <= n; ++k) {
      const int16_t* slot = GameOfWeek(arrays, first + k, team);
      if (slot == nullptr) continue;
      const bool away = slot[SlotAwayTeam] == team;
      const int opponent = away ? slot[SlotHomeTeam] : slot[SlotAwayTeam];
      const int scored = away ? slot[SlotAwayScore] : slot[SlotHomeScore];
      const int allowed = away ? slot[SlotHomeScore] : slot[SlotAwayScore];
      int16_t year = 0;
      graph.Data[0][k] = TeamCode3(opponent, year, -1, session);
      if (scored >= 0) graph.Data[1][k] = static_cast<double>(scored);
      if (allowed >= 0) graph.Data[2][k] = static_cast<double>(allowed);
    }
    // 5. Averages, legends and title.
    graph.AverageFor = RowAverage(graph.Data[1]);
    graph.AverageAgainst = RowAverage(graph.Data[2]);
    graph.LegendFor =
        "Points For (" + rt::LocaleTextSingle(graph.AverageFor, decimal_separator) + ")";
    graph.LegendAgainst =
        "Points Against (" + rt::LocaleTextSingle(graph.AverageAgainst, decimal_separator) + ")";
    const std::string& label = arrays.WeekLabels.at(c);
    int16_t year = 0;
    graph.Title = "Points Scored For / Against - " + TeamName(team, year, 3, session) + " for " +
                  label.substr(label.size() >= 4 ? label.size() - 4 : 0);
    graph.Shown = true;
  } catch (const RunTimeError& e) {
    graph = PointsGraph{};
    graph.Error = e.description();
  } catch (const std::out_of_range&) {
    graph = PointsGraph{};
    graph.Error = "The selected week has no label in the week list.";
  }
  return graph;
}

}  // namespace tavex
