#include "formulas/ui/formula_editor_window.h"

#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QCloseEvent>
#include <QTextBrowser>
#include <cerrno>
#include <cstring>
#include <optional>

#include "editor_fixture.h"
#include "platform/profile_file.h"
#include "platform/ui/decimal_separator.h"
#include "platform/ui/file_name_items.h"
#include "season/season_loader.h"
#include "shell/ui/help_viewer.h"
#include "support/disk_sync_faults.h"
#include "support/ui/users_decimal.h"

namespace tavex {
namespace {

using testing::EditorTest;

const Setting<std::string> kCurrent{"Formula", "Current", ""};
const Setting<std::string> kGoodBad{"Formula", "GoodBad", ""};

// home-field 2.5, diff 1 to 9, multiplier 1.1, offense 55 / defense 45,
// 6 games, rushing 30 / passing 70, separate home/away, turnovers 0.5, no
// line, away teams, underdogs.
constexpr const char* kMine = "2.5,1,9,1.1,55,45,6,30,70,1,0.5,0,1,0,0,1,0,1,0,0\r\n";

TEST_F(EditorTest, TheRememberedFormulaLoadsIntoTheBoxesAndTheFormula) {
  shell.folder.Write("mine.fla", kMine);
  kCurrent.set("mine.fla");
  Start();
  FormulaEditorWindow& e = editor();
  EXPECT_FALSE(e.isVisible());  // loaded hidden by the first refresh
  EXPECT_EQ(e.Combo2()->currentText(), "mine.fla");
  EXPECT_EQ(shell.state.session.Formula.FormulaFile, "mine.fla");
  const QStringList boxes = {"2.5", "1", "9", "55", "45", "70", "30", "0.5", "1.1"};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(e.txtFla(i)->text(), testing::UsersDecimal(boxes[i])) << i;
  EXPECT_EQ(e.Combo1()->currentText(), " 6 Weeks");
  const struct {
    QCheckBox* box;
    bool ticked;
  } checks[] = {{e.STD(), false},
                {e.SHA(), true},
                {e.DHL(), false},
                {e.ChkNoLine(), true},
                {e.ChkPowerRating(), false},
                {e.chkHome(), false},
                {e.chkAway(), true},
                {e.chkFav(), false},
                {e.chkDog(), true},
                {e.chkOver(), false},
                {e.chkUnder(), false}};
  for (const auto& check : checks)
    EXPECT_EQ(check.box->isChecked(), check.ticked) << check.box->objectName().toStdString();
  const float expected[24] = {2.5, 1, 9, 55, 45, 70, 30, 0.5, 1.1f, 6, 1, 0,
                              0,   0, 0, 0,  0,  1,  0,  1,   0,    1, 0, 0};
  const int week = shell.main->cboWeek()->currentIndex() + 1;
  ASSERT_GT(week, 0);
  for (int i = 0; i < 24; ++i)
    EXPECT_EQ(params()[i], i == fpCurrentWeek ? week : expected[i]) << i;
  EXPECT_EQ(shell.main->formulaNameLabel()->text(), "mine");
}

TEST_F(EditorTest, RollingAverageListIsFilledOnceFromTheWeekBox) {
  Start();
  ASSERT_EQ(shell.main->cboWeek()->count(), 42);
  QComboBox* list = editor().Combo1();
  ASSERT_EQ(list->count(), 41);
  EXPECT_EQ(list->itemText(0), " 1 Weeks");
  EXPECT_EQ(list->itemText(40), " 41 Weeks");
  // A year with fewer weeks loaded later leaves the list as it is.
  shell.main->cboYears()->setCurrentIndex(0);
  shell.main->cboYears_Click();
  EXPECT_EQ(shell.main->cboWeek()->count(), 21);
  EXPECT_EQ(list->count(), 41);
}

TEST(FormulaEditor, AMissingRememberedFormulaFallsBackToTheDefault) {
  const struct {
    const char* remembered;  // nullptr: none stored
    bool default_present;
    QString hfa;  // what the H.F.A. box shows
    QStringList list;
  } cases[] = {
      {"gone.fla", true, "3", {"bench.fla", "default.fla"}},
      {nullptr, true, "3", {"bench.fla", "default.fla"}},
      {"gone.fla", false, "0", {"bench.fla", "default.fla"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remembered ? c.remembered : "(none)");
    testing::EditorHarness h;
    h.shell.folder.Write("bench.fla", "1,2,8,1,60,40,3,50,50,0,1,0,0,0,0,0,0,0,0,0\r\n");
    if (!c.default_present) std::filesystem::remove(h.shell.folder.path() / "default.fla");
    if (c.remembered) kCurrent.set(c.remembered);
    ASSERT_TRUE(h.shell.Start());
    ASSERT_NE(h.Editor(), nullptr);
    EXPECT_EQ(h.editor().Combo2()->currentText(), "default.fla");
    EXPECT_EQ(h.FormulaList(), c.list);
    EXPECT_EQ(kCurrent.get(), "default.fla");
    EXPECT_EQ(h.editor().txtFla(fpHomeFieldAdv)->text(), c.hfa);
    if (!c.default_present) {
      // Nothing read: a formula of zeros, the season to date.
      EXPECT_TRUE(h.editor().STD()->isChecked());
      for (int i = 0; i <= fpDiscardHighLow; ++i)
        EXPECT_EQ(h.params()[i], 0) << i;
      EXPECT_EQ(h.params()[fpSeasonToDate], 1);
    }
  }
}

TEST_F(EditorTest, GoodAndBadFilesAreHiddenOnlyByAClickOnTheBox) {
  for (const char* name : {"Good3.fla", "BAD12.fla", "goodies.fla", "bench.fla"})
    shell.folder.Write(name, "1,2,8,1,60,40,3,50,50,0,1,0,0,0,0,0,0,0,0,0\r\n");
  shell.folder.Write("W10CrdFal.FLA", "1,2,3,4,5,6,7,8,9,10,11,12,13,14\r\n");
  shell.folder.Write("notes.txt", "text");
  StartShown();
  const QStringList all = {"BAD12.fla", "bench.fla", "default.fla", "Good3.fla", "goodies.fla"};
  EXPECT_EQ(FormulaList(), all);
  // Set by the program, the box neither stores itself nor rebuilds the list.
  editor().chkExcludeBestWorst()->setChecked(true);
  EXPECT_EQ(FormulaList(), all);
  EXPECT_FALSE(kGoodBad.exists());
  editor().chkExcludeBestWorst()->setChecked(false);
  // The user's click does both; the current formula is selected again.
  QTest::mouseClick(editor().chkExcludeBestWorst(), Qt::LeftButton);
  EXPECT_TRUE(editor().chkExcludeBestWorst()->isChecked());
  EXPECT_EQ(FormulaList(), (QStringList{"bench.fla", "default.fla"}));
  EXPECT_EQ(kGoodBad.get(), "1");
  EXPECT_EQ(editor().Combo2()->currentText(), "default.fla");
  // The next start reads the stored choice.
  ASSERT_TRUE(shell.Restart());
  EXPECT_TRUE(editor().chkExcludeBestWorst()->isChecked());
  EXPECT_EQ(FormulaList(), (QStringList{"bench.fla", "default.fla"}));
  QTest::mouseClick(editor().chkExcludeBestWorst(), Qt::LeftButton);
  EXPECT_EQ(kGoodBad.get(), "0");
  EXPECT_EQ(FormulaList(), all);
}

TEST_F(EditorTest, DeleteAsksAndRemovesOneFileOrAllGoodOrBadFiles) {
  const std::vector<std::string> files = {"good0.fla", "Good3.fla", "goodies.fla",
                                          "Bad1.fla",  "bad7.fla",  "bench.fla"};
  const struct {
    const char* selected;
    std::deque<bool> answers;
    std::vector<std::string> questions;  // and their titles, one after another
    std::vector<std::string> deleted;
    const char* current;  // selected afterwards
  } cases[] = {
      {"Good3.fla",
       {true, true},
       {"Are you sure you want to delete Good3.fla ?", "Delete?",
        "Would you like to delete all 'good' files?", "Delete all Good?"},
       {"good0.fla", "Good3.fla", "goodies.fla"},
       "Bad1.fla"},
      {"Good3.fla",
       {true, false},
       {"Are you sure you want to delete Good3.fla ?", "Delete?",
        "Would you like to delete all 'good' files?", "Delete all Good?"},
       {"Good3.fla"},
       "Bad1.fla"},
      {"bad7.fla",
       {true, true},
       {"Are you sure you want to delete bad7.fla ?", "Delete?",
        "Would you like to delete all 'bad' files?", "Delete all Bad?"},
       {"Bad1.fla", "bad7.fla"},
       "bench.fla"},
      {"bench.fla",
       {true},
       {"Are you sure you want to delete bench.fla ?", "Delete?"},
       {"bench.fla"},
       "Bad1.fla"},
      {"bench.fla",
       {false},
       {"Are you sure you want to delete bench.fla ?", "Delete?"},
       {},
       "bench.fla"},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.selected) + " " + std::to_string(c.answers.size()));
    for (const std::string& name : files)
      shell.folder.Write(name, "1,2,8,1,60,40,3,50,50,0,1,0,0,0,0,0,0,0,0,0\r\n");
    editor().RefreshFileList();
    editor().Combo2()->setCurrentIndex(editor().Combo2()->findText(c.selected));
    editor().Combo2_Click();
    shell.host.messages.clear();
    shell.host.titles.clear();
    shell.host.answers = c.answers;
    QTest::mouseClick(editor().cmdDelete(), Qt::LeftButton);
    std::vector<std::string> asked;
    for (size_t i = 0; i < shell.host.messages.size(); ++i) {
      asked.push_back(shell.host.messages[i]);
      asked.push_back(shell.host.titles[i]);
    }
    EXPECT_EQ(asked, c.questions);
    for (const std::string& name : files) {
      const bool gone = std::find(c.deleted.begin(), c.deleted.end(), name) != c.deleted.end();
      EXPECT_EQ(shell.folder.Exists(name), !gone) << name;
    }
    EXPECT_TRUE(shell.folder.Exists("default.fla"));
    // The list is rebuilt from the disk; a deleted current formula gives way to the first entry.
    EXPECT_EQ(editor().Combo2()->count(), static_cast<int>(files.size() - c.deleted.size() + 1));
    EXPECT_EQ(editor().Combo2()->currentText(), c.current);
    EXPECT_EQ(shell.state.session.Formula.FormulaFile, c.current);
  }
}

TEST_F(EditorTest, DeleteOfANameThatIsNoFileOfTheFolderSaysNotFound) {
  const std::filesystem::path outside = shell.folder.path().parent_path() / "outside-editor.fla";
  std::ofstream(outside) << "1\r\n";
  Start();
  for (const std::string typed : {"nothere.fla", "../outside-editor.fla", ""}) {
    SCOPED_TRACE(typed);
    editor().Combo2()->setEditText(QString::fromStdString(typed));
    shell.host.messages.clear();
    shell.host.titles.clear();
    shell.host.icons.clear();
    editor().cmdDelete_Click();
    ASSERT_EQ(shell.host.messages.size(), 2u);
    EXPECT_EQ(shell.host.messages[1], shell.folder.path().string() + "/" + typed + "not found.");
    EXPECT_EQ(shell.host.titles[1], "No file found");
    EXPECT_EQ(shell.host.icons[1], MsgIcon::Critical);
  }
  EXPECT_TRUE(std::filesystem::exists(outside));
  std::filesystem::remove(outside);
  EXPECT_EQ(editor().Combo2()->currentText(), "default.fla");  // the list selects it again
}

TEST_F(EditorTest, TickingABoxOfAPredictOnlyPairClearsItsPartner) {
  Start();
  FormulaEditorWindow& e = editor();
  const struct {
    QCheckBox* box;
    int element;
    QCheckBox* partner;
    int partner_element;
  } pairs[] = {{e.chkHome(), fpHomeOnly, e.chkAway(), fpAwayOnly},
               {e.chkAway(), fpAwayOnly, e.chkHome(), fpHomeOnly},
               {e.chkFav(), fpFavoritesOnly, e.chkDog(), fpUnderdogsOnly},
               {e.chkDog(), fpUnderdogsOnly, e.chkFav(), fpFavoritesOnly},
               {e.chkOver(), fpOversOnly, e.chkUnder(), fpUndersOnly},
               {e.chkUnder(), fpUndersOnly, e.chkOver(), fpOversOnly}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.box->text().toStdString());
    p.partner->setChecked(true);
    EXPECT_EQ(params()[p.partner_element], 1);
    active()->seen.clear();
    p.box->click();
    EXPECT_TRUE(p.box->isChecked());
    EXPECT_FALSE(p.partner->isChecked());
    EXPECT_EQ(params()[p.element], 1);
    EXPECT_EQ(params()[p.partner_element], 0);
    // The Standings window, refreshed only when forced, saw the change.
    ASSERT_FALSE(active()->seen.empty());
    EXPECT_EQ(active()->seen.back()[p.element], 1);
    EXPECT_EQ(active()->seen.back()[p.partner_element], 0);
    p.box->setChecked(false);
  }
}

