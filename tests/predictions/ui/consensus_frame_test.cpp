/*
 * Drives the Predictions window through synthetic Qt events and checks the results on disk as well
 * as on screen. In the consensus tests File2 lists the program folder and File1 the consensus
 * folder of the current mode; a test selects entries by file name, drags them across, then
 * compares lists, files and shell messages. A list holds what it last read, so files written after
 * the window opens need a Refresh before they can be selected. The last three tests cover what
 * outlives a window or a restart, which formula is current after a start, and the way into the
 * help page.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QTextBrowser>
#include <memory>

#include "platform/ui/file_name_items.h"
#include "predictions/report_html.h"
#include "predictions_window_fixture.h"
#include "shell/ui/help_viewer.h"
#include "support/ui/wait_for.h"

namespace tavex {
namespace {

using testing::PredictionsWindowTest;

class ConsensusFrameTest : public PredictionsWindowTest {
 protected:
  void SetUp() override {
    shell.folder.Write("A.fla", testing::kFormulaFText);
    // The text differs from A's, so a comparison of the copies can tell the two files apart.
    shell.folder.Write("B.fla", "2,1,9,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n");
    Start();
    window().mnuSetUpConsensus()->trigger();
  }

  // Selects the named entries of a list (and no others).
  static void Select(FormulaFileList* list, const std::vector<std::string>& names) {
    // The loop below adds to the selection, so entries left from an earlier call have to go first.
    // A name the list does not hold is passed over silently.
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i)
      if (std::find(names.begin(), names.end(), FileNameOf(list->item(i))) != names.end())
        list->item(i)->setSelected(true);
  }
  // Drags the selected entries of `from` onto `onto`, as the mouse would drop
  // them; returns whether the drop was taken.
  static bool Drag(FormulaFileList* from, FormulaFileList* onto) {
    // The events do not take ownership of the data, so it has to live until the drop has been
    // handled.
    std::unique_ptr<QMimeData> data(from->mimeData(from->selectedItems()));
    const QPoint at = onto->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(onto->viewport(), &enter);
    // Qt sends no drop to a widget that refused the enter event, so a refusal ends the drag here.
    // False thus means refused at either stage.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                    Qt::NoModifier);
    // sendEvent returns after the handler has run, so callers can look at the lists and folders at
    // once.
    QApplication::sendEvent(onto->viewport(), &drop);
    return drop.isAccepted();
  }
};

TEST_F(ConsensusFrameTest, DraggingIntoTheSidesConsensusCopiesAndDraggingBackDeletesThereOnly) {
  PredictionsWindow& w = window();
  EXPECT_TRUE(w.fraFileBox()->isVisible());
  EXPECT_EQ(w.fraFileBox()->title(), "FileBox");
  EXPECT_EQ(w.fraFileBox()->y(), w.grid()->y());
  // F.fla comes from the base fixture, not from SetUp; the count of three further down includes
  // it.
  EXPECT_EQ(w.File2()->Entries(), (std::vector<std::string>{"A.fla", "B.fla", "F.fla"}));
  EXPECT_TRUE(w.File1()->Entries().empty());
  Select(w.File2(), {"A.fla", "B.fla"});
  ASSERT_TRUE(Drag(w.File2(), w.File1()));
  EXPECT_EQ(w.File1()->Entries(), (std::vector<std::string>{"A.fla", "B.fla"}));
  EXPECT_EQ(shell.folder.Read("Consensus/A.fla"), testing::kFormulaFText);
  EXPECT_EQ(shell.folder.Read("Consensus/B.fla"), shell.folder.Read("B.fla"));
  // In sides mode the copies go into Consensus; ConsensusOU belongs to totals.
  EXPECT_FALSE(shell.folder.Exists("ConsensusOU/A.fla"));
  // The program folder's list keeps its files.
  EXPECT_EQ(w.File2()->count(), 3);
  // A list does not take its own files.
  Select(w.File1(), {"A.fla"});
  EXPECT_FALSE(Drag(w.File1(), w.File1()));
  EXPECT_EQ(w.File1()->Entries().size(), 2u);
  // Back onto the program folder's list: deleted from the consensus only.
  Select(w.File1(), {"A.fla", "B.fla"});
  ASSERT_TRUE(Drag(w.File1(), w.File2()));
  EXPECT_TRUE(w.File1()->Entries().empty());
  EXPECT_FALSE(shell.folder.Exists("Consensus/A.fla"));
  EXPECT_FALSE(shell.folder.Exists("Consensus/B.fla"));
  EXPECT_TRUE(shell.folder.Exists("A.fla"));
  EXPECT_TRUE(shell.folder.Exists("B.fla"));
  EXPECT_TRUE(shell.host.messages.empty());
  // A drop from anywhere else does nothing.
  QMimeData text;
  text.setText("A.fla");
  // The text names a file the program folder does hold, so a list that took names from plain text
  // would copy it. The drop is sent without an enter event, so the drop handler itself has to
  // ignore it.
  QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.File1()->viewport(), &drop);
  EXPECT_TRUE(w.File1()->Entries().empty());
  w.fraFileBox()->CmdClose()->click();
  EXPECT_TRUE(w.fraFileBox()->isHidden());
}

TEST_F(ConsensusFrameTest, InTotalsTheFilesGoIntoAndComeOutOfTheTotalsConsensus) {
  PredictionsWindow& w = window();
  // Same name as the file moved in and out below, but a text of its own: a copy or a deletion in
  // the wrong folder would show here.
  shell.folder.Write("Consensus/A.fla", "sides");
  w.oubut()->click();
  EXPECT_EQ(w.File1()->Folder(), Folder() / "ConsensusOU");
  EXPECT_TRUE(w.File1()->Entries().empty());
  Select(w.File2(), {"A.fla", "F.fla"});
  ASSERT_TRUE(Drag(w.File2(), w.File1()));
  EXPECT_EQ(w.File1()->Entries(), (std::vector<std::string>{"A.fla", "F.fla"}));
  EXPECT_EQ(shell.folder.Read("ConsensusOU/F.fla"), testing::kFormulaFText);
  EXPECT_EQ(shell.folder.Read("Consensus/A.fla"), "sides");
  Select(w.File1(), {"A.fla"});
  ASSERT_TRUE(Drag(w.File1(), w.File2()));
  EXPECT_FALSE(shell.folder.Exists("ConsensusOU/A.fla"));
  EXPECT_TRUE(shell.folder.Exists("ConsensusOU/F.fla"));
  EXPECT_EQ(shell.folder.Read("Consensus/A.fla"), "sides");
  EXPECT_TRUE(shell.folder.Exists("A.fla"));
}

TEST_F(ConsensusFrameTest, AFileThatCannotBeCopiedIsNamedAndTheOthersAreCopied) {
  PredictionsWindow& w = window();
  Select(w.File2(), {"A.fla", "B.fla"});
  std::filesystem::remove(Folder() / "A.fla");  // gone since the list was read
  // The selection was made before the file went, so the drag still carries both names. The drop
  // counts as taken even though one copy fails; the failure shows in the message.
  ASSERT_TRUE(Drag(w.File2(), w.File1()));
  EXPECT_EQ(w.File1()->Entries(), std::vector<std::string>{"B.fla"});
  ASSERT_EQ(shell.host.messages.size(), 1u);
  EXPECT_NE(shell.host.messages[0].find("A.fla"), std::string::npos) << shell.host.messages[0];
}

// The texts a list shows, in list order.
std::vector<std::string> Shown(const FormulaFileList& list) {
  // Entries() gives the real file names, this the texts the user reads; they differ where a name
  // holds hidden characters.
  std::vector<std::string> texts;
  for (int i = 0; i < list.count(); ++i)
    texts.push_back(list.item(i)->text().toStdString());
  return texts;
}

TEST_F(ConsensusFrameTest, NamesThatHoldHiddenCharactersShowTheirCodesAndTheFilesThemselvesMove) {
  PredictionsWindow& w = window();
  // U+202E turns the text after it right to left, so the first name would read as "rtlalf.png" if
  // shown raw. The other two characters are invisible.
  const std::vector<std::string> hidden = {"rtl\u202Egnp.fla", "wk\u2066x.fla", "z\u200Bw.fla"};
  for (const std::string& name : hidden)
    shell.folder.Write(name, testing::kFormulaFText);
  // The real name of this file is the text the first hidden name is shown as. Two rows then look
  // the same, and only the real name can tell which file to copy.
  shell.folder.Write("rtl<U+202E>gnp.fla", "look-alike");
  w.File2()->Refresh();
  EXPECT_EQ(Shown(*w.File2()),
            (std::vector<std::string>{"A.fla", "B.fla", "F.fla", "rtl<U+202E>gnp.fla",
                                      "rtl<U+202E>gnp.fla", "wk<U+2066>x.fla", "z<U+200B>w.fla"}));
  // Into the consensus: exactly those files, shown there by their codes too.
  Select(w.File2(), hidden);
  ASSERT_TRUE(Drag(w.File2(), w.File1()));
  EXPECT_EQ(w.File1()->Entries(), hidden);
  EXPECT_EQ(Shown(*w.File1()),
            (std::vector<std::string>{"rtl<U+202E>gnp.fla", "wk<U+2066>x.fla", "z<U+200B>w.fla"}));
  for (const std::string& name : hidden)
    EXPECT_EQ(shell.folder.Read("Consensus/" + name), testing::kFormulaFText) << name;
  EXPECT_FALSE(shell.folder.Exists("Consensus/rtl<U+202E>gnp.fla"));
  // The consensus page names each formula by its codes.
  w.RunReport(1);
  const auto tables = testing::ReportTablesOf(Folder() / "Consensus.htm");
  ASSERT_EQ(tables.size(), 2u);
  // One row of games and one for each of the three formulas.
  ASSERT_EQ(tables[1].size(), 4u);
  // The cells are compared as raw HTML, so the brackets of the code appear escaped; the extension
  // is dropped.
  EXPECT_EQ(tables[1][1][0], "rtl&lt;U+202E&gt;gnp");
  EXPECT_EQ(tables[1][2][0], "wk&lt;U+2066&gt;x");
  EXPECT_EQ(tables[1][3][0], "z&lt;U+200B&gt;w");
  // Back out: the one picked is deleted from the consensus, nothing else.
  Select(w.File1(), {hidden[0]});
  ASSERT_TRUE(Drag(w.File1(), w.File2()));
  EXPECT_EQ(w.File1()->Entries(), (std::vector<std::string>{hidden[1], hidden[2]}));
  EXPECT_FALSE(shell.folder.Exists("Consensus/" + hidden[0]));
  EXPECT_EQ(shell.folder.Read(hidden[0]), testing::kFormulaFText);
  EXPECT_EQ(shell.folder.Read("rtl<U+202E>gnp.fla"), "look-alike");
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(ConsensusFrameTest, AFileThatCannotBeCopiedIsNamedByTheCodesOfItsName) {
  PredictionsWindow& w = window();
  shell.folder.Write("rtl\u202Egnp.fla", testing::kFormulaFText);
  w.File2()->Refresh();
  Select(w.File2(), {"rtl\u202Egnp.fla"});
  std::filesystem::remove(Folder() / "rtl\u202Egnp.fla");  // gone since the list was read
  ASSERT_TRUE(Drag(w.File2(), w.File1()));
  ASSERT_EQ(shell.host.messages.size(), 1u);
  EXPECT_TRUE(shell.host.messages[0].starts_with("Could not copy rtl<U+202E>gnp.fla into "))
      << shell.host.messages[0];
}

TEST_F(PredictionsWindowTest, SaveFormulasOutlivesTheWindowAndTheProgramTotalsModeDoesNot) {
  Start();
  window().mnuSaveFormulas()->trigger();
  EXPECT_TRUE(window().mnuSaveFormulas()->isChecked());
  EXPECT_TRUE(window().predictions().SaveFormulas);
  window().oubut()->click();
  EXPECT_EQ(params()[fpTotalsMode], 1);
  // Another window: this one unloads back in sides mode.
  shell.main->cToolbar1_ButtonClick(0);
  // The parameters belong to the session, not to the window, so a mode left on would reach the
  // next window shown.
  EXPECT_EQ(params()[fpTotalsMode], 0);
  OpenPredictions();
  EXPECT_TRUE(window().mnuSaveFormulas()->isChecked());
  EXPECT_TRUE(window().predictions().SaveFormulas);
  EXPECT_FALSE(window().oubut()->isChecked());
  EXPECT_EQ(window().File1()->Folder(), Folder() / "Consensus");
  // No OVER among the picks shows that the grid was computed for sides, not just that the box is
  // unchecked.
  EXPECT_EQ(Count("Pick?", "OVER"), 0);
  // The check goes with the program's end and comes back at its next start.
  window().oubut()->click();
  ASSERT_TRUE(shell.Restart());
  SelectWeek(17);
  OpenPredictions();
  EXPECT_TRUE(window().mnuSaveFormulas()->isChecked());
  EXPECT_FALSE(window().oubut()->isChecked());
  EXPECT_EQ(params()[fpTotalsMode], 0);
  // The unchecked state has to carry over to the next window just as the checked one did.
  window().mnuSaveFormulas()->trigger();
  shell.main->cToolbar1_ButtonClick(0);
  OpenPredictions();
  EXPECT_FALSE(window().mnuSaveFormulas()->isChecked());
}

TEST_F(PredictionsWindowTest, ALoadedFormulaWithoutAMaximumDifferenceIsNotReplacedByTheDefault) {
  // "default.fla" would give every game a pick; the loaded formula, whose
  // window of point differences is empty, gives none and stays current.
  shell.folder.Write("default.fla", "5,0,99,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n");
  // The second and third numbers are the least and greatest difference: nothing is both at least 1
  // and at most 0. The first, 3 against the default's 5, shows below which formula was loaded.
  shell.folder.Write("Zero.fla", "3,1,0,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n");
  // Set before the start, which reads the current formula's name from here.
  Setting<std::string>("Formula", "Current", "").set("Zero.fla");
  ASSERT_TRUE(shell.Start());
  SelectWeek(17);
  OpenPredictions();
  EXPECT_EQ(shell.state.session.Formula.FormulaFile, "Zero.fla");
  EXPECT_EQ(params()[fpHomeFieldAdv], 3);
  EXPECT_EQ(params()[fpMaxPointDiff], 0);
  ASSERT_EQ(grid().Rows(), 15);
  EXPECT_EQ(Count("Pick?", ""), 15);
}

TEST_F(PredictionsWindowTest, TheHelpMenuOpensTheWindowsHelpSection) {
  Start();
  // A click on "&Help" in the menu bar.
  QMenuBar* bar = shell.main->menuBar();
  QAction* help = bar->actions().back();
  ASSERT_EQ(help->text(), "&Help");
  // A real click on the bar, rather than a trigger of the action, would also bring up a menu if
  // the entry had one.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(help).center());
  testing::Settle();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);  // no empty menu left open
  ASSERT_NE(HelpViewer(), nullptr);
  auto* browser = HelpViewer()->findChild<QTextBrowser*>("helpBrowser");
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->source().fragment(), "predictions");
  // The fragment is just part of the address; the text shows that the page itself was loaded.
  EXPECT_TRUE(browser->toPlainText().contains("Set Up Consensus"));
  CloseHelp();
}

}  // namespace
}  // namespace tavex
