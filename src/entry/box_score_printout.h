#pragma once

#include <string>
#include <vector>

#include "components/line_printer.h"
#include "season/game_record.h"

namespace tavex {

// The font of the week's box-score printout.
inline constexpr char kPrintoutFont[] = "Arial";

// A text of a printed line. Column n starts n - 1 average character widths
// from the left margin; column 0 continues right after the text before it.
// A text starts at least one blank after the text before it, so a long team
// name never overprints or touches its neighbour.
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
// given style, the total (away row) or the line (home row) as plain numbers,
// the box-score numbers as the run time prints a number in a list (" 53 ")
// and the time of possession ("33:30") right after the penalty yards.
std::vector<PrintoutLine> WeekBoxScorePrintout(const std::vector<GameRecord>& games, int year,
                                               bool city, const std::string& week_label);

// Prints the lines on a printer whose font is set: each line in its size and
// weight, a centred line centred on the page, the texts of other lines at
// their columns, one after another. When the widest of the other lines would
// pass the page's right edge, all of them are printed in a font made smaller
// by the same ratio, so that it fits. A line that would pass the page's foot
// starts a new page first. The document is left open.
void PrintPrintout(LinePrinter& printer, const std::vector<PrintoutLine>& lines);

}  // namespace tavex
