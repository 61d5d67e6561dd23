// The rich-text control held to the limits of its layout after every edit and
// in every font, and a long paragraph's pieces: an edit costs what it adds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <functional>

#include "components/ui/rich_edit_fixture.h"
#include "components/ui/rtf_text_document.h"
#include "support/ui/wait_for.h"

namespace tavex {
namespace {

using testing::LayoutLines;
using testing::RichEditTest;

// `lines` lines of text, each ended by a line end.
QString Lines(int lines, const char* text = "pasted line") {
  QString pasted;
  for (int n = 0; n < lines; ++n)
    pasted += QString("%1 %2\n").arg(text).arg(n);
  return pasted;
}

// A page of `lines` lines in a format.
RtfDocument Page(int lines, const RtfFormat& format = {}) {
  RtfDocument d;
  for (int n = 0; n < lines; ++n)
    d.Paragraphs.emplace_back().Append("line " + std::to_string(n), format);
  return d;
}

class RichEditBoundsTest : public RichEditTest {
 protected:
  void SetUp() override {
    RichEditTest::SetUp();
    QObject::connect(&edit, &RichEdit::EditRefused, [this] { ++refusals; });
  }
  // The estimated height of one line of the default font.
  double LineHeight() {
    return EstimateLayout(Page(1), edit.document()->defaultFont(), edit.viewport()).unwrapped;
  }
  // What an edit must leave as it was when it is refused.
  struct Shown {
    RtfDocument contents;
    int blocks, undo_type;
    bool modified;
    size_t laid_out;
  };
  Shown Now() const {
    return {edit.Contents(), edit.document()->blockCount(), edit.UndoType(), edit.Modified(),
            edit.WorkDone().laid_out};
  }
  void ExpectAsItWas(const Shown& before, const char* what) {
    const Shown now = Now();
    EXPECT_EQ(now.contents, before.contents) << what;
    EXPECT_EQ(now.blocks, before.blocks) << what;
    EXPECT_EQ(now.undo_type, before.undo_type) << what;
    EXPECT_EQ(now.modified, before.modified) << what;
    EXPECT_EQ(now.laid_out, before.laid_out) << what << ": nothing laid out";
  }
  // Drops text on the first line, as another program's drag does.
  void Drop(const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint at = CharacterAt(2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &drop);
  }

