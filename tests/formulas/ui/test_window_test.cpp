#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBrowser>

#include "components/ui/text_edit_links.h"
#include "formulas/ui/test_window_fixture.h"
#include "platform/ui/open_document.h"
#include "shell/ui/help_viewer.h"
#include "shell/ui/rich_edit_window.h"
#include "support/ui/documents_opened.h"
#include "support/unwritable_folder.h"

namespace tavex {
namespace {

using testing::TestWindowTest;

QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i)
    items << box->itemText(i);
  return items;
}

TEST_F(TestWindowTest, TheToolbarOpensItWithTheDefaultsOfAFirstLoad) {
  Open();
  TestWindow& w = *window;
  EXPECT_EQ(shell.main->windowTitle(), "Tavex 2001 - [Test Formula]");
  // Ranking and criteria from an empty settings store.
  EXPECT_TRUE(w.sortbyu()->isChecked());
  EXPECT_FALSE(w.SortByW()->isChecked());
  for (QCheckBox* box : {w.chkFast(), w.chkLinear(), w.ChkSaveFormulas()})
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
  EXPECT_EQ(w.txtUnitLower()->text(), "0");
  EXPECT_EQ(w.txtUnitUpper()->text(), "100");
  EXPECT_EQ(w.txtPercentLower()->text(), "0");
  EXPECT_EQ(w.txtPercentUpper()->text(), "100");
  EXPECT_EQ(w.txtMin()->text(), "0");
  EXPECT_EQ(w.TestFormula().FormulaCriteria, (std::array<float, 5>{0, 100, 0, 100, 0}));
  // The week range: the selected week's season from its first week.
  EXPECT_EQ(w.CboStartWeek()->count(), 42);
  EXPECT_EQ(Items(w.CboStartWeek()), Items(shell.main->cboWeek()));
  EXPECT_EQ(w.CboStartWeek()->currentText(), "Wk 1 of 2001");
  EXPECT_EQ(w.CboEndWeek()->currentText(), "Wk 17 of 2001");
  // The ranges of the formula, both ends; defence and passing as complements.
  EXPECT_EQ(w.txtrola(0)->text(), "4");
  EXPECT_EQ(w.txtrola(1)->text(), "4");
  const char* rows[10] = {"", "1", "10", "3", "50", "50", "40", "60", "1", "1"};
  for (int row = 1; row <= 9; ++row) {
    EXPECT_EQ(w.Text1(row)->text(), rows[row]) << row;
    EXPECT_EQ(w.Text2(row)->text(), rows[row]) << row;
  }
  for (int row : {5, 7}) {
    EXPECT_TRUE(w.Text1(row)->isReadOnly());
    EXPECT_TRUE(w.Text2(row)->isReadOnly());
  }
  // The limit lists and the team boxes.
  EXPECT_EQ(w.cboLimitStart()->count(), 21);
  EXPECT_EQ(w.cboLimitStart()->currentText(), "1");
  EXPECT_EQ(w.cboLimitEnd()->currentText(), "21");
  EXPECT_FALSE(w.cboLimitStart()->isEnabled());
  EXPECT_EQ(w.Combo1()->count(), 31);
  EXPECT_EQ(w.Combo1()->currentText(), "None");
  EXPECT_EQ(w.Combo2()->currentText(), "None");
  QStringList sorted = Items(w.Combo1());
  sorted.sort();
  EXPECT_EQ(Items(w.Combo1()), sorted);
  EXPECT_FALSE(w.Combo1()->isEnabled());
  // The controls around a run, the tabs and the menus.
  EXPECT_TRUE(w.cmdStart()->isEnabled());
  EXPECT_FALSE(w.cmdStop()->isEnabled());
  EXPECT_EQ(w.cmdOU()->text(), "Testing Sides");
  EXPECT_EQ(w.chkDog()->text(), "Underdog");
  ASSERT_EQ(w.Tab1()->count(), 4);
  EXPECT_EQ(w.Tab1()->bar()->tabText(3), "Breakdown");
  EXPECT_TRUE(w.picTab(0)->isVisible());
  EXPECT_FALSE(w.vbaRE()->isVisible());
  QStringList menus;
  for (QMenu* menu : w.menus())
    for (QAction* item : menu->actions())
      menus << menu->title() + ">" + item->text();
  EXPECT_EQ(menus, (QStringList{"&File>Load Test Template", "&File>Save Test Template",
                                "&File>&Print", "&File>E&xit", "&Help>&Help"}));
  EXPECT_FALSE(w.Command1()->isVisible());
  // Each captioned control has one caption beside it, on the window or its page.
  QStringList captions;
  for (QLabel* label : w.findChildren<QLabel*>())
    if (label->objectName().startsWith("ctlLabel")) captions << label->text();
  EXPECT_EQ(captions.size(), 11 + 2 + 2 + 10);
  EXPECT_EQ(captions.count(" Home Team"), 1);
  EXPECT_EQ(captions.count(" Rolling Ave."), 1);
}

