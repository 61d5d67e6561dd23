#pragma once

#include <QWidget>
#include <string>

#include "components/progress_bar.h"

namespace tavex {

// The progress bar control: a bar filled from the left (or from the bottom
// when Vertical) by Value between Min and Max, a caption centred on it (with
// AddPercent the percentage follows the caption), and a border of style
// 0 none, 1 sunken, 2 raised, 3 etched, 4 bump, 5 flat until the mouse is
// over it, then 6 raised (pressed: sunken). Every change redraws the bar.
// The caption's font is the widget's font(). Colours are colour values.
class ProgBar : public QWidget {
  Q_OBJECT

 public:
  explicit ProgBar(QWidget* parent = nullptr);

  int16_t Align() const { return align_; }
  void SetAlign(int16_t align);
  uint32_t BackColor() const { return back_color_; }
  void SetBackColor(uint32_t color);
  uint32_t BarColor() const { return bar_color_; }
  void SetBarColor(uint32_t color);
  bool Vertical() const { return vertical_; }
  void SetVertical(bool vertical);
  bool AddPercent() const { return add_percent_; }
  void SetAddPercent(bool on);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  int16_t BorderWidth() const { return border_width_; }
  void SetBorderWidth(int16_t width);
  uint32_t CaptionColor() const { return caption_color_; }
  void SetCaptionColor(uint32_t color);
  // Max is at least 1 and above Min; Min at least 0; Value stays between them.
  int32_t Max() const { return model_.Max(); }
  void SetMax(int32_t value);
  int32_t Min() const { return model_.Min(); }
  void SetMin(int32_t value);
  int32_t Value() const { return model_.Value(); }
  void SetValue(int32_t value);
  int32_t BorderStyle() const { return model_.BorderStyle; }
  void SetBorderStyle(int32_t style);

  // The text drawn on the bar now.
  std::string CaptionText() const { return model_.CaptionText(caption_, add_percent_); }

 signals:
  void Click();
  void MouseEnter();
  void MouseLeave();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Hover(bool inside);

  ProgBarModel model_;
  int16_t align_ = 0;
  uint32_t back_color_ = 0x8000000F;
  uint32_t bar_color_ = 0x8000000D;
  bool vertical_ = false;
  bool add_percent_ = false;
  std::string caption_;
  int16_t border_width_ = 0;
  uint32_t caption_color_ = 0x80000012;
  bool pressed_ = false;
};

}  // namespace tavex
