// statistics/: team statistics, rankings, league tables and box scores.
// May include platform/, season/, components/, engine/ and shell/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"
#include "season/season_arrays.h"

namespace tavex {

// How the cells of a row are coloured. The window maps White to white
// (&HFFFFFF) and Theme to ThemeColor1; while the theme's picture file exists
// both take no colour (the grid's default). None: the cells get no colour.
enum class RowShade { None, White, Theme };

// One cell as the grid shows it.
struct StatsCell {
  std::string text;
  bool red = false;  // red text (the average row of a ranking)
};

// One grid row. cells[0] is column 1; columns past the end of `cells` are
// not written (a blank separator row has no cells at all).
struct StatsRow {
  std::vector<StatsCell> cells;
  RowShade shade = RowShade::None;
};

// One grid column: its key, heading and width as a share of the grid's width
// (pixels = the grid's width in pixels x share, rounded).
struct StatsColumn {
  std::string key;
  std::string header;
  double share = 0;
};

// Which width of the window the grid's width is a share of.
enum class WindowWidth { Inner, Outer };

// What the Statistics window shows in its heading and grid: the window clears
// the grid, adds the columns and writes the rows as they stand. The grid's
// width is `grid_share` of the window's width; it is centred, 600 twips from
// the top. When `error` is set the window shows it in a message box (title
// `error_title`, empty for the program's name) and otherwise keeps what it
// showed, unless `heading` or `columns` are set too.
struct StatsTable {
  std::string heading;
  double grid_share = 0;
  WindowWidth width_of = WindowWidth::Outer;
  std::vector<StatsColumn> columns;
  std::vector<StatsRow> rows;
  std::string error;
  std::string error_title;
  MsgIcon error_icon = MsgIcon::None;
};

// The label of week index w of the week axis ("Wk 3 of 2001"): the week box's
// line when there is one, else the week counted within its season (the spare
// week after a 21-week season reads "Wk 22 of 2001"); empty for w < 0.
std::string AxisWeekLabel(const SeasonArrays& arrays, int w);

// A statistic as a column with the format "0.0" shows it ("24.9"); empty
// for a value that is no number.
std::string DecimalText(double value);

// A Single in general number form ("16", "-3.5"); empty for no number.
std::string NumberText(float value);

// A cell's text as a grid shows it to the user: a number ("-3.5", "63.1")
// with `decimal_separator`; any other text (a name such as "St.Louis", a
// time, a grade) as it stands.
std::string ShownCellText(const std::string& text, char decimal_separator);

// Whether week index w has its 15 game slots inside GameData.
bool WeekInArrays(const SeasonArrays& arrays, int w);

}  // namespace tavex
