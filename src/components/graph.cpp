/*
 * Draws a chart as a list of shapes, measuring text through the caller's metrics. A table must be
 * registered before a drawing shows more than a title. Refresh works in a fixed order because each
 * stage settles numbers the later ones need: the title sets the top edge, the legend the right
 * edge, the data the scale, and the labels the left margin. Only then can ticks, frame and series
 * be placed.
 */
#include "components/graph.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "platform/run_time_error.h"

namespace tavex {

namespace {

using rt::RoundHalfEven;

// Most scale labels one drawing makes; guards a tiny tick interval.
constexpr int kMaxTicks = 10000;

// Real division that fails the way the run time does.
double Divide(double a, double b) {
  // 0 / 0 raises overflow and any other division by zero its own error, where plain doubles would
  // give NaN or infinity and carry on.
  if (b == 0) {
    if (a == 0) throw OverflowError();
    throw DivisionByZeroError();
  }
  return a / b;
}

std::string LabelText(const GraphCell& cell) {
  if (const auto* number = std::get_if<double>(&cell)) return rt::CStr(*number);
  if (const auto* text = std::get_if<std::string>(&cell)) return *text;
  return {};
}

// The drawing surface: a current text position and the shapes drawn so far.
class Surface {
 public:
  Surface(GraphPicture& picture, const GraphTextMetrics& metrics, uint32_t foreColor)
      : picture_(picture), metrics_(metrics), fore_color_(foreColor) {}

  double current_x = 0;
  double current_y = 0;
  GraphFont font = GraphFont::Surface;

  void Clear(uint32_t backColor) {
    picture_.back_color = backColor;
    picture_.shapes.clear();
    current_x = 0;
    current_y = 0;
  }
  double TextWidth(const std::string& text) const { return metrics_.TextWidth(text, font); }
  double TextHeight(const std::string& text) const { return metrics_.TextHeight(text, font); }

  // Draws a text at the current position, then moves to the next line.
  void Print(const std::string& text) {
    picture_.shapes.push_back(
        {GraphShape::Kind::Text, current_x, current_y, 0, 0, fore_color_, text, font});
    // Goes down by this text's height and back to x 0, so callers set current_x again before each
    // text.
    current_y += TextHeight(text);
    current_x = 0;
  }
  void Line(double x1, double y1, double x2, double y2, uint32_t color) {
    picture_.shapes.push_back({GraphShape::Kind::Line, x1, y1, x2, y2, color, {}, font});
  }
  void Box(double x1, double y1, double x2, double y2) {
    picture_.shapes.push_back({GraphShape::Kind::Box, x1, y1, x2, y2, fore_color_, {}, font});
  }
  void FilledBox(double x1, double y1, double x2, double y2, uint32_t color) {
    picture_.shapes.push_back({GraphShape::Kind::FilledBox, x1, y1, x2, y2, color, {}, font});
  }
  uint32_t fore_color() const { return fore_color_; }

