#pragma once

#include <QProxyStyle>

namespace tavex {

// The desktop's style, with the indicators of check and option boxes as large
// as their caption's font asks: the style's own size, times the height of the
// control's font over the height of the program's normal font, never smaller
// than the style's own. A font made twice as large by a window's layout
// gives an indicator twice as large.
class ScaledIndicatorStyle : public QProxyStyle {
  Q_OBJECT

 public:
  ScaledIndicatorStyle();

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;

  // The one instance the windows share.
  static ScaledIndicatorStyle* Shared();
};

}  // namespace tavex
