/*
 * Shows both conferences side by side in one grid, with the empty column 6 between them. Setup
 * writes the fixed headings once, and the team rows are later written and cleared around them, so
 * setup has to come first. Team cells take their place from the row and column stored in each
 * division block. Fitting the font changes no text, but has to treat the bold headings separately.
 */
#include "standings/ui/standings_grid.h"

#include <algorithm>
#include <string>

#include "components/twips.h"
#include "platform/numbers.h"
#include "season/team_tables.h"

namespace tavex {

// The shares add up to 0.99, which leaves about 8 pixels of an 800 pixel grid unused.
const std::array<StandingsColumn, 11> kStandingsColumns = {{
    {"1", kDivisions[0].name, 0.18},
    {"2", "W-L-T", 0.1},
    {"3", "W-L(ATS)", 0.1},
    {"4", "PF", 0.05},
    {"5", "PA", 0.05},
    {"6", "  ", 0.03},
    {"7", kDivisions[3].name, 0.18},
    {"8", "W-L-T", 0.1},
    {"9", "W-L(ATS)", 0.1},
    {"10", "PF", 0.05},
    {"11", "PA", 0.05},
}};

namespace {

constexpr const char* kColumnHeadings[] = {"W-L-T", "W-L(ATS)", "PF", "PA"};

constexpr uint32_t kButtonFace = 0x8000000F;

void WriteHeading(Grid& grid, int32_t row, int32_t column, const char* text, int32_t icon,
                  uint32_t foreColor, const GridFont& bold) {
  grid.SetCellText(row, column, text);
  grid.SetCellIcon(row, column, icon);
  grid.SetCellBackColor(row, column, kHeadingBackColor);
  grid.SetCellForeColor(row, column, foreColor);
  grid.SetCellFont(row, column, bold);
}

}  // namespace

// Both limits are exclusive: a width of exactly 12000 twips gives 340, and 9600 gives 280. At 15
// twips a pixel they stand for 800 and 640 pixels.
int32_t StandingsBorder(int32_t screenWidthTwips) {
  if (screenWidthTwips > 12000) return 400;
  if (screenWidthTwips > 9600) return 340;
  return 280;
}

void SetupStandingsGrid(Grid& grid, GridImageList images) {
  // 1. Once only.
  if (grid.Columns() >= 11) return;
  // 2. A clear grid with the conference emblems.
  grid.ClearColumns();
  grid.SetImageList(std::move(images));
  grid.SetHeader(false);
  grid.setWordWrap(false);
  // 3. The columns, as shares of the grid's width in pixels.
  const double width = double(grid.Width()) / kTwipsPerPixel;
  // Width() is in twips, hence the division above; a share of 0.18 of 800 pixels makes a column of
  // 144.
  for (const StandingsColumn& column : kStandingsColumns)
    grid.AddColumn(column.key, column.header, rt::CLng(width * column.share), GridAlign::Left);
  // 4. The rows, filling the grid's height.
  const double height = double(grid.height());
  grid.SetRows(kStandingsRows);
  // height() is already in pixels, so it is not converted: 390 pixels give rows of 20.
  const int32_t rowHeight = rt::CLng(height / 19.5);
  for (int32_t row = 0; row < kStandingsRows; ++row)
    grid.setRowHeight(row, rowHeight);
  // 5. The headings in a bold copy of the grid's font.
  GridFont bold = grid.Font();
  bold.bold = true;
  grid.SetBackColor(kButtonFace);
  // Rows 1, 7 and 14 head the East, Central and West blocks of both conferences.
  for (size_t k = 0; k < kHeadingRows.size(); ++k) {
    const int32_t row = kHeadingRows[k];
    // The divisions of the second conference follow three places after the first's: k = 1 puts
    // kDivisions[1] in column 1 and kDivisions[4] in column 7 of the same row.
    WriteHeading(grid, row, 1, kDivisions[k].name, kAfcIcon, kAfcHeadingColor, bold);
    WriteHeading(grid, row, 7, kDivisions[k + 3].name, kNfcIcon, kNfcHeadingColor, bold);
    for (int32_t i = 0; i < 4; ++i) {
      WriteHeading(grid, row, 2 + i, kColumnHeadings[i], -1, kGridDefaultColor, bold);
      WriteHeading(grid, row, 8 + i, kColumnHeadings[i], -1, kGridDefaultColor, bold);
    }
  }
}

// Call this after the texts are written, since TextsFit can only judge what the cells hold at that
// moment.
void FitStandingsFont(Grid& grid, GridFont font) {
  constexpr double kSmallest = 6;
  if (grid.Columns() < static_cast<int32_t>(kStandingsColumns.size())) return;
  while (true) {
    grid.SetFont(font);
    GridFont bold = font;
    bold.bold = true;
    // The headings carry their own bold font, which a change of the grid's font does not reach;
    // left alone they would keep the old size.
    for (const int32_t row : kHeadingRows)
      for (int32_t column = 1; column <= grid.Columns(); ++column)
        if (column != 6) grid.SetCellFont(row, column, bold);
    // Tested after the font is set, so a starting size of 6 or less is applied once and kept.
    if (font.size <= kSmallest || grid.TextsFit()) return;
    font.size = std::max(kSmallest, font.size - 0.5);
  }
}

// Cells the table does not reach keep their old contents, so ClearStandingsRows has to run first
// when a new table may be shorter.
void WriteStandingsRows(Grid& grid, const StandingsTable& table, uint32_t oddRowColor,
                        bool themePicture) {
  for (const DivisionBlock& division : table.Divisions) {
    for (size_t rank = 0; rank < division.Rows.size(); ++rank) {
      const StandingsRow& team = division.Rows[rank];
      const int32_t row = division.FirstRow + int32_t(rank);
      const std::string texts[] = {team.Name, team.Record, team.AtsRecord,
                                   std::to_string(team.PointsFor),
                                   std::to_string(team.PointsAgainst)};
      // The colours alternate by rank within the division, not by grid row, so the first team of a
      // block is white wherever the block starts.
      const uint32_t back =
          themePicture ? kGridDefaultColor : (rank % 2 == 0 ? 0xFFFFFFu : oddRowColor);
      for (int32_t i = 0; i < 5; ++i) {
        const int32_t column = division.FirstColumn + i;
        grid.SetCellText(row, column, texts[i]);
        grid.SetCellIcon(row, column, -1);
        grid.SetCellBackColor(row, column, back);
      }
    }
  }
}

void ClearStandingsRows(Grid& grid) {
  for (int32_t row = 1; row <= grid.Rows(); ++row) {
    // Headings are skipped because SetupStandingsGrid returns early on a grid that has its columns
    // and would not write them again.
    if (std::find(kHeadingRows.begin(), kHeadingRows.end(), row) != kHeadingRows.end()) continue;
    for (int32_t column = 1; column <= grid.Columns(); ++column) {
      grid.SetCellText(row, column, "");
      grid.SetCellBackColor(row, column, kGridDefaultColor);
    }
  }
}

}  // namespace tavex
