#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formulas/ui/formula_editor_window.h"
#include "platform/file_io.h"
#include "platform/ui/open_document.h"
#include "platform/ui/settings.h"
#include "predictions/ui/predictions_window.h"
#include "shell/ui/shell_fixture.h"
#include "support/ui/documents_opened.h"
#include "support/ui/pdf_text.h"

namespace tavex::testing {

// The formula of the prediction figures: HFA 3, point differences 1 to 10,
// multiplier 1, offense/defense 50/50, rolling average 4, rushing/passing
// 40/60, turnovers 1.
inline constexpr const char* kFormulaFText = "3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n";

// The program on the 2000 and 2001 seasons with city names, the formula
// above as the editor's current formula "F.fla", and every document it opens
// recorded instead of shown.
class PredictionsWindowHarness : public DocumentsOpened {
 public:
  PredictionsWindowHarness() { shell.folder.Write("F.fla", kFormulaFText); }

  // Starts the program with "F.fla" remembered, selects a week of 2001 and
  // opens the Predictions window with the main window's "Predict Games".
  void Start(int week = 17) {
    Setting<std::string>("Formula", "Current", "").set("F.fla");
    ASSERT_TRUE(shell.Start());
    SelectWeek(week);
    OpenPredictions();
  }
  void OpenPredictions() {
    shell.main->cToolbar1_ButtonClick(4);
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(Window()->activated());
  }
  // Selects "Wk <week> of 2001" in the main window's week box.
  void SelectWeek(int week) {
    const QString label = QString("Wk %1 of 2001").arg(week);
    const int index = shell.main->cboWeek()->findText(label);
    ASSERT_GE(index, 0) << label.toStdString();
    shell.main->cboWeek()->setCurrentIndex(index);
  }

  PredictionsWindow* Window() {
    return dynamic_cast<PredictionsWindow*>(shell.main->activeChild());
  }
  PredictionsWindow& window() { return *Window(); }
  Grid& grid() { return *window().grid(); }
  FormulaEditorWindow& editor() {
    return *dynamic_cast<FormulaEditorWindow*>(shell.main->FormulaEditor(true));
  }
  FormulaArray& params() { return shell.state.session.Formula.FormulaParams; }

  // The grid's column `key`, top to bottom.
  std::vector<std::string> Column(const std::string& key) {
    std::vector<std::string> cells;
    const int32_t column = grid().ColumnIndex(key);
    for (int32_t row = 1; row <= grid().Rows(); ++row)
      cells.push_back(grid().CellText(row, column));
    return cells;
  }
  int Count(const std::string& key, const std::string& text) {
    int n = 0;
    for (const std::string& cell : Column(key))
      n += cell == text;
    return n;
  }

  std::filesystem::path Folder() const { return shell.folder.path(); }

  ShellFixture shell{{2000, 2001}};
};

class PredictionsWindowTest : public ::testing::Test, public PredictionsWindowHarness {};

// The text of a printed PDF, its pages one after another, with the letter
// pairs the PDF font joins ("fl", "fi") as two letters again.
inline std::string PrintedText(const std::filesystem::path& pdf) {
  QString text;
  for (const std::string& page : PdfPages(pdf))
    text += QString::fromStdString(page);
  text.replace(QChar(0xFB02), "fl").replace(QChar(0xFB01), "fi");
  return text.toStdString();
}

}  // namespace tavex::testing
