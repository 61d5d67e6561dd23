#include "components/printed_columns.h"

#include <algorithm>
#include <numeric>

namespace tavex {

namespace {

// Each column's share of the table: its part of the screen widths.
std::vector<double> Shares(const std::vector<double>& screen) {
  const double total = std::accumulate(screen.begin(), screen.end(), 0.0);
  std::vector<double> shares(screen.size(), screen.empty() ? 0.0 : 1.0 / screen.size());
  if (total > 0)
    for (size_t k = 0; k < screen.size(); ++k)
      shares[k] = std::max(0.0, screen[k]) / total;
  return shares;
}

PrintedColumns Proportional(const std::vector<double>& shares, double width) {
  PrintedColumns result{width, {}};
  for (double share : shares)
    result.columns.push_back(share * width);
  return result;
}

}  // namespace

std::optional<PrintedColumns> FitPrintedColumns(const std::vector<double>& screen,
                                                const std::vector<double>& needed, double width,
                                                double widest) {
  const std::vector<double> shares = Shares(screen);
  // 1. The screen's proportions at the width asked for. The width a column's
  //    share must reach for its texts to fit, over all columns.
  double proportional = 0;
  bool possible = true;
  for (size_t k = 0; k < shares.size(); ++k) {
    if (needed[k] <= 0) continue;
    if (shares[k] <= 0) {
      possible = false;
      continue;
    }
    proportional = std::max(proportional, needed[k] / shares[k]);
  }
  if (possible && proportional <= width) return Proportional(shares, width);
  // 2. Widened in the same proportions, as far as the page allows.
  if (possible && proportional <= widest) return Proportional(shares, proportional);
  // 3. Every column its need, the rest of the width asked for (or of no more
  //    than the needs) shared as on the screen.
  const double total = std::accumulate(needed.begin(), needed.end(), 0.0);
  if (total > widest) return std::nullopt;
  const double table = std::max(width, total);
  PrintedColumns result{table, {}};
  for (size_t k = 0; k < shares.size(); ++k)
    result.columns.push_back(needed[k] + shares[k] * (table - total));
  return result;
}

}  // namespace tavex
