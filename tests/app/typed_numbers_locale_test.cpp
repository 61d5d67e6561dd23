#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "entry/game_entry.h"
#include "entry/ui/enter_lines_window.h"
#include "entry/ui/entry_window_fixture.h"
#include "entry/ui/input_stats_window.h"
#include "entry/ui/lines_grid.h"
#include "formula/formula_file.h"
#include "formulas/ui/formula_editor_window.h"
#include "formulas/ui/test_window.h"
#include "platform/locale_numbers.h"
#include "platform/ui/decimal_separator.h"
#include "predictions/single_game.h"
#include "predictions/ui/single_game_window.h"
#include "support/ui/users_decimal.h"

namespace tavex {
namespace {

// Every box that takes a number, typed into as the user types, under the
// system's decimal separator; CTest runs the suite once more under LC_ALL=C
// and LC_ALL=de_DE.UTF-8, naming the separator it must find in
// TAVEX_EXPECT_DECIMAL. Each box gets "2.5", "2,5", "3.5" and "3,5", "-"
// and nothing: the number it shows is stored or tested, or the box is
// refused by name and nothing at all is stored or tested.
class TypedNumbersLocale : public testing::EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    ASSERT_TRUE(testing::UsersDecimalAsExpected());
    separator = SystemDecimalSeparator();
    SelectWeek("Wk 2 of 2001");
  }

  // What a box stands for with `text` in it: the number a reader in the
  // user's form sees, or none where the box must be refused.
  struct Box {
    std::string name;
    bool whole = false;
    std::optional<double> empty;  // what an empty box stands for
  };
  std::optional<double> Meant(const QString& text, const Box& box) const {
    if (text.isEmpty()) return box.empty;
    // Of the texts typed (Texts()), only these, in the user's form and in a
    // box that takes fractions, are numbers.
    for (const double number : {2.5, 3.5})
      if (!box.whole && text == testing::UsersDecimal(QString::number(number))) return number;
    return std::nullopt;
  }

  // Checks one typing: `stored` is what the window stored or tested (none
  // when it stored or tested nothing since `before`).
  void Check(const QString& shown, const Box& box, std::optional<double> stored) {
    SCOPED_TRACE(std::string(1, '"').append(shown.toStdString()) + "\" in " + box.name);
    const std::optional<double> meant = Meant(shown, box);
    if (meant) {
      EXPECT_TRUE(shell.host.messages.empty())
          << (shell.host.messages.empty() ? "" : shell.host.messages.back());
      EXPECT_EQ(stored, meant);
    } else {
      ASSERT_EQ(shell.host.messages.size(), 1u);
      EXPECT_EQ(shell.host.messages[0].rfind(box.name + " must be a ", 0), 0u)
          << shell.host.messages[0];
      // A whole-number box never asks for a decimal separator.
      if (box.whole) {
        EXPECT_EQ(shell.host.messages[0].find("separator"), std::string::npos);
      }
      EXPECT_EQ(stored, std::nullopt);
    }
    shell.host.messages.clear();
  }

  // Gives a box the focus as a click does, types its new text as the user
  // does (the old one selected and deleted first) and leaves it with Enter.
  static void TypeAndEnter(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::MouseFocusReason);
    testing::Settle();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    testing::Settle();
  }

  static const QStringList& Texts() {
    static const QStringList texts = {"2.5", "2,5", "3.5", "3,5", "-", ""};
    return texts;
  }

  char separator = '.';
};

TEST_F(TypedNumbersLocale, TheFormulaEditorsBoxesAndItsSave) {
  PressToolbarButton("Formula");
  auto* editor = dynamic_cast<FormulaEditorWindow*>(shell.main->FormulaEditor(false));
  ASSERT_NE(editor, nullptr);
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor, testing::kWaitMs));
  FormulaArray& params = session().Formula.FormulaParams;
  // With no formula file the formula is all zeros, and the boxes show them.
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(editor->txtFla(i)->text(), "0") << i;
  int saves = 0;
  for (int element : {fpHomeFieldAdv, fpMultiplier}) {
    QLineEdit* box = editor->txtFla(element);
    const Box expected{kValueBoxNames[static_cast<size_t>(element)], false, std::nullopt};
    for (const QString& text : Texts()) {
      // Typed and left: the current formula takes the number, or keeps its own.
      params[element] = -7;
      box->setFocus(Qt::MouseFocusReason);
      box->clear();
      QTest::keyClicks(box, text);
      editor->cmdSave()->setFocus(Qt::TabFocusReason);
      testing::Settle();
      // Every key reaches the box: nothing is dropped so that the rest reads
      // as another number ("2.5" is no 25, "1e3" no 13).
      const QString shown = box->text();
      EXPECT_EQ(shown, text);
      const std::optional<double> taken =
          params[element] == -7 ? std::nullopt : std::optional<double>(params[element]);
      Check(shown, expected, taken);
      if (!Meant(shown, expected)) {
        EXPECT_EQ(QApplication::focusWidget(), box);
      }
      // Saved: the file holds the number, or no file is written.
      const std::string name = "typed" + std::to_string(++saves) + ".fla";
      shell.host.inputs = {name};
      editor->cmdSave_Click();
      std::optional<double> saved;
      FormulaArray file{};
      if (ReadFormulaFile(shell.folder.path() / name, file)) saved = file[element];
      if (saved) {
        ASSERT_EQ(shell.host.messages.size(), 1u);
        EXPECT_EQ(shell.host.messages[0], "File saved");
        shell.host.messages.clear();
      }
      Check(shown, expected, saved);
      shell.host.inputs.clear();
      box->setText("1");
    }
  }
}