TEST_F(EditorTest, SingleOptionsSetTheirElementsAndRefreshForced) {
  Start();
  FormulaEditorWindow& e = editor();
  const struct {
    QCheckBox* box;
    int element;
  } options[] = {{e.SHA(), fpSeparateHomeAway},
                 {e.DHL(), fpDiscardHighLow},
                 {e.ChkNoLine(), fpNoLine},
                 {e.ChkPowerRating(), fpPowerRatings}};
  for (const auto& o : options) {
    SCOPED_TRACE(o.box->text().toStdString());
    for (const bool ticked : {true, false}) {
      active()->seen.clear();
      o.box->click();
      EXPECT_EQ(params()[o.element], ticked ? 1 : 0);
      ASSERT_EQ(active()->seen.size(), 1u);
      EXPECT_EQ(active()->seen.back()[o.element], ticked ? 1 : 0);
    }
  }
}

TEST_F(EditorTest, SeasonToDateAndTheRollingAverage) {
  Start();
  FormulaEditorWindow& e = editor();
  ASSERT_EQ(e.Combo1()->currentText(), " 4 Weeks");  // default.fla
  ASSERT_FALSE(e.STD()->isChecked());
  // Ticked: no rolling average.
  e.STD()->click();
  EXPECT_EQ(e.Combo1()->currentIndex(), -1);
  EXPECT_EQ(params()[fpRollingAverage], 0);
  EXPECT_EQ(params()[fpSeasonToDate], 1);
  EXPECT_EQ(active()->seen.back()[fpRollingAverage], 0);
  // Cleared with no item chosen: 3 games.
  e.STD()->click();
  EXPECT_EQ(e.Combo1()->currentText(), " 3 Weeks");
  EXPECT_EQ(params()[fpRollingAverage], 3);
  EXPECT_EQ(params()[fpSeasonToDate], 0);
  // Choosing an item clears the season to date.
  e.STD()->click();
  active()->seen.clear();
  e.Combo1()->setCurrentIndex(5);
  EXPECT_FALSE(e.STD()->isChecked());
  EXPECT_EQ(params()[fpRollingAverage], 6);
  EXPECT_EQ(params()[fpSeasonToDate], 0);
  ASSERT_FALSE(active()->seen.empty());
  EXPECT_EQ(active()->seen.back()[fpRollingAverage], 6);
}

