#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/ui/print_dialog.h"
#include "components/ui/printer.h"
#include "platform/ui/open_document.h"
#include "shell/ui/shell_fixture.h"
#include "statistics/ui/statistics_window.h"
#include "support/ui/documents_opened.h"
#include "support/ui/pdf_text.h"
#include "support/ui/when_shown.h"

namespace tavex::testing {

// Chooses, in the popup that shows next (or in `popup` when it shows), the
// team item carrying `team` under its conference, with the keyboard. It
// looks for the popup while the returned object lives.
[[nodiscard]] inline std::unique_ptr<WhenShown<QMenu>> ChooseTeamInPopup(
    int team, const QMenu* popup = nullptr) {
  return std::make_unique<WhenShown<QMenu>>(
      [team](QMenu* top) {
        for (QAction* conference : top->actions()) {
          QMenu* teams = conference->menu();
          if (!teams) continue;
          for (QAction* item : teams->actions()) {
            if (item->isSeparator() || item->data().toInt() != team) continue;
            top->setActiveAction(conference);
            QTest::keyClick(top, Qt::Key_Right);
            teams->setActiveAction(item);
            QTest::keyClick(teams, Qt::Key_Return);
            return;
          }
        }
        ADD_FAILURE() << "no item for team " << team;
        top->close();
      },
      popup);
}

// The program started on 2001 with 2000 loaded, its Statistics window open
// on "Wk 18 of 2001" (the week after the regular season), city names, every
// document it opens recorded.
class StatisticsWindowTest : public ::testing::Test, public DocumentsOpened {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shell.Start());
    ASSERT_NE(shell.main->SwitchTo("FORM6"), nullptr);
    SelectWeek("Wk 18 of 2001");
    ASSERT_TRUE(WaitFor("Statistics activated", [this] { return window().activated(); }));
  }
  void SelectWeek(const QString& week) {
    ASSERT_TRUE(shell.SelectWeek(week)) << week.toStdString();
  }
  StatisticsWindow& window() {
    auto* statistics = dynamic_cast<StatisticsWindow*>(shell.main->activeChild());
    EXPECT_NE(statistics, nullptr);
    return *statistics;
  }
  Grid& grid() { return *window().grdStats(); }
  FormulaArray& formula() { return shell.state.session.Formula.FormulaParams; }

  // The texts of a grid row.
  std::vector<std::string> Row(int32_t row) {
    std::vector<std::string> cells;
    for (int32_t c = 1; c <= grid().Columns(); ++c)
      cells.push_back(grid().CellText(row, c));
    return cells;
  }
  // What a table's rows hold, as the grid would show them.
  static std::vector<std::vector<std::string>> RowsOf(const StatsTable& table) {
    std::vector<std::vector<std::string>> rows;
    for (const StatsRow& row : table.rows) {
      std::vector<std::string> cells(table.columns.size());
      for (size_t c = 0; c < row.cells.size() && c < cells.size(); ++c)
        cells[c] = row.cells[c].text;
      rows.push_back(cells);
    }
    return rows;
  }
  std::vector<std::vector<std::string>> GridRows() {
    std::vector<std::vector<std::string>> rows;
    for (int32_t r = 1; r <= grid().Rows(); ++r)
      rows.push_back(Row(r));
    return rows;
  }
  // The room the grid keeps for its headings, in twips: 400, or the heading
  // row and the frame when they are taller.
  double HeadingRoom() {
    const int32_t pixels = grid().horizontalHeader()->sizeHint().height() + 2 * grid().frameWidth();
    return std::max(400.0, pixels * 15.0);
  }
  // Whether every row shows without scrolling.
  bool AllRowsShown() {
    return grid().Rows() == 0 ||
           grid().rowViewportPosition(grid().Rows() - 1) + grid().rowHeight(grid().Rows() - 1) <=
               grid().viewport()->height();
  }
  std::vector<std::string> Headers() {
    std::vector<std::string> headers;
    for (int32_t c = 1; c <= grid().Columns(); ++c)
      headers.push_back(grid().ColumnHeader(c));
    return headers;
  }

  // Prints with File > Print into a PDF named `name` in the program folder,
  // the printer dialog answered with OK; the printed text, and the number of
  // dialogs shown in `dialogs`.
  std::string PrintToPdf(const std::string& name, int* dialogs = nullptr) {
    const std::filesystem::path pdf = shell.folder.path() / name;
    Printer::Reset();
    Printer::SetPdfFileChooser([&pdf] { return QString::fromStdString(pdf.string()); });
    int shown = 0;
    clsPrintDialog::SetDialogRunner([&shown](QPrinter&, int32_t&, QWidget*) {
      ++shown;
      return true;
    });
    window().item("print")->trigger();
    Printer::Reset();
    Printer::SetPdfFileChooser(nullptr);
    clsPrintDialog::SetDialogRunner(nullptr);
    if (dialogs) *dialogs = shown;
    std::string text;
    for (const std::string& page : PdfPages(pdf))
      text += page;
    return text;
  }

  // Closes the popup that shows next without a choice, noting where it showed.
  void DismissPopup() {
    popup_at = QPoint(-1, -1);
    dismiss_ = std::make_unique<WhenShown<QMenu>>([this](QMenu* menu) {
      popup_at = menu->pos();
      QTest::keyClick(menu, Qt::Key_Escape);
    });
  }

  ShellFixture shell{{2000, 2001}};
  QPoint popup_at;

 private:
  std::unique_ptr<WhenShown<QMenu>> dismiss_;
};

}  // namespace tavex::testing
