#pragma once

#include <QDir>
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

}  // namespace tavex::testing
