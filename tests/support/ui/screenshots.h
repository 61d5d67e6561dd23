#pragma once

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QString>
#include <QTest>

namespace tavex::testing {

// The tests on an X display keep pictures of the screen for people to look
// at: build/screenshots, made when missing.
inline QString ScreenshotFolder() {
  const QString folder = QString(TAVEX_BUILD_DIR) + "/screenshots";
  QDir().mkpath(folder);
  return folder;
}

// The whole screen as it shows now.
inline QImage ScreenPicture() {
  return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// Keeps the screen as it shows now as the file `name` in build/screenshots.
inline bool KeepScreen(const QString& name) {
  return ScreenPicture().save(ScreenshotFolder() + "/" + name);
}

// The screen's size, "1024x768".
inline QString ScreenSize() {
  const QSize screen = QGuiApplication::primaryScreen()->size();
  return QString("%1x%2").arg(screen.width()).arg(screen.height());
}

// Keeps the screen as build/screenshots/<name>-<size>.png. The picture is for
// people to look at; no check reads it. The window manager redraws a title
// bar in its own time, with nothing to wait for: a moment lets the picture
// show the new title.
inline void KeepScreenshot(const QString& name) {
  QTest::qWait(100);
  KeepScreen(name + "-" + ScreenSize() + ".png");
}

}  // namespace tavex::testing
