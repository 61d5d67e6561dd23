// The Input Stats window's File, Print: the box scores of the shown week.
#include "components/ui/print_dialog.h"
#include "components/ui/printer.h"
#include "components/ui/printer_lines.h"
#include "entry/box_score_printout.h"
#include "entry/ui/input_stats_window.h"

namespace tavex {

void InputStatsWindow::mnuPrint_Click() {
  // What is printed is what the file holds: an edit not saved yet goes first.
  if (week_.file.empty() || !SaveGame()) return;
  // 1. The printer dialog; Cancel prints nothing.
  clsPrintDialog dialog;
  if (!dialog.ShowPrinter(context().ownerWindow())) return;
  // 4, 6. The week's games as the file has them.
  std::vector<GameRecord> games;
  if (const std::string error = editor_.ReadWeek(week_, games); !error.empty()) {
    ShowError(error);
    return;
  }
  const std::vector<PrintoutLine> lines =
      WeekBoxScorePrintout(games, week_.year, CityNames(), week_.label(), separators_.decimal);
  // 2 - 7. The lines in Arial, and the document ends.
  Printer& printer = Printer::Current();
  try {
    printer.SetFont(QFont(kPrintoutFont));
    PrinterLines pen(printer);
    PrintPrintout(pen, lines);
    printer.EndDoc();
  } catch (const RunTimeError& error) {
    printer.KillDoc();
    if (error.number() != kErrCancel) ShowError(error.description());
  }
}

}  // namespace tavex
