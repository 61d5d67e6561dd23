/*
 * Draws a GraphModel into a list of shapes and checks their places, colours and texts, so that no
 * screen is needed. Each test sets the options, registers a table and lets Drawing call Refresh,
 * then looks shapes up by kind and colour. Series options are set before RegisterData, because
 * registering gives a palette colour to the series that have none. Measures are in twips with y
 * growing downwards, and many expected places are shifted by 15, half the side of a 30 twip point
 * square.
 */
#include "components/graph.h"

#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "support/graph_table.h"
#include "support/recording_host.h"

namespace tavex {
namespace {

using Kind = GraphShape::Kind;

// A fixed-pitch font: 90 twips a character, lines 195 twips high (300 for the title).
class FixedMetrics : public GraphTextMetrics {
 public:
  // Counts bytes, so the sums in the tests hold for ASCII texts: "Against" is 7 x 90 = 630 wide,
  // and "Weekly" as a title is 6 x 150 = 900.
  double TextWidth(const std::string& text, GraphFont font) const override {
    return double(text.size()) * (font == GraphFont::Title ? 150 : 90);
  }
  double TextHeight(const std::string&, GraphFont font) const override {
    return font == GraphFont::Title ? 300 : 195;
  }
};

constexpr double kWidth = 6000;
constexpr double kHeight = 3000;

// One picture with the host and the metrics it is drawn with. Refresh also writes to the graph, so
// PlotTop and PlotRight can be read from it after Draw. Tests that draw twice take a new Drawing
// each time, which keeps the shape counts to one refresh.
struct Drawing {
  GraphPicture picture;
  testing::RecordingHost host;
  FixedMetrics metrics;

  void Draw(GraphModel& graph, double width = kWidth, double height = kHeight) {
    graph.Refresh(width, height, metrics, host, picture);
  }
  // Keeps the drawing order, which the tests rely on when they take index 0 for the first point.
  // Colour tells the series apart, so each series under test needs its own.
  std::vector<GraphShape> Shapes(Kind kind, uint32_t color) const {
    std::vector<GraphShape> found;
    for (const auto& shape : picture.shapes) {
      if (shape.kind == kind && shape.color == color) found.push_back(shape);
    }
    return found;
  }
  // Without a title the scale labels come first, from the lowest up, and the point labels follow.
  // With a scale from 0 in steps of 1, the index of a label is therefore its value.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& shape : picture.shapes) {
      if (shape.kind == Kind::Text) texts.push_back(shape.text);
    }
    return texts;
  }
  // The pointer leads into picture.shapes, so it holds only until that list changes. It is null
  // when no unfilled box was drawn.
  const GraphShape* Frame() const {
    for (const auto& shape : picture.shapes) {
      if (shape.kind == Kind::Box) return &shape;
    }
    return nullptr;
  }
};

// Red is in the lowest byte and blue in the highest, the reverse of the order in HTML.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;

// The first point has equal values in both series, and the second has the largest sum, 20 + 10 =
// 30; the tests on bars build on both facts. The host is dropped, since series 0 and 1 are within
// the limit and bring no message.
GraphModel TwoSeriesGraph(int chartType) {
  GraphModel graph;
  testing::RecordingHost host;
  graph.SetSeriesOptions(0, kRed, "For", host);
  graph.SetSeriesOptions(1, kBlue, "Against", host);
  graph.ChartType = chartType;
  graph.RegisterData(testing::GraphData({"A", "B", "C"}, {{10.0, 20.0, 5.0}, {10.0, 10.0, 2.0}}));
  return graph;
}

TEST(GraphModel, TwoPointLineMarksBothPointsAndJoinsTheirCentres) {
  GraphModel graph;
  testing::RecordingHost host;
  graph.SetSeriesOptions(0, kRed, "", host);
  graph.ChartType = 1;
  graph.PlotPoints = true;
  graph.RegisterData(testing::GraphData({"A", "B"}, {{0.0, 10.0}}));
  Drawing d;
  d.Draw(graph);
  const auto squares = d.Shapes(Kind::FilledBox, kRed);
  ASSERT_EQ(squares.size(), 2u);
  const GraphShape* frame = d.Frame();
  ASSERT_NE(frame, nullptr);
  // The first point sits on the base line at the left edge, the second at
  // the top of the scale at the right edge; squares are 30 twips.
  EXPECT_EQ(squares[0].x1, frame->x1 - 15);
  EXPECT_EQ(squares[0].y1, frame->y2 - 15);
  EXPECT_EQ(squares[1].x1, frame->x2 - 15);
  EXPECT_EQ(squares[1].y1, frame->y1 - 15);
  for (const auto& square : squares) {
    EXPECT_EQ(square.x2 - square.x1, 30);
    EXPECT_EQ(square.y2 - square.y1, 30);
  }
  const auto lines = d.Shapes(Kind::Line, kRed);
  ASSERT_EQ(lines.size(), 1u);
  // The line runs from the later point back to the earlier one, hence squares[1] at its start.
  // Adding 15 turns the corner of a square into its centre.
  EXPECT_EQ(lines[0].x1, squares[1].x1 + 15);
  EXPECT_EQ(lines[0].y1, squares[1].y1 + 15);
  EXPECT_EQ(lines[0].x2, squares[0].x1 + 15);
  EXPECT_EQ(lines[0].y2, squares[0].y1 + 15);
}

