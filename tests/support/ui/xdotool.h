#pragma once

#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace tavex::testing {

// The user's mouse and keyboard on an X display, through xdotool: what the
// window manager and the program see is what a person's hand makes.
inline bool XdotoolFound() {
  return !QStandardPaths::findExecutable("xdotool").isEmpty();
}

// Runs xdotool with the arguments; returns once it has sent its events.
inline void Xdo(const QStringList& arguments) {
  QProcess::execute("xdotool", arguments);
}

// Clicks (`clicks` times, as a double click with 2) the left button at a point of the screen.
inline void ClickAt(const QPoint& global, int clicks = 1) {
  Xdo({"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "--repeat",
       QString::number(clicks), "--delay", "80", "1"});
}

}  // namespace tavex::testing
