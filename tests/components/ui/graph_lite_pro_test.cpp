/*
 * Drives GraphLitePro in its order of use: options and data first, then Refresh, which builds the
 * shapes kept in LastPicture, then grab for the pixels. Shapes are placed in twips and images in
 * pixels, so tests that compare the two go through Pixel. Negative stacked data is reported
 * through the host and leaves an empty graph, while a failure during plotting raises a
 * RunTimeError and keeps the shapes drawn so far. The last test saves one picture for each chart
 * type.
 */
#include "components/ui/graph_lite_pro.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "components/twips.h"
#include "platform/run_time_error.h"
#include "platform/ui/qt_colors.h"
#include "support/graph_table.h"
#include "support/recording_host.h"
#include "support/ui/control_pictures.h"

namespace tavex {
namespace {

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x008000;
constexpr uint32_t kWhite = 0xFFFFFF;

// Rounds to the nearest pixel; at 15 twips to the pixel, 100 twips are 6.67 pixels and give 7.
int Pixel(double twips) {
  return int(std::lround(twips / kTwipsPerPixel));
}

struct GraphFixture : ::testing::Test {
  GraphFixture() {
    graph.resize(480, 300);
    graph.SetHost(&host);
    graph.SetBackColor(kWhite);
  }
  // Gives copies in drawing order, so they outlast the next Refresh. Legend squares and point
  // marks are both filled boxes and are told apart only by colour and position.
  std::vector<GraphShape> Boxes(uint32_t color) const {
    std::vector<GraphShape> boxes;
    for (const auto& shape : graph.LastPicture().shapes) {
      if (shape.kind == GraphShape::Kind::FilledBox && shape.color == color) boxes.push_back(shape);
    }
    return boxes;
  }
  // Declared before the graph, so that it is destroyed after the graph that was given its address.
  testing::RecordingHost host;
  GraphLitePro graph;
};

TEST_F(GraphFixture, LineGraphMarksItsPointsInTheSeriesColour) {
  graph.SetSeriesOptions(0, kRed, "Points");
  graph.SetChartType(1);
  graph.SetHighScale(30);
  graph.RegisterData(testing::GraphData({"Mia", "Buf"}, {{3.0, 24.0}}));
  for (bool plotPoints : {true, false}) {
    graph.SetPlotPoints(plotPoints);
    graph.Refresh();
    const QImage image = graph.grab().toImage();
    // The squares' top-left corners lie off the rising line between them.
    for (const GraphShape& square : graph.LastPicture().shapes) {
      if (square.kind != GraphShape::Kind::FilledBox) continue;
      EXPECT_TRUE(plotPoints);
      EXPECT_EQ(image.pixelColor(Pixel(square.x1), Pixel(square.y1)), ToQColor(kRed));
      EXPECT_EQ(image.pixelColor(Pixel(square.x1) - 2, Pixel(square.y1) - 2), ToQColor(kWhite));
    }
    // One square for each of the two values, and none at all with the marks switched off.
    EXPECT_EQ(Boxes(kRed).size(), plotPoints ? 2u : 0u);
  }
}

TEST_F(GraphFixture, NegativeStackedDataLeavesTheGraphEmpty) {
  graph.SetTitle("Points Scored For / Against");
  graph.SetDisplayLegend(true);
  graph.SetSeriesOptions(0, kRed, "For");
  graph.SetSeriesOptions(1, kGreen, "Against");
  graph.SetChartType(2);
  graph.RegisterData(testing::GraphData({"A", "B"}, {{7.0, 10.0}, {3.0, -4.0}}));
  // The -4 cannot be stacked. Refresh has to report it through the host and return normally,
  // unlike the plotting failure tested further down.
  ASSERT_NO_THROW(graph.Refresh());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].title, "Plot Error");
  const QImage image = graph.grab().toImage();
  // A title and a legend were asked for too, so a single pixel in another colour shows that part
  // of the graph was left standing.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      ASSERT_EQ(image.pixelColor(x, y), ToQColor(kWhite)) << x << "," << y;
    }
  }
}