TEST(GraphModel, ScaleStartsAtTheTickAtOrBelowTheLowEnd) {
  struct Case {
    double low, interval;
    const char* lowest_label;
  };
  // The start is rounded down, not towards zero: -7 / 5 = -1.4 goes to -2, and -2 x 5 gives "-10",
  // where cutting off the fraction would give "-5". A low end that is itself a tick, such as -10,
  // stays.
  for (const Case& c : {Case{-7, 5, "-10"}, Case{-10, 5, "-10"}, Case{3, 2, "2"},
                        Case{0.5, 0.25, "0.5"}, Case{-0.3, 1, "-1"}}) {
    GraphModel graph;
    graph.LowScale = c.low;
    graph.HighScale = 20;
    graph.VerticalTickInterval = c.interval;
    graph.RegisterData(testing::GraphData({"A", "B"}, {{15.0, 16.0}}));
    Drawing d;
    d.Draw(graph);
    ASSERT_FALSE(d.Texts().empty());
    EXPECT_EQ(d.Texts().front(), c.lowest_label) << c.low << " by " << c.interval;
  }
}

TEST(GraphModel, OnePointAndFlatScaleAreDrawn) {
  // An early-season team: one week, no points yet.
  for (int chartType : {0, 1, 2, 3}) {
    GraphModel graph;
    graph.VerticalTickInterval = 2;
    graph.ChartType = chartType;
    // With a single point a line graph has nothing to join, so the square is the only mark it can
    // leave.
    graph.PlotPoints = true;
    // All values are 0, so the range of the data is 0 as well and cannot serve as a divisor for
    // the heights.
    graph.RegisterData(testing::GraphData({"Mia"}, {{0.0}, {0.0}}));
    Drawing d;
    ASSERT_NO_THROW(d.Draw(graph)) << chartType;
    // A unit of the scale: labels 0 and 2, then the point label.
    const auto texts = d.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "0");
    EXPECT_EQ(texts[1], "2");
    EXPECT_EQ(texts[2], "Mia");
    EXPECT_FALSE(d.Shapes(Kind::FilledBox, QBColor(0)).empty()) << chartType;
  }
}

TEST(GraphModel, EmptyEntriesAreLeftOut) {
  const GraphTable table = testing::GraphData({"A", "", "C"}, {{10.0, GraphCell{}, 20.0}});
  struct Case {
    int chart_type;
    size_t boxes, lines;
  };
  // The point without a value gets no box in any chart type, not even one of height 0. The line
  // graph has its two boxes from PlotPoints.
  for (const Case& c : {Case{0, 2, 0}, Case{1, 2, 1}, Case{2, 2, 0}, Case{3, 2, 0}}) {
    GraphModel graph;
    graph.ChartType = c.chart_type;
    graph.PlotPoints = true;
    graph.RegisterData(table);
    Drawing d;
    d.Draw(graph);
    EXPECT_EQ(d.Shapes(Kind::FilledBox, QBColor(0)).size(), c.boxes) << c.chart_type;
    EXPECT_EQ(d.Shapes(Kind::Line, QBColor(0)).size(), c.lines) << c.chart_type;
  }
  // A line joins the points on both sides of the gap.
  GraphModel graph;
  graph.ChartType = 1;
  graph.PlotPoints = true;
  graph.RegisterData(table);
  Drawing d;
  d.Draw(graph);
  const auto squares = d.Shapes(Kind::FilledBox, QBColor(0));
  const auto line = d.Shapes(Kind::Line, QBColor(0)).at(0);
  EXPECT_EQ(line.x1, squares.at(1).x1 + 15);
  EXPECT_EQ(line.x2, squares.at(0).x1 + 15);
}

