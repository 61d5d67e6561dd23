#include "components/ui/grid.h"

#include <gtest/gtest.h>

#include <QHeaderView>

#include "platform/run_time_error.h"
#include "platform/ui/qt_colors.h"
#include "support/ui/control_pictures.h"

namespace tavex {
namespace {

// A grid of teams, wins and a percentage.
void Fill(Grid& grid) {
  grid.resize(400, 200);
  grid.AddColumn("team", "Team", 120);
  grid.AddColumn("w", "W", 40, GridAlign::Right);
  grid.AddColumn("pct", "Pct", 60, GridAlign::Right);
  const char* rows[][3] = {{"Jets", "10", ".625"},
                           {"bills", "3", ".188"},
                           {"Colts", "6", ".375"},
                           {"Bills", "9", ".563"}};
  for (const auto& row : rows) {
    const int32_t r = grid.AddRow();
    for (int32_t c = 1; c <= 3; ++c)
      grid.SetCellText(r, c, row[c - 1]);
  }
}

std::vector<std::string> Column(const Grid& grid, int32_t column) {
  std::vector<std::string> texts;
  for (int32_t r = 1; r <= grid.Rows(); ++r)
    texts.push_back(grid.CellText(r, column));
  return texts;
}

TEST(Grid, RowsColumnsAndKeys) {
  Grid grid;
  Fill(grid);
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.Columns(), 3);
  EXPECT_EQ(grid.ColumnIndex("pct"), 3);
  EXPECT_EQ(grid.ColumnIndex("none"), 0);
  EXPECT_EQ(grid.ColumnKey(2), "w");
  EXPECT_EQ(grid.ColumnHeader(3), "Pct");
  EXPECT_EQ(grid.CellFormattedText(1, 1), "Jets");
  EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal).toString(), "Pct");
  EXPECT_EQ(grid.model()->index(3, 1).data().toString(), "9");
  EXPECT_THROW(grid.AddColumn("w", "Again"), RunTimeError);
  EXPECT_THROW(grid.SetCellText(5, 1, "x"), RunTimeError);
  EXPECT_THROW(grid.CellText(1, 0), RunTimeError);
  grid.SetRows(2);
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"Jets", "bills"}));
  grid.SetRows(3);
  EXPECT_EQ(grid.CellText(3, 1), "");
  grid.Clear();
  EXPECT_EQ(grid.Rows(), 0);
  EXPECT_EQ(grid.Columns(), 3);
  grid.ClearColumns();
  EXPECT_EQ(grid.Columns(), 0);
  EXPECT_EQ(grid.Width(), 400 * 15);
}

TEST(Grid, ColumnOrderVisibilityAndHeader) {
  Grid grid;
  Fill(grid);
  grid.SetColumnOrder(3, 1);
  EXPECT_EQ(grid.ColumnOrder(3), 1);
  EXPECT_EQ(grid.ColumnOrder(1), 2);
  EXPECT_EQ(grid.ColumnOrder(2), 3);
  grid.SetColumnVisible(2, false);
  EXPECT_TRUE(grid.isColumnHidden(1));
  EXPECT_EQ(grid.ColumnWidth(2), 40);  // the width is kept for when it is shown again
  EXPECT_EQ(VisibleColumnsInDisplayOrder(grid), (std::vector<int32_t>{3, 1}));
  grid.SetColumnVisible(2, true);
  EXPECT_EQ(grid.columnWidth(1), 40);
  grid.SetColumnWidth(1, 90);
  EXPECT_EQ(grid.columnWidth(0), 90);
  grid.horizontalHeader()->resizeSection(0, 70);  // as the mouse does
  EXPECT_EQ(grid.ColumnWidth(1), 70);
  grid.SetRowVisible(2, false);
  EXPECT_FALSE(grid.RowVisible(2));
  EXPECT_TRUE(grid.isRowHidden(1));
  EXPECT_TRUE(grid.Header());
  grid.SetHeader(false);
  EXPECT_FALSE(grid.Header());
  EXPECT_TRUE(grid.horizontalHeader()->isHidden());
}

TEST(Grid, SortMovesWholeRows) {
  Grid grid;
  Fill(grid);
  grid.SetCellBold(4, 1, true);
  grid.SetCellForeColor(4, 2, 0x0000FF);
  grid.SetRowVisible(2, false);
  grid.Sort({{3, true, GridSortType::Numeric}});
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"Jets", "Bills", "Colts", "bills"}));
  EXPECT_TRUE(grid.CellBold(2, 1));
  EXPECT_EQ(grid.CellForeColor(2, 2), 0x0000FFu);
  EXPECT_FALSE(grid.RowVisible(4));
  EXPECT_TRUE(grid.isRowHidden(3));
  EXPECT_FALSE(grid.isRowHidden(1));
  // Text ignores case; equal texts keep their order; a second key breaks ties.
  grid.Sort({{1}});
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"Bills", "bills", "Colts", "Jets"}));
  grid.Sort({{1}, {2, false, GridSortType::Numeric}});
  EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"3", "9", "6", "10"}));
  // Numbers compare as numbers, not as texts.
  grid.Sort({{2, false, GridSortType::Numeric}});
  EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"3", "6", "9", "10"}));
}