TEST_F(GraphFixture, LegendStandsRightOfThePlotArea) {
  graph.SetForeColor(0x000000);
  graph.SetDisplayLegend(true);
  graph.SetSeriesOptions(0, kRed, "Points For (23.5)");
  graph.SetSeriesOptions(1, kGreen, "Points Against (17)");
  graph.RegisterData(
      testing::GraphData({"Mia", "NE", "Buf"}, {{21.0, 30.0, 17.0}, {14.0, 20.0, 24.0}}));
  graph.Refresh();
  const QImage image = graph.grab().toImage();
  const QFontMetricsF metrics(graph.font());
  // Repeats the legend's own placing: its widest caption plus 180 twips, counted from the right
  // edge. 480 pixels are 7200 twips, so a caption of 1500 twips puts the square at 5520 twips,
  // pixel 368.
  const double widest = metrics.horizontalAdvance("Points Against (17)") * kTwipsPerPixel;
  const int legendLeft = Pixel(480 * kTwipsPerPixel - (widest + 180));

  // The first red pixel of the legend's row is the square's left edge.
  const GraphShape square = Boxes(kRed).front();
  // Takes the row from the first red box drawn, which has to be the legend's square.
  const int row = Pixel((square.y1 + square.y2) / 2);
  int firstRed = -1;
  // Scans from the right edge, so the legend is met before anything red in the plot area, and
  // stops at the first other colour after it. What remains in firstRed is the square's left edge.
  for (int x = image.width() - 1; x >= 0; --x) {
    if (image.pixelColor(x, row) == ToQColor(kRed)) firstRed = x;
    if (firstRed >= 0 && image.pixelColor(x, row) != ToQColor(kRed)) break;
  }
  EXPECT_NEAR(firstRed, legendLeft, 1);
  // The green square stands two lines lower.
  EXPECT_EQ(image.pixelColor(legendLeft + 1, row + Pixel(2 * metrics.height() * kTwipsPerPixel)),
            ToQColor(kGreen));
  // The frame ends 180 twips left of the legend.
  EXPECT_EQ(image.pixelColor(legendLeft - 12, image.height() / 3), QColor(0, 0, 0));
  // 180 twips are 12 pixels, so 6 pixels lies in the middle of the gap between frame and legend.
  EXPECT_EQ(image.pixelColor(legendLeft - 6, image.height() / 3), ToQColor(kWhite));
}

TEST_F(GraphFixture, FailureShowsWhatWasDrawnAndRaises) {
  graph.SetTitle("Ticks");
  graph.SetVerticalTickInterval(0);
  graph.SetLowScale(-3);
  graph.RegisterData(testing::GraphData({"A"}, {{1.0}}));
  try {
    graph.Refresh();
    // Reached only when Refresh returns normally; without it a missing error would pass unnoticed.
    ADD_FAILURE();
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), kErrGraphPlot);
  }
  ASSERT_FALSE(graph.LastPicture().shapes.empty());
  // The title is the first shape drawn, so it is there although the plotting failed later.
  EXPECT_EQ(graph.LastPicture().shapes[0].text, "Ticks");
}

// A team's points for and against over a season with a bye week.
TEST(GraphPictures, EveryChartTypeIsKeptForALook) {
  testing::RecordingHost host;
  const char* names[] = {"graph-bar", "graph-line", "graph-stacked", "graph-point"};
  const int widths[] = {1, 2, 1, 3};
  // The bye week is the fourth entry: an empty name and an empty cell in both series. Names and
  // cells belong together by position, so each list needs the same ten places.
  GraphTable table =
      testing::GraphData({"Mia", "NE", "Buf", "", "NYJ", "Ind", "Atl", "StL", "Car", "SF"},
                         {{21.0, 30.0, 17.0, GraphCell{}, 24.0, 10.0, 35.0, 27.0, 13.0, 20.0},
                          {14.0, 20.0, 24.0, GraphCell{}, 17.0, 28.0, 3.0, 31.0, 10.0, 20.0}});
  // Each type gets a new graph, so no option carries over from one picture to the next. The host
  // is shared, and its empty list at the end speaks for all four types.
  for (int type = 0; type < 4; ++type) {
    GraphLitePro graph;
    graph.SetHost(&host);
    graph.resize(640, 400);
    graph.SetForeColor(0x000000);
    graph.SetBackColor(0xC0C0C0);
    QFont title = graph.font();
    title.setBold(true);
    graph.SetTitleFont(title);
    graph.SetTitle("Points Scored For / Against - Green Bay for 2001");
    graph.SetSeriesOptions(0, 0x00B0FF, "Points For (19.7)");
    graph.SetSeriesOptions(1, 0x204000, "Points Against (16.7)");
    graph.SetVerticalTickInterval(2);
    graph.SetDisplayLegend(true);
    graph.RegisterData(table);
    graph.SetChartType(type);
    graph.SetDrawWidth(widths[type]);
    graph.Refresh();
    EXPECT_TRUE(testing::KeepPicture(graph.grab().toImage(), names[type]));
  }
  EXPECT_TRUE(host.messages.empty());
}

}  // namespace
}  // namespace tavex
