/*
 * Lays a finished test record out on a LinePrinter by moving the printer's current position and
 * printing line after line. SetTestedRanges fills the range rows of a TestResultPage, and
 * PrintTestResultPage then puts the page on paper, reformatting only the unit win. Its output
 * passes through Page's page-break rule, and Page counts the breaks so that a remembered vertical
 * position can be checked against the sheet it belongs to. Font settings live in the printer, so
 * they must be set before anything is measured or printed.
 */
#include "formulas/test_result_print.h"

#include <algorithm>

#include "platform/locale_numbers.h"
#include "platform/numbers.h"

namespace tavex {

namespace {

// Entry 0 is a filler so that rows 1 to 9 index the table directly. Each label is padded to 29
// characters, which lines the values up in a fixed-pitch font.
constexpr std::array<const char*, 10> kLabels = {"",
                                                 "Minimum Point Differential - ",
                                                 "Maximum Point Differential - ",
                                                 "Home Field Advantage       - ",
                                                 "Offensive Percentage       - ",
                                                 "Defensive Percentage       - ",
                                                 "Rushing Percentage         - ",
                                                 "Passing Percentage         - ",
                                                 "Turnover Value             - ",
                                                 "Predicted Score Multiplier - "};

// The printer with the page-break rule: a line that would pass the printable
// height starts a new page.
class Page {
 public:
  explicit Page(LinePrinter& printer) : p_(printer) {}

  // Starts a new page when a line of the current font no longer fits.
  void Room() {
    // The height is that of the current font, so the font must be set before the call. The test
    // for a position above 0 keeps a line taller than the whole page from starting one empty page
    // after another.
    if (p_.CurrentY() + p_.TextHeight("X") > p_.ScaleHeight() && p_.CurrentY() > 0) {
      p_.NewPage();
      ++page_;
    }
  }
  void Line(const std::string& text) {
    Room();
    p_.Print(text, true);
  }
  void Centred(const std::string& text, const std::string& sample) {
    Room();
    // Centres the sample, not the text: on a width of 12000 a sample 4000 wide starts at 4000, and
    // the text starts there too, whatever its own width.
    p_.SetCurrentX(p_.ScaleWidth() / 2 - p_.TextWidth(sample) / 2);
    p_.Print(text, true);
  }
  void Rule() {
    Room();
    p_.SetCurrentX(0);
    p_.Line(p_.ScaleWidth(), 0);
    p_.SetCurrentX(0);
  }
  int page() const { return page_; }
  LinePrinter& printer() { return p_; }

 private:
  LinePrinter& p_;
  // Counts breaks made through Room, starting at 0. A page started on the printer directly would
  // not be counted.
  int page_ = 0;
};

}  // namespace

void SetTestedRanges(const FormulaArray& low, const FormulaArray& high, char decimal_separator,
                     TestResultPage& page) {
  for (int row = 1; row <= 9; ++row) {
    page.low[row] = rt::LocaleTextSingle(low[kRangeRowElement[row]], decimal_separator);
    page.high[row] = rt::LocaleTextSingle(high[kRangeRowElement[row]], decimal_separator);
  }
}

void PrintTestResultPage(LinePrinter& printer, const TestResultPage& page, char decimal_separator) {
  Page out(printer);
  // 1. Title, centred on the width of a sample title. The lines whose labels
  //    are padded with blanks, and the breakdown's columns, are printed in a
  //    fixed-pitch font so that they line up.
  printer.SetFontBold(false);
  printer.SetFontSize(14);
  out.Centred("Tavex Formulas for - " + std::to_string(page.year), "Tavex Formulas for - 1999");
  // 2. The week range.
  printer.SetFontSize(12);
  const std::string weeks = "(for " + page.start_week + " thru " + page.end_week + ")";
  out.Centred(weeks, weeks);
  // 3. A rule under an empty line, and the ranges.
  out.Line("");
  out.Rule();
  const std::string ranges = "For the following Range of Values:";
  out.Centred(ranges, ranges);
  printer.SetFontSize(10);
  printer.SetFontFixedPitch(true);
  for (int row = 1; row <= 9; ++row) {
    // MoveToColumn and Print bypass Page here, so Room is called by hand, and before the move, so
    // that the column is set on the sheet that receives the line.
    out.Room();
    printer.MoveToColumn(31);
    printer.Print(std::string(kLabels[row]) + page.low[row] + " To " + page.high[row], true);
  }
  printer.SetFontFixedPitch(false);
  out.Rule();
  out.Line("");
  out.Line("");

  // 4. The best formula.
  const int section_page = out.page();
  const double section_top = printer.CurrentY();
  printer.SetFontSize(12);
  out.Line("The Best Formula was:");
  printer.SetFontSize(10);
  if (!page.no_result.empty()) {
    out.Line(page.no_result);
  } else {
    printer.SetFontFixedPitch(true);
    for (int row = 1; row <= 9; ++row)
      out.Line(kLabels[row] + page.best[row - 1]);
    std::string units = page.best[11];
    // A unit win that does not read as a number is printed as it stands. Under a decimal comma
    // "35,3" is read as 35.3, formatted "35.3" and printed "35,3".
    if (const auto value = rt::LocaleSingle(units, decimal_separator))
      units = rt::WithSeparator(rt::Format(*value, "0.0"), decimal_separator);
    out.Line("The Unit Win would be      - " + units);
    printer.SetFontFixedPitch(false);
  }
  const double best_bottom = printer.CurrentY();

  // 5. The weekly breakdown beside it, from column 39.
  printer.SetCurrentY(section_top);
  printer.SetFontSize(12);
  out.Room();
  printer.MoveToColumn(33);
  printer.Print("Best Formula Win - Loss by Week", true);
  printer.SetFontSize(10);
  printer.SetFontFixedPitch(true);
  std::string rest = page.breakdown;
  // Prints one row per line of the text; an empty breakdown, or one ending in a line end, gives a
  // blank last row. The break must precede the erase: npos + 1 wraps to 0, which would erase
  // nothing and loop forever.
  for (;;) {
    const size_t end = rest.find('\n');
    std::string line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.Room();
    printer.MoveToColumn(39);
    printer.Print(line, true);
    if (end == std::string::npos) break;
    rest.erase(0, end + 1);
  }
  printer.SetFontFixedPitch(false);

  // 6. The worst formula, below both columns.
  if (page.worst[9].empty()) return;
  double top = printer.CurrentY();
  // On the sheet where the columns began, the lowest of three positions wins: a breakdown ending
  // at 9100 pushes the section to 9100, one ending at 6000 leaves it at 8600 if the best formula
  // ends higher up. After a page break the old positions mean nothing, so the section follows the
  // breakdown.
  if (out.page() == section_page) top = std::max({kWorstSectionTop, top, best_bottom});
  printer.SetCurrentY(top);
  out.Rule();
  out.Line("");
  printer.SetFontSize(12);
  out.Line("The Worst Formula was:");
  printer.SetFontSize(10);
  printer.SetFontFixedPitch(true);
  for (int row = 1; row <= 9; ++row)
    out.Line(kLabels[row] + page.worst[row - 1]);
  out.Line("Win/Loss/Lie               - " + page.worst[9]);
  out.Line("Losing Percenatge          - " + page.worst[10]);
  out.Line("Units won betting against  - " + page.worst[11]);
  printer.SetFontFixedPitch(false);
}

}  // namespace tavex