 private:
  GraphPicture& picture_;
  const GraphTextMetrics& metrics_;
  uint32_t fore_color_;
};

RunTimeError PlotError(const RunTimeError& error, const char* what) {
  return RunTimeError(
      kErrGraphPlot,
      "Error " + std::to_string(error.number()) + " plotting " + what + ": " + error.description(),
      kGraphErrorSource);
}

// Values v of the vertical scale: base, base + interval, ... up to high.
template <typename Visit>
void ForEachTick(double base, double high, double interval, Visit visit) {
  int count = 0;
  for (double v = base; interval > 0 ? v <= high : v >= high; v += interval) {
    if (++count > kMaxTicks) break;
    visit(v);
  }
}

}  // namespace

uint32_t QBColor(int index) {
  static constexpr uint32_t kPalette[16] = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  // The mask wraps any index into the table, so 16 gives entry 0 again.
  return kPalette[index & 15];
}

GraphModel::GraphModel() {
  // The array starts as zeros, and 0 is black, a real colour, so unset series need this marker for
  // RegisterData to find.
  SeriesColor.fill(kSeriesColorNotSet);
}

void GraphModel::SetSeriesOptions(int series, uint32_t plotColor, const std::string& legend,
                                  Host& host) {
  if (series < 0 || series > 15) {
    host.ShowMessage("Too many data series -- limit is 15", "", MsgIcon::None);
    return;
  }
  if (!legend.empty()) SeriesLegend[series] = legend;
  // Entry 0 belongs to table row 1. A kSeriesColorNotSet stored here stays until the next
  // RegisterData; Refresh uses the entry as it stands.
  SeriesColor[series] = plotColor;
}

void GraphModel::RegisterData(const GraphTable& regData) {
  size_t points = 0;
  for (const auto& row : regData)
    points = std::max(points, row.size());
  // Every row is padded with empty cells to the longest one: rows of 3 and 5 cells both get 5.
  // PointCount and Value rely on these equal lengths.
  graph_data_.assign(regData.size(), std::vector<GraphCell>(points));
  has_data_ = true;
  for (size_t r = 0; r < regData.size(); ++r) {
    for (size_t p = 0; p < points; ++p) {
      if (p < regData[r].size()) graph_data_[r][p] = regData[r][p];
      if (r >= 1) {
        // Row 0 holds labels, so r = 17 is the first series past the 16 colours. The table already
        // has its full size by then, and Refresh applies its own limit of 16.
        if (r > SeriesColor.size()) {
          throw RunTimeError(kErrSubscriptOutOfRange, "Subscript out of range");
        }
        if (SeriesColor[r - 1] == kSeriesColorNotSet) SeriesColor[r - 1] = QBColor(int(r) - 1);
      }
    }
  }
}

int GraphModel::SeriesCount() const {
  return graph_data_.empty() ? 0 : int(graph_data_.size()) - 1;
}

int GraphModel::PointCount() const {
  return graph_data_.empty() ? 0 : int(graph_data_[0].size());
}

// Needs indices inside the table and does not check them. Text that is empty or all spaces counts
// as missing; other text must be numeric, or the error ends the drawing.
std::optional<double> GraphModel::Value(int series, int point) const {
  const GraphCell& cell = graph_data_[series][point];
  if (const auto* number = std::get_if<double>(&cell)) return *number;
  if (const auto* text = std::get_if<std::string>(&cell)) {
    if (text->find_first_not_of(' ') == std::string::npos) return std::nullopt;
    if (!rt::IsNumeric(*text)) throw TypeMismatchError();
    return rt::Val(*text);
  }
  return std::nullopt;
}

void GraphModel::Refresh(double scaleWidth, double scaleHeight, const GraphTextMetrics& metrics,
                         Host& host, GraphPicture& picture) {
  Surface surface(picture, metrics, ForeColor);
  surface.Clear(BackColor);
  PlotRight = int32_t(RoundHalfEven(scaleWidth - 120));
  PlotTop = 0;
  const int n = SeriesCount();
  const int p = PointCount();

  // Title: centred on the top line; the plot area starts below it.
  if (!Title.empty()) {
    surface.font = GraphFont::Title;
    surface.current_x = (scaleWidth - surface.TextWidth(Title)) / 2;
    surface.Print(Title);
    PlotTop = int32_t(RoundHalfEven(surface.current_y));
    surface.font = GraphFont::Surface;
  }
  if (!has_data_) return;

  // Legend: a column at the right as wide as its widest text, one colour
  // square and text every two lines, centred vertically.
  if (DisplayLegend && n <= 16) {
    try {
      // Each text needs its width plus 180: 120 for the square and gap, 60 at the right. With a
      // surface width of 6000 and a widest text of 800, the legend starts at 5020 and the plot
      // ends at 4840.
      double legendLeft = RoundHalfEven(scaleWidth);
      for (int i = 0; i < n; ++i) {
        const double left = scaleWidth - (surface.TextWidth(SeriesLegend[i]) + 180);
        if (left < legendLeft) legendLeft = RoundHalfEven(left);
      }
      PlotRight = int32_t(legendLeft - 180);
      const double lineX = surface.TextHeight("X");
      // Each row takes two lines, one skipped below and one moved by Print. With 3 series, a line
      // height of 200 and a surface height of 4000, the start is 1200 and the rows fall at 1400,
      // 1800 and 2200.
      surface.current_y = (scaleHeight - (n + 2) * (lineX + 120)) / 2;
      for (int i = 0; i < n; ++i) {
        const double rowY = RoundHalfEven(surface.current_y + lineX);
        const double boxY = rowY + (surface.TextHeight(SeriesLegend[i]) - 60) / 2;
        surface.FilledBox(legendLeft, boxY, legendLeft + 60, boxY + 60, SeriesColor[i]);
        surface.current_x = legendLeft + 120;
        surface.current_y = rowY;
        surface.Print(SeriesLegend[i]);
      }
    } catch (const RunTimeError& error) {
      // Thrown outside the try block below, so it is not wrapped a second time as a graph error.
      throw PlotError(error, "legend");
    }
  }

  try {
    // 1. Widen the scale over the data; empty entries are left out.
    double low = LowScale;
    double high = HighScale;
    // A stack is as tall as the sum of its series, so the scale follows the sums: 3 and 4 at one
    // point need 7, not 4.
    if (ChartType == 2) {
      for (int j = 0; j < p; ++j) {
        double sum = 0;
        for (int s = 1; s <= n; ++s)
          sum += Value(s, j).value_or(0);
        high = std::max(high, sum);
        low = std::min(low, sum);
      }
    } else {
      for (int s = 1; s <= n; ++s) {
        for (int j = 0; j < p; ++j) {
          if (const auto v = Value(s, j)) {
            high = std::max(high, *v);
            low = std::min(low, *v);
          }
        }
      }
    }

    // 2. Margins.
    double plotLeft = 120;
    const double plotRight = PlotRight;
    const double plotTop = PlotTop;
    const double lineX = surface.TextHeight("X");
    const double plotBottom = RoundHalfEven(scaleHeight - 2 * lineX);

    // 3. Scale base: the tick at or below the low end. A flat scale (no
    // data above its base) spans one tick interval.
    const double interval = VerticalTickInterval;
    // An interval of 0 fails here, before the tick loops, which could not advance with it. With an
    // interval of 5, a low of 7 gives base 5 and a low of -3 gives base -5.
    const double ratio = Divide(low, interval);
    const double scaleBase = ratio == std::floor(ratio) ? low : interval * std::floor(ratio);
    // The span is a divisor in every vertical position below, so high must lie above the base.
    if (high <= scaleBase) high = scaleBase + (interval > 0 ? interval : 1);
    const double span = high - scaleBase;

    // 4. Widen the left margin for the scale labels and the first point label.
    ForEachTick(scaleBase, high, interval, [&](double v) {
      const double width = surface.TextWidth(rt::CStr(v)) + 120;
      if (width > plotLeft) plotLeft = RoundHalfEven(width);
    });
    if (p > 0) {
      // The first point label is centred on the left edge, so half of it reaches into the margin.
      const double half = surface.TextWidth(LabelText(graph_data_[0][0])) / 2 + 60;
      if (half > plotLeft) plotLeft = RoundHalfEven(half);
    }

    // 5. Vertical scale: ticks and labels.
    ForEachTick(scaleBase, high, interval, [&](double v) {
      // The base falls on plotBottom and high on plotTop. With a top of 200, a bottom of 3200 and
      // a scale of 0 to 10, the value 5 lies at 1700.
      const double tickY =
          RoundHalfEven(plotBottom - (plotBottom - plotTop) * (v - scaleBase) / span);
      surface.Line(plotLeft, tickY, plotLeft + 60, tickY, surface.fore_color());
      const std::string label = rt::CStr(v);
      surface.current_x = plotLeft - (surface.TextWidth(label) + 60);
      surface.current_y = tickY - lineX * 0.5;
      surface.Print(label);
    });

    // 6. Frame.
    surface.Box(plotLeft, plotTop, plotRight, plotBottom);

    // 7. Point labels every k points. One point stands at the left edge.
    const double pointStep = (plotRight - plotLeft) / std::max(p - 1, 1);
    // A frequency that rounds to 0 or less becomes 1, or the loop would not advance.
    const int k = std::max(1, int(RoundHalfEven(HorizontalTickFrequency)));
    for (int j = 0; j <= p - 1; j += k) {
      const double tickX = RoundHalfEven(plotLeft + pointStep * j);
      surface.Line(tickX, plotBottom, tickX, plotBottom - 60, surface.fore_color());
      const std::string label = LabelText(graph_data_[0][j]);
      surface.current_x = tickX - surface.TextWidth(label) / 2;
      surface.current_y = plotBottom + lineX * 0.5;
      surface.Print(label);
    }
    // The frame and scale stand without points; the divisions by p below need at least one.
    if (p == 0) return;

    // 8. Bar width.
    double barWidth = 30;
    if ((ChartType == 0 && n > 0) || ChartType == 2) {
      // Side by side, every series needs a bar at each point; stacked, one bar's width serves them
      // all. With 4500 twips, 5 points and 3 series, a bar gets 4500 / 15 - 30 = 270.
      const double divisor = ChartType == 0 ? double(p) * n : p;
      barWidth = RoundHalfEven((plotRight - (plotLeft + 60)) / divisor - 30);
      if (barWidth <= 15) barWidth = 30;
    }

    // 9. The series, point by point; empty entries are left out.
    const double slotWidth = (plotRight - plotLeft) / p;
    for (int s = 1; s <= std::min(n, 16); ++s) {
      const uint32_t color = SeriesColor[s - 1];
      bool hasPrevious = false;
      double previousX = 0;
      double previousY = 0;
      for (int j = 0; j < p; ++j) {
        const auto value = Value(s, j);
        // The previous point is kept, so a line chart joins the points on both sides of a missing
        // value.
        if (!value) continue;
        // Top-left corner of a 30-twip square centred on the point, hence the 15 taken off both
        // ways.
        double x = RoundHalfEven(plotLeft + pointStep * j - 15);
        double y = *value == scaleBase
                       ? plotBottom - 15
                       : RoundHalfEven(plotBottom -
                                       (plotBottom - plotTop) * (*value - scaleBase) / span - 15);
        switch (ChartType) {
          case 0:
            // Bars start 15 into their slot and stand 30 apart. With a slot at 1352 and bars of
            // 270, series 2 starts at 1337 + 30 + 300 = 1667.
            x = RoundHalfEven(plotLeft + slotWidth * j - 15) + 30 + (s - 1) * (barWidth + 30);
            surface.FilledBox(x, y, x + barWidth, plotBottom - 15, color);
            break;
          case 1:
            if (PlotPoints) surface.FilledBox(x, y, x + 30, y + 30, color);
            if (hasPrevious) surface.Line(x + 15, y + 15, previousX + 15, previousY + 15, color);
            break;
          case 2: {
            if (*value < 0) {
              host.ShowMessage("Cannot plot stacked bar graph with negative data", "Plot Error",
                               MsgIcon::Critical);
              // The title, scale and bars already drawn go too, and the return raises no error.
              surface.Clear(BackColor);
              return;
            }
            double below = 0;
            for (int b = 1; b < s; ++b)
              below += Value(b, j).value_or(0);
            const double baseY =
                below == scaleBase
                    ? plotBottom - 15
                    : RoundHalfEven(plotBottom -
                                    (below - scaleBase) / span * (plotBottom - plotTop) - 15);
            // y was measured from the bottom of the plot; this lifts it by the distance from there
            // up to baseY, the foot of this bar.
            y -= plotBottom - baseY;
            x = RoundHalfEven(plotLeft + slotWidth * j + 15);
            surface.FilledBox(x, y, x + barWidth, baseY, color);
            break;
          }
          case 3:
            surface.FilledBox(x, y, x + 30, y + 30, color);
            break;
          // An unknown chart type keeps its title, scale and frame but shows no data.
          default:
            break;
        }
        hasPrevious = true;
        previousX = x;
        previousY = y;
      }
    }
  } catch (const RunTimeError& error) {
    throw PlotError(error, "graph");
  }
}

}  // namespace tavex
