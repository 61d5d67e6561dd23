/*
 * Fills the prediction grid's rows from the season arrays and the engine's weekly table, and
 * supplies the grid's colours, height and sort rules. WriteWeeklyRows puts slot i into rows[i];
 * CalcPoolColumn then works from the numeric values kept beside the cell texts and reorders the
 * rows. It therefore has to run after the rows are written, and from then on a row's index no
 * longer tells its slot.
 */
#include "predictions/prediction_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/locale_numbers.h"
#include "platform/numbers.h"
#include "predictions/report_common.h"
#include "season/team_tables.h"

namespace tavex {

const std::array<PredictionColumnInfo, kPredictionColumns> kPredictionColumnInfo = {{
    {"Away Team", "Away Team", 0.173, "", true},
    {"ATP/S", "P/S", 0.08, "0.0", true},
    {"Home Team", "Home Team", 0.173, "", true},
    {"HTP/S", "P/S", 0.08, "0.0", true},
    {"Line", "Line", 0.08, "", true},
    {"O/U", "O/U", 0.08, "", true},
    {"Pick?", "Pick?", 0.173, "", true},
    {"Score", "Score", 0.08, "", true},
    {"W/L", "W/L", 0.07, "", true},
    {"Pool", "Pool", 0, "", false},
}};

namespace {

PredictionCell Text(std::string text, std::optional<uint32_t> color = std::nullopt) {
  return PredictionCell{std::move(text), std::nullopt, color};
}

// A predicted score in its "0.0" column; nothing when the engine wrote none.
PredictionCell Points(const std::optional<float>& value, char decimal_separator) {
  if (!value) return PredictionCell{"", std::nullopt, kColorBlue};
  // The text is rounded to one decimal but the value is kept whole: 24.26 shows as 24.3, and the
  // pool column still reckons with 24.26.
  return PredictionCell{rt::WithSeparator(rt::Format(*value, "0.0"), decimal_separator), *value,
                        kColorBlue};
}

PredictionCell Single(float value, char decimal_separator) {
  return PredictionCell{rt::LocaleTextSingle(value, decimal_separator), value, std::nullopt};
}

uint32_t GradeColor(const std::string& grade) {
  if (grade == "Win") return kColorGreen;
  if (grade == "Loss") return kColorRed;
  if (grade == "Tie") return kColorBlue;
  return kColorBlack;
}

}  // namespace

void WriteWeeklyRows(std::vector<PredictionRow>& rows, const WeeklyTable& Wkly, Session& session,
                     int start_slot, char decimal_separator) {
  FormulaArray& fp = session.Formula.FormulaParams;
  const SeasonArrays& a = session.Arrays;
  // Rows before the start slot keep what they hold; a negative start counts as 0.
  for (int i = std::max(start_slot, 0); i < kSlotsPerWeek; ++i) {
    // 1.-3. The game's values; a slot without teams ends the week.
    if (fp[fpCurrentWeek] == 0) fp[fpCurrentWeek] = 1;
    // Weeks count from 1 in the formula and from 0 in the arrays.
    const int w = static_cast<int>(rt::RoundHalfEven(fp[fpCurrentWeek])) - 1;
    const long g = SeasonArrays::SlotIndex(w, i);
    const long l = SeasonArrays::LineIndex(w, i);
    // This test has to come before the slot pointer is formed and read, since the week may lie
    // outside the loaded data.
    if (w < 0 || g + kSlotSize > static_cast<long>(a.GameData.size())) break;
    const int16_t* slot = a.GameData.data() + g;
    if (slot[SlotAwayTeam] == 0 && slot[SlotHomeTeam] == 0) break;
    // 4. A row for the slot.
    if (static_cast<int>(rows.size()) < i + 1) rows.resize(i + 1);
    PredictionRow& row = rows[i];
    // 6. The cells.
    const WeeklyRow& r = Wkly[i];
    auto name = [&](int team) {
      int16_t year = 0;
      return TeamName(team, year, 3, session);
    };
    row[colPick] = Text(name(r.Pick.value_or(0)), kColorBlue);
    row[colAwayTeam] = Text(name(slot[SlotAwayTeam]));
    row[colHomeTeam] = Text(name(slot[SlotHomeTeam]));
    row[colHomePoints] = Points(r.HomeScore, decimal_separator);
    row[colAwayPoints] = Points(r.AwayScore, decimal_separator);
    // Scores that add up to 0 mean a game not yet played, so its result stays blank even when the
    // engine supplied a grade.
    if (slot[SlotAwayScore] + slot[SlotHomeScore] < 1) {
      row[colResult] = Text("");
      row[colScore] = Text("");
    } else {
      const std::string grade = r.Result.value_or("");
      row[colResult] = Text(grade, GradeColor(grade));
      row[colScore] =
          Text(std::to_string(slot[SlotAwayScore]) + " - " + std::to_string(slot[SlotHomeScore]));
    }
    row[colLine] = Single(a.GameLines[l], decimal_separator);
    row[colTotal] = Single(a.GameLines[l + 1], decimal_separator);
  }
  // 7. No row stays past the week's last game.
  const size_t games = WeekGames(a, static_cast<int>(rt::RoundHalfEven(fp[fpCurrentWeek]))).size();
  // Drops rows left from a longer week: 16 rows become 14 when the new week has 14 games.
  if (rows.size() > games) rows.resize(games);
}

// The pool number is the size of the line plus the predicted home margin, a missing value counting
// as 0. With a line of -3.5 and scores of 24 home and 17 away, the margin is 3.5 and the pool 4;
// halves go to the even number, so 2.5 gives 2. The largest comes first, and the stable sort keeps
// equal rows in their previous order.
void CalcPoolColumn(std::vector<PredictionRow>& rows) {
  for (PredictionRow& row : rows) {
    const double margin = row[colLine].Value.value_or(0) + row[colHomePoints].Value.value_or(0) -
                          row[colAwayPoints].Value.value_or(0);
    const double pool = std::fabs(rt::RoundHalfEven(margin));
    row[colPool] = PredictionCell{rt::CStr(pool), pool, std::nullopt};
  }
  std::stable_sort(rows.begin(), rows.end(), [](const PredictionRow& x, const PredictionRow& y) {
    return x[colPool].Value.value_or(0) > y[colPool].Value.value_or(0);
  });
}

// With a theme picture no row gets a colour of its own; otherwise odd rows take the theme colour
// and even ones white.
std::optional<uint32_t> RowBackColor(int row_number, uint32_t theme_color1,
                                     bool theme_picture_exists) {
  if (theme_picture_exists) return std::nullopt;
  return row_number % 2 == 1 ? theme_color1 : kColorWhite;
}

// A pixel counts as 15 twips, as at 96 dots per inch: 14 rows of 17 pixels give 14 x 255 + 300 =
// 3870.
int GridHeightTwips(int rows, int row_height_pixels) {
  return rows * (row_height_pixels * 15) + 300;
}

// A column not listed here gets false for both flags.
HeaderSortRule HeaderSort(int column) {
  switch (column) {
    case 2:
    case 4:
    case 5:
    case 6:
      return {true, true};
    case 7:
    case 9:
      return {true, false};
    default:
      return {false, false};
  }
}

}  // namespace tavex
