#pragma once

#include <QList>
#include <QMenu>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace tavex {

class MainWindow;

// A child window of the main window: the Standings, Statistics, Predictions
// ... windows. Each has a name (the window's own name, "Form1"), a title (its
// caption, "Standings") and a hidden refresh button that the shell presses.
class ChildWindow : public QWidget {
  Q_OBJECT

 public:
  ChildWindow(MainWindow& main, QString name, QString title);

  const QString& windowName() const { return name_; }
  QString title() const { return windowTitle(); }

  // The hidden recalculation button: recomputes the window for the selected
  // season, week and options.
  virtual void refresh() = 0;

  // The menus the main window's menu bar shows while this window is active.
  virtual QList<QMenu*> menus() { return {}; }

  // The control that shows the theme's picture under its grid, if any.
  virtual QWidget* themePictureTarget() { return nullptr; }

  // Lays the theme's picture under the picture control (tiled); nothing
  // happens in a window without one.
  virtual void setThemePicture(const QPixmap& picture);

  MainWindow& main() const { return main_; }

 private:
  MainWindow& main_;
  QString name_;
};

}  // namespace tavex
