#pragma once

#include "shell/ui/child_window.h"

namespace tavex {

// The Standings window `Form1`, the first child window the main window shows.
class StandingsWindow : public ChildWindow {
  Q_OBJECT

 public:
  explicit StandingsWindow(MainWindow& main);

  void refresh() override;
};

}  // namespace tavex