TEST(GraphModel, StackedScaleIsRecomputedOnEveryRefresh) {
  GraphModel graph = TwoSeriesGraph(2);
  Drawing stacked;
  stacked.Draw(graph);
  // Sums per point: 20, 30, 7; the scale reaches 30.
  EXPECT_EQ(stacked.Texts()[30], "30");
  // The computed top of 30 must not be stored here: 0 leaves the scale to the data, and a stored
  // 30 would stay in force for the line graph below.
  EXPECT_EQ(graph.HighScale, 0);

  graph.ChartType = 1;
  Drawing line;
  line.Draw(graph);
  const auto texts = line.Texts();
  EXPECT_EQ(texts[20], "20");
  // The line graph needs only the largest single value, 20, so the labels stop there and index 21
  // is already a point label.
  EXPECT_NE(texts[21], "21");
}

TEST(GraphModel, StackedBarsStandOnEachOther) {
  GraphModel graph = TwoSeriesGraph(2);
  Drawing d;
  d.Draw(graph);
  const auto lower = d.Shapes(Kind::FilledBox, kRed);
  const auto upper = d.Shapes(Kind::FilledBox, kBlue);
  ASSERT_EQ(lower.size(), 3u);
  ASSERT_EQ(upper.size(), 3u);
  // Each box stands on the one below, within a pixel.
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(lower[j].x1, upper[j].x1);
    EXPECT_NEAR(upper[j].y2, lower[j].y1, 15);
    EXPECT_EQ(lower[j].y2, d.Frame()->y2 - 15);
  }
  // The tallest stack reaches the top of the scale.
  EXPECT_NEAR(upper[1].y1, d.Frame()->y1 - 15, 15);
}

TEST(GraphModel, NegativeStackedDataShowsTheMessageAndClears) {
  GraphModel graph;
  graph.Title = "Points";
  graph.DisplayLegend = true;
  graph.ChartType = 2;
  // Point B adds up to 4 - 1 = 3, so a check of the sums would miss it; each value has to be
  // looked at. Title and legend are set to show that they are not drawn either.
  graph.RegisterData(testing::GraphData({"A", "B"}, {{3.0, 4.0}, {2.0, -1.0}}));
  Drawing d;
  ASSERT_NO_THROW(d.Draw(graph));
  ASSERT_EQ(d.host.messages.size(), 1u);
  EXPECT_EQ(d.host.messages[0].text, "Cannot plot stacked bar graph with negative data");
  EXPECT_EQ(d.host.messages[0].title, "Plot Error");
  EXPECT_EQ(d.host.messages[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(d.picture.shapes.empty());
}

TEST(GraphModel, FailuresRaiseTheGraphError) {
  struct Case {
    double low, interval;
    GraphCell value;
    const char* text;
  };
  // The start of the scale divides the low end by the interval: -5 / 0 is reported as error 11,
  // but 0 / 0 as error 6. The third case has a valid scale and fails on a text in place of a
  // number.
  for (const Case& c :
       {Case{-5, 0, 1.0, "Error 11 plotting graph: Division by zero"},
        Case{0, 0, 1.0, "Error 6 plotting graph: Overflow"},
        Case{0, 1, std::string("many"), "Error 13 plotting graph: Type mismatch"}}) {
    GraphModel graph;
    graph.LowScale = c.low;
    graph.VerticalTickInterval = c.interval;
    graph.RegisterData(testing::GraphData({"A", "B"}, {{c.value, 2.0}}));
    Drawing d;
    try {
      d.Draw(graph);
      ADD_FAILURE() << c.text;
    } catch (const RunTimeError& error) {
      // The number is the graph's own for every failure; the number of the cause survives only
      // inside the description.
      EXPECT_EQ(error.number(), kErrGraphPlot);
      EXPECT_EQ(error.source(), "GraphLiteProject.GraphLite");
      EXPECT_EQ(error.description(), c.text);
    }
  }
}

TEST(GraphModel, SeriesOptions) {
  GraphModel graph;
  testing::RecordingHost host;
  // Indexes 0 to 15 are valid, so 16 and -1 are the nearest ones outside. They bring a message,
  // not an exception.
  graph.SetSeriesOptions(16, kRed, "Too far", host);
  graph.SetSeriesOptions(-1, kRed, "Too far", host);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].text, "Too many data series -- limit is 15");
  graph.SetSeriesOptions(15, kRed, "Last", host);
  EXPECT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(graph.SeriesColor[15], kRed);
  EXPECT_EQ(graph.SeriesLegend[15], "Last");
  // An empty legend keeps the earlier text, while the colour is replaced in any case.
  graph.SetSeriesOptions(15, kBlue, "", host);
  EXPECT_EQ(graph.SeriesLegend[15], "Last");
  EXPECT_EQ(graph.SeriesColor[15], kBlue);

  // Series without a colour get the palette's at registration.
  graph.SetSeriesOptions(0, kRed, "", host);
  graph.RegisterData(testing::GraphData({"A"}, {{1.0}, {2.0}, {3.0}}));
  EXPECT_EQ(graph.SeriesColor[0], kRed);
  EXPECT_EQ(graph.SeriesColor[1], 0x800000u);  // palette 1: navy
  EXPECT_EQ(graph.SeriesColor[2], 0x008000u);  // palette 2: green
  // Only series that have data get a colour at registration; the fourth stays unset.
  EXPECT_EQ(graph.SeriesColor[3], kSeriesColorNotSet);
}