  int refusals = 0;
};

TEST_F(RichEditBoundsTest, AnEditPastTheLimitsIsRefusedAndThePageStaysAsItWas) {
  // A page of ten lines and 600 lines to add: once they fit a layout of a
  // test (1,000 lines' height, 1,000 lines, the work of 12,000 characters),
  // twice they do not.
  LayoutLimits tall, lined, worked;
  tall.height = 1'000 * LineHeight();
  lined.lines = 1'000;
  worked.work = 12'000;
  const QString lines = Lines(600);
  auto paste = [&] {
    QApplication::clipboard()->setText(lines);
    edit.moveCursor(QTextCursor::End);
    edit.Paste();
  };
  auto drop = [&] { Drop(lines); };
  const struct {
    const char* what;
    LayoutLimits limits;
    std::function<void()> edit;
  } cases[] = {{"pasted lines, past the height", tall, paste},
               {"pasted lines, past the lines", lined, paste},
               {"pasted text, past the work", worked, paste},
               {"dropped lines, past the lines", lined, drop}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    edit.SetLimits({});
    ASSERT_TRUE(edit.SetContents(Page(10)));
    edit.SetLimits(c.limits);
    refusals = 0;
    // Once: taken.
    c.edit();
    EXPECT_EQ(refusals, 0);
    EXPECT_EQ(edit.LineCount(), 10 + 600);
    QApplication::processEvents();
    // Twice: refused, the page as it was, nothing laid out.
    const Shown before = Now();
    c.edit();
    EXPECT_EQ(refusals, 1);
    ExpectAsItWas(before, c.what);
    // The first undone, it is taken again: an undo gives back what an edit took.
    edit.Undo();
    EXPECT_EQ(edit.LineCount(), 10);
    c.edit();
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(edit.LineCount(), 10 + 600);
    // Redone over it: refused again.
    edit.Undo();
    edit.Redo();
    c.edit();
    EXPECT_EQ(refusals, 2);
  }
  EXPECT_EQ(edit.Limits().lines, lined.lines);
}

TEST_F(RichEditBoundsTest, KeysAndFontsPastTheLimitsAreRefused) {
  // Ten lines in a layout of a test eleven and a half lines tall.
  ASSERT_TRUE(edit.SetContents(Page(10)));
  LayoutLimits limits;
  limits.height = 11.5 * LineHeight();
  edit.SetLimits(limits);
  edit.moveCursor(QTextCursor::End);
  QTest::keyClick(&edit, Qt::Key_Return);  // an eleventh line
  EXPECT_EQ(edit.LineCount(), 11);
  Shown before = Now();
  QTest::keyClick(&edit, Qt::Key_Return);  // a twelfth: refused
  EXPECT_EQ(refusals, 1);
  ExpectAsItWas(before, "a line typed past the height");
  QTest::keyClicks(&edit, "abc");  // letters in the line: taken
  EXPECT_EQ(edit.Contents().Paragraphs.back().Text(), "abc");
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.Contents().Paragraphs.back().Text(), "ab");
  // A font six times as tall over the page: refused; bold: taken.
  edit.selectAll();
  QTextCharFormat large;
  large.setFontPointSize(72);
  before = Now();
  EXPECT_FALSE(edit.MergeSelectionFormat(large));
  EXPECT_EQ(refusals, 2);
  ExpectAsItWas(before, "a larger font");
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  EXPECT_TRUE(edit.MergeSelectionFormat(bold));
  EXPECT_TRUE(edit.Contents().Paragraphs[0].Runs[0].Format.Bold);
  // Letters typed in a 1,000-point font, which Qt lays out at many times the
  // work of others: refused past the layout's work.
  limits = {};
  limits.work = 2'000;
  edit.SetLimits(limits);
  QTextCharFormat huge;
  huge.setFontPointSize(1'000);
  edit.moveCursor(QTextCursor::End);
  edit.setCurrentCharFormat(huge);
  QTest::keyClicks(&edit, QString(40, 'W'));
  EXPECT_GT(refusals, 2);
  const std::string last = edit.Contents().Paragraphs.back().Text();
  EXPECT_GT(last.size(), 2u + 2);
  EXPECT_LT(last.size(), 2u + 40);
}

TEST_F(RichEditBoundsTest, APasteIntoAPageAtTheLayoutsHeightIsRefused) {
  // A page of 1,638-point letters some 7,900,000 pixels tall, near the
  // 8,000,000 the layout holds, and 20,000 short lines pasted into it: Qt's
  // layout would never end.
  RtfFormat largest;
  largest.HalfPoints = 3276;
  RtfDocument sample = Page(1, largest);
  const double line =
      EstimateLayout(sample, edit.document()->defaultFont(), edit.viewport()).unwrapped;
  const auto lines = static_cast<int>((RichEdit::kMaxLayoutHeight - 100'000) / line);
  const RtfDocument page = Page(lines, largest);
  ASSERT_TRUE(edit.SetContents(page));
  QApplication::processEvents();
  const Shown before = Now();
  QApplication::clipboard()->setText(Lines(20'000));
  edit.moveCursor(QTextCursor::End);
  edit.Paste();
  EXPECT_EQ(refusals, 1);
  ExpectAsItWas(before, "20,000 lines pasted");
  // A few lines fit.
  QApplication::clipboard()->setText(Lines(3));
  edit.Paste();
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(edit.LineCount(), lines + 3);
}

TEST_F(RichEditBoundsTest, APageInAThousandPointFontIsRefusedByTheWorkItsLayoutCosts) {
  // Glyphs too large for Qt to keep their measures cost its layout many times
  // more each: a megabyte in a 1,000-point font would take it minutes. The
  // same megabyte in the viewer's font is shown, as is a little of the large.
  const std::string words = [] {
    std::string text;
    while (text.size() < (1u << 20))
      text += "xxx.ab.cd ";
    return text;
  }();
  RtfFormat huge;
  huge.HalfPoints = 2'000;
  auto page = [&](size_t bytes, const RtfFormat& format) {
    RtfDocument d;
    d.Paragraphs.emplace_back().Append(words.substr(0, bytes), format);
    return d;
  };
  const struct {
    const char* what;
    RtfDocument page;
    bool shown;
    size_t work_per_byte;
  } cases[] = {{"a megabyte of 1,000-point letters", page(1u << 20, huge), false, kSlowGlyphWork},
               {"a megabyte of 12-point letters", page(1u << 20, {}), true, 1},
               {"8 KB of 1,000-point letters", page(8u << 10, huge), true, kSlowGlyphWork}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(edit.SetContents(Page(2)));
    const LayoutExtent extent =
        EstimateLayout(c.page, edit.document()->defaultFont(), edit.viewport());
    const size_t bytes = c.page.Paragraphs[0].Runs[0].Text.size();
    EXPECT_EQ(extent.glyph_work, c.work_per_byte * bytes);
    EXPECT_EQ(extent.examined, bytes);  // the estimate looks at each byte once
    EXPECT_EQ(edit.SetContents(c.page), c.shown);
    EXPECT_EQ(edit.Contents(), c.shown ? c.page : Page(2));
  }
  // The viewer's page made that large by a font: refused.
  ASSERT_TRUE(edit.SetContents(page(1u << 20, {})));
  edit.selectAll();
  QTextCharFormat large;
  large.setFontPointSize(1'000);
  EXPECT_FALSE(edit.MergeSelectionFormat(large));
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(edit.Contents(), page(1u << 20, {}));
}

// The work of one keystroke at the end of a paragraph of `bytes` words, and
// of the links marked after it.
RichEdit::Work KeystrokeAtTheEnd(RichEdit& edit, size_t bytes) {
  std::string text;
  while (text.size() < bytes)
    text += "www.ab.cd ";
  RtfDocument d;
  d.Paragraphs.emplace_back().Append(text, {});
  EXPECT_TRUE(edit.SetContents(d));
  edit.moveCursor(QTextCursor::End);
  edit.document()->documentLayout()->documentSize();
  QApplication::processEvents();
  const RichEdit::Work before = edit.WorkDone();
  const int refreshes = edit.LinkMarker().Refreshes();
  QTest::keyClick(&edit, Qt::Key_X);
  EXPECT_TRUE(testing::WaitFor("the links marked after the keystroke",
                               [&] { return edit.LinkMarker().Refreshes() > refreshes; }));
  EXPECT_EQ(edit.Contents().Paragraphs.at(0).Text(), text + "x");
  const RichEdit::Work after = edit.WorkDone();
  return {after.examined - before.examined, after.looked_at - before.looked_at,
          after.laid_out - before.laid_out, after.laid_out_characters - before.laid_out_characters};
}

TEST_F(RichEditBoundsTest, AKeystrokeAtTheEndOfALongLineCostsWhatAShortLinesDoes) {
  // Before, a keystroke at the end of a 4 MB line examined some 7,000,000
  // characters and laid the line out again.
  const RichEdit::Work short_line = KeystrokeAtTheEnd(edit, 100);
  const RichEdit::Work long_line = KeystrokeAtTheEnd(edit, 1u << 20);
  const RichEdit::Work longer_line = KeystrokeAtTheEnd(edit, 4u << 20);
  EXPECT_GT(short_line.examined, 0u);
  EXPECT_EQ(longer_line.laid_out, 1u);  // the piece typed in
  for (const RichEdit::Work& work : {long_line, longer_line}) {
    // Within a piece's length of what a short line costs.
    EXPECT_LE(work.examined, short_line.examined + 8u * kMaxPieceLength);
    EXPECT_LE(work.laid_out_characters, short_line.laid_out_characters + kMaxPieceLength);
  }
  // The same at 4 MB as at 1 MB, but for the length of the piece typed in.
  EXPECT_LE(longer_line.examined, long_line.examined + 4u * kPieceLength);
  EXPECT_LE(longer_line.laid_out_characters, long_line.laid_out_characters + kPieceLength);
}

TEST_F(RichEditBoundsTest, AtTheBreaksBetweenPiecesKeysCopiesAndPositionsActAsInOneLine) {
  // One paragraph of 30,000 letters and digits between two short ones.
  std::string text;
  for (int n = 0; text.size() < 30'000; ++n)
    text += "word" + std::to_string(n) + " ";
  RtfDocument d;
  d.Paragraphs.emplace_back().Append("first", {});
  d.Paragraphs.emplace_back().Append(text, {});
  d.Paragraphs.emplace_back().Append("last", {});
  ASSERT_TRUE(edit.SetContents(d));
  ASSERT_TRUE(ContinuesParagraph(edit.document()->findBlockByNumber(2)));
  const int piece = edit.document()->findBlockByNumber(2).position();  // of the control
  const int at = edit.DocumentPosition(piece);  // of the document: where the piece begins
  ASSERT_EQ(at, piece - 1);
  EXPECT_EQ(edit.LineCount(), 3);
  EXPECT_EQ(edit.LineFromPosition(at), 2);
  EXPECT_EQ(edit.LineFromPosition(static_cast<int>(6 + text.size() + 1)), 3);
  // The selection's positions are the document's.
  std::vector<std::pair<int, int>> selections;
  QObject::connect(&edit, &RichEdit::SelectionChange,
                   [&](int start, int end, int) { selections.emplace_back(start, end); });
  Caret(piece);
  ASSERT_FALSE(selections.empty());
  EXPECT_EQ(selections.back(), std::make_pair(at, at));
  // Right from the end of the piece before passes one character, not the
  // break; so does Left, twice.
  Caret(piece - 1);
  QTest::keyClick(&edit, Qt::Key_Right);
  EXPECT_EQ(edit.DocumentPosition(edit.textCursor().position()), at + 1);
  QTest::keyClick(&edit, Qt::Key_Left);
  EXPECT_EQ(edit.DocumentPosition(edit.textCursor().position()), at);
  QTest::keyClick(&edit, Qt::Key_Left);
  EXPECT_EQ(edit.DocumentPosition(edit.textCursor().position()), at - 1);
  // Backspace at the start of a piece takes the character before the break,
  // Delete at the end of one the character after it.
  std::string expected = text;
  const auto offset = static_cast<size_t>(at - 6);
  Caret(piece);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  expected.erase(offset - 1, 1);
  EXPECT_EQ(edit.Contents().Paragraphs.at(1).Text(), expected);
  const int end_of_piece = edit.document()->findBlockByNumber(2).position() - 1;
  Caret(end_of_piece);
  QTest::keyClick(&edit, Qt::Key_Delete);
  expected.erase(offset - 1, 1);
  EXPECT_EQ(edit.Contents().Paragraphs.at(1).Text(), expected);
  // A copy across the break holds the text without a line end in it.
  const int start = edit.document()->findBlockByNumber(2).position();
  Caret(start + 5, start - 6);
  edit.copy();
  const QString copied = QApplication::clipboard()->text();
  EXPECT_EQ(copied.size(), 10);
  EXPECT_FALSE(copied.contains('\n'));
  EXPECT_EQ(copied.toStdString(), expected.substr(offset - 6, 10));
  // A line end typed in a piece ends the paragraph there; saved, the document
  // has four paragraphs, and undone, three.
  Caret(start + 3);
  QTest::keyClick(&edit, Qt::Key_Return);
  const RtfDocument split = edit.Contents();
  ASSERT_EQ(split.Paragraphs.size(), 4u);
  EXPECT_EQ(split.Paragraphs[1].Text() + split.Paragraphs[2].Text(), expected);
  EXPECT_EQ(split.Paragraphs[1].Text().size(), offset + 2);
  EXPECT_EQ(edit.LineCount(), 4);
  edit.Undo();
  EXPECT_EQ(edit.Contents().Paragraphs.at(1).Text(), expected);
  EXPECT_EQ(edit.LineCount(), 3);
  // Typed on and on at the end of a piece, it is cut again and reads back whole.
  Caret(start - 1);
  const QString typed(2 * kMaxPieceLength, 'z');
  QApplication::clipboard()->setText(typed);
  edit.Paste();
  expected.insert(offset - 1, typed.toStdString());
  EXPECT_EQ(edit.Contents().Paragraphs.at(1).Text(), expected);
  for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
    EXPECT_LE(block.length() - 1, kMaxPieceLength);
}

}  // namespace
}  // namespace tavex
