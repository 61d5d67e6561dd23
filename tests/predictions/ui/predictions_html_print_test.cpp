#include <gtest/gtest.h>

#include <regex>

#include "predictions/ui/predictions_window_fixture.h"
#include "support/ui/print_into_pdf.h"

namespace tavex {
namespace {

class PredictionsHtmlPrint : public testing::PredictionsWindowTest {};

// The cells of each row of the printed page, row by row: a number for each
// "<TR", the COLSPAN of a cell that spans columns counted in full.
std::vector<int> CellsPerRow(const std::string& html) {
  std::vector<int> rows;
  const std::regex tag("<TR|<TD( COLSPAN=\"(\\d+)\")?");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator();
       ++it) {
    if (it->str() == "<TR") {
      rows.push_back(0);
      continue;
    }
    if (rows.empty()) rows.push_back(0);
    rows.back() += (*it)[2].matched ? std::stoi((*it)[2].str()) : 1;
  }
  return rows;
}

TEST_F(PredictionsHtmlPrint, TheTitleSpansTheColumnsEachRowHas) {
  Start(17);
  int shown = 0;
  for (int32_t column = 1; column <= grid().Columns(); ++column)
    shown += grid().ColumnVisible(column);
  ASSERT_LT(shown, grid().Columns());  // a hidden column
  testing::PrintIntoPdf printer(Folder() / "picks.pdf");
  window().mnuHTMLPrint()->trigger();
  EXPECT_NE(printer.Take().find("New England"), std::string::npos);
  const std::vector<int> rows = CellsPerRow(shell.folder.Read("~Temp.htm"));
  // The title, the headings and the fifteen games, each as wide as the grid shows.
  ASSERT_EQ(rows.size(), 2u + 15u);
  for (size_t r = 0; r < rows.size(); ++r)
    EXPECT_EQ(rows[r], shown) << "row " << r;
  EXPECT_TRUE(shell.host.messages.empty());
}

}  // namespace
}  // namespace tavex
