#include "components/ui/rich_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "components/ui/rtf_text_document.h"
#include "support/ui/text_points.h"

namespace tavex {
namespace {

// "Before LOCKED after": the middle word protected.
RtfDocument WithProtectedWord() {
  RtfDocument d;
  RtfFormat locked;
  locked.Protected = true;
  RtfParagraph& p = d.Paragraphs.emplace_back();
  p.Append("Before ", {});
  p.Append("LOCKED", locked);
  p.Append(" after", {});
  return d;
}

class RichEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    edit.resize(600, 300);
    edit.show();
    QApplication::setActiveWindow(&edit);
    edit.setFocus();
    QObject::connect(&edit, &RichEdit::ProtectedChange, [this](bool* allow) {
      ++questions;
      *allow = allow_protected;
    });
    QObject::connect(&edit, &RichEdit::LinkClick,
                     [this](int message, int start, int end, const QString& target) {
                       clicks.push_back({message, start, end, target});
                     });
  }
  void Caret(int position, int anchor = -1) {
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(anchor < 0 ? position : anchor);
    if (anchor >= 0) cursor.setPosition(position, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
  }
  QPoint CharacterAt(int position) { return testing::CharacterPoint(edit, position); }
  std::string Text() const { return edit.toPlainText().toStdString(); }

  struct Click {
    int message, start, end;
    QString target;
  };
  RichEdit edit;
  int questions = 0;
  bool allow_protected = false;
  std::vector<Click> clicks;
};

TEST_F(RichEditTest, UndoAndRedoNameTheKindOfEdit) {
  edit.SetContents(ReadPlainText(""));
  EXPECT_EQ(edit.UndoType(), -1);
  QTest::keyClicks(&edit, "abc def");
  EXPECT_EQ(edit.UndoType(), RichEdit::kTyping);
  EXPECT_TRUE(edit.Modified());
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.UndoType(), RichEdit::kDelete);
  edit.selectAll();
  edit.Cut();
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(edit.UndoType(), RichEdit::kCut);
  edit.Paste();
  EXPECT_EQ(Text(), "abc de");
  EXPECT_EQ(edit.UndoType(), RichEdit::kPaste);
  edit.selectAll();
  edit.SetSelectionHighlight(QColor(255, 255, 0));  // a format change
  EXPECT_EQ(edit.UndoType(), RichEdit::kLastAction);
  EXPECT_EQ(edit.RedoType(), -1);

  // Undo from the keyboard and from the command walk back the same list.
  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(edit.UndoType(), RichEdit::kPaste);
  EXPECT_EQ(edit.RedoType(), RichEdit::kLastAction);
  edit.Undo();
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(edit.UndoType(), RichEdit::kCut);
  EXPECT_EQ(edit.RedoType(), RichEdit::kPaste);
  edit.Redo();
  EXPECT_EQ(Text(), "abc de");
  EXPECT_EQ(edit.UndoType(), RichEdit::kPaste);
  EXPECT_EQ(edit.RedoType(), RichEdit::kLastAction);
  // A new edit forgets what could be redone.
  edit.moveCursor(QTextCursor::Start);
  QTest::keyClick(&edit, Qt::Key_Delete);
  EXPECT_EQ(edit.UndoType(), RichEdit::kDelete);
  EXPECT_EQ(edit.RedoType(), -1);
  // New contents start without history.
  edit.SetContents(ReadPlainText("x"));
  EXPECT_EQ(edit.UndoType(), -1);
  EXPECT_FALSE(edit.Modified());
}