TEST_F(EditorTest, LeavingAPercentageSetsItsComplementAndRefreshesUnforced) {
  StartShown();
  const struct {
    int box;
    const char* typed;
    int partner;
    const char* shown;  // the partner afterwards
  } cases[] = {
      {fpOffensePct, "65", fpDefensePct, "35"},  {fpOffensePct, "140", fpDefensePct, "-40"},
      {fpDefensePct, "30", fpOffensePct, "70"},  {fpPassingPct, "75", fpRushingPct, "25"},
      {fpRushingPct, "10", fpPassingPct, "90"},  {fpOffensePct, "", fpDefensePct, "30"},
      {fpHomeFieldAdv, "7", fpDefensePct, "30"}, {fpOffensePct, "10", fpDefensePct, "90"}};
  // An empty box holds no number: it is refused by name, its partner and the
  // formula stay, and no window is refreshed.
  for (const bool predictions_active : {false, true}) {
    // The Predictions window is refreshed with or without force.
    if (predictions_active) {
      shell.main->SwitchTo("PREDICT");
      editor().activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(Editor(), testing::kWaitMs));
    }
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + " in box " + std::to_string(c.box));
      active()->seen.clear();
      shell.host.messages.clear();
      TypeInto(editor().txtFla(c.box), c.typed);
      Leave(editor().txtFla(c.box));
      EXPECT_EQ(editor().txtFla(c.partner)->text(), c.shown);
      const bool refused = c.typed[0] == '\0';
      if (refused) {
        ASSERT_TRUE(testing::WaitFor("the refusal", [&] { return !shell.host.messages.empty(); }));
        EXPECT_EQ(shell.host.messages.back(), "Offense % must be a number, not \"\".");
      }
      // Only a window refreshed without force sees the new values.
      ASSERT_EQ(active()->seen.size(), predictions_active && !refused ? 1u : 0u);
      if (predictions_active && c.typed[0] != '\0') {
        EXPECT_EQ(active()->seen.back()[c.box], std::stof(c.typed));
      }
    }
  }
}

