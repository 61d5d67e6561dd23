#pragma once

#include <array>
#include <string>

#include "components/line_printer.h"
#include "formulas/test_results.h"

namespace tavex {

// What the printed result of a formula test shows, as the Test Formula window
// holds it.
struct TestResultPage {
  int year = 0;                        // the selected season
  std::string start_week, end_week;    // the week lists' texts
  std::array<std::string, 10> low{};   // range rows 1 to 9, low ends
  std::array<std::string, 10> high{};  // range rows 1 to 9, high ends
  ResultBoxes best{}, worst{};
  std::string breakdown;  // the breakdown page's text (lines end with CR LF or LF)
  // Not empty when the run ranked no formula: said in place of the best formula.
  std::string no_result;
};

// The nine ranges a test ran over into the page's rows: row i's ends are
// element kRangeRowElement[i] of the test's low and high arrays (as the
// controls were mapped into them, before the engine ordered them), in the
// locale's form.
void SetTestedRanges(const FormulaArray& low, const FormulaArray& high, char decimal_separator,
                     TestResultPage& page);

// The vertical position at which the worst formula's section starts.
inline constexpr double kWorstSectionTop = 8600;

// Lays out the one-page record of a test on a printer (the document is not
// ended): the centred title and week range, the nine ranges, the best formula
// and its unit win (or the line that says there is none), beside it the
// weekly breakdown from column 39, and, when
// there is a worst formula, its section from 8600 twips, or below the weekly
// column when that reaches further. A line that would pass the printable
// height goes on a new page. The ranges, formulas and breakdown, whose
// columns are made with blanks, are in a fixed-pitch font. Exceptions of the
// printer pass through.
void PrintTestResultPage(LinePrinter& printer, const TestResultPage& page, char decimal_separator);

}  // namespace tavex
