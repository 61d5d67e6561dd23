#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_types.h"
#include "season/session.h"

// The rows of the predictions grid: what the Weekly results of a run show for
// each game of the selected week, the pool ordering, and the grid's columns,
// colours and heights.
namespace tavex {

// The ten columns, in grid order (column numbers from 1 are index + 1).
enum PredictionColumn : int {
  colAwayTeam = 0,
  colAwayPoints = 1,  // "ATP/S"
  colHomeTeam = 2,
  colHomePoints = 3,  // "HTP/S"
  colLine = 4,
  colTotal = 5,  // "O/U"
  colPick = 6,
  colScore = 7,
  colResult = 8,  // "W/L"
  colPool = 9,
};
inline constexpr int kPredictionColumns = 10;

// A column's key, header, width as a share of the grid's 600 pixels (0: the
// grid's default width), cell format and whether it shows.
struct PredictionColumnInfo {
  const char* Key;
  const char* Header;
  double WidthFactor;
  const char* Format;
  bool Visible;
};
extern const std::array<PredictionColumnInfo, kPredictionColumns> kPredictionColumnInfo;

// Colours of the grid's texts (red in the low byte).
inline constexpr uint32_t kColorBlue = 0xFF0000;
inline constexpr uint32_t kColorGreen = 0x008000;
inline constexpr uint32_t kColorRed = 0x0000FF;
inline constexpr uint32_t kColorBlack = 0x000000;
inline constexpr uint32_t kColorWhite = 0xFFFFFF;

// One cell: its text as shown, its value where the column is numeric, and
// its text colour (none: the grid's own).
struct PredictionCell {
  std::string Text;
  std::optional<double> Value;
  std::optional<uint32_t> ForeColor;
  friend bool operator==(const PredictionCell&, const PredictionCell&) = default;
};

// One grid row, a game of the week.
struct PredictionRow {
  std::array<PredictionCell, kPredictionColumns> Cells;
  const PredictionCell& operator[](int column) const { return Cells[column]; }
  PredictionCell& operator[](int column) { return Cells[column]; }
};

// Writes the Weekly results into the rows, as the grid shows them: for each
// slot from `start_slot` to 14 of the selected week (FormulaParams(13); a
// week of 0 is first set to 1) up to the first slot without teams, row
// `slot` gets both teams' names, the predicted points (blue, "0.0"), the
// line and total as Single text, the pick's name (blue), and for a played
// game the score "away - home" and the grade in green (Win), red (Loss), blue
// (Tie) or black; an unplayed game shows no score and no grade. Rows are
// appended as needed; the Pool cell of a rewritten row keeps its value; rows
// past the week's last game are dropped.
// Names follow the season of the selected week and the session's name style;
// numbers show `decimal_separator`.
void WriteWeeklyRows(std::vector<PredictionRow>& rows, const WeeklyTable& Wkly, Session& session,
                     int start_slot, char decimal_separator = '.');

// Pool ordering: every row's Pool value becomes |nearest whole number of
// Line + HTP/S - ATP/S| (from the cells' values; halves to even), then the
// rows are ordered by it, largest first (equal values keep their order).
void CalcPoolColumn(std::vector<PredictionRow>& rows);

// The back colour of grid row `row_number` (from 1): `theme_color1` on odd
// rows, white on even rows; none while the theme picture exists.
std::optional<uint32_t> RowBackColor(int row_number, uint32_t theme_color1,
                                     bool theme_picture_exists);

// The grid's height in twips for `rows` rows `row_height_pixels` high.
int GridHeightTwips(int rows, int row_height_pixels);

// How a header click sorts: columns 2, 4, 5, 6 (points, line, total)
// descending by value, 7 and 9 (pick, W/L) descending as text, every other
// column ascending as text. `column` counts from 1.
struct HeaderSortRule {
  bool Descending = false;
  bool Numeric = false;
};
HeaderSortRule HeaderSort(int column);

}  // namespace tavex