TEST_F(TestWindowTest, AWeekOfAnOlderSeasonStartsTheRangeAtThatSeasonsFirstWeek) {
  Open("Wk 9 of 2000");
  EXPECT_EQ(window->CboStartWeek()->currentText(), "Wk 1 of 2000");
  EXPECT_EQ(window->CboEndWeek()->currentText(), "Wk 9 of 2000");
  // A refresh without a new year leaves the week boxes alone.
  window->CboStartWeek()->setCurrentIndex(4);
  SelectWeek("Wk 12 of 2000");
  EXPECT_EQ(window->CboStartWeek()->currentIndex(), 4);
  EXPECT_EQ(window->CboEndWeek()->currentText(), "Wk 9 of 2000");
}

TEST_F(TestWindowTest, StoredPreferencesComeBackAndUnloadStoresTheCriteriaAsTyped) {
  Setting<std::string>("Preference", "Show Weekly", "").set("1");
  Setting<std::string>("Preference", "Quick Mode", "").set("abc");
  Setting<std::string>("Preference", "SortbyWin", "").set("True");
  Setting<std::string>("Preference", "SaveFormulasUL", "").set("5,5");
  Open();
  EXPECT_TRUE(window->chkFast()->isChecked());
  EXPECT_FALSE(window->chkLinear()->isChecked());  // a stored value that is no number
  EXPECT_TRUE(window->SortByW()->isChecked());
  EXPECT_EQ(window->txtUnitLower()->text(), "5,5");
  EXPECT_EQ(shell.host.messages.back(), "Type mismatch");
  // The three boxes store themselves as they change; the rest at unload.
  window->chkLinear()->setChecked(true);
  EXPECT_EQ(Setting<std::string>("Preference", "Quick Mode", "").get(), "1");
  window->txtMin()->setText("not a number");
  window->sortbyu()->setChecked(true);
  params()[fpTotalsMode] = 1;
  params()[fpOtherFactors] = 1;
  params()[fpHomeFieldAdv] = 99;
  shell.main->cToolbar1_ButtonClick(0);  // Standings: the test window unloads
  testing::Settle();
  EXPECT_EQ(Setting<std::string>("Preference", "Min Games", "").get(), "not a number");
  EXPECT_EQ(Setting<std::string>("Preference", "SortbyWin", "").get(), "False");
  // The editor's formula again, on sides and without other factors.
  EXPECT_EQ(params()[fpHomeFieldAdv], 3);
  EXPECT_EQ(params()[fpTotalsMode], 0);
  EXPECT_EQ(params()[fpOtherFactors], 0);
}

