#pragma once

#include <QRect>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace tavex {

// A tab strip: a row of tabs over a framed client area. The strip shows no
// pages of its own: the window lays its pages over ClientArea() and shows the
// one a click chooses (TabClick, tabs numbered from 1).
class TabStrip : public QWidget {
  Q_OBJECT

 public:
  explicit TabStrip(QWidget* parent = nullptr);

  // Adds a tab at the end with its caption.
  void AddTab(const QString& caption);
  int count() const { return bar_->count(); }
  QTabBar* bar() const { return bar_; }
  // The tab chosen, from 1; 0 when there is none.
  int SelectedTab() const { return bar_->currentIndex() + 1; }
  // Chooses a tab (from 1) as a click does.
  void SelectTab(int tab) { bar_->setCurrentIndex(tab - 1); }

  // The area under the tabs, inside the frame, in the parent's coordinates.
  QRect ClientArea() const;

 signals:
  void TabClick(int tab);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QTabBar* bar_;
};

}  // namespace tavex
