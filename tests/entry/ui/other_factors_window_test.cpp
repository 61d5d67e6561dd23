#include "entry/ui/other_factors_window.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QImage>
#include <QKeyEvent>

#include "entry/ui/entry_window_fixture.h"
#include "season/team_tables.h"
#include "support/ui/caption_contrast.h"
#include "support/ui/control_pictures.h"

namespace tavex {
namespace {

// The Super Bowl: record 259, the only game of Wk 21 of 2001.
constexpr int kSuperBowl = 259;

class OtherFactorsTest : public testing::EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    SelectWeek("Wk 21 of 2001");
    PressToolbarButton("Other Factors");
  }
  OtherFactorsWindow& window() {
    auto* w = dynamic_cast<OtherFactorsWindow*>(shell.main->activeChild());
    EXPECT_NE(w, nullptr);
    return *w;
  }
  QPushButton* Box(Factor factor, FactorSide side, int number) {
    return window().Box(factor, side, number);
  }
  // A click as the user gives it: the box takes the focus.
  void Click(Factor factor, FactorSide side, int number) {
    QTest::mouseClick(Box(factor, side, number), Qt::LeftButton);
    testing::Settle();
  }
  // Moves the focus to another control of the window.
  void LeaveFor(QWidget* control) {
    control->setFocus(Qt::TabFocusReason);
    testing::Settle();
  }
  int ShownRecord() { return window().game() ? window().game()->record : 0; }
  // Pixels of a box's picture near a colour.
  static int Pixels(QPushButton* box, QColor colour) {
    const QImage picture = box->grab().toImage();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const QColor c = picture.pixelColor(x, y);
        if (std::abs(c.red() - colour.red()) < 60 && std::abs(c.green() - colour.green()) < 60 &&
            std::abs(c.blue() - colour.blue()) < 60)
          ++count;
      }
    return count;
  }
  // Checks that exactly the box of `value` is marked in a row, by state and colour.
  void ExpectRow(Factor factor, int value) {
    SCOPED_TRACE(FactorCaption(factor) + " " + std::to_string(value));
    EXPECT_EQ(window().rows().value(factor), value);
    for (FactorSide side : {FactorSide::Away, FactorSide::Home})
      for (int n = 1; n <= 7; ++n) {
        QPushButton* box = Box(factor, side, n);
        const bool marked = value == (side == FactorSide::Away ? -n : n);
        EXPECT_EQ(box->isChecked(), marked) << n;
        const QColor caption = box->palette().color(QPalette::ButtonText);
        EXPECT_EQ(caption, marked ? QColor(255, 0, 0) : QColor(0, 0, 0xC0)) << n;
      }
  }

  const QColor red{255, 0, 0};
  const QColor dark_blue{0, 0, 0xC0};
};