TEST_F(TestWindowTest, TheBoxesKeysAndPartnerRows) {
  Open();
  TestWindow& w = *window;
  // Leaving the low % offense box: out of range gives "50"; the partner follows.
  struct Case {
    bool low;
    const char* typed;
    const char* shown;
    const char* partner;
  };
  const Case cases[] = {{true, "101", "50", "50"},    {true, "100", "100", "0"},
                        {true, "", "", "100"},        {true, "37.5", "37.5", "62.5"},
                        {false, "120", "120", "-20"}, {false, "0", "0", "100"}};
  for (const Case& c : cases) {
    QLineEdit* box = c.low ? w.Text1(4) : w.Text2(4);
    QLineEdit* partner = c.low ? w.Text1(5) : w.Text2(5);
    Type(box, c.typed);
    EXPECT_EQ(box->text(), c.shown) << c.typed;
    EXPECT_EQ(partner->text(), c.partner) << c.typed;
  }
  // Rushing pairs with passing the same way.
  Type(w.Text1(6), "45");
  EXPECT_EQ(w.Text1(7)->text(), "55");
  // Every key reaches every box, to be refused by name at the start where
  // it makes no number of it: nothing is dropped so that the rest reads as
  // another number ("1e3x" is no 13, "7.5" games are no 75).
  Type(w.Text1(1), "a-1/2.5");
  EXPECT_EQ(w.Text1(1)->text(), "a-1/2.5");
  Type(w.txtrola(0), "1e3x");
  EXPECT_EQ(w.txtrola(0)->text(), "1e3x");
  Type(w.txtrola(0), "7,5");
  EXPECT_EQ(w.txtrola(0)->text(), "7,5");
  Type(w.Text2(1), "a-1");
  EXPECT_EQ(w.Text2(1)->text(), "a-1");
  Type(w.txtUnitLower(), "-5x");
  EXPECT_EQ(w.txtUnitLower()->text(), "-5x");
  // Enter moves on from a range box, not from the minimum-games box.
  w.Text1(2)->setFocus(Qt::MouseFocusReason);
  testing::Settle();
  QTest::keyClick(w.Text1(2), Qt::Key_Return);
  testing::Settle();
  EXPECT_FALSE(w.Text1(2)->hasFocus());
  w.txtMin()->setFocus(Qt::MouseFocusReason);
  testing::Settle();
  QTest::keyClick(w.txtMin(), Qt::Key_Return);
  testing::Settle();
  EXPECT_TRUE(w.txtMin()->hasFocus());
  // Entering a range box selects its text.
  w.Text1(3)->setFocus(Qt::MouseFocusReason);
  testing::Settle();
  EXPECT_EQ(w.Text1(3)->selectedText(), w.Text1(3)->text());
}

TEST_F(TestWindowTest, PagesOptionPairsAndTheSidesTotalsSwitch) {
  Open();
  TestWindow& w = *window;
  // The tab strip switches the pages.
  const QList<QWidget*> pages = {w.picTab(0), w.picTab(1), w.picTab(2), w.vbaRE()};
  for (int tab : {4, 2, 3, 1}) {
    w.Tab1()->SelectTab(tab);
    for (int page = 0; page < 4; ++page)
      EXPECT_EQ(pages[page]->isVisible(), page == tab - 1) << tab;
    EXPECT_EQ(pages[tab - 1]->geometry(), w.Tab1()->ClientArea());
  }
  w.Tab1_TabClick(7);
  EXPECT_TRUE(w.picTab(0)->isVisible());
  // Each box of a pair clears its partner and the best and worst tables.
  auto dirty = [&] { w.KvPredict1().ArrBest[9] = w.KvPredict1().ArrWorst[9] = 5; };
  dirty();
  w.chkAway()->setChecked(true);
  w.chkHome()->click();
  EXPECT_TRUE(w.chkHome()->isChecked());
  EXPECT_FALSE(w.chkAway()->isChecked());
  EXPECT_EQ(w.KvPredict1().ArrBest[9], 0);
  dirty();
  w.chkDog()->click();
  w.chkFav()->click();
  EXPECT_FALSE(w.chkDog()->isChecked());
  EXPECT_EQ(w.KvPredict1().ArrWorst[9], 0);
  // Limit weeks and single game enable their frames.
  w.chkLimitWeek()->click();
  EXPECT_TRUE(w.cboLimitStart()->isEnabled());
  w.chkSingle()->click();
  EXPECT_TRUE(w.Combo2()->isEnabled());
  w.chkSingle()->click();
  EXPECT_FALSE(w.Combo2()->isEnabled());

  // Totals: Home and Away rest with their values; the other pair is overs and unders.
  params()[fpHomeOnly] = 51;  // a test's home flag with week 5 as its limit
  params()[fpAwayOnly] = 0;
  params()[fpFavoritesOnly] = 0;
  params()[fpUnderdogsOnly] = 1;
  dirty();
  w.cmdOU()->click();
  EXPECT_EQ(w.cmdOU()->text(), "Testing Totals");
  EXPECT_EQ(w.chkFav()->text(), "Overs");
  EXPECT_EQ(w.chkDog()->text(), "Unders");
  EXPECT_FALSE(w.chkHome()->isEnabled());
  EXPECT_TRUE(w.chkHome()->isChecked());
  EXPECT_EQ(w.KvPredict1().ArrBest[9], 0);
  // Back to sides: the formula's flags, a flag carrying a week read as its flag.
  dirty();
  w.cmdOU()->click();
  EXPECT_EQ(w.cmdOU()->text(), "Testing Sides");
  EXPECT_EQ(w.chkDog()->text(), "Underdogs");
  EXPECT_TRUE(w.chkHome()->isEnabled());
  EXPECT_TRUE(w.chkHome()->isChecked());
  EXPECT_FALSE(w.chkAway()->isChecked());
  EXPECT_FALSE(w.chkFav()->isChecked());
  EXPECT_TRUE(w.chkDog()->isChecked());
  EXPECT_EQ(w.KvPredict1().ArrBest[9], 0);
}