TEST_F(RichEditTest, EditsOfProtectedTextAskFirst) {
  edit.SetContents(WithProtectedWord());
  struct Case {
    const char* what;
    int position, anchor;  // the caret, and the selection's other end (-1: none)
    std::function<void(RichEdit&)> edit;
    bool asks;
  };
  auto type = [](RichEdit& e) { QTest::keyClicks(&e, "x"); };
  auto backspace = [](RichEdit& e) { QTest::keyClick(&e, Qt::Key_Backspace); };
  auto del = [](RichEdit& e) { QTest::keyClick(&e, Qt::Key_Delete); };
  const Case cases[] = {
      {"typing inside the word", 9, -1, type, true},
      {"typing before it", 7, -1, type, false},
      {"typing after it", 13, -1, type, false},
      {"backspace after it", 13, -1, backspace, true},
      {"backspace before it", 7, -1, backspace, false},
      {"delete before it", 7, -1, del, true},
      {"delete after it", 13, -1, del, false},
      {"typing over a selection that takes a letter of it", 5, 8, type, true},
      {"clear of a selection of plain text", 0, 6, [](RichEdit& e) { e.Clear(); }, false},
      {"clear of a selection with it", 0, 9, [](RichEdit& e) { e.Clear(); }, true},
      {"cut of it", 8, 10, [](RichEdit& e) { e.Cut(); }, true},
  };
  for (const Case& c : cases) {
    for (const bool allow : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (allow ? ", allowed" : ", refused"));
      edit.SetContents(WithProtectedWord());
      allow_protected = allow;
      questions = 0;
      Caret(c.position, c.anchor);
      c.edit(edit);
      EXPECT_EQ(questions, c.asks ? 1 : 0);
      EXPECT_EQ(Text() == "Before LOCKED after", c.asks && !allow);
    }
  }
  // A paste inside the word asks too; refused, nothing changes.
  QApplication::clipboard()->setText("pasted");
  edit.SetContents(WithProtectedWord());
  allow_protected = false;
  questions = 0;
  Caret(10);
  edit.Paste();
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(Text(), "Before LOCKED after");
  EXPECT_TRUE(edit.RangeProtected(7, 8));
  EXPECT_FALSE(edit.RangeProtected(0, 7));
}

TEST_F(RichEditTest, AButtonPressOnALinkReportsItsTarget) {
  RtfDocument d;
  RtfFormat link;
  link.Link = "http://www.tavex.example/picks.htm";
  d.Paragraphs.emplace_back().Append("See www.tavex.example/a, or ", {});
  d.Paragraphs.back().Append("our picks", link);
  d.Paragraphs.emplace_back().Append("mail: mailto:picks@tavex.example", {});
  edit.SetContents(d);
  const std::vector<RichEdit::Link> links = edit.Links();
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].target, "http://www.tavex.example/picks.htm");
  EXPECT_EQ(links[0].start, 28);
  EXPECT_EQ(links[0].end, 37);
  EXPECT_EQ(links[1].target, "http://www.tavex.example/a");  // without the comma
  EXPECT_EQ(links[1].start, 4);
  EXPECT_EQ(links[1].end, 23);
  EXPECT_EQ(links[2].target, "mailto:picks@tavex.example");

  QTest::mousePress(edit.viewport(), Qt::LeftButton, {}, CharacterAt(30));
  QTest::mouseRelease(edit.viewport(), Qt::LeftButton, {}, CharacterAt(30));
  QTest::mousePress(edit.viewport(), Qt::RightButton, {}, CharacterAt(10));
  QTest::mouseRelease(edit.viewport(), Qt::RightButton, {}, CharacterAt(10));
  QTest::mousePress(edit.viewport(), Qt::LeftButton, {}, CharacterAt(45));
  QTest::mouseRelease(edit.viewport(), Qt::LeftButton, {}, CharacterAt(45));
  // Not on a link: the word before it, the comma after it, past the end of a line.
  QTextCursor end(edit.document());
  end.setPosition(37);
  const QPoint past_end = edit.cursorRect(end).center() + QPoint(40, 0);
  for (const QPoint& point : {CharacterAt(1), CharacterAt(23), past_end}) {
    QTest::mousePress(edit.viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(edit.viewport(), Qt::LeftButton, {}, point);
  }
  ASSERT_EQ(clicks.size(), 3u);
  EXPECT_EQ(clicks[0].message, RichEdit::kLeftButtonDown);
  EXPECT_EQ(clicks[0].target, "http://www.tavex.example/picks.htm");
  EXPECT_EQ(clicks[0].start, 28);
  EXPECT_EQ(clicks[0].end, 37);
  EXPECT_EQ(clicks[1].message, RichEdit::kRightButtonDown);
  EXPECT_EQ(clicks[1].target, "http://www.tavex.example/a");
  EXPECT_EQ(clicks[2].target, "mailto:picks@tavex.example");
}

