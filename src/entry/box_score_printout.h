#pragma once

#include <string>
#include <vector>

#include "components/line_printer.h"
#include "season/game_record.h"

namespace tavex {

// The font of the week's box-score printout.
inline constexpr char kPrintoutFont[] = "Arial";

// A text of a printed line, at a tab column: column n is n - 1 average
// character widths from the left margin; column 0 has no tab of its own.
struct PrintoutCell {
  int column = 0;
  std::string text;
  friend bool operator==(const PrintoutCell&, const PrintoutCell&) = default;
};

// One printed line: its font size and weight, and its texts; a centred line
// holds one text centred on the page; a line without texts is empty.
struct PrintoutLine {
  int font_size = 10;
  bool bold = false;
  bool centered = false;
  std::vector<PrintoutCell> cells;
};

// The printout of a week's box scores: "Tavex Statistics" (size 14,
// centred), "Boxscores for " and the week's label (size 10, centred), an
// empty line, the bold heading row, then for each game its away row, its home
// row and an empty line. The rows hold the team's name in the season in the
// given style, the total (away row) or the line (home row) as plain numbers
// in `decimal_separator`,
// the box-score numbers as the run time prints a number in a list (" 53 ")
// and the time of possession ("33:30") right after the penalty yards.
std::vector<PrintoutLine> WeekBoxScorePrintout(const std::vector<GameRecord>& games, int year,
                                               bool city, const std::string& week_label,
                                               char decimal_separator = '.');

// Prints the lines on a printer whose font is set: each line in its size and
// weight, a centred line centred on the page. The texts of the other lines
// stand in a table centred on the page: the k-th text of each line in the
// k-th column, which starts at its tab column (counted from the first
// column's), or three blanks after the widest text of the column before when
// that reaches further, so that no text runs into its neighbour and every
// text stands under its heading. When the table would be wider than the
// page, its lines are printed in a smaller font that fits. A line that would
// pass the page's foot starts a new page first. The document is left open.
void PrintPrintout(LinePrinter& printer, const std::vector<PrintoutLine>& lines);

}  // namespace tavex
