/*
 * Derives pixel sizes from the geometry of the widget's screen, with fixed fallbacks when there is
 * none.
 */
#include "components/ui/screen_rows.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "components/twips.h"

namespace tavex {

int32_t ScreenHeightOf(const QWidget& widget) {
  const QScreen* screen = widget.screen() ? widget.screen() : QApplication::primaryScreen();
  return screen ? screen->geometry().height() : 768;
}

int32_t ScreenRowHeight(const QWidget& widget) {
  return GridRowHeight(ScreenHeightOf(widget));
}

int32_t ScreenScaledWidth(const QWidget& widget, int32_t design_width) {
  constexpr int kDesignScreenHeight = 768;
  const QScreen* screen = widget.screen() ? widget.screen() : QApplication::primaryScreen();
  const int screen_width = screen ? screen->geometry().width() : 1024;
  const double grown = design_width * (double(ScreenHeightOf(widget)) / kDesignScreenHeight);
  // Keeps clamp's upper bound from dropping below its lower one: a 1000-pixel design on a
  // 1024-pixel screen gives 921.6, so the limit stays 1000. An 800-pixel design on 1920 by 1080
  // grows to 1125.
  const double widest = std::max(double(design_width), 0.9 * screen_width);
  return static_cast<int32_t>(std::lround(std::clamp(grown, double(design_width), widest)));
}

}  // namespace tavex
