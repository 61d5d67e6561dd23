#pragma once

#include "components/line_printer.h"
#include "predictions/predictions.h"
#include "predictions/report_common.h"

// The consensus report: every formula of a consensus list run on the selected
// week, its pick in each game side by side, as HTML, text or print.
namespace tavex {

// "View Consensus": "Consensus.htm" (the list shows the sides folder) or
// "OUConsensus.htm" in the program folder, through the window's report
// writer: a heading table, then a table whose first row names the games
// (away code " @ " home code, two blanks, line or total) and whose further
// rows give each formula's name and its pick per game. Every form writes the
// lines and totals with the window's decimal separator.
ReportResult ConsensusHTML(Predictions& p, const FormulaList& list);

// The text form: "Consensus.txt" or "OUConsensus.txt", five-character game
// columns whose codes end in the 15th, 20th ... character.
ReportResult ConsensusReport(Predictions& p, const FormulaList& list);

// "Print Consensus": the heading centred, bold and underlined, the game rows
// in bold, then a row per formula: its name, and its pick under each game.
// The games stand at x = (slot + 2.5) x 670 twips where the texts fit; where
// they do not, the first game column moves right of the widest name and the
// columns apart by the widest game text, each with three blanks' room; and
// while the last column would pass the page's width, the whole report takes
// a smaller font (half a point at a time, down to 5 points), the columns
// shrinking with it. Texts are measured on `measure`, whose font size is left
// at 10 points. A page holds `lines_per_page` lines (0: no limit); a formula
// row that would not fit starts a new page, which repeats the heading and
// the game rows.
PrintDocument PrintConsensus(Predictions& p, const FormulaList& list, LinePrinter& measure,
                             int lines_per_page);

}  // namespace tavex
