#include "components/ui/grid.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "components/text_contrast.h"
#include "platform/colors.h"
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
  // A cell without colours of its own shows the grid's text colour where it reads.
  grid.SetBackColor(0xFFFFFF);
  grid.SetForeColor(0x000000);
  EXPECT_EQ(grid.model()->index(0, 0).data(Qt::ForegroundRole), QVariant());
  grid.SetCellForeColor(1, 1, 0x800000);  // navy
  EXPECT_EQ(grid.model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 128));
}

// The colour a cell's text is drawn in and the colour drawn under it.
struct ShownCell {
  uint32_t text;
  uint32_t back;
};

ShownCell Shown(const Grid& grid, int32_t row, int32_t column) {
  const QModelIndex at = grid.model()->index(row - 1, column - 1);
  const QVariant text = at.data(Qt::ForegroundRole);
  const QVariant back = at.data(Qt::BackgroundRole);
  return {FromQColor(text.isValid() ? text.value<QColor>() : grid.palette().color(QPalette::Text)),
          FromQColor(back.isValid() ? back.value<QColor>() : grid.palette().color(QPalette::Base))};
}

// Which of red, green and blue is the strongest part of a colour.
char Hue(uint32_t colour) {
  const ColorRgb c = ColorComponents(colour);
  if (c.red > c.green && c.red > c.blue) return 'r';
  if (c.green > c.red && c.green > c.blue) return 'g';
  return c.blue > c.red && c.blue > c.green ? 'b' : '-';
}