TEST(Grid, FontsBoldAndAlignment) {
  Grid grid;
  Fill(grid);
  grid.SetFont(GridFont{"DejaVu Sans", 12});
  EXPECT_EQ(grid.Font().size, 12);
  EXPECT_EQ(grid.CellFont(1, 1), (GridFont{"DejaVu Sans", 12}));
  grid.SetCellBold(1, 1, true);
  EXPECT_TRUE(grid.CellFont(1, 1).bold);
  EXPECT_EQ(grid.CellFont(1, 1).size, 12);
  EXPECT_TRUE(grid.model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
  grid.SetCellFont(2, 1, GridFont{"DejaVu Serif", 8, false, true});
  EXPECT_TRUE(grid.CellFont(2, 1).italic);
  EXPECT_EQ(grid.CellFont(2, 1).name, "DejaVu Serif");
  EXPECT_EQ(grid.CellAlign(1, 2), GridAlign::Right);
  grid.SetCellAlign(1, 2, GridAlign::Center);
  EXPECT_EQ(grid.CellAlign(1, 2), GridAlign::Center);
  EXPECT_EQ(grid.model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::AlignHCenter | Qt::AlignVCenter);
  EXPECT_EQ(grid.model()->index(1, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::AlignRight | Qt::AlignVCenter);
}

TEST(Grid, ALayoutPassScalingTheWidgetFontScalesTheGridFont) {
  Grid grid;
  Fill(grid);
  grid.SetFont(GridFont{"DejaVu Sans", 8.25});
  QFont bigger = grid.font();
  bigger.setPointSizeF(16.5);
  grid.setFont(bigger);
  EXPECT_EQ(grid.Font(), (GridFont{"DejaVu Sans", 16.5}));
  EXPECT_EQ(grid.CellFont(1, 1).size, 16.5);
}

TEST(Grid, CellPicturesComeFromTheImageList) {
  Grid grid;
  Fill(grid);
  QPixmap red(8, 8);
  red.fill(Qt::red);
  grid.SetImageList([red](int32_t index) { return index == 32 ? QIcon(red) : QIcon(); });
  EXPECT_EQ(grid.CellIcon(1, 1), -1);
  EXPECT_TRUE(grid.model()->index(0, 0).data(Qt::DecorationRole).isNull());
  grid.SetCellIcon(1, 1, 32);
  EXPECT_EQ(grid.CellIcon(1, 1), 32);
  const QIcon shown = grid.model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
  EXPECT_EQ(shown.pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::red));
  // The picture moves with its row.
  grid.Sort({{1}});
  EXPECT_EQ(grid.CellIcon(1, 1), -1);
  EXPECT_EQ(grid.CellIcon(grid.Rows(), 1), 32);
}

TEST(Grid, ColoursShowOnScreen) {
  Grid grid;
  Fill(grid);
  grid.SetHeader(false);
  grid.setShowGrid(false);
  grid.SetBackColor(0x808000);  // teal
  grid.SetForeColor(0xFFFFFF);
  grid.SetRedraw(false);
  EXPECT_FALSE(grid.viewport()->updatesEnabled());
  grid.SetCellBackColor(1, 3, 0x0000FF);  // red
  grid.SetCellText(1, 3, "");
  grid.SetRedraw(true);
  EXPECT_TRUE(grid.viewport()->updatesEnabled());
  grid.show();
  const QImage image = grid.viewport()->grab().toImage();
  EXPECT_TRUE(testing::KeepPicture(image, "grid"));
  const QRect red = grid.visualRect(grid.model()->index(0, 2));
  EXPECT_EQ(image.pixelColor(red.center()), QColor(255, 0, 0));
  const QRect empty = grid.visualRect(grid.model()->index(2, 2)).adjusted(0, 0, 0, 40);
  EXPECT_EQ(image.pixelColor(empty.right() - 2, empty.bottom() - 2), ToQColor(0x808000));
  EXPECT_EQ(grid.model()->index(0, 0).data(Qt::ForegroundRole), QVariant());
  grid.SetCellForeColor(1, 1, 0x00FF00);
  EXPECT_EQ(grid.model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 255, 0));
}

}  // namespace
}  // namespace tavex
