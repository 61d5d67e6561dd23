#pragma once

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QString>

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

}  // namespace tavex::testing