TEST_F(RichEditTest, HighlightOfTheSelectionAndItsRemoval) {
  RtfDocument d;
  RtfFormat bold_yellow;
  bold_yellow.Bold = true;
  bold_yellow.Highlight = ColorRgb{255, 255, 0};
  RtfFormat yellow;
  yellow.Highlight = ColorRgb{255, 255, 0};
  d.Paragraphs.emplace_back().Append("bold", bold_yellow);
  d.Paragraphs.back().Append("plain", yellow);
  d.Paragraphs.back().Append(" none", {});
  edit.SetContents(d);
  Caret(0, 9);
  EXPECT_EQ(edit.SelectionHighlight(), QColor(255, 255, 0));  // one colour for both runs
  Caret(0, 12);
  EXPECT_EQ(edit.SelectionHighlight(), std::nullopt);  // some of it has none
  Caret(2, 9);
  edit.SetSelectionHighlight(std::nullopt);
  const RtfDocument after = edit.Contents();
  ASSERT_EQ(after.Paragraphs[0].Runs.size(), 3u);
  EXPECT_EQ(after.Paragraphs[0].Runs[0].Text, "bo");
  EXPECT_TRUE(after.Paragraphs[0].Runs[0].Format.Highlight);
  EXPECT_EQ(after.Paragraphs[0].Runs[1].Text, "ld");  // bold stays
  EXPECT_TRUE(after.Paragraphs[0].Runs[1].Format.Bold);
  EXPECT_FALSE(after.Paragraphs[0].Runs[1].Format.Highlight);
  EXPECT_EQ(after.Paragraphs[0].Runs[2].Text, "plain none");
  // One step undoes the removal.
  EXPECT_EQ(edit.UndoType(), RichEdit::kLastAction);
  edit.Undo();
  EXPECT_EQ(edit.Contents(), d);
}

TEST_F(RichEditTest, BulletsProtectionAndLinksOfTheSelection) {
  edit.SetContents(ReadPlainText("one\r\ntwo\r\nthree"));
  Caret(0, 6);  // the first two paragraphs
  edit.SetSelectionBullet(true);
  EXPECT_TRUE(edit.SelectionBullet());
  Caret(5);
  edit.SetSelectionBullet(false);
  EXPECT_FALSE(edit.SelectionBullet());
  Caret(8, 13);
  edit.SetSelectionProtected(true, QColor(0x99, 0x99, 0x66));
  Caret(0, 3);
  edit.SetSelectionLink();
  const RtfDocument d = edit.Contents();
  EXPECT_TRUE(d.Paragraphs[0].Bullet);
  EXPECT_FALSE(d.Paragraphs[1].Bullet);
  EXPECT_EQ(d.Paragraphs[0].Runs[0].Format.Link, "one");
  ASSERT_EQ(d.Paragraphs[2].Runs.size(), 1u);
  EXPECT_TRUE(d.Paragraphs[2].Runs[0].Format.Protected);
  EXPECT_EQ(d.Paragraphs[2].Runs[0].Format.Color, (ColorRgb{0x99, 0x99, 0x66}));
  EXPECT_EQ(edit.LineFromPosition(9), 3);
  EXPECT_EQ(edit.LineCount(), 3);
}

}  // namespace
}  // namespace tavex