TEST_F(OtherFactorsTest, FiftySixBoxesInFourRowsAroundTheFactorsNames) {
  OtherFactorsWindow& w = window();
  EXPECT_EQ(w.windowName(), "INJURIES");
  EXPECT_EQ(shell.main->windowTitle(), "Tavex 2001 - [Other Factors]");
  const QList<QPushButton*> buttons = w.findChildren<QPushButton*>();
  EXPECT_EQ(std::count_if(buttons.begin(), buttons.end(),
                          [](QPushButton* b) { return b->isCheckable(); }),
            56);
  // The window's captions are white; where white would not stand out from
  // the background under one, it shows in a colour that does.
  const std::vector<testing::CaptionContrast> shown = testing::MeasureCaptions(&w);
  auto white_or_readable = [&](QLabel* label) {
    for (const testing::CaptionContrast& c : shown) {
      if (c.caption != label) continue;
      EXPECT_GE(c.ratio, kReadableContrast) << c.text.toStdString();
      if (ContrastRatio(0xFFFFFF, FromQColor(c.under)) >= kReadableContrast) {
        EXPECT_EQ(c.colour, QColor(255, 255, 255)) << c.text.toStdString();
      }
      return;
    }
    ADD_FAILURE() << label->text().toStdString() << " not shown";
  };
  const char* captions[] = {"Injuries", "Weather", "Situation", "Psychological"};
  int previous_top = -1;
  for (size_t f = 0; f < kFactors.size(); ++f) {
    SCOPED_TRACE(captions[f]);
    QLabel* name = nullptr;
    for (QLabel* label : w.findChildren<QLabel*>())
      if (label->text() == captions[f]) name = label;
    ASSERT_NE(name, nullptr);
    const int top = Box(kFactors[f], FactorSide::Away, 1)->y();
    EXPECT_GT(top, previous_top);
    previous_top = top;
    // Box 1 next to the name, box 7 outermost, on both sides.
    int away_x = name->x() + 1, home_x = name->geometry().right() - 1;
    for (int n = 1; n <= 7; ++n) {
      QPushButton* away = Box(kFactors[f], FactorSide::Away, n);
      QPushButton* home = Box(kFactors[f], FactorSide::Home, n);
      EXPECT_EQ(away->text(), QString::number(n));
      EXPECT_EQ(home->text(), QString::number(n));
      EXPECT_EQ(away->y(), top);
      EXPECT_EQ(home->y(), top);
      EXPECT_LE(away->geometry().right(), away_x);
      EXPECT_GE(home->x(), home_x);
      away_x = away->x();
      home_x = home->geometry().right();
    }
    white_or_readable(name);
  }
  // The team names above their sides, centred.
  EXPECT_EQ(w.lblAway()->text(), "St.Louis");
  EXPECT_EQ(w.lblHome()->text(), "New England");
  EXPECT_NEAR(w.lblAway()->geometry().center().x(), w.width() * 0.25, w.width() * 0.03);
  EXPECT_NEAR(w.lblHome()->geometry().center().x(), w.width() * 0.75, w.width() * 0.03);
  white_or_readable(w.lblAway());
  white_or_readable(w.lblHome());
  testing::KeepPicture(w.grab().toImage(), "other-factors");
}

TEST_F(OtherFactorsTest, AClickMarksOneBoxOfARowInRedAndASecondClickClearsIt) {
  for (Factor factor : kFactors)
    ExpectRow(factor, 0);
  Click(Factor::Injuries, FactorSide::Away, 3);
  ExpectRow(Factor::Injuries, -3);
  // Across sides the mark moves; other rows keep theirs.
  Click(Factor::Weather, FactorSide::Home, 5);
  Click(Factor::Injuries, FactorSide::Home, 5);
  ExpectRow(Factor::Injuries, 5);
  Click(Factor::Injuries, FactorSide::Away, 2);
  ExpectRow(Factor::Injuries, -2);
  ExpectRow(Factor::Weather, 5);
  Click(Factor::Weather, FactorSide::Home, 5);
  ExpectRow(Factor::Weather, 0);
  ExpectRow(Factor::Situation, 0);

  // The colours as drawn: red on the marked box, dark blue on the others.
  QPushButton* marked = Box(Factor::Injuries, FactorSide::Away, 2);
  QPushButton* other = Box(Factor::Injuries, FactorSide::Away, 3);
  testing::KeepPicture(marked->grab().toImage(), "other-factors-marked");
  EXPECT_GT(Pixels(marked, red), 0);
  EXPECT_EQ(Pixels(marked, dark_blue), 0);
  EXPECT_GT(Pixels(other, dark_blue), 0);
  EXPECT_EQ(Pixels(other, red), 0);
  EXPECT_TRUE(shell.host.messages.empty());
  // Each row was written when the focus left it; the weather row, whose box
  // has the focus, not yet since its mark was cleared.
  EXPECT_EQ(Record(2001, kSuperBowl).Injuries, -2);
  EXPECT_EQ(Record(2001, kSuperBowl).Weather, 5);
}

