#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/kv_predict.h"
#include "platform/run_time_error.h"
#include "season/team_tables.h"
#include "season/utilities.h"
#include "standings/power_graph.h"
#include "standings/power_table.h"
#include "support/loaded_seasons.h"

namespace tavex {
namespace {

using testing::LoadedSeasons;

constexpr int kNewEngland = 18;

// A power ratings window's engine over loaded seasons: the table call, with
// what the PowerRating event brought, and one team's graph, with the formula
// as the engine's Stats event saw it during that call.
class PowerRatings {
 public:
  PowerRatings(int year, int seasons) : seasons_(year, seasons) {
    engine_.PowerRating = [this](PowerRatingTable& ratings, WeeklyPowerTable&, WeeklyPowerTable&,
                                 OpponentTable&) {
      ++events_;
      rows_ = BuildPowerRows(session(), ratings);
      SortPowerRows(rows_, kPowerDefaultSortColumn);
    };
    engine_.Stats = [this](StatTotals&, StatTotals&, StatAverages&, StatAverages&) {
      during_call_ = {formula().FormulaParams[fpRollingAverage],
                      formula().FormulaParams[fpSeasonToDate]};
      if (throw_in_stats_) throw std::runtime_error("the event failed");
    };
  }
  Session& session() { return seasons_.session(); }
  CurrentFormula& formula() { return session().Formula; }
  void Select(int year, int week) { seasons_.Select(year, week); }

  // The table: all teams as of the selected week.
  void Table() { engine_.CalcPowerRating(rt::CInt(formula().FormulaParams[fpCurrentWeek])); }
  // A row's graph.
  void Graph(int team) { graph_ = TeamPowerGraph(engine_, session(), int16_t(team)); }