TEST(GraphModel, SeventeenSeriesAreRefused) {
  GraphModel graph;
  GraphTable table(18, std::vector<GraphCell>{1.0});
  try {
    graph.RegisterData(table);
    ADD_FAILURE();
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), kErrSubscriptOutOfRange);
  }
  // Colours up to the last valid series are filled in before the error is raised, so a failed
  // RegisterData leaves the model changed.
  EXPECT_EQ(graph.SeriesColor[15], QBColor(15));
}

TEST(GraphModel, TitleAndLegendPlaceThePlotArea) {
  GraphModel graph = TwoSeriesGraph(0);
  Drawing plain;
  plain.Draw(graph);
  EXPECT_EQ(graph.PlotTop, 0);
  EXPECT_EQ(graph.PlotRight, kWidth - 120);

  graph.Title = "Weekly";
  graph.DisplayLegend = true;
  Drawing d;
  d.Draw(graph);
  EXPECT_EQ(graph.PlotTop, 300);
  // The widest legend text, "Against", is 7 x 90 twips.
  const double legendLeft = kWidth - (7 * 90 + 180);
  EXPECT_EQ(graph.PlotRight, legendLeft - 180);
  EXPECT_EQ(d.Frame()->x2, legendLeft - 180);
  EXPECT_EQ(d.Frame()->y1, 300);
  // The title is centred on the top line.
  EXPECT_EQ(d.picture.shapes[0].text, "Weekly");
  EXPECT_EQ(d.picture.shapes[0].x1, (kWidth - 6 * 150) / 2);
  // One square per series, two text lines apart, left of its text.
  const auto forSquare = d.Shapes(Kind::FilledBox, kRed).at(0);
  const auto againstSquare = d.Shapes(Kind::FilledBox, kBlue).at(0);
  EXPECT_EQ(forSquare.x1, legendLeft);
  EXPECT_EQ(forSquare.x2 - forSquare.x1, 60);
  EXPECT_EQ(againstSquare.y1 - forSquare.y1, 2 * 195);
  // Rows are centred: (3000 - 4 x (195 + 120)) / 2 = 870, first row one line lower.
  EXPECT_EQ(forSquare.y1, 870 + 195 + (195 - 60) / 2.0);
}

TEST(GraphModel, NarrowBarsAreThirtyTwipsWide) {
  GraphModel graph;
  // Several hundred bars share 3000 twips, so an even division would leave each only a few twips;
  // the width has a lower limit instead.
  GraphTable table(11, std::vector<GraphCell>(50, 1.0));
  graph.RegisterData(table);
  Drawing d;
  d.Draw(graph, 3000, 2000);
  for (const auto& shape : d.picture.shapes) {
    if (shape.kind == Kind::FilledBox) {
      EXPECT_EQ(shape.x2 - shape.x1, 30);
    }
  }
}

TEST(GraphModel, BarsOfOnePointStandSideBySide) {
  GraphModel graph = TwoSeriesGraph(0);
  Drawing d;
  d.Draw(graph);
  const auto first = d.Shapes(Kind::FilledBox, kRed);
  const auto second = d.Shapes(Kind::FilledBox, kBlue);
  ASSERT_EQ(first.size(), 3u);
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(second[j].x1 - first[j].x2, 30);
    EXPECT_EQ(first[j].y2, d.Frame()->y2 - 15);
  }
  // Equal values give equal heights.
  EXPECT_EQ(first[0].y1, second[0].y1);
}

}  // namespace
}  // namespace tavex
