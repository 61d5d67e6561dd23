#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/host.h"
#include "platform/run_time_error.h"

namespace tavex {

// One cell of a graph's table: empty, a number or a text.
using GraphCell = std::variant<std::monostate, double, std::string>;

// A graph's table, indexed [row][point]: row 0 holds the label of each point,
// row s (1 to 16) the values of series s. An empty cell in a value row is a
// missing value (a bye week) and is not plotted.
using GraphTable = std::vector<std::vector<GraphCell>>;

// The two fonts the graph measures and draws with.
enum class GraphFont { Surface, Title };

// Text measurement of the drawing surface, in twips.
class GraphTextMetrics {
 public:
  virtual ~GraphTextMetrics() = default;
  virtual double TextWidth(const std::string& text, GraphFont font) const = 0;
  virtual double TextHeight(const std::string& text, GraphFont font) const = 0;
};

// One drawing operation, in twips from the top-left corner. Boxes span both
// corners; a text has its top-left corner at (x1, y1).
struct GraphShape {
  enum class Kind { Line, Box, FilledBox, Text };
  Kind kind = Kind::Line;
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  uint32_t color = 0;
  std::string text;
  GraphFont font = GraphFont::Surface;
};

// What one drawing produced: the background colour, then the shapes in order.
struct GraphPicture {
  uint32_t back_color = 0;
  std::vector<GraphShape> shapes;
};

// Colour value that asks for the palette colour of a series.
inline constexpr uint32_t kSeriesColorNotSet = 0xFFFFFFFFu;

// The source of kErrGraphPlot, raised by a drawing that fails.
inline constexpr const char* kGraphErrorSource = "GraphLiteProject.GraphLite";

// The 16-colour palette that gives a series its default colour.
uint32_t QBColor(int index);

// The state and the drawing arithmetic of the graph control: bar (0), line
// (1), stacked bar (2) and point (3) charts of up to 16 series over one
// table, with a title, a legend at the right and a labelled vertical scale.
class GraphModel {
 public:
  GraphModel();

  uint32_t BackColor = 0x8000000F;
  uint32_t ForeColor = 0x80000012;
  double VerticalTickInterval = 1;
  double HorizontalTickFrequency = 1;
  std::string Title;
  bool PlotPoints = false;
  bool DisplayLegend = false;
  // The host's scale; each drawing widens a copy of it over the data.
  double LowScale = 0;
  double HighScale = 0;
  int32_t ChartType = 0;
  std::array<uint32_t, 16> SeriesColor{};
  std::array<std::string, 16> SeriesLegend{};
  // Edges of the plot area left by the last drawing.
  int32_t PlotRight = 0;
  int32_t PlotTop = 0;

  // Sets the colour and legend text of series 0 to 15 (an empty legend keeps
  // the old text; kSeriesColorNotSet asks for the palette colour). Outside
  // 0..15 shows "Too many data series -- limit is 15" and changes nothing.
  void SetSeriesOptions(int series, uint32_t plotColor, const std::string& legend, Host& host);

  // Copies the table; series left without a colour get their palette colour.
  // More than 16 series: the rows before the 17th series are copied, then
  // RunTimeError 9 is thrown.
  void RegisterData(const GraphTable& regData);

  const GraphTable& GraphData() const { return graph_data_; }

  // Draws the whole graph on a surface of the given inner size (twips) into
  // picture. Negative data in a stacked chart shows "Cannot plot stacked bar
  // graph with negative data" and leaves the picture cleared. Any other
  // failure leaves what was drawn so far and throws RunTimeError 32007.
  void Refresh(double scaleWidth, double scaleHeight, const GraphTextMetrics& metrics, Host& host,
               GraphPicture& picture);

 private:
  int SeriesCount() const;
  int PointCount() const;
  std::optional<double> Value(int series, int point) const;

  GraphTable graph_data_;
  bool has_data_ = false;
};

}  // namespace tavex