TEST_F(TypedNumbersLocale, TheTestFormulaRangeBoxes) {
  SelectWeek("Wk 17 of 2001");
  PressToolbarButton("Test Formula");
  auto* w = dynamic_cast<TestWindow*>(shell.main->activeChild());
  ASSERT_NE(w, nullptr);
  w->CboStartWeek()->setCurrentIndex(w->CboStartWeek()->findText("Wk 15 of 2001"));
  // No formula file: a formula that plays, one formula of it.
  const std::pair<int, const char*> weights[] = {{1, "1"},  {2, "10"}, {4, "50"}, {5, "50"},
                                                 {6, "50"}, {7, "50"}, {8, "1"},  {9, "1"}};
  for (const auto& [row, text] : weights) {
    w->Text1(row)->setText(text);
    w->Text2(row)->setText(text);
  }
  // A from box is tested with its to box holding the same text: the one
  // formula tested is the best, whose box shows what was tested. A to box
  // is the top of the range tested.
  struct Range {
    QLineEdit* box;
    QLineEdit* to_box;  // the from box's partner; none for a to box
    int element;
    int best_box;
    Box expected;
  } ranges[] = {
      {w->Text1(3), w->Text2(3), fpHomeFieldAdv, 2, {"Home Field Adv.", false, 0.0}},
      {w->Text2(3), nullptr, fpHomeFieldAdv, 2, {"Home Field Adv. (to)", false, 0.0}},
      {w->txtrola(0), w->txtrola(1), fpRollingAverage, 12, {"Rolling Average", true, 0.0}},
      {w->txtrola(1), nullptr, fpRollingAverage, 12, {"Rolling Average (to)", true, 0.0}},
  };
  for (const Range& r : ranges) {
    const QString kept = r.box->text();
    const QString kept_to = r.to_box ? r.to_box->text() : "";
    for (const QString& text : Texts()) {
      TypeAndEnter(r.box, text);
      // Every key reaches the box but "-" in a low end: no separator is
      // dropped ("1.2" is no 12).
      const QString shown = r.box->text();
      if (text != "-" || r.box == w->Text2(3)) {
        EXPECT_EQ(shown, text);
      }
      if (r.to_box) r.to_box->setText(shown);
      w->KvPredict1().FormulaCount = -1;
      w->m_UpperRange()[r.element] = -7;
      w->cmdStart()->click();
      ASSERT_TRUE(testing::WaitFor("the test run or refused",
                                   [&] { return !w->Running() && !w->m_Timer()->isActive(); }));
      std::optional<double> tested;
      if (w->KvPredict1().FormulaCount >= 0) {
        if (r.to_box) {
          EXPECT_EQ(w->KvPredict1().FormulaCount, 1);
          tested = rt::LocaleVal(w->best(r.best_box)->text().toStdString(), separator);
        } else {
          tested = w->m_UpperRange()[r.element];
        }
      } else {
        EXPECT_EQ(w->m_UpperRange()[r.element], -7);
      }
      Check(shown, r.expected, tested);
    }
    r.box->setText(kept);
    if (r.to_box) r.to_box->setText(kept_to);
  }
}

TEST_F(TypedNumbersLocale, TheSingleGameLineAndTotal) {
  std::unique_ptr<SingleGameWindow> single(dynamic_cast<SingleGameWindow*>(
      shell.windows.MakeWindow(SingleGameWindow::kName, *shell.main)));
  ASSERT_NE(single, nullptr);
  single->show();
  single->Combo1()->setCurrentText("Carolina");
  single->Combo2()->setCurrentText("New England");
  for (QLineEdit* box : {single->Text1(), single->Text2()}) {
    const Box expected{box == single->Text1() ? "Line" : "Total", false, 0.0};
    for (const QString& text : Texts()) {
      box->clear();
      QTest::keyClicks(box, text);
      single->lblHome()->clear();
      single->Command3d1()->click();
      testing::Settle();
      // Predicted on the number shown: the marks a prediction on that number
      // makes; refused: no prediction.
      std::optional<double> tested;
      if (!single->lblHome()->text().isEmpty()) {
        const std::optional<double> meant = Meant(text, expected);
        ASSERT_TRUE(meant.has_value());
        KvPredict engine(session().Arrays, session().Formula);
        const SingleGameResult r = PredictSingleGame(
            session(), engine, "Carolina", "New England",
            box == single->Text1() ? rt::LocaleText(*meant, separator) : "",
            box == single->Text2() ? rt::LocaleText(*meant, separator) : "", separator);
        EXPECT_EQ(r.HomeText, single->lblHome()->text().toStdString());
        EXPECT_EQ(r.Marks.Home, SingleGameWindow::BackColor(single->lblHome()) == 0x0000FFu);
        EXPECT_EQ(r.Marks.Away, SingleGameWindow::BackColor(single->lblAway()) == 0x0000FFu);
        EXPECT_EQ(r.Marks.Over || r.Marks.Under,
                  SingleGameWindow::BackColor(single->Text2()) == 0x0000FFu);
        tested = meant;
      } else {
        EXPECT_EQ(QApplication::focusWidget(), box);
      }
      Check(text, expected, tested);
    }
    box->clear();
  }
}

