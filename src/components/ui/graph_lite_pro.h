#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>
#include <memory>

#include "components/graph.h"
#include "platform/host.h"

namespace tavex {

// The graph control: bar (ChartType 0), line (1), stacked bar (2) and point
// (3) charts of up to 16 series. A host sets the scale, ticks, title and
// legend switch, calls SetSeriesOptions for each series, RegisterData with
// the table (row 0 the point labels, row s the values of series s, empty
// cells left out) and Refresh. Setting a property never redraws; only
// Refresh draws, and the picture stays until the next Refresh. Sizes are in
// twips (15 to a pixel); DrawWidth is the line width in pixels.
class GraphLitePro : public QWidget {
  Q_OBJECT

 public:
  explicit GraphLitePro(QWidget* parent = nullptr);
  ~GraphLitePro() override;

  uint32_t BackColor() const { return model_.BackColor; }
  void SetBackColor(uint32_t color) { model_.BackColor = color; }
  uint32_t ForeColor() const { return model_.ForeColor; }
  void SetForeColor(uint32_t color) { model_.ForeColor = color; }
  // The scale the host asks for; each Refresh widens it over the data
  // without changing these values. 0 and 0 let the data choose.
  double HighScale() const { return model_.HighScale; }
  void SetHighScale(double value) { model_.HighScale = value; }
  double LowScale() const { return model_.LowScale; }
  void SetLowScale(double value) { model_.LowScale = value; }
  int DrawWidth() const { return draw_width_; }
  void SetDrawWidth(int width) { draw_width_ = width; }
  int32_t ChartType() const { return model_.ChartType; }
  void SetChartType(int32_t type) { model_.ChartType = type; }
  bool DisplayLegend() const { return model_.DisplayLegend; }
  void SetDisplayLegend(bool on) { model_.DisplayLegend = on; }
  bool PlotPoints() const { return model_.PlotPoints; }
  void SetPlotPoints(bool on) { model_.PlotPoints = on; }
  const std::string& Title() const { return model_.Title; }
  void SetTitle(const std::string& title) { model_.Title = title; }
  double VerticalTickInterval() const { return model_.VerticalTickInterval; }
  void SetVerticalTickInterval(double value) { model_.VerticalTickInterval = value; }
  double HorizontalTickFrequency() const { return model_.HorizontalTickFrequency; }
  void SetHorizontalTickFrequency(double value) { model_.HorizontalTickFrequency = value; }
  // The title's font; the labels and legend use the widget's font().
  const QFont& TitleFont() const { return title_font_; }
  void SetTitleFont(const QFont& font) { title_font_ = font; }

  // Series 0 to 15: colour and legend text (an empty legend keeps the old
  // one). Others show "Too many data series -- limit is 15".
  void SetSeriesOptions(int series, uint32_t plotColor, const std::string& legend);
  // Copies the table. More than 16 series throw RunTimeError 9.
  void RegisterData(const GraphTable& regData);
  // Draws the whole graph. Negative data in a stacked chart shows a message
  // and leaves the graph empty; other failures throw RunTimeError 32007
  // after showing what was drawn.
  void Refresh();

  // Where messages go; by default real message boxes owned by this widget.
  void SetHost(Host* host) { host_ = host ? host : default_host_.get(); }
  const GraphModel& Model() const { return model_; }
  // What the last Refresh drew, in twips.
  const GraphPicture& LastPicture() const { return picture_; }

 signals:
  void Click();
  void DblClick();
  void KeyDown(int keyCode, int shift);
  void KeyPress(int keyAscii);
  void KeyUp(int keyCode, int shift);
  // Button 1 left, 2 right, 4 middle; X and y in twips.
  void MouseDown(int button, int shift, float x, float y);
  void MouseMove(int button, int shift, float x, float y);
  void MouseUp(int button, int shift, float x, float y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void Render(const GraphPicture& picture);

  GraphModel model_;
  int draw_width_ = 1;
  QFont title_font_;
  GraphPicture picture_;
  QImage image_;
  std::unique_ptr<Host> default_host_;
  Host* host_;
  bool pressed_ = false;
};

}  // namespace tavex
