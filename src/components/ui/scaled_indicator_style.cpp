/*
 * Asks the base style for each metric, then enlarges only indicator sizes and label spacings by a
 * font-height ratio.
 */
#include "components/ui/scaled_indicator_style.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPointer>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace tavex {

// QProxyStyle owns the style it wraps, so a fresh one is created by name.
ScaledIndicatorStyle::ScaledIndicatorStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

int ScaledIndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                      const QWidget* widget) const {
  const int own = QProxyStyle::pixelMetric(metric, option, widget);
  switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
      break;
    default:
      return own;
  }
  if (!widget) return own;
  const double normal = QFontMetricsF(QApplication::font()).height();
  // With font heights 24 and 16 the scale is 1.5, so a 13-pixel indicator becomes 19.5, rounded to
  // 20.
  const double scale = std::max(1.0, QFontMetricsF(widget->font()).height() / normal);
  return static_cast<int>(std::lround(own * scale));
}

ScaledIndicatorStyle* ScaledIndicatorStyle::Shared() {
  static QPointer<ScaledIndicatorStyle> shared;
  // The pointer turns null once qApp has deleted its child, so a later call builds a new instance.
  if (!shared) {
    shared = new ScaledIndicatorStyle;
    shared->setParent(qApp);
  }
  return shared;
}

}  // namespace tavex
