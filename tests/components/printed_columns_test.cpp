/*
 * Checks how FitPrintedColumns turns screen widths and the space the texts need into printed
 * widths. The cases go from plain scaling, through widening the table, to giving columns their
 * needs and sharing what is left. A result must cover each need and stay within the widest table;
 * if the needs alone pass that limit, there is no result.
 */
#include "components/printed_columns.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tavex {
namespace {

TEST(PrintedColumns, EachStepInTurn) {
  // In the second case a quarter share must hold 1500, so the table grows to 6000. In the third,
  // 4000 / 0.25 = 16000 passes 9900 and proportions are given up. In the fourth, 9000 - 7900 =
  // 1100 is left over and is split 550, 275, 275.
  const struct {
    const char* what;
    std::vector<double> screen, needed;
    double width, widest;
    std::vector<double> columns;  // expected; empty: nothing fits
  } cases[] = {
      {"the texts fit at the width asked: the screen's proportions",
       {100, 50, 50},
       {900, 400, 300},
       4000,
       9900,
       {2000, 1000, 1000}},
      {"a tight column widens the table in the same proportions",
       {100, 50, 50},
       {900, 1500, 300},
       4000,
       9900,
       {3000, 1500, 1500}},
      {"proportions past the page: each its need, as wide as the needs",
       {100, 50, 50},
       {3000, 4000, 900},
       4000,
       9900,
       {3000, 4000, 900}},
      {"proportions past the page: the width asked for shared beyond the needs",
       {100, 50, 50},
       {3000, 4000, 900},
       9000,
       9900,
       {3000 + 550, 4000 + 275, 900 + 275}},
      {"a column with no screen width still gets its need",
       {100, 0, 100},
       {500, 300, 500},
       4000,
       9900,
       {500 + 1350, 300, 500 + 1350}},
      {"no screen widths at all: equal shares", {0, 0}, {600, 200}, 1000, 9900, {600, 600}},
      {"columns with nothing to hold keep their share", {100, 100}, {0, 0}, 1000, 9900, {500, 500}},
      {"the needs together pass the page", {100, 100}, {5000, 5000}, 4000, 9900, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto fit = FitPrintedColumns(c.screen, c.needed, c.width, c.widest);
    if (c.columns.empty()) {
      EXPECT_FALSE(fit.has_value());
      continue;
    }
    ASSERT_TRUE(fit.has_value());
    ASSERT_EQ(fit->columns.size(), c.columns.size());
    for (size_t k = 0; k < c.columns.size(); ++k) {
      EXPECT_NEAR(fit->columns[k], c.columns[k], 1e-6) << k;
      EXPECT_GE(fit->columns[k] + 1e-6, c.needed[k]) << k;
    }
    EXPECT_NEAR(fit->width, std::accumulate(c.columns.begin(), c.columns.end(), 0.0), 1e-6);
    EXPECT_LE(fit->width, c.widest + 1e-6);
  }
}

}  // namespace
}  // namespace tavex
