#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

namespace tavex::testing {

// Keeps a picture made by a test in the build folder ("control-pictures")
// for a person to look at. Returns whether it was written.
inline bool KeepPicture(const QImage& picture, const QString& name) {
  const QString folder = QStringLiteral(TAVEX_BUILD_DIR) + "/control-pictures";
  QDir().mkpath(folder);
  return picture.save(folder + "/" + name + ".png");
}

// Keeps a document made by a test (a printed PDF) beside the pictures.
inline bool KeepDocument(const QString& path, const QString& name) {
  const QString folder = QStringLiteral(TAVEX_BUILD_DIR) + "/control-pictures";
  QDir().mkpath(folder);
  QFile::remove(folder + "/" + name);
  return QFile::copy(path, folder + "/" + name);
}

}  // namespace tavex::testing
