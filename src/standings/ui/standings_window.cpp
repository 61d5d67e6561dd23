#include "standings/ui/standings_window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavex {

StandingsWindow::StandingsWindow(MainWindow& main) : ChildWindow(main, "Form1", "Standings") {
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel("The standings are not built yet.", this);
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
}

void StandingsWindow::refresh() {}

}  // namespace tavex