// No key is dropped so that the digits left would read as another number:
// what the box shows is the number stored, or the box is refused by name
// when it is left, keeps the focus and stores nothing.
TEST_F(EditorTest, EveryKeyReachesAValueBoxAndWhatItShowsIsStoredOrRefused) {
  StartShown();
  const std::string separator(1, SystemDecimalSeparator());
  auto users = [&](std::string text) {
    for (char& c : text)
      if (c == '.') c = separator[0];
    return text;
  };
  const struct {
    std::string typed;
    std::optional<float> stored;  // none: refused
  } cases[] = {
      {"1e3", 1000.0f},        {"1E3", 1000.0f},      {"1r5", std::nullopt}, {"1a-2", std::nullopt},
      {"-4", -4.0f},           {"+4", 4.0f},          {" 7 ", 7.0f},         {"1 5", std::nullopt},
      {users("2.5e1"), 25.0f}, {"x", std::nullopt},   {"3-1", std::nullopt}, {"e3", std::nullopt},
      {"1e", std::nullopt},    {"12%", std::nullopt},
  };
  QLineEdit* box = editor().txtFla(fpMultiplier);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    shell.host.messages.clear();
    params()[fpMultiplier] = 1;
    TypeInto(box, QString::fromStdString(c.typed));
    // The box shows every key typed.
    ASSERT_EQ(box->text().toStdString(), c.typed);
    Leave(box);
    if (c.stored) {
      EXPECT_EQ(params()[fpMultiplier], *c.stored);
      EXPECT_TRUE(shell.host.messages.empty());
      continue;
    }
    ASSERT_TRUE(testing::WaitFor("the refusal", [&] { return !shell.host.messages.empty(); }));
    EXPECT_EQ(shell.host.messages,
              std::vector<std::string>{"Multiplier must be a number, not \"" + c.typed + "\"."});
    EXPECT_TRUE(testing::WaitFor("the focus back in the box",
                                 [&] { return QApplication::focusWidget() == box; }));
    EXPECT_EQ(params()[fpMultiplier], 1);
    // Save writes nothing.
    shell.host.inputs = {"refused"};
    editor().cmdSave_Click();
    EXPECT_FALSE(shell.folder.Exists("refused.fla"));
    shell.host.inputs.clear();
  }
  TypeInto(box, "1");
  Leave(box);
  // The years box keeps every key too: "1e1" is 10 seasons, "1r" is refused.
  TypeInto(editor().txtYears(), "1r");
  EXPECT_EQ(editor().txtYears()->text(), "1r");
  TypeInto(editor().txtYears(), "1e1");
  EXPECT_EQ(editor().txtYears()->text(), "1e1");

  // A box that gets the focus selects its whole text, so typing replaces it.
  QLineEdit* hfa = editor().txtFla(fpHomeFieldAdv);
  hfa->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(
      testing::WaitFor("the box's text selected", [&] { return hfa->selectedText() == "3"; }));
  QTest::keyClick(hfa, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), editor().txtFla(fpMinPointDiff));
  QTest::keyClick(editor().txtFla(fpMinPointDiff), Qt::Key_Enter);
  EXPECT_EQ(QApplication::focusWidget(), editor().txtFla(fpMaxPointDiff));
}