TEST_F(OtherFactorsTest, LeavingARowWritesItsFactorAndLeavingTheCommentWritesTheComment) {
  const std::string before = Bytes(2001);
  const std::vector<int16_t> data = session().Arrays.GameData;
  const int slot = Slot(2001, 21, 0);
  Click(Factor::Situation, FactorSide::Home, 4);
  EXPECT_EQ(Bytes(2001), before);  // not yet: the focus is still in the row
  LeaveFor(window().txtComment());
  EXPECT_EQ(Record(2001, kSuperBowl).Situation, 4);
  for (size_t at : Changed(2001, before)) {
    EXPECT_GE(at, At(kSuperBowl, 78));
    EXPECT_LT(at, At(kSuperBowl, 80));
  }
  std::vector<int16_t> expected = data;
  expected[slot + SlotSituation] = 4;
  EXPECT_EQ(session().Arrays.GameData, expected);

  // The comment: typed, then left.
  const std::string with_factor = Bytes(2001);
  QTest::keyClicks(window().txtComment(), "Snow");
  LeaveFor(Box(Factor::Weather, FactorSide::Away, 1));
  EXPECT_EQ(Record(2001, kSuperBowl).Comment, "Snow" + std::string(71, ' '));
  for (size_t at : Changed(2001, with_factor)) {
    EXPECT_GE(at, At(kSuperBowl, 82));
    EXPECT_LT(at, At(kSuperBowl, 86));
  }
  EXPECT_EQ(session().Arrays.GameData, expected);

  // Shown again: the mark and the comment, whole and selected when entered.
  window().refresh();
  ExpectRow(Factor::Situation, 4);
  EXPECT_EQ(window().txtComment()->text(), "Snow");
  LeaveFor(window().txtComment());
  EXPECT_EQ(window().txtComment()->selectedText(), "Snow");
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(OtherFactorsTest, TheCommentTakesOnlyWhatItsFileCanHold) {
  QLineEdit* comment = window().txtComment();
  LeaveFor(comment);
  // Typed one character at a time, whatever the keyboard.
  for (QChar c : QString::fromUtf8("Caf\u00e9 \u2603 \u20ac")) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(comment, &key);
  }
  EXPECT_EQ(comment->text(), QString::fromUtf8("Caf\u00e9  \u20ac"));
  testing::Settle();
  // What was left out is said.
  ASSERT_EQ(shell.host.messages.size(), 1u);
  EXPECT_EQ(shell.host.messages[0],
            "The comment holds only printable characters of the Windows-1252 code page, so 1 "
            "character was left out: \"\u2603\".");
  EXPECT_EQ(shell.host.icons[0], MsgIcon::Information);
  QTest::keyClicks(comment, QString(100, 'x'));
  EXPECT_EQ(comment->text().size(), 75);
  LeaveFor(Box(Factor::Injuries, FactorSide::Home, 1));
  const std::string stored = Record(2001, kSuperBowl).Comment;
  ASSERT_EQ(stored.size(), 75u);
  EXPECT_EQ(stored.substr(0, 7), std::string("Caf\xE9  \x80"));
  EXPECT_EQ(shell.host.messages.back(),
            "The comment holds at most 75 characters, so what went past them was left out.");
}

// A paste keeps what the code page holds, cut to the comment's room, and says
// what it left out; a paste of 200 KB too.
TEST_F(OtherFactorsTest, APasteKeepsWhatTheCommentCanHoldAndSaysWhatItLeftOut) {
  QLineEdit* comment = window().txtComment();
  const struct {
    QString pasted;
    QString kept;
    std::string message;
  } cases[] = {
      {QString::fromUtf8("M\u00fcller \u65e5\u672c \u201cwet\u201d \u03a9"),
       QString::fromUtf8("M\u00fcller  \u201cwet\u201d "),
       "The comment holds only printable characters of the Windows-1252 code page, so 3 "
       "characters were left out: \"\u65e5\u672c\u03a9\"."},
      // A multi-line paste with control characters: no line end, tab, escape,
      // delete or NUL reaches the file, and the message names each by its code.
      {QString::fromUtf8("Rain\tand\x1b[2J wind\r\nall day\x7f\x01"), "Rainand[2J windall day",
       "The comment holds only printable characters of the Windows-1252 code page, so 6 "
       "characters were left out: \"<U+0009><U+001B><U+000D><U+000A><U+007F><U+0001>\"."},
      // Invisible marks, which would turn or hide what follows them.
      {QString::fromUtf8("\u200fSt.Louis \u202ewin\u200b"), "St.Louis win",
       "The comment holds only printable characters of the Windows-1252 code page, so 3 "
       "characters were left out: \"<U+200F><U+202E><U+200B>\"."},
      {QString(200 * 1024, 'z'), QString(75, 'z'),
       "The comment holds at most 75 characters, so what went past them was left out."},
      {"Snow", "Snow", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept.toStdString());
    LeaveFor(comment);
    comment->clear();
    shell.host.messages.clear();
    QApplication::clipboard()->setText(c.pasted);
    QTest::keySequence(comment, QKeySequence::Paste);
    testing::Settle();
    EXPECT_EQ(comment->text(), c.kept);
    if (c.message.empty()) {
      EXPECT_TRUE(shell.host.messages.empty());
    } else {
      EXPECT_EQ(shell.host.messages, std::vector<std::string>{c.message});
    }
    LeaveFor(Box(Factor::Injuries, FactorSide::Home, 1));
    EXPECT_EQ(CommentShown(Record(2001, kSuperBowl).Comment),
              (c.kept + QString(75 - c.kept.size(), ' ')).toStdString());
  }
}

