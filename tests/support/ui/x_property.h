#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "support/ui/wait_for.h"

namespace tavex::testing {

// A property of an X window as xprop tells it ("NAME(TYPE) = value"), the
// root window's for window 0; empty where xprop tells nothing.
inline QString XProperty(WId window, const QString& property) {
  QStringList arguments =
      window ? QStringList{"-id", QString::number(window)} : QStringList{"-root"};
  arguments << property;
  QProcess xprop;
  xprop.start("xprop", arguments);
  xprop.waitForFinished(kWaitMs);
  return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

// The X windows a property names, in its order ("0x1a00003, 0x1c00007").
inline std::vector<WId> WindowIds(const QString& answer) {
  std::vector<WId> windows;
  for (const QRegularExpressionMatch& id :
       QRegularExpression("0x[0-9a-f]+").globalMatch(answer.section('#', 1)))
    windows.push_back(id.captured().toULongLong(nullptr, 16));
  return windows;
}

// The X window a window's property names (the root window's for window 0);
// 0 for none.
inline WId WindowProperty(WId window, const QString& property) {
  const std::vector<WId> named = WindowIds(XProperty(window, property));
  return named.empty() ? 0 : named.front();
}

// The X windows the window manager lists, bottom to top.
inline std::vector<WId> Stacking() {
  return WindowIds(XProperty(0, "_NET_CLIENT_LIST_STACKING"));
}

// Whether the window manager lists a window among those it manages.
inline bool Managed(WId window) {
  const std::vector<WId> order = Stacking();
  return std::find(order.begin(), order.end(), window) != order.end();
}

}  // namespace tavex::testing
