#pragma once

#include <optional>
#include <vector>

namespace tavex {

// The widths of a printed table's columns, in twips, in display order, and
// the table's width (their sum).
struct PrintedColumns {
  double width = 0;
  std::vector<double> columns;
};

// Lays out the columns of a printed table so that each column holds its
// widest text. `screen` holds the columns' widths on the screen (pixels),
// `needed` the room each column's texts take in the printer's font (twips),
// `width` the table width asked for and `widest` the most the page allows.
// Steps, the first that holds every text wins:
// 1. the screen's proportions at `width`;
// 2. the screen's proportions, widened just enough, up to `widest`;
// 3. at `width`, or at the needs' sum where that is wider, each column its
//    need plus its screen share of the rest.
// Returns nothing when the needs together pass `widest` (a smaller font must
// be tried). Columns of no screen width share the room equally.
std::optional<PrintedColumns> FitPrintedColumns(const std::vector<double>& screen,
                                                const std::vector<double>& needed, double width,
                                                double widest);

}  // namespace tavex
