#pragma once

#include <string>
#include <vector>

#include "predictions/predictions.h"
#include "predictions/report_common.h"

// The range report: for every formula of the consensus folder of the mode
// (Over / Under) and every game of the selected week, the lines (totals) for
// which the formula plays each side.
namespace tavex {

// The range reports walk the consensus folder of the window's mode, whatever
// the list showed before; the window's list then shows that folder.
FormulaList RangeFormulaList(Predictions& p);

// One game's two play lines, as the print and text forms write them: sides
// "If the line is 2.8 to -6.1 then play New England if it's 4.9 to 13.8 then
// play Carolina"; totals "In New England/Carolina play UNDER between 43.8 and
// 52.7 and play OVER between 32.8 and 41.7"; the numbers with `decimal_separator`.
std::string RangeSentence(const RangeRow& range, const std::string& away, const std::string& home,
                          bool totals, char decimal_separator = '.');

// The range reports write their numbers with the window's decimal separator.
//
// "View Range": "RangeReport.htm" or "OURangeReport.htm" through the window's
// report writer; per formula its file name and a table of two rows per game
// (game, "value to value", side). A report file missing after writing gives
// the message "File <file> doesn't exist, or is currently open.".
ReportResult RangeReportHTML(Predictions& p, FormulaList& list);

// The text form "RangeReport.txt" or "OURangeReport.txt".
ReportResult RangeReport(Predictions& p, FormulaList& list);

// "Print Range": the heading with " - Page n" centred, bold and underlined,
// two empty lines, then per formula an empty line, "Using <file>, the
// following will result in a play:" and a line per game. A page holds
// `lines_per_page` lines (0: no limit); a formula's block that would not fit
// starts a new page with the heading repeated.
PrintDocument PrintRangeReport(Predictions& p, FormulaList& list, int lines_per_page);

}  // namespace tavex