TEST_F(TestWindowTest, TheRefreshResetsRangesAndSituationBoxesOnly) {
  Open();
  TestWindow& w = *window;
  w.chkUsePowerRatings()->setChecked(true);
  w.txtUnitLower()->setText("7");
  w.Text1(1)->setText("9");
  w.KvPredict1().ArrBest[9] = 3;
  // A formula with 60 % offense and 45 % rushing.
  params()[fpOffensePct] = 60;
  params()[fpRushingPct] = 45;
  w.Command1_Click();
  EXPECT_EQ(w.Text1(4)->text(), "60");
  EXPECT_EQ(w.Text2(5)->text(), "40");
  EXPECT_EQ(w.Text1(6)->text(), "45");
  EXPECT_EQ(w.Text2(7)->text(), "55");
  EXPECT_EQ(w.Text1(1)->text(), "1");
  EXPECT_EQ(w.KvPredict1().ArrBest[9], 0);
  EXPECT_TRUE(w.chkUsePowerRatings()->isChecked());
  EXPECT_EQ(w.txtUnitLower()->text(), "7");
  // In totals mode Home and Away are cleared and the pair takes overs and unders.
  w.cmdOU()->click();
  params()[fpHomeOnly] = 1;
  params()[fpOversOnly] = 1;
  w.Command1_Click();
  EXPECT_FALSE(w.chkHome()->isChecked());
  EXPECT_TRUE(w.chkFav()->isChecked());
}

TEST_F(TestWindowTest, ViewLogShowsTheLogOrSaysThereIsNone) {
  Open();
  window->cmdLog()->click();
  ASSERT_FALSE(shell.host.messages.empty());
  EXPECT_EQ(shell.host.titles.back(), "No Log Yet");
  EXPECT_EQ(shell.host.icons.back(), MsgIcon::Information);
  EXPECT_EQ(shell.host.messages.back(),
            "There is currently no log. It will be created when you run a test with the log "
            "option turned on.");
  shell.folder.Write("FormulaList.txt", "logged\r\n");
  CloseNextModal();
  window->cmdLog()->click();
  ASSERT_EQ(modal_titles.size(), 1u);
  EXPECT_EQ(shell.state.ViewerFile, (shell.folder.path() / "FormulaList.txt").string());
}

TEST_F(TestWindowTest, HelpOpensItsSectionAndExitEndsTheProgram) {
  Open();
  window->Help()->trigger();
  ASSERT_NE(HelpViewer(), nullptr);
  auto* browser = HelpViewer()->findChild<QTextBrowser*>("helpBrowser");
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->source().fragment(), "test-formula");
  EXPECT_TRUE(browser->toPlainText().contains("View All Formulas"));
  CloseHelp();
  window->exit()->trigger();
  EXPECT_TRUE(testing::WaitFor("the program ended",
                               [this] { return !shell.main || !shell.main->isVisible(); }));
}

