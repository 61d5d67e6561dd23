#include "components/ui/rich_edit.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

#include "components/ui/rich_edit_fixture.h"
#include "components/ui/rtf_text_document.h"
#include "support/ui/wait_for.h"

namespace tavex {
namespace {

using testing::LaidOutFrom;
using testing::LayoutLines;
using testing::RichEditTest;
using testing::WithProtectedWord;

// Each document shown replaces the one before: the control keeps one
// document, not every one it has shown.
TEST_F(RichEditTest, ADocumentShownReplacesThePreviousOne) {
  std::vector<QPointer<QTextDocument>> shown;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(edit.SetContents(WithProtectedWord()));
    shown.emplace_back(edit.document());
  }
  EXPECT_EQ(Text(), "Before LOCKED after");
  EXPECT_TRUE(shown[0].isNull());
  EXPECT_TRUE(shown[1].isNull());
  EXPECT_EQ(shown[2], edit.document());
  EXPECT_EQ(edit.findChildren<QTextDocument*>(Qt::FindDirectChildrenOnly).size(), 1);
}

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

// Counts the paints of a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(RichEditTest, OnlyTheLinksOnTheScreenAreMarkedAsItScrolls) {
  // 2,000 lines of two addresses and a HYPERLINK run each.
  RtfDocument d;
  RtfFormat link;
  link.Link = "http://tavex.example/picks";
  for (int n = 0; n < 2'000; ++n) {
    RtfParagraph& p = d.Paragraphs.emplace_back();
    p.Append("line " + std::to_string(n) + " see www.ab.cd/" + std::to_string(n) + " or ", {});
    p.Append("picks", link);
    p.Append(" mailto:x@y.example", {});
  }
  ASSERT_TRUE(edit.SetContents(d));
  QApplication::processEvents();
  const std::vector<RichEdit::Link> all = edit.Links();
  ASSERT_EQ(all.size(), 6'000u);
  auto on_screen = [&](const RichEdit::Link& l) {
    QTextCursor at(edit.document());
    at.setPosition(l.start);
    return edit.viewport()->rect().intersects(edit.cursorRect(at));
  };
  auto expect_marked_on_screen = [&](const char* where) {
    const std::vector<RichEdit::Link> marked = edit.MarkedLinks();
    ASSERT_GT(marked.size(), 3u) << where;
    EXPECT_LT(marked.size(), 300u) << where;
    for (const RichEdit::Link& l : marked)
      EXPECT_TRUE(on_screen(l)) << where << ": " << l.start;
    // Every link on the screen is marked.
    size_t shown = 0;
    for (const RichEdit::Link& l : all)
      shown += on_screen(l) ? 1 : 0;
    EXPECT_EQ(marked.size(), shown) << where;
  };
  expect_marked_on_screen("top");
  EXPECT_EQ(edit.MarkedLinks().front().start, all[1].start);  // "www.ab.cd/0", before the run
  // Scrolled to the end, once the layout knows where that is: the last
  // links are marked, the first no more.
  const double height = edit.document()->documentLayout()->documentSize().height();
  ASSERT_TRUE(testing::WaitFor("the scroll bar to take the document's height", [&] {
    return edit.verticalScrollBar()->maximum() + edit.viewport()->height() <= height;
  }));
  edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
  expect_marked_on_screen("end");
  EXPECT_EQ(edit.MarkedLinks().back().target, "mailto:x@y.example");
  EXPECT_GT(edit.MarkedLinks().front().start, all[5'000].start);
  // A keystroke marks the links again once the change settles, looking at
  // the blocks on the screen only.
  Caret(all.back().end);
  const int refreshes = edit.LinkMarker().Refreshes();
  QTest::keyClick(&edit, Qt::Key_A);
  ASSERT_TRUE(testing::WaitFor("the links marked again after the keystroke",
                               [&] { return edit.LinkMarker().Refreshes() > refreshes; }));
  EXPECT_LT(edit.LinkMarker().BlocksLookedAt(), 100);
  expect_marked_on_screen("after a keystroke");
}

TEST_F(RichEditTest, ALongLineHasItsLinksMarkedWhereItIsShown) {
  // One paragraph of 5,000 addresses, not wrapped.
  RtfDocument d;
  std::string line;
  for (int n = 0; n < 5'000; ++n)
    line += "www.ab.cd/" + std::to_string(n) + " ";
  d.Paragraphs.emplace_back().Append(line, {});
  ASSERT_TRUE(edit.SetContents(d));
  QApplication::processEvents();
  ASSERT_EQ(edit.Links().size(), 5'000u);
  ASSERT_FALSE(edit.MarkedLinks().empty());
  EXPECT_LT(edit.MarkedLinks().size(), 100u);
  EXPECT_EQ(edit.MarkedLinks().front().target, "http://www.ab.cd/0");
  // At the end of the line, its last addresses.
  edit.moveCursor(QTextCursor::End);
  QApplication::processEvents();
  ASSERT_FALSE(edit.MarkedLinks().empty());
  EXPECT_LT(edit.MarkedLinks().size(), 100u);
  const RichEdit::Link last = edit.MarkedLinks().back();
  EXPECT_EQ(last.target, "http://www.ab.cd/4999");
  // A press on it reports it.
  QTest::mousePress(edit.viewport(), Qt::LeftButton, {},
                    CharacterAt(edit.ShownPosition(last.start + 2)));
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].target, "http://www.ab.cd/4999");
  EXPECT_EQ(clicks[0].start, last.start);
  // Wrapped to the window, in hundreds of lines: a marking looks at the
  // lines on the screen and a few more, at the start and at the end.
  edit.SetViewMode(1);
  const struct {
    QTextCursor::MoveOperation move;
    bool last;           // the last link is marked, else the first
    const char* target;  // of that link
  } ends[] = {{QTextCursor::Start, false, "http://www.ab.cd/0"},
              {QTextCursor::End, true, "http://www.ab.cd/4999"}};
  for (const auto& end : ends) {
    const int refreshes = edit.LinkMarker().Refreshes();
    edit.moveCursor(end.move);
    ASSERT_TRUE(testing::WaitFor("the links marked where the caret went",
                                 [&] { return edit.LinkMarker().Refreshes() > refreshes; }));
    const int lines = LayoutLines(*edit.document());
    ASSERT_GT(lines, 300);
    const int on_screen = edit.viewport()->height() / QFontMetrics(edit.font()).lineSpacing() + 2;
    EXPECT_LE(edit.LinkMarker().LinesLookedAt(), on_screen + 12) << lines << " lines";
    ASSERT_FALSE(edit.MarkedLinks().empty());
    const std::vector<RichEdit::Link> marked_links = edit.MarkedLinks();
    const RichEdit::Link marked = end.last ? marked_links.back() : marked_links.front();
    EXPECT_EQ(marked.target, end.target);
  }
}

TEST_F(RichEditTest, EveryLinkOnTheScreenIsDrawnBlueAndAHighlightUnderOneStays) {
  // A paragraph of addresses in letters of one width, wrapped to the window:
  // the addresses stand one under the other, line after line. The tenth is
  // highlighted.
  RtfFormat plain, highlighted;
  plain.Font = highlighted.Font = "Courier New";
  highlighted.Highlight = ColorRgb{255, 255, 0};
  RtfDocument d;
  RtfParagraph& p = d.Paragraphs.emplace_back();
  for (int n = 0; n < 300; ++n)
    p.Append("www.ab.cd ", n == 9 ? highlighted : plain);
  edit.SetViewMode(1);
  ASSERT_TRUE(edit.SetContents(d));
  QApplication::processEvents();
  const QImage shown = edit.viewport()->grab().toImage();
  auto pixels_of = [&](const QRect& area, QRgb colour) {
    const QRect inside = area.intersected(shown.rect());
    int found = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x)
        found += (shown.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    return found;
  };
  // Every whole line on the screen shows its addresses in blue.
  const QTextLayout& layout = *edit.document()->firstBlock().layout();
  int lines = 0;
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QRect line = layout.lineAt(i).naturalTextRect().translated(layout.position()).toRect();
    if (line.bottom() >= edit.viewport()->height()) break;
    EXPECT_GT(pixels_of(line, qRgb(0, 0, 255)), 0) << "line " << i;
    ++lines;
  }
  EXPECT_GT(lines, 5);
  // The highlighted one keeps its highlight.
  QTextCursor tenth(edit.document());
  tenth.setPosition(9 * 10 + 2);
  EXPECT_GT(pixels_of(edit.cursorRect(tenth).adjusted(-4, 0, 4, 0), qRgb(255, 255, 0)), 0);
}

TEST_F(RichEditTest, ALineTooWideForTheLayoutWrapsInEveryViewMode) {
  // A layout of a test that holds lines of 200,000 pixels: a line of 72-point
  // letters shown in pieces of 4,096 (some 236,000 pixels) is too wide for
  // it, one of 3,000 letters (some 173,000) is not.
  LayoutLimits limits;
  limits.width = 200'000;
  edit.SetLimits(limits);
  RtfFormat big;
  big.Font = "Courier New";  // every letter as wide as the widest
  big.HalfPoints = 144;
  auto line_of = [&](size_t letters) {
    RtfDocument d;
    d.Paragraphs.emplace_back().Append("first line", {});
    d.Paragraphs.emplace_back().Append(std::string(letters, 'x'), big);
    return d;
  };
  const RtfDocument wide = line_of(150'000), within = line_of(3'000);
  ASSERT_GT(EstimateLayout(wide, edit.document()->defaultFont(), edit.viewport()).widest,
            limits.width);
  ASSERT_LT(EstimateLayout(within, edit.document()->defaultFont(), edit.viewport()).widest,
            limits.width);
  // Every character of the line laid out once, in pieces and lines no wider
  // than the wrap.
  auto expect_laid_out_within = [&](const char* view, size_t letters) {
    const int characters =
        LaidOutFrom(edit.document()->findBlockByNumber(1), [&](const QTextLine& line) {
          EXPECT_LE(line.naturalTextWidth(), edit.lineWrapColumnOrWidth()) << view;
        });
    EXPECT_EQ(static_cast<size_t>(characters), letters) << view;
  };
  // Not wrapped by its view mode: at the screen's width, whatever the
  // window's; anywhere in its one long word, as looking for the word's end
  // at each line costs the word's length a line.
  ASSERT_TRUE(edit.SetContents(wide));
  const int screen = edit.screen()->availableGeometry().width();
  EXPECT_EQ(edit.lineWrapMode(), QTextEdit::FixedPixelWidth);
  EXPECT_EQ(edit.wordWrapMode(), QTextOption::WrapAnywhere);
  EXPECT_GE(edit.lineWrapColumnOrWidth(), screen);
  EXPECT_LE(edit.lineWrapColumnOrWidth(), limits.width);
  expect_laid_out_within("no wrap", 150'000);
  const int width = edit.lineWrapColumnOrWidth();
  const size_t laid_out = edit.WorkDone().laid_out;
  const auto blocks = static_cast<size_t>(edit.document()->blockCount());
  EXPECT_GT(blocks, 150'000u / kPieceLength);  // the line in pieces
  EXPECT_EQ(laid_out, blocks);                 // each block once
  EXPECT_EQ(edit.LineCount(), 2);              // and still one paragraph
  EXPECT_EQ(edit.Contents(), wide);
  edit.resize(300, 300);
  EXPECT_EQ(edit.lineWrapColumnOrWidth(), width);
  EXPECT_EQ(edit.WorkDone().laid_out, laid_out);
  edit.resize(600, 300);
  // Wrapped to the window and at a page, as any document; then as before.
  edit.SetViewMode(1);
  // At the window's width, or a step (an eighth of an octave) above the
  // narrowest the layout allows.
  const double narrowest = EstimateLayout(wide, edit.document()->defaultFont(), edit.viewport())
                               .NarrowestWidth(limits.height, static_cast<double>(limits.lines));
  EXPECT_GE(edit.lineWrapColumnOrWidth(), std::max<double>(edit.viewport()->width(), narrowest));
  EXPECT_LE(edit.lineWrapColumnOrWidth(),
            std::max<double>(edit.viewport()->width(), std::ceil(narrowest * 1.091)));
  expect_laid_out_within("wrapped to the window", 150'000);
  edit.SetViewMode(2, 700);
  EXPECT_GE(edit.lineWrapColumnOrWidth(), 700);
  expect_laid_out_within("wrapped at a page", 150'000);
  edit.SetViewMode(0);
  EXPECT_EQ(edit.lineWrapColumnOrWidth(), width);
  expect_laid_out_within("no wrap again", 150'000);
  EXPECT_EQ(edit.WorkDone().laid_out, laid_out + 3 * blocks);
  // A line the layout can hold stays as it is; a document of words wraps at
  // words.
  ASSERT_TRUE(edit.SetContents(within));
  EXPECT_EQ(edit.lineWrapMode(), QTextEdit::NoWrap);
  EXPECT_EQ(LayoutLines(*edit.document()), 2);
  RtfDocument words;
  words.Paragraphs.emplace_back().Append(std::string(RichEdit::kMaxWrappedWord, 'w') + " x", {});
  ASSERT_TRUE(edit.SetContents(words));
  EXPECT_EQ(edit.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
  ASSERT_TRUE(edit.SetContents(within));

  // A line of 1,638-point letters too long for any wrap to keep the
  // document within the layout's height: refused, the contents as they were.
  edit.SetLimits({});
  RtfFormat largest;
  largest.HalfPoints = 3276;
  RtfDocument sample;
  sample.Paragraphs.emplace_back().Append(std::string(1'000, 'x'), largest);
  const LayoutExtent per_1000 =
      EstimateLayout(sample, edit.document()->defaultFont(), edit.viewport());
  const double letters = 1.2 * 1'000 * RichEdit::kMaxLayoutWidth *
                         (RichEdit::kMaxLayoutHeight - per_1000.unwrapped) /
                         (2 * per_1000.wrap_area);
  RtfDocument refused;
  refused.Paragraphs.emplace_back().Append(std::string(static_cast<size_t>(letters), 'x'), largest);
  EXPECT_FALSE(edit.SetContents(refused));
  EXPECT_EQ(edit.Contents(), within);
}

TEST_F(RichEditTest, PastesIntoALongLineCostWhatTheyAddAndWrapAsAnOpenedDocument) {
  // A line of 100,000 72-point letters, between two short ones, shown in
  // pieces of 4,096 (some 236,000 pixels wide) in a layout of a test that
  // holds lines of 300,000 pixels.
  LayoutLimits limits;
  limits.width = 300'000;
  edit.SetLimits(limits);
  RtfFormat big;
  big.Font = "Courier New";
  big.HalfPoints = 144;
  RtfDocument d;
  d.Paragraphs.emplace_back().Append("first line", {});
  d.Paragraphs.emplace_back().Append(std::string(100'000, 'x'), big);
  d.Paragraphs.emplace_back().Append("last line", {});
  // Letters pasted at its end take its format: the line stays in pieces no
  // wider than the layout, however many pastes, each costing what it adds.
  // Letters of 144 points make pieces twice as wide: the document wraps as
  // it would opened with them, at the screen's width.
  struct Case {
    const char* name;
    int letters;
    int pastes;
    int points;  // of the pasted letters; 0: the line's
    bool wraps;
  };
  const Case cases[] = {{"one paste", 60'000, 1, 0, false},
                        {"paste after paste", 10'000, 6, 0, false},
                        {"larger letters", 10'000, 1, 144, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(edit.SetContents(d));
    ASSERT_EQ(edit.lineWrapMode(), QTextEdit::NoWrap);
    QApplication::processEvents();
    if (c.points > 0) {
      auto* data = new QMimeData;
      data->setHtml(QString("<span style=\"font-family:'Courier New'; font-size:%1pt\">%2</span>")
                        .arg(c.points)
                        .arg(QString(c.letters, 'x')));
      QApplication::clipboard()->setMimeData(data);
    } else {
      QApplication::clipboard()->setText(QString(c.letters, 'x'));
    }
    for (int i = 0; i < c.pastes; ++i) {
      const RichEdit::Work before = edit.WorkDone();
      const QTextBlock last = edit.document()->findBlockByNumber(edit.document()->blockCount() - 2);
      Caret(last.position() + last.length() - 1);
      edit.Paste();
      QApplication::processEvents();
      // The work: the blocks the paste reached (one piece) and what it added,
      // each looked at a few times and laid out once, whatever the line's
      // length; a paste that wraps the document lays it out once more.
      const RichEdit::Work work = edit.WorkDone();
      const auto reached = static_cast<size_t>(c.letters + kMaxPieceLength);
      const auto wrapped = c.wraps ? static_cast<size_t>(edit.document()->characterCount()) : 0;
      EXPECT_LE(work.examined - before.examined, 8 * reached) << i;
      EXPECT_LE(work.laid_out_characters - before.laid_out_characters, 2 * reached + wrapped) << i;
    }
    const RtfDocument pasted = edit.Contents();
    ASSERT_EQ(pasted.Paragraphs.size(), 3u);
    EXPECT_EQ(pasted.Paragraphs[1].Text(), std::string(100'000 + c.letters * c.pastes, 'x'));
    EXPECT_EQ(edit.LineCount(), 3);
    // Every letter laid out in blocks no longer than the longest piece and
    // lines no wider than the layout (or the wrap).
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
      EXPECT_LE(block.length() - 1, kMaxPieceLength);
    const int characters =
        LaidOutFrom(edit.document()->findBlockByNumber(1), [&](const QTextLine& line) {
          EXPECT_LE(line.naturalTextWidth(), c.wraps ? edit.lineWrapColumnOrWidth() : limits.width);
        });
    EXPECT_EQ(static_cast<size_t>(characters),
              100'000 + static_cast<size_t>(c.letters * c.pastes) + 9);
    EXPECT_EQ(edit.lineWrapMode(), c.wraps ? QTextEdit::FixedPixelWidth : QTextEdit::NoWrap);
    if (c.wraps) {
      EXPECT_EQ(edit.wordWrapMode(), QTextOption::WrapAnywhere);
      EXPECT_GE(edit.lineWrapColumnOrWidth(), edit.screen()->availableGeometry().width());
      EXPECT_LE(edit.lineWrapColumnOrWidth(), limits.width);
      // As the document opened with the paste.
      ASSERT_TRUE(edit.SetContents(pasted));
      EXPECT_EQ(edit.lineWrapMode(), QTextEdit::FixedPixelWidth);
    }
  }
  // Typing in a short line looks at that line alone, beside a long one.
  ASSERT_TRUE(edit.SetContents(d));
  QApplication::processEvents();
  const size_t examined = edit.WorkDone().examined;
  Caret(3);
  QTest::keyClicks(&edit, "abc");
  QApplication::processEvents();
  EXPECT_EQ(Text().substr(0, 13), "firabcst line");
  EXPECT_LE(edit.WorkDone().examined - examined, 3u * 100);
  EXPECT_EQ(edit.lineWrapMode(), QTextEdit::NoWrap);
}

TEST_F(RichEditTest, TheCaretStopsBlinkingWhenLeftAloneAndBlinksAgainOnInput) {
  const int flash_time = QGuiApplication::styleHints()->cursorFlashTime();
  if (flash_time < 2) GTEST_SKIP() << "the desktop's caret does not blink";
  RtfDocument d;
  d.Paragraphs.emplace_back().Append(std::string(5'000, 'x'), {});
  ASSERT_TRUE(edit.SetContents(d));
  edit.SetCaretBlinkTimeout(1'500);
  PaintCounter counter(edit.viewport());
  QTest::keyClick(&edit, Qt::Key_End);
  // Three blinks take one and a half flash times (1.5 s on most desktops),
  // stopping 1.5 s after the last input.
  ASSERT_TRUE(testing::WaitFor("the caret to blink", [&] { return counter.paints >= 3; }));
  ASSERT_TRUE(testing::WaitFor("the caret to stop blinking", [] {
    return QGuiApplication::styleHints()->cursorFlashTime() == 0;
  }));
  // Standing still, once the caret is drawn for the last time (a repaint
  // posted as it stops): nothing is painted for three blinks' time. A slow
  // machine only looks at fewer blinks' time.
  testing::Settle();
  counter.paints = 0;
  QTest::qWait(3 * flash_time / 2);
  EXPECT_EQ(counter.paints, 0);
  // Input: it blinks again, at the desktop's pace.
  QTest::keyClick(&edit, Qt::Key_Home);
  EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), flash_time);
  counter.paints = 0;
  EXPECT_TRUE(testing::WaitFor("the caret to blink again", [&] { return counter.paints >= 2; }));
}

TEST_F(RichEditTest, LinesNeverWrapSoNarrowThatTheDocumentOutgrowsTheLayout) {
  // 1 MB of words: wrapped at a few characters a line, taller than the
  // layout can place (it would loop for ever).
  RtfDocument large;
  for (int n = 0; n < 1'000; ++n)
    large.Paragraphs.emplace_back().Append(std::string(1'000, 'w'), {});
  const LayoutExtent extent =
      EstimateLayout(large, edit.document()->defaultFont(), edit.viewport());
  const double narrowest = extent.NarrowestWidth(RichEdit::kMaxLayoutHeight);
  ASSERT_GT(narrowest, 20);
  ASSERT_TRUE(edit.SetContents(large));
  // Wrapped to a window narrower than that: at the narrowest width instead.
  edit.resize(static_cast<int>(narrowest) / 2, 300);
  edit.SetViewMode(1);
  EXPECT_EQ(edit.lineWrapMode(), QTextEdit::FixedPixelWidth);
  EXPECT_GE(edit.lineWrapColumnOrWidth(), narrowest);
  EXPECT_LE(extent.HeightAt(edit.lineWrapColumnOrWidth()), RichEdit::kMaxLayoutHeight);
  // Wider than that: at the window's width, following it.
  edit.resize(static_cast<int>(narrowest) * 3, 300);
  EXPECT_EQ(edit.lineWrapColumnOrWidth(), edit.viewport()->width());
  // At a page narrower than that: the same.
  edit.SetViewMode(2, static_cast<int>(narrowest) / 2);
  EXPECT_GE(edit.lineWrapColumnOrWidth(), narrowest);
  // A small document wraps to the window whatever its width, as before.
  RtfDocument small;
  small.Paragraphs.emplace_back().Append("a few words to wrap", {});
  ASSERT_TRUE(edit.SetContents(small));
  edit.SetViewMode(1);
  EXPECT_EQ(edit.lineWrapMode(), QTextEdit::WidgetWidth);
  edit.SetViewMode(0);
  EXPECT_EQ(edit.lineWrapMode(), QTextEdit::NoWrap);
}

}  // namespace
}  // namespace tavex