// A box left without a number keeps the focus until it holds one: a click
// on another control of the editor does nothing meanwhile, and the message
// comes once for each text refused (a click on Save says it each time).
TEST_F(EditorTest, ARefusedBoxKeepsTheFocusAndIsToldOnceForEachText) {
  StartShown();
  QLineEdit* hfa = editor().txtFla(fpHomeFieldAdv);
  TypeInto(hfa, "1r5");
  auto focused = [&] {
    return testing::WaitFor("the focus in the refused box",
                            [&] { return QApplication::focusWidget() == hfa; });
  };
  const std::string refusal = "H.F.A. must be a number, not \"1r5\".";
  const int dhl = FormulaEditorWindow::CheckValue(editor().DHL());
  const int entry = editor().Combo2()->currentIndex();
  const size_t refreshes = active()->seen.size();
  // Clicks elsewhere, on each kind of control: told at the first, then not
  // again; none of them acts.
  QWidget* elsewhere[] = {
      editor().DHL(), editor().txtFla(fpMultiplier), editor().chkHome(), editor().Combo1(),
      editor().STD(), editor().cmdDelete(),          editor().DHL()};
  for (QWidget* control : elsewhere) {
    SCOPED_TRACE(control->objectName().toStdString());
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
    ASSERT_TRUE(focused());
    QTest::qWait(20);
  }
  EXPECT_EQ(shell.host.messages, std::vector<std::string>{refusal});
  EXPECT_EQ(FormulaEditorWindow::CheckValue(editor().DHL()), dhl);
  EXPECT_EQ(FormulaEditorWindow::CheckValue(editor().chkHome()), 0);
  EXPECT_EQ(editor().Combo2()->currentIndex(), entry);
  EXPECT_EQ(active()->seen.size(), refreshes);
  EXPECT_EQ(params()[fpHomeFieldAdv], 3);
  // Tab does not leave it either, and says nothing more.
  QTest::keyClick(hfa, Qt::Key_Tab);
  ASSERT_TRUE(focused());
  EXPECT_EQ(shell.host.messages.size(), 1u);
  // Save clicked says each time why it writes nothing.
  shell.host.inputs = {"never"};
  for (size_t click = 2; click <= 3; ++click) {
    QTest::mouseClick(editor().cmdSave(), Qt::LeftButton);
    ASSERT_TRUE(testing::WaitFor("the refusal of Save",
                                 [&] { return shell.host.messages.size() == click; }));
    ASSERT_TRUE(focused());
    EXPECT_EQ(shell.host.messages.back(), refusal);
  }
  EXPECT_EQ(shell.host.inputs.size(), 1u);
  // Another text refused is told once again.
  QTest::keyClicks(hfa, "2x");
  QTest::mouseClick(editor().DHL(), Qt::LeftButton, {}, QPoint(4, editor().DHL()->height() / 2));
  ASSERT_TRUE(
      testing::WaitFor("the second refusal", [&] { return shell.host.messages.size() == 4; }));
  EXPECT_EQ(shell.host.messages.back(), "H.F.A. must be a number, not \"2x\".");
  ASSERT_TRUE(focused());
  // A number: the box is left and the next click acts.
  TypeInto(hfa, "4");
  QTest::mouseClick(editor().DHL(), Qt::LeftButton, {}, QPoint(4, editor().DHL()->height() / 2));
  EXPECT_EQ(FormulaEditorWindow::CheckValue(editor().DHL()), 1 - dhl);
  EXPECT_EQ(params()[fpHomeFieldAdv], 4);
  EXPECT_EQ(shell.host.messages.size(), 4u);
  // Left refused again with the text told before, it is told again: the
  // number in between made it a new refusal.
  TypeInto(hfa, "2x");
  Leave(hfa);
  ASSERT_TRUE(testing::WaitFor("the refusal after a number",
                               [&] { return shell.host.messages.size() == 5; }));
}