  LoadedSeasons seasons_;
  KvPredict engine_{seasons_.session().Arrays, seasons_.session().Formula};
  int events_ = 0;
  bool throw_in_stats_ = false;
  std::vector<PowerRow> rows_;
  PowerGraph graph_;
  std::pair<float, float> during_call_{-1, -1};
};

const PowerRow& RowOf(const std::vector<PowerRow>& rows, int team) {
  for (const PowerRow& row : rows)
    if (row.Team == team) return row;
  throw std::logic_error("no row for team " + std::to_string(team));
}

TEST(PowerTableTest, Week18Of2001SortedByTotalPowerRating) {
  PowerRatings power(2001, 2);
  power.Select(2001, 18);
  power.formula().FormulaParams[fpRollingAverage] = 0;
  power.Table();
  EXPECT_EQ(power.events_, 1);
  const std::vector<PowerRow>& rows = power.rows_;
  ASSERT_EQ(rows.size(), 31u);
  // St.Louis first, Buffalo last.
  EXPECT_EQ(rows.front().Name, "St.Louis");
  EXPECT_EQ(PowerRatingText(rows.front().Ratings[2]), "107.0");
  EXPECT_EQ(PowerRatingText(rows.front().Ratings[0]), "112.2");
  EXPECT_EQ(PowerRatingText(rows.front().Ratings[1]), "101.8");
  EXPECT_EQ(rows.back().Name, "Buffalo");
  EXPECT_EQ(PowerRatingText(rows.back().Ratings[2]), "95.3");
  // Rows that show the same rating stand in the order of their values, not
  // of their names.
  std::vector<std::string> shown_103, shown_99;
  for (const PowerRow& row : rows) {
    if (PowerRatingText(row.Ratings[2]) == "103.1") shown_103.push_back(row.Name);
    if (PowerRatingText(row.Ratings[2]) == "99.0") shown_99.push_back(row.Name);
  }
  EXPECT_EQ(shown_103, (std::vector<std::string>{"Philadelphia", "Green Bay", "New England"}));
  EXPECT_EQ(shown_99, (std::vector<std::string>{"Washington", "Tennessee"}));
  for (size_t i = 1; i < rows.size(); ++i)
    EXPECT_GE(rows[i - 1].Ratings[2], rows[i].Ratings[2]);
  // Every row carries the engine's ratings of its own team.
  for (const PowerRow& row : rows)
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(row.Ratings[k], power.engine_.ArrPowerRating[row.Team][k + 1]);

  // "NFL Teams" sorts by name; a rating column by its value, descending.
  std::vector<PowerRow> by_name = rows;
  SortPowerRows(by_name, 1);
  EXPECT_EQ(by_name.front().Name, "Arizona");
  EXPECT_EQ(by_name.back().Name, "Washington");
  for (size_t i = 1; i < by_name.size(); ++i)
    EXPECT_LT(CompareNoCase(by_name[i - 1].Name, by_name[i].Name), 0);
  for (int column = 2; column <= 7; ++column) {
    std::vector<PowerRow> sorted = rows;
    SortPowerRows(sorted, column);
    for (size_t i = 1; i < sorted.size(); ++i)
      EXPECT_GE(sorted[i - 1].Ratings[column - 2], sorted[i].Ratings[column - 2]) << column;
  }
}

TEST(PowerTableTest, EqualValuesStandByName) {
  LoadedSeasons seasons(2001, 1);
  seasons.Select(2001, 5);
  PowerRatingTable ratings{};
  ratings[kNewEngland][3] = 101;  // TPR
  ratings[20][3] = 99;            // N.Y. Jets
  ratings[21][3] = 99;            // N.Y. Giants
  std::vector<PowerRow> rows = BuildPowerRows(seasons.session(), ratings);
  ASSERT_EQ(rows.size(), 31u);
  for (int t = 1; t <= 31; ++t)
    EXPECT_EQ(rows[t - 1].Team, t);
  SortPowerRows(rows, 4);
  EXPECT_EQ(rows[0].Name, "New England");
  EXPECT_EQ(rows[1].Name, "N.Y. Giants");
  EXPECT_EQ(rows[2].Name, "N.Y. Jets");
  // The 28 teams at 0 follow by name.
  EXPECT_EQ(rows[3].Name, "Arizona");
  EXPECT_EQ(rows[30].Name, "Washington");
  // Nicknames: "49ers" before "Bears", and "Buccaneers" among the B's.
  seasons.session().CityNames = false;
  std::vector<PowerRow> nicknames = BuildPowerRows(seasons.session(), ratings);
  SortPowerRows(nicknames, 1);
  EXPECT_EQ(nicknames[0].Name, "49ers");
  for (size_t i = 1; i < nicknames.size(); ++i)
    EXPECT_LT(CompareNoCase(nicknames[i - 1].Name, nicknames[i].Name), 0);
  // A column outside 1 to 7 leaves the order alone.
  const std::vector<PowerRow> before = nicknames;
  SortPowerRows(nicknames, 8);
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(nicknames[i].Team, before[i].Team);
}

TEST(PowerTableTest, LosAngelesRowsKeepTheirTeams) {
  PowerRatings power(1994, 1);
  power.Select(1994, 10);
  power.Table();
  int los_angeles = 0;
  for (const PowerRow& row : power.rows_) {
    if (row.Name != "Los Angeles") continue;
    ++los_angeles;
    EXPECT_TRUE(row.Team == 22 || row.Team == 25) << row.Team;
  }
  EXPECT_EQ(los_angeles, 2);
  EXPECT_NE(RowOf(power.rows_, 22).Ratings, RowOf(power.rows_, 25).Ratings);

  // The Raiders' row draws the Raiders' graph: opponents of weeks 1 to 9.
  power.Graph(RowOf(power.rows_, 22).Team);
  ASSERT_EQ(power.graph_.Error, "");
  EXPECT_EQ(std::get<std::string>(power.graph_.Data[0][0]), "SF ");
  EXPECT_EQ(power.graph_.Title, "Weekly Power Ratings for Los Angeles");
}

TEST(PowerGraphTest, NewEnglandAtWeek17Of2001) {
  PowerRatings power(2001, 2);
  power.Select(2001, 17);
  power.formula().FormulaParams[fpRollingAverage] = 4;
  power.formula().FormulaParams[fpSeasonToDate] = 0;
  power.Graph(kNewEngland);
  EXPECT_EQ(power.events_, 0);       // the table's host hears nothing
  EXPECT_TRUE(power.rows_.empty());  // the table is not rebuilt
  const PowerGraph& graph = power.graph_;
  ASSERT_EQ(graph.Error, "");
  // Weeks 1-17: the opponents met, blanks for the bye and the selected week.
  std::vector<std::string> labels;
  for (const GraphCell& cell : graph.Data[0])
    labels.push_back(std::get<std::string>(cell));
  EXPECT_EQ(labels,
            (std::vector<std::string>{"Cin", "NYJ", "Ind", "Mia", "SD ", "Ind", "Den", "Atl", "Buf",
                                      "StL", "NO ", "NYJ", "Cle", "Buf", "Mia", "   ", "   "}));
  ASSERT_EQ(graph.Data[1].size(), 17u);
  ASSERT_EQ(graph.Data[2].size(), 17u);
  EXPECT_EQ(graph.LegendOffense, "Offensive Power (100.3)");
  EXPECT_EQ(graph.LegendDefense, "Defensive Power (104.6)");
  EXPECT_EQ(graph.Title, "Weekly Power Ratings for New England");
  EXPECT_EQ(graph.ForeColor, RGB(0, 0, 128));
  EXPECT_EQ(graph.ColorDefense, RGB(0, 0, 128));
  EXPECT_EQ(graph.ColorOffense, RGB(255, 0, 0));
  // Weekly values as the engine computed them, defence below the axis; nothing
  // for the bye and the selected week.
  for (int p = 0; p < 17; ++p) {
    EXPECT_EQ(std::get<double>(graph.Data[1][p]), power.engine_.WeeklyOPR[p + 1][kNewEngland]);
    EXPECT_EQ(std::get<double>(graph.Data[2][p]), -power.engine_.WeeklyDPR[p + 1][kNewEngland]);
  }
  EXPECT_EQ(std::get<double>(graph.Data[1][15]), 0.0);
  EXPECT_EQ(std::get<double>(graph.Data[1][16]), 0.0);
  EXPECT_NE(std::get<double>(graph.Data[1][0]), 0.0);
  // The call counted the season to date; the formula is as it was.
  EXPECT_EQ(power.during_call_, (std::pair<float, float>{0, 1}));
  EXPECT_EQ(power.formula().FormulaParams[fpRollingAverage], 4);
  EXPECT_EQ(power.formula().FormulaParams[fpSeasonToDate], 0);
}

TEST(PowerGraphTest, FormulaIsRestoredWhenTheEngineFails) {
  PowerRatings power(2001, 1);
  power.Select(2001, 9);
  struct Case {
    float rolling, season_to_date;
  };
  for (const Case& c : {Case{3, 0}, Case{0, 1}, Case{6, 1}}) {
    power.formula().FormulaParams[fpRollingAverage] = c.rolling;
    power.formula().FormulaParams[fpSeasonToDate] = c.season_to_date;
    power.throw_in_stats_ = true;
    EXPECT_THROW(power.Graph(kNewEngland), std::runtime_error);
    EXPECT_EQ(power.during_call_, (std::pair<float, float>{0, 1}));
    EXPECT_EQ(power.formula().FormulaParams[fpRollingAverage], c.rolling);
    EXPECT_EQ(power.formula().FormulaParams[fpSeasonToDate], c.season_to_date);
    // The table's event is heard again.
    power.throw_in_stats_ = false;
    power.Table();
    EXPECT_EQ(power.events_, 1);
    EXPECT_EQ(power.rows_.size(), 31u);
    power.events_ = 0;
  }
  // A week that does not fit a whole number fails before the engine runs:
  // the error comes back with the graph.
  power.formula().FormulaParams[fpCurrentWeek] = 1e9f;
  power.formula().FormulaParams[fpRollingAverage] = 5;
  power.formula().FormulaParams[fpSeasonToDate] = 0;
  power.during_call_ = {-1, -1};
  power.Graph(kNewEngland);
  EXPECT_EQ(power.graph_.Error, "Overflow");
  EXPECT_TRUE(power.graph_.Data.empty());
  EXPECT_EQ(power.during_call_, (std::pair<float, float>{-1, -1}));
  EXPECT_EQ(power.formula().FormulaParams[fpRollingAverage], 5);
  EXPECT_EQ(power.formula().FormulaParams[fpSeasonToDate], 0);
}

TEST(PowerGraphTest, FirstWeekSilverColoursAndErrors) {
  PowerRatings power(2001, 2);
  // The first week of a season: one point, the selected week, not rated.
  power.Select(2001, 1);
  const int tampa_bay = 29;
  power.Graph(tampa_bay);
  const PowerGraph& graph = power.graph_;
  ASSERT_EQ(graph.Error, "");
  ASSERT_EQ(graph.Data[0].size(), 1u);
  EXPECT_EQ(std::get<std::string>(graph.Data[0][0]), "   ");
  EXPECT_EQ(graph.Title, "Weekly Power Ratings for Tampa Bay");
  // Tampa Bay's silver second colour draws its offence in black.
  EXPECT_EQ(graph.ColorOffense, 0u);
  EXPECT_EQ(graph.ColorDefense, RGB(128, 0, 0));
  EXPECT_EQ(graph.ForeColor, RGB(128, 0, 0));
  // A week of an older season runs from that season's first week.
  power.Select(2000, 4);
  power.Graph(tampa_bay);
  EXPECT_EQ(power.graph_.Data[0].size(), 4u);

  const KvPredict& engine = power.engine_;
  for (int team : {0, 32, -1})
    EXPECT_NE(BuildPowerGraph(power.session(), team, engine.ArrPowerRating, engine.WeeklyOPR,
                              engine.WeeklyDPR, engine.OPNames)
                  .Error,
              "")
        << team;
  power.formula().FormulaParams[fpCurrentWeek] = 0;
  EXPECT_NE(BuildPowerGraph(power.session(), tampa_bay, engine.ArrPowerRating, engine.WeeklyOPR,
                            engine.WeeklyDPR, engine.OPNames)
                .Error,
            "");
}

}  // namespace
}  // namespace tavex
