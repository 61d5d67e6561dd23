#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <cstdint>

namespace tavex {

// The document viewer's highlight colours: four colour boxes (`picHighlight`
// 0 to 3: yellow, light green, pink, light cyan) and the tick (`imgTick`)
// that sits in the box whose colour the selection has. A click on a box, or
// on the tick, is reported; the viewer decides what it does.
class HighlightBoxes : public QWidget {
  Q_OBJECT

 public:
  // The boxes' colours as colour values (red in the low byte).
  static constexpr std::array<uint32_t, 4> kColors = {0x00FFFF, 0x80FF80, 0xFF80FF, 0xFFFF80};

  explicit HighlightBoxes(QWidget* parent = nullptr);

  QLabel* picHighlight(int index) const { return boxes_[index]; }
  QLabel* imgTick() const { return tick_; }

  // The box that holds the tick, or -1 when the tick is hidden.
  int TickBox() const { return tick_box_; }
  void ShowTickIn(int index);
  void HideTick();

 signals:
  void BoxClicked(int index);
  void TickClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QLabel*, 4> boxes_{};
  QLabel* tick_;
  int tick_box_ = -1;
};

}  // namespace tavex