TEST_F(TypedNumbersLocale, TheInputStatsBoxes) {
  PressToolbarButton("Input Stats");
  auto* w = dynamic_cast<InputStatsWindow*>(shell.main->activeChild());
  ASSERT_NE(w, nullptr);
  const int record = w->game()->record;
  constexpr int kAwaySacks = 14, kAwayRushYards = 6, kHomeTopSeconds = 36;
  struct Stat {
    int box;
    Box expected;
    std::function<double(const GameRecord&)> field;
  } stats[] = {
      {kLineBox, {"Line", false, 0.0}, [](const GameRecord& r) { return r.Spread / 1e4; }},
      {kTotalBox, {"Total", false, 0.0}, [](const GameRecord& r) { return r.Total / 1e4; }},
      {kAwaySacks,
       {EntryBoxName(kAwaySacks), true, 0.0},
       [](const GameRecord& r) { return static_cast<double>(r.AwaySacks); }},
      {kAwayRushYards,
       {EntryBoxName(kAwayRushYards), true, 0.0},
       [](const GameRecord& r) { return static_cast<double>(r.AwayRushYards); }},
      {kHomeTopSeconds,
       {EntryBoxName(kHomeTopSeconds), true, 0.0},
       [](const GameRecord& r) { return static_cast<double>(r.HomeTopSec); }},
  };
  for (const Stat& s : stats) {
    QLineEdit* box = w->txtData(s.box);
    const QString kept = box->text();
    for (const QString& text : Texts()) {
      // A value the field cannot hold now, so that any store shows.
      TypeAndEnter(box, "77");
      ASSERT_TRUE(shell.host.messages.empty());
      const std::string before = Bytes(2001);
      TypeAndEnter(box, text);
      const std::string after = Bytes(2001);
      Check(text, s.expected,
            after == before ? std::nullopt : std::optional<double>(s.field(Record(2001, record))));
      if (!Meant(text, s.expected)) {
        EXPECT_EQ(QApplication::focusWidget(), box);
      }
    }
    TypeAndEnter(box, kept);
  }
}

TEST_F(TypedNumbersLocale, TheEnterLinesCells) {
  PressToolbarButton("Lines");
  auto* w = dynamic_cast<EnterLinesWindow*>(shell.main->activeChild());
  ASSERT_NE(w, nullptr);
  Grid& grid = *w->Grid1();
  const int first = w->week().first_record;
  for (int32_t column : {kLineColumn, kTotalColumn}) {
    const Box expected{column == kLineColumn ? "Row 1: Line" : "Row 1: O / U", false, 0.0};
    for (const QString& text : Texts()) {
      // A key opens the cell's editor; it is taken back, the text typed.
      grid.setFocus();
      grid.setCurrentIndex(grid.model()->index(0, column - 1));
      testing::Settle();
      QTest::keyClicks(&grid, "7");
      testing::Settle();
      ASSERT_TRUE(w->txtEdit()->isVisible());
      QTest::keyClick(w->txtEdit(), Qt::Key_Return);
      testing::Settle();
      const std::string before = Bytes(2001);
      grid.setFocus();
      grid.setCurrentIndex(grid.model()->index(0, column - 1));
      testing::Settle();
      QTest::keyClicks(&grid, "7");
      testing::Settle();
      QTest::keyClick(w->txtEdit(), Qt::Key_Backspace);
      QTest::keyClicks(w->txtEdit(), text);
      QTest::keyClick(w->txtEdit(), Qt::Key_Return);
      testing::Settle();
      const GameRecord r = Record(2001, first);
      Check(text, expected,
            Bytes(2001) == before
                ? std::nullopt
                : std::optional<double>((column == kLineColumn ? r.Spread : r.Total) / 1e4));
      if (w->txtEdit()->isVisible()) QTest::keyClick(w->txtEdit(), Qt::Key_Escape);
      testing::Settle();
    }
  }
}

}  // namespace
}  // namespace tavex