TEST_F(EditorTest, TheCloseBoxHidesTheEditorWithWhatWasTypedAndTheProgramsCloseEndsIt) {
  StartShown();
  QPointer<FormulaEditorWindow> e = Editor();
  TypeInto(e->txtFla(fpTurnoverValue), "7");
  e->SHA()->setChecked(true);
  // The close box: a close event from the window system.
  QCloseEvent close_box;
  QSpontaneKeyEvent::setSpontaneous(&close_box);
  qApp->notify(e.data(), &close_box);  // sendEvent would make it the program's own
  EXPECT_FALSE(close_box.isAccepted());
  testing::Settle();
  ASSERT_FALSE(e.isNull());
  EXPECT_FALSE(e->isVisible());
  shell.main->cToolbar1_ButtonClick(12);
  EXPECT_EQ(Editor(), e.data());
  EXPECT_TRUE(e->isVisible());
  EXPECT_EQ(e->txtFla(fpTurnoverValue)->text(), "7");
  EXPECT_TRUE(e->SHA()->isChecked());
  EXPECT_EQ(e->Combo2()->currentText(), "default.fla");
  EXPECT_EQ(editors_built, 1);
  // The program's close takes the editor with it.
  shell.main->close();
  EXPECT_TRUE(testing::WaitFor("the editor closed", [&] { return e.isNull(); }));
}

TEST_F(EditorTest, TheEditorIsSizedWithinItsLimitsAndCentredOverTheMainWindow) {
  StartShown();
  EXPECT_EQ(editor().windowTitle(), "Formula");
  EXPECT_EQ(editor().minimumSize(), QSize(193, 63));
  EXPECT_EQ(editor().maximumSize(), QSize(517, 247));
  EXPECT_EQ(editor().size(), QSize(517, 247));  // the main window asks for 519 x 249
  const MainWindow& main = *shell.main;
  EXPECT_EQ(editor().pos(),
            QPoint(main.x() + main.width() / 2 - 517 / 2, main.y() + main.height() / 2 - 247 / 2));
  editor().resize(100, 40);
  EXPECT_EQ(editor().size(), QSize(193, 63));
  EXPECT_EQ(editor().parentWidget(), shell.main.get());
  EXPECT_TRUE(editor().isWindow());
}

