#pragma once

#include <string>
#include <vector>

#include "predictions/predictions.h"
#include "predictions/report_common.h"

// The all-consensus report: each formula of a consensus list with its
// parameters, its options and its record week by week from the first week of
// the selected week's season to the selected week.
namespace tavex {

// The "Options: " and "Optimized for: " texts of a formula: the words of the
// options that equal 1, each ending in two blanks. A text is empty when none
// of its elements, rounded, is other than 0 (the row is then left out).
std::string OptionsText(const FormulaArray& formula);
std::string OptimizedForText(const FormulaArray& formula);

// The values of the parameter table: elements 0, 1, 2, 3, 4, 6, 5, 7, 8 as
// the shortest text of each, then the rolling average (" 4", or "STD" for 0),
// with `decimal_separator`.
std::vector<std::string> ParameterValues(const FormulaArray& formula, char decimal_separator = '.');

// The five cells of a week row: the week ("5 of 2001"), the week's W-L-T and
// win percentage with "%", the season's W-L-T and win percentage with "%";
// the percentages with `decimal_separator`.
std::vector<std::string> WeekRowCells(const BreakdownEntry& row, char decimal_separator = '.');

// "View All Consensus": "AllConsensus.htm" or "AllOUConsensus.htm" (by the
// list's folder) through the window's report writer: the heading table, then
// per formula its name, parameter, options, band and weekly tables. A file
// that cannot be read gets its name and a line saying so.
ReportResult AllConsensusHTML(Predictions& p, const FormulaList& list);

// The text form "AllConsensus.txt" or "AllOUConsensus.txt": per formula its
// name, the parameter line and values, the option lines, the week heading
// and each week as the engine's breakdown line. Numbers show the window's
// decimal separator, in both forms.
ReportResult AllConsensusReport(Predictions& p, const FormulaList& list);

}  // namespace tavex