TEST_F(OtherFactorsTest, ClosingWritesAMarkAndACommentStillPending) {
  // Clicked without the focus (a key or a program), then the window closes.
  Box(Factor::Injuries, FactorSide::Away, 2)->click();
  window().txtComment()->setFocus();
  testing::Settle();
  QTest::keyClicks(window().txtComment(), "Wind");
  EXPECT_EQ(Record(2001, kSuperBowl).Injuries, 0);
  shell.main->SwitchTo("Form1");
  testing::Settle();
  const GameRecord stored = Record(2001, kSuperBowl);
  EXPECT_EQ(stored.Injuries, -2);
  EXPECT_EQ(stored.Comment, "Wind" + std::string(71, ' '));
  EXPECT_EQ(session().Arrays.GameData[Slot(2001, 21, 0) + SlotInjuries], -2);
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(OtherFactorsTest, TheGameNumberIsKeptWithinEachWeekAndNavigationStopsAtBothEnds) {
  SelectWeek("Wk 1 of 2001");
  OtherFactorsWindow& w = window();
  EXPECT_EQ(ShownRecord(), 1);
  w.cmdPrev()->click();
  EXPECT_EQ(ShownRecord(), 1);
  w.cmdLast()->click();
  EXPECT_EQ(ShownRecord(), 15);
  EXPECT_EQ(session().Records.CurrentGame, 14);
  w.cmdNext()->click();
  EXPECT_EQ(ShownRecord(), 15);
  // Wk 2 has 14 games: its last, not the first of Wk 3.
  SelectWeek("Wk 2 of 2001");
  EXPECT_EQ(session().Records.CurrentGame, 13);
  EXPECT_EQ(ShownRecord(), 29);
  const GameRecord game = Record(2001, 29);
  EXPECT_EQ(w.lblHome()->text().toStdString(), TeamNameOf(game.HomeTeam, 2001, true));
  w.cmdFirst()->click();
  EXPECT_EQ(ShownRecord(), 16);
  w.cmdNext()->click();
  EXPECT_EQ(ShownRecord(), 17);
  // Another week shows the game of the same number.
  SelectWeek("Wk 3 of 2001");
  EXPECT_EQ(session().Records.CurrentGame, 1);
  // The Super Bowl is the only game of its week; edits there reach it alone.
  SelectWeek("Wk 21 of 2001");
  EXPECT_EQ(ShownRecord(), kSuperBowl);
  w.cmdLast()->click();
  w.cmdNext()->click();
  EXPECT_EQ(ShownRecord(), kSuperBowl);
  const std::string before = Bytes(2001);
  const std::vector<int16_t> data = session().Arrays.GameData;
  Click(Factor::Psychological, FactorSide::Away, 7);
  LeaveFor(w.txtComment());
  for (size_t at : Changed(2001, before)) {
    EXPECT_GE(at, At(kSuperBowl, 76));
    EXPECT_LT(at, At(kSuperBowl, 78));
  }
  std::vector<int16_t> expected = data;
  expected[Slot(2001, 21, 0) + SlotPsychological] = -7;
  EXPECT_EQ(session().Arrays.GameData, expected);
}

TEST_F(OtherFactorsTest, TheTeamNamesFollowTheCityOrNicknameChoice) {
  OtherFactorsWindow& w = window();
  ASSERT_TRUE(shell.main->cityNameAction()->isChecked());
  EXPECT_EQ(w.lblHome()->text(), "New England");
  shell.main->cityNameAction()->trigger();
  testing::Settle();
  EXPECT_EQ(w.lblHome()->text(), "Patriots");
  EXPECT_EQ(w.lblAway()->text(), "Rams");
  shell.main->cityNameAction()->trigger();
  testing::Settle();
  EXPECT_EQ(w.lblAway()->text(), "St.Louis");
}

// A season file made read-only: a mark or a comment left is named with the
// file, nothing is written, and the row and the comment show what is stored.
TEST_F(OtherFactorsTest, AReadOnlySeasonFileIsLeftAsItIsAndTheWindowShowsTheStoredGame) {
  OtherFactorsWindow& w = window();
  const std::string before = Bytes(2001);
  const std::vector<int16_t> data = session().Arrays.GameData;
  const GameRecord stored = Record(2001, kSuperBowl);
  const QString comment = w.txtComment()->text();
  ASSERT_NE(stored.Situation, 7);
  MakeReadOnly(2001);
  const std::string refusal =
      File(2001).string() + " is read-only, so it was left as it is: nothing was written.";
  Click(Factor::Situation, FactorSide::Home, 7);
  ExpectRow(Factor::Situation, 7);
  LeaveFor(w.txtComment());
  EXPECT_EQ(shell.host.messages, std::vector<std::string>{refusal});
  ExpectRow(Factor::Situation, stored.Situation);
  EXPECT_FALSE(w.rows().pending(Factor::Situation));

  shell.host.messages.clear();
  QTest::keyClicks(w.txtComment(), "Snow");
  LeaveFor(Box(Factor::Weather, FactorSide::Away, 1));
  EXPECT_EQ(shell.host.messages, std::vector<std::string>{refusal});
  EXPECT_EQ(w.txtComment()->text(), comment);

  // Nothing is left pending to be refused again.
  shell.host.messages.clear();
  w.cmdNext()->click();
  w.refresh();
  testing::Settle();
  EXPECT_TRUE(shell.host.messages.empty());
  ExpectRow(Factor::Situation, stored.Situation);
  EXPECT_EQ(Bytes(2001), before);
  EXPECT_EQ(session().Arrays.GameData, data);
}

TEST_F(OtherFactorsTest, AWeekWithoutRecordsOrAFileOutOfReachTakesNoEdit) {
  OtherFactorsWindow& w = window();
  // A factor that cannot be written: a message, the arrays unchanged.
  const std::vector<int16_t> data = session().Arrays.GameData;
  Click(Factor::Weather, FactorSide::Home, 2);
  ReplaceFileByFolder(2001);
  LeaveFor(w.txtComment());
  ASSERT_EQ(shell.host.messages.size(), 1u);
  EXPECT_NE(shell.host.messages[0].find("is a folder"), std::string::npos);
  EXPECT_EQ(session().Arrays.GameData, data);
  // Shown again, the week cannot be read: no game, nothing to click.
  shell.host.messages.clear();
  w.refresh();
  EXPECT_FALSE(w.game().has_value());
  EXPECT_FALSE(Box(Factor::Weather, FactorSide::Home, 2)->isEnabled());
  EXPECT_TRUE(w.lblHome()->text().isEmpty());
  EXPECT_FALSE(shell.host.messages.empty());

  // The spare week after the season has no record.
  std::filesystem::remove_all(File(2001));
  testing::CopySeasons(shell.folder.path(), {2001});
  shell.host.messages.clear();
  session().Formula.FormulaParams[fpCurrentWeek] =
      static_cast<float>(session().Arrays.WeeksLoaded + 1);
  w.refresh();
  EXPECT_FALSE(w.game().has_value());
  EXPECT_FALSE(w.txtComment()->isEnabled());
  EXPECT_TRUE(shell.host.messages.empty());
  EXPECT_EQ(session().Arrays.GameData, data);
}

}  // namespace
}  // namespace tavex