// A bad name is still called one; any other failure of the write says what
// failed, and a file in place whose folder could not be flushed is saved.
TEST_F(EditorTest, SaveSaysWhatFailedWhenTheNameIsNotTheFault) {
  std::filesystem::create_directory(shell.folder.path() / "taken.fla");
  StartShown();
  const std::string long_name(250, 'x');
  const struct {
    const char* what;
    std::string typed;
    int file_error;    // a flush of the written file failing (0: none)
    int folder_error;  // a flush of the folder failing after the rename
    std::string starts;
    std::string holds;
    bool saved;
  } cases[] = {
      {"a folder part", "sub/x", 0, 0, "You entered a bad filename, The formula was not saved!", "",
       false},
      {"a name too long", long_name, 0, 0, "You entered a bad filename, The formula was not saved!",
       "", false},
      {"a character that turns the text", "rtl\u202Egnp", 0, 0,
       "You entered a bad filename, The formula was not saved!\r\nA formula's name may not hold a "
       "character that does not show: \"rtl<U+202E>gnp.fla\"",
       "", false},
      {"an isolate", "my\u2066form", 0, 0, "You entered a bad filename, The formula was not saved!",
       "\"my<U+2066>form.fla\"", false},
      {"a full disk", "full", ENOSPC, 0, "The formula was not saved!\r\nCannot write ",
       std::strerror(ENOSPC), false},
      {"a folder of that name", "taken", 0, 0, "The formula was not saved!\r\nCannot replace ",
       std::strerror(EISDIR), false},
      {"a folder not flushed", "flushed", 0, EIO,
       "File saved, but not yet safe on disk: ", "could not be flushed to disk", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shell.host.messages.clear();
    shell.host.inputs = {c.typed};
    const int entries = editor().Combo2()->count();
    {
      testing::DiskSyncFaults sync;
      if (c.file_error) sync.FailFiles(c.file_error);
      if (c.folder_error) sync.FailFolders(c.folder_error);
      editor().cmdSave_Click();
    }
    ASSERT_EQ(shell.host.messages.size(), 1u);
    EXPECT_TRUE(shell.host.messages[0].starts_with(c.starts)) << shell.host.messages[0];
    EXPECT_NE(shell.host.messages[0].find(c.holds), std::string::npos) << shell.host.messages[0];
    EXPECT_EQ(editor().Combo2()->count(), entries + (c.saved ? 1 : 0));
  }
  EXPECT_TRUE(shell.folder.Exists("flushed.fla"));
  EXPECT_FALSE(shell.folder.Exists("full.fla"));
  EXPECT_TRUE(std::filesystem::is_directory(shell.folder.path() / "taken.fla"));
  EXPECT_FALSE(shell.folder.Exists("rtl\u202Egnp.fla"));
  EXPECT_FALSE(shell.folder.Exists("my\u2066form.fla"));
}

TEST_F(EditorTest, SaveWritesANewFileAndTheCurrentFormulaStays) {
  shell.folder.Write("Bench.fla", "1,2,8,1,60,40,3,50,50,0,1,0,0,0,0,0,0,0,0,0\r\n");
  const struct {
    const char* typed;  // "" is Cancel
    const char* file;   // nullptr: none written
    const char* message;
  } cases[] = {
      {"Mine", "Mine.fla", "File saved"},
      {"week9.FLA", "week9.FLA.fla", "File saved"},
      {"kept.fla", "kept.fla", "File saved"},
      {"", nullptr, nullptr},
      {"no-such-folder/x", nullptr, "You entered a bad filename, The formula was not saved!"},
  };
  StartShown();
  // The current formula is Bench.fla; the name proposed is its name in lower case.
  editor().Combo2()->setCurrentIndex(editor().Combo2()->findText("Bench.fla"));
  editor().Combo2_Click();
  TypeInto(editor().txtFla(fpHomeFieldAdv), testing::UsersDecimal("2.5"));
  Leave(editor().txtFla(fpHomeFieldAdv));
  editor().DHL()->setChecked(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    shell.host.messages.clear();
    shell.host.titles.clear();
    shell.host.inputs_asked.clear();
    shell.host.inputs = {c.typed};
    const int entries = editor().Combo2()->count();
    QTest::mouseClick(editor().cmdSave(), Qt::LeftButton);
    ASSERT_EQ(shell.host.inputs_asked.size(), 1u);
    EXPECT_EQ(shell.host.inputs_asked[0],
              (std::vector<std::string>{"Please enter a filename", "Filename", "bench.fla"}));
    if (c.message) {
      ASSERT_EQ(shell.host.messages.size(), 1u);
      EXPECT_EQ(shell.host.messages[0], c.message);
      EXPECT_EQ(shell.host.titles[0], c.file ? "File saved" : "Bad Filename");
      EXPECT_EQ(shell.host.icons.back(), MsgIcon::Exclamation);
    } else {
      EXPECT_TRUE(shell.host.messages.empty());
    }
    if (c.file) {
      EXPECT_EQ(shell.folder.Read(c.file), "2.5,2,8,1,60,40,3,50,50,0,1,1,0,0,0,0,0,0,0,0\r\n");
      EXPECT_NE(editor().Combo2()->findText(c.file), -1);
      EXPECT_EQ(editor().Combo2()->count(), entries + 1);
    } else {
      EXPECT_EQ(editor().Combo2()->count(), entries);
    }
    // The formula saved is not made the current one.
    EXPECT_EQ(editor().Combo2()->currentText(), "Bench.fla");
    EXPECT_EQ(shell.state.session.Formula.FormulaFile, "Bench.fla");
    EXPECT_EQ(kCurrent.get(), "Bench.fla");
    EXPECT_EQ(shell.main->formulaNameLabel()->text(), "Bench");
  }
  // A listed name adds no second entry; file names differ by case here.
  const int entries = editor().Combo2()->count();
  shell.host.inputs = {"Mine"};
  editor().cmdSave_Click();
  EXPECT_EQ(editor().Combo2()->count(), entries);
  shell.host.inputs = {"mine.fla"};
  editor().cmdSave_Click();
  EXPECT_EQ(editor().Combo2()->count(), entries + 1);
  EXPECT_TRUE(shell.folder.Exists("mine.fla"));
  EXPECT_TRUE(shell.folder.Exists("Mine.fla"));
}

TEST_F(EditorTest, SaveTakesTheRollingAverageFromTheListNotFromALeftoverFormula) {
  Start();
  // A formula test leaves its own rolling average in the current formula.
  params()[fpRollingAverage] = 7;
  shell.host.inputs = {"after-test", "season"};
  editor().cmdSave_Click();
  EXPECT_EQ(shell.folder.Read("after-test.fla"),
            "3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n");
  editor().STD()->setChecked(true);
  params()[fpRollingAverage] = 7;
  editor().cmdSave_Click();
  EXPECT_EQ(shell.folder.Read("season.fla"), "3,1,10,1,50,50,0,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n");
}

// The years box writes the number it shows as the start reads it back: the
// seasons loaded at the next start are that number, or the box is refused.
TEST_F(EditorTest, TheYearsBoxWritesTheNumberTheStartLoads) {
  const std::filesystem::path ini = shell.folder.path() / "Tavex.ini";
  WriteProfileString(ini, "Tavex", "Year to Load", "2");
  StartShown();
  EXPECT_EQ(editor().txtYears()->text(), "2");
  const std::string separator(1, SystemDecimalSeparator());
  const struct {
    std::string typed;
    int years;  // 0: refused
  } cases[] = {
      {"+12", 12},
      {"1E1", 10},
      {"1e1", 10},
      {"005", 5},
      {"099", 99},
      {"12", 12},
      {" 7", 7},
      {"", 2},
      {"9" + separator + "9E1", 99},
      {"1" + separator + "5", 0},
      {"0", 0},
      {"100", 0},
      {"1r", 0},
      {"-3", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    shell.host.messages.clear();
    WriteProfileString(ini, "Tavex", "Year to Load", "3");
    TypeInto(editor().txtYears(), QString::fromStdString(c.typed));
    Leave(editor().txtYears());
    if (c.years) {
      EXPECT_EQ(GetYearsToLoad(shell.folder.path()), c.years);
      EXPECT_EQ(GetProfileString(ini, "Tavex", "Year to Load", "?"), std::to_string(c.years));
      EXPECT_EQ(editor().txtYears()->text().toStdString(), std::to_string(c.years));
      EXPECT_TRUE(shell.host.messages.empty());
      continue;
    }
    ASSERT_TRUE(testing::WaitFor("the refusal", [&] { return !shell.host.messages.empty(); }));
    EXPECT_EQ(shell.host.messages.back(),
              "Number of years to load at Startup must be a whole number from 1 to 99, not \"" +
                  c.typed + "\".");
    EXPECT_EQ(GetProfileString(ini, "Tavex", "Year to Load", "?"), "3");
    EXPECT_EQ(editor().txtYears()->text().toStdString(), c.typed);
  }
}

// The round trip through a start: "005" loads five seasons, not the
// default's two that its first two characters would give.
TEST(FormulaEditorYears, TheSeasonsLoadedAtTheNextStartAreTheNumberTheBoxShowed) {
  testing::EditorHarness program;
  testing::CopySeasons(program.shell.folder.path(), {1995, 1996, 1997, 1998, 1999});
  program.StartShown();
  const SeasonArrays& arrays = program.shell.state.session.Arrays;
  ASSERT_EQ(arrays.WeeksLoaded, 2 * 21);
  program.TypeInto(program.editor().txtYears(), "005");
  program.Leave(program.editor().txtYears());
  ASSERT_TRUE(program.shell.Restart());
  EXPECT_EQ(program.shell.state.session.Arrays.WeeksLoaded, 5 * 21);
  EXPECT_EQ(program.shell.main->cboWeek()->itemText(0), "Wk 1 of 1997");
  EXPECT_TRUE(program.shell.host.messages.empty());
}

TEST_F(EditorTest, TheBandShowsTheFormulasNameUpToItsFirstPoint) {
  shell.folder.Write("week.9.best.fla", kMine);
  Start();
  QLabel* band = shell.main->formulaNameLabel();
  EXPECT_EQ(band->text(), "default");
  EXPECT_FALSE(band->isHidden());
  editor().Combo2()->setCurrentIndex(editor().Combo2()->findText("week.9.best.fla"));
  editor().Combo2_Click();
  EXPECT_EQ(band->text(), "week");
  // Typing a listed name into the list's box shows it; a text without a point changes nothing.
  editor().Combo2()->setEditText("default.fla");
  EXPECT_EQ(band->text(), "default");
  editor().Combo2()->setEditText("default");
  EXPECT_EQ(band->text(), "default");
  editor().Combo2()->setEditText("week.9.best.fla");
  EXPECT_EQ(band->text(), "week");
  // A file put there from outside with a character that turns the text
  // around: the band shows that character by its code, not the name turned.
  shell.folder.Write("rtl\u202Egnp.fla", kMine);
  editor().RefreshFileList();
  editor().Combo2()->setCurrentIndex(FindFileName(editor().Combo2(), "rtl\u202Egnp.fla"));
  editor().Combo2_Click();
  EXPECT_EQ(band->text(), "rtl<U+202E>gnp");
}

TEST_F(EditorTest, F1InTheEditorOpensItsHelpSection) {
  StartShown();
  QTest::keyClick(editor().txtFla(fpHomeFieldAdv), Qt::Key_F1);
  ASSERT_NE(HelpViewer(), nullptr);
  auto* browser = HelpViewer()->findChild<QTextBrowser*>("helpBrowser");
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->source().fragment(), "formula");
  EXPECT_TRUE(browser->toPlainText().contains("Exclude Good/Bad"));
  CloseHelp();
}

}  // namespace
}  // namespace tavex