// The progress handler on its own: events handed to it as the engine raises them.
class ProgressHandlerTest : public TestWindowTest {
 protected:
  void SetUp() override { Open(); }
  void Event(const FormulaRecord& best, const FormulaRecord& worst, const std::string& percent,
             const std::string& breakdown = "") {
    window->KvPredict1_Progress(best, worst, percent, breakdown);
    window->FlushProgress();
  }
  std::string Caption() const { return window->Stat1()->Caption(); }
};

TEST_F(ProgressHandlerTest, TheBarCaptionFollowsTheShareStopAndPowerRatings) {
  const FormulaRecord none{};
  struct Case {
    const char* percent;
    bool stop;
    bool power;
    std::string caption;
    int value;
  };
  const Case cases[] = {
      {"45.0", false, false, "45.0% Complete", 45},
      {"100.5", false, false, "100% Complete", 100},
      {"37.5", false, true, "37.5% Complete. Please be patient with power ratings on", 38},
      {"62.5", true, false, "Please wait while I stop the test", 38}};
  for (const Case& c : cases) {
    window->TestFormula().StopRequested = c.stop ? -1 : 0;
    window->TestFormula().FormulaParams[fpPowerRatings] = c.power ? 1 : 0;
    Event(none, none, c.percent);
    EXPECT_EQ(Caption(), c.caption) << c.percent;
    EXPECT_EQ(window->Stat1()->Value(), c.value) << c.percent;
  }
  window->TestFormula().StopRequested = 0;
}

TEST_F(ProgressHandlerTest, BoxesSummaryAndBreakdownPage) {
  FormulaRecord best{}, worst{};
  best[9] = 10, best[10] = 5, best[11] = 1, best[12] = 66.666f, best[13] = 4.5f;
  best[0] = 2.5f, best[1] = 3, best[6] = 45, best[5] = 55, best[14] = 6;
  worst[9] = 3, worst[10] = 9, worst[11] = 0, worst[12] = 25, worst[13] = 6.3f;
  const std::string breakdown =
      "            Weekly            Season\r\nWeek        W-L-T  Win%       W-L-T      Win%\r\n"
      "\r\n3 of 2001   2-1-0  66.67%     2-1-0      66.67%\r\n";
  Event(best, worst, "10.0", breakdown);
  EXPECT_EQ(Best(9), "10-5-1");
  EXPECT_EQ(Best(10), "66.7%");
  EXPECT_EQ(Best(11), "4.5");
  EXPECT_EQ(Best(2), "2.5");
  EXPECT_EQ(Best(0), "3");
  EXPECT_EQ(Best(5), "45");  // rushing
  EXPECT_EQ(Best(6), "55");  // passing
  EXPECT_EQ(Best(12), "6");
  EXPECT_EQ(Worst(9), "3-9-0");
  EXPECT_EQ(Summary(0), "10-5-1");
  EXPECT_EQ(Summary(1), "66.7%");
  EXPECT_EQ(Summary(2), "4.5 units");
  // The page: first heading bold, column headings bold and underlined, the
  // theme's second colour.
  const RtfDocument page = window->vbaRE()->Contents();
  ASSERT_EQ(page.Paragraphs.size(), 4u);
  EXPECT_TRUE(page.Paragraphs[0].Runs[0].Format.Bold);
  EXPECT_FALSE(page.Paragraphs[0].Runs[0].Format.Underline);
  EXPECT_TRUE(page.Paragraphs[1].Runs[0].Format.Underline);
  EXPECT_FALSE(page.Paragraphs[3].Runs[0].Format.Bold);
  EXPECT_EQ(page.Paragraphs[3].Text(), "3 of 2001   2-1-0  66.67%     2-1-0      66.67%");
  EXPECT_EQ(page.Paragraphs[3].Runs[0].Format.Color,
            ColorComponents(shell.state.theme.ThemeColor2));
  // An empty breakdown leaves the page; a best of no graded game shows the worst.
  Event(FormulaRecord{}, worst, "20.0");
  EXPECT_EQ(window->vbaRE()->Contents(), page);
  EXPECT_EQ(Best(9), "0-0-0");
  EXPECT_EQ(Summary(0), "3-9-0");
  EXPECT_EQ(Summary(1), "25.0%");
  EXPECT_EQ(Summary(2), "6.3 units");
}