TEST(Grid, EveryCellsTextReadsOverWhatIsDrawnUnderItAndKeepsItsColour) {
  constexpr uint32_t kRed = 0x0000FF, kGreen = 0x008000, kBlue = 0xFF0000, kWhite = 0xFFFFFF;
  const struct {
    const char* what;
    uint32_t grid_back;
    uint32_t cell_back;  // kGridDefaultColor: the grid's
    uint32_t text;
    char hue;
    bool back_kept;  // the cell keeps its own colour under the text
  } cases[] = {
      {"red on the grid's white", kWhite, kGridDefaultColor, kRed, 'r', true},
      {"red on a white row", 0x808080, kWhite, kRed, 'r', true},
      {"green on the grid's grey", 0xC0C0C0, kGridDefaultColor, kGreen, 'g', true},
      {"blue on a red row", kWhite, kRed, kBlue, 'b', true},
      // Near-black over pure red, green and red no longer tell apart: the
      // cell is white under them, as on the white rows.
      {"green on a red row", kWhite, kRed, kGreen, 'g', false},
      {"red on a red row", kWhite, kRed, kRed, 'r', false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Grid grid;
    Fill(grid);
    grid.SetBackColor(c.grid_back);
    grid.SetCellBackColor(1, 1, c.cell_back);
    grid.SetCellForeColor(1, 1, c.text);
    const ShownCell shown = Shown(grid, 1, 1);
    EXPECT_GE(ContrastRatio(shown.text, shown.back), kReadableContrast);
    EXPECT_EQ(Hue(shown.text), c.hue);
    if (c.cell_back != kGridDefaultColor) {
      EXPECT_EQ(shown.back == c.cell_back, c.back_kept);
    }
  }
}

TEST(Grid, TextReadsOverAPictureUnderTheCellsAndTheSelectedCellOverTheSelection) {
  Grid grid;
  Fill(grid);
  // A dark picture under the cells: the grid's black text turns light.
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(QColor(20, 20, 60));
  picture.setPixelColor(3, 3, QColor(60, 20, 20));
  grid.SetPicture(QPixmap::fromImage(picture));
  grid.SetForeColor(0x000000);
  QPalette colours;
  const std::optional<PictureInk> ink = grid.CellInk(1, 1);
  ASSERT_TRUE(ink.has_value());
  EXPECT_EQ(ink->text, 0xFFFFFFu);
  const QImage veiled = grid.VeiledPicture().toImage();
  for (const QPoint at : {QPoint(0, 0), QPoint(3, 3)})
    EXPECT_GE(ContrastRatio(ink->text, FromQColor(veiled.pixelColor(at))), kReadableContrast);
  // The selection's text, whatever selection colour the palette brings.
  for (const QColor selection :
       {QColor(0x30, 0x8c, 0xc6), QColor(255, 255, 0), QColor(0, 0, 128)}) {
    colours = grid.palette();
    colours.setColor(QPalette::Highlight, selection);
    colours.setColor(QPalette::HighlightedText, Qt::white);
    grid.setPalette(colours);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      EXPECT_GE(ContrastRatio(FromQColor(grid.palette().color(group, QPalette::HighlightedText)),
                              FromQColor(grid.palette().color(group, QPalette::Highlight))),
                kReadableContrast)
          << selection.name().toStdString();
  }
}

// The colours of a picture repeated from the top-left corner of a widget
// under an area of it.
std::vector<uint32_t> PictureUnder(const QImage& picture, const QRect& area) {
  std::vector<uint32_t> colours;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      colours.push_back(FromQColor(picture.pixelColor(x % picture.width(), y % picture.height())));
  return colours;
}

// A busy picture: a dark left half and a light right half, each speckled
// with the other's colour and with saturated spots, as a photograph has them.
QImage BusyPicture(const QColor& dark, const QColor& light) {
  QImage picture(300, 160, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const bool left = x < picture.width() / 2;
      QColor colour = left ? dark : light;
      if ((x * 7 + y * 13) % 29 == 0) colour = left ? light : dark;
      if ((x * 11 + y * 5) % 37 == 0) colour = QColor(255, 0, 0);
      if ((x * 3 + y * 17) % 41 == 0) colour = QColor(0, 200, 0);
      picture.setPixelColor(x, y, colour);
    }
  return picture;
}

// A grid of results over pictures dark, light and both: the picture shows
// through one veil, and every cell's text, a team in black, a "Win" in
// green, a "Loss" in red, a "Tie" in blue, keeps 4.5 : 1 with every pixel of
// the veiled picture under it. The cells of a column are drawn alike: each
// text in the one colour its own takes over the whole picture (a Win is
// green and a Loss red in every cell), with no box of its own under it (the
// veiled picture shows around the letters, inside their box too). With no
// picture, the grid's back colour comes back.
TEST(Grid, OverAPictureEveryCellReadsKeepsItsColourAndTheCellsOfAColumnLookAlike) {
  constexpr uint32_t kGreen = 0x008000, kRed = 0x0000FF, kBlue = 0xFF0000;
  const struct {
    const char* what;
    QImage picture;
  } cases[] = {
      {"dark and light", BusyPicture(QColor(20, 20, 60), QColor(244, 238, 210))},
      {"dark", BusyPicture(QColor(10, 10, 10), QColor(60, 40, 90))},
      {"light", BusyPicture(QColor(200, 220, 255), QColor(255, 255, 240))},
      {"mid-grey", BusyPicture(QColor(110, 110, 110), QColor(150, 150, 150))},
  };
  const char* results[] = {"Win", "Loss", "Tie", "Win", "Loss", "Win", "Loss", "Tie"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Grid grid;
    grid.resize(420, 330);
    grid.setShowGrid(false);
    grid.SetForeColor(0x000000);
    grid.AddColumn("team", "Team", 150);
    grid.AddColumn("wl", "W/L", 60);
    grid.AddColumn("score", "Score", 150, GridAlign::Right);
    for (const char* result : results) {
      const int32_t row = grid.AddRow();
      grid.SetCellText(row, 1, "Indianapolis");
      grid.SetCellText(row, 2, result);
      grid.SetCellForeColor(row, 2, result[0] == 'W' ? kGreen : result[0] == 'L' ? kRed : kBlue);
      grid.SetCellText(row, 3, "24 - 17");
    }
    grid.SetPicture(QPixmap::fromImage(c.picture));
    grid.SetBackColor(0xC0C0C0);  // as a window sets it after the theme
    grid.show();
    const QImage shown = grid.viewport()->grab().toImage();
    EXPECT_TRUE(testing::KeepPicture(
        shown, QString("grid-over-a-%1-picture").arg(QString(c.what).replace(' ', '-'))));
    const QImage veiled = grid.VeiledPicture().toImage();
    ASSERT_EQ(veiled.size(), c.picture.size());
    std::map<std::pair<int32_t, uint32_t>, uint32_t> ink_of;  // by column and text colour
    for (int32_t row = 1; row <= grid.Rows(); ++row)
      for (int32_t column = 1; column <= grid.Columns(); ++column) {
        SCOPED_TRACE(::testing::Message() << "row " << row << " column " << column);
        const std::optional<PictureInk> ink = grid.CellInk(row, column);
        ASSERT_TRUE(ink.has_value());
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, column - 1));
        EXPECT_TRUE(cell.contains(ink->box));
        EXPECT_GE(ink->box.width(), grid.fontMetrics().horizontalAdvance(
                                        QString::fromStdString(grid.CellText(row, column))));
        // Readable over every pixel under the text.
        EXPECT_GE(LeastContrast(ink->text, PictureUnder(veiled, ink->box)), kReadableContrast)
            << std::hex << ink->text;
        // Its colour's.
        const uint32_t own = grid.CellForeColor(row, column);
        const char hue = own == kGreen ? 'g' : own == kRed ? 'r' : own == kBlue ? 'b' : '-';
        EXPECT_EQ(Hue(ink->text), hue) << std::hex << ink->text;
        // One colour for a text colour in the column.
        const auto [at, first] = ink_of.try_emplace({column, own}, ink->text);
        EXPECT_EQ(ink->text, at->second) << std::hex << ink->text << " and " << at->second;
        // The veiled picture around the letters, and between them: most of
        // their box shows it as it is.
        auto picture_at = [&](const QPoint& p) {
          return veiled.pixelColor(p.x() % veiled.width(), p.y() % veiled.height());
        };
        EXPECT_EQ(shown.pixelColor(cell.topLeft()), picture_at(cell.topLeft()));
        int same = 0;
        for (int y = ink->box.top(); y <= ink->box.bottom(); ++y)
          for (int x = ink->box.left(); x <= ink->box.right(); ++x)
            if (shown.pixelColor(x, y) == picture_at(QPoint(x, y))) ++same;
        EXPECT_GT(same * 2, ink->box.width() * ink->box.height())
            << same << " of the box's " << ink->box.width() * ink->box.height()
            << " pixels show the picture";
      }
    // A veil under the text: the picture itself has parts where black or
    // white text would not read, except the light one's, which black reads over.
    const std::vector<uint32_t> bare = PictureUnder(c.picture, c.picture.rect());
    if (std::string(c.what) != "light") {
      EXPECT_LT(std::max(LeastContrast(0x000000, bare), LeastContrast(0xFFFFFF, bare)),
                kReadableContrast);
    }
    // No picture: the back colour again, and no ink over a picture.
    grid.SetPicture({});
    EXPECT_EQ(grid.viewport()->grab().toImage().pixelColor(2, 2), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_FALSE(grid.CellInk(1, 1).has_value());
  }
}

}  // namespace
}  // namespace tavex