TEST_F(ProgressHandlerTest, EventsWithinARepaintShowTogetherAndTheLastAtOnce) {
  FormulaRecord best{};
  best[9] = 1;
  Event(best, best, "1.0");
  window->SetRepaintInterval(3600000);  // no repaint falls due while the test runs
  // Events that come quickly wait for the next repaint ...
  best[9] = 2;
  window->KvPredict1_Progress(best, best, "2.0", "");
  best[9] = 3;
  window->KvPredict1_Progress(best, best, "3.0", "");
  EXPECT_EQ(Best(9), "1-0-0");
  window->FlushProgress();
  EXPECT_EQ(Best(9), "3-0-0");
  EXPECT_EQ(Caption(), "3.0% Complete");
  // ... but the last event of a run shows at once.
  best[9] = 4;
  window->KvPredict1_Progress(best, best, " 100", "");
  EXPECT_EQ(Best(9), "4-0-0");
}

}  // namespace
}  // namespace tavex

namespace tavex {
namespace {

TEST_F(ProgressHandlerTest, TheBreakdownPageSavesItselfAndOpensItsLinksOnTheButtonGoingDown) {
  const std::string breakdown =
      "            Weekly            Season\r\nWeek        W-L-T  Win%       W-L-T      Win%\r\n"
      "\r\nsee www.example.com for more\r\n";
  Event(FormulaRecord{}, FormulaRecord{}, "50.0", breakdown);
  BreakdownPage& page = *window->vbaRE();
  // Saved as RTF into the program folder and shown in the viewer.
  CloseNextModal();
  page.SaveBreakdown();
  ASSERT_TRUE(testing::WaitFor("the viewer", [this] { return !modal_titles.empty(); }));
  const DocumentRead saved = ReadRtf(shell.folder.Read("Breakdown.rtf"));
  EXPECT_EQ(saved.Error, "");
  EXPECT_EQ(saved.Document, page.Contents());
  EXPECT_EQ(shell.state.ViewerFile, (shell.folder.path() / "Breakdown.rtf").string());
  // A folder that cannot take it: a message, no viewer.
  {
    testing::UnwritableFolder locked(shell.folder.path());
    ASSERT_TRUE(locked.ok());
    shell.state.ViewerFile.clear();
    page.SaveBreakdown();
  }
  EXPECT_EQ(shell.host.messages.back(), "Error saving or opening the file");
  EXPECT_EQ(shell.host.titles.back(),
            "Error with " + (shell.folder.path() / "Breakdown.rtf").string());
  EXPECT_EQ(shell.host.icons.back(), MsgIcon::Critical);
  EXPECT_EQ(shell.state.ViewerFile, "");
  // The address opens as the left button goes down on it, not on its release,
  // and not for the right button.
  testing::DocumentsOpened documents;
  const std::vector<std::string>& opened = documents.opened;
  window->Tab1()->SelectTab(4);
  testing::Settle();
  const std::vector<TextEditLink> links = DocumentLinks(*page.document());
  ASSERT_EQ(links.size(), 1u);
  QTextCursor at(page.document());
  at.setPosition(links[0].start + 2);
  const QPoint point = page.cursorRect(at).center();
  const size_t messages = shell.host.messages.size();
  QTest::mousePress(page.viewport(), Qt::LeftButton, {}, point);
  EXPECT_EQ(opened, (std::vector<std::string>{"http://www.example.com"}));
  EXPECT_EQ(shell.host.messages.size(), messages);
  QTest::mouseRelease(page.viewport(), Qt::LeftButton, {}, point);
  EXPECT_EQ(opened.size(), 1u);
  QTest::mousePress(page.viewport(), Qt::RightButton, {}, point);
  QTest::mouseRelease(page.viewport(), Qt::RightButton, {}, point);
  EXPECT_EQ(opened.size(), 1u);
  // The context menu holds the save command.
  QContextMenuEvent menu(QContextMenuEvent::Mouse, point, page.viewport()->mapToGlobal(point));
  QApplication::sendEvent(page.viewport(), &menu);
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  QStringList items;
  for (QAction* item : popup->actions())
    items << item->text();
  EXPECT_TRUE(items.contains(BreakdownPage::kSaveCommand));
  popup->close();
}

}  // namespace
}  // namespace tavex
