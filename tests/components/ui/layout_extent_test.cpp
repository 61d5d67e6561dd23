/*
 * Checks the size estimates of EstimateLayout against what Qt really lays out. A typical test
 * builds an RtfDocument, passes it with the fixture's font to EstimateLayout, then lays the same
 * document out in a QTextEdit through LaidOutHeight and compares the two. A lower bound requires
 * the estimate to cover the real size, and an upper bound keeps it from growing uselessly large.
 * The wrap mode has to be set before LaidOutHeight runs, and the laid-out document stays in the
 * shared control, where tests then read its blocks and lines.
 */
#include "components/ui/layout_extent.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include "components/ui/rtf_text_document.h"

namespace tavex {
namespace {

// The height a text control lays a document out to, with no wrapping.
double LaidOutHeight(const RtfDocument& d, QTextEdit& edit) {
  auto* document = new QTextDocument(&edit);
  // The font is taken from the document about to be replaced, so the one set by the fixture
  // carries over through repeated calls on the same control.
  document->setDefaultFont(edit.document()->defaultFont());
  SetTextDocument(*document, d);
  edit.setDocument(document);
  // Asking for the document's size makes Qt finish the layout, so the lines of the blocks can be
  // read after this call.
  return document->documentLayout()->documentSize().height();
}

// A text control of the viewer's font, 12-point Courier New, and formats
// of other fonts and sizes.
class LayoutExtentTest : public ::testing::Test {
 protected:
  LayoutExtentTest() {
    font.setPointSize(12);
    edit.document()->setDefaultFont(font);
    edit.resize(600, 400);
    bold.Bold = true;
    // Sizes are in half points, so 72 is a 36-point font and 10 below is a 5-point one.
    big.HalfPoints = 72;
    small.HalfPoints = 10;
    named.Font = "Times New Roman";
  }

  // A document of a shape.
  struct Case {
    const char* shape;
    RtfDocument document;
  };

  QTextEdit edit;
  QFont font{"Courier New"};
  RtfFormat bold, big, small, named;
};

TEST_F(LayoutExtentTest, TheHeightWithoutWrappingIsThatOfTheLaidOutDocument) {
  edit.setLineWrapMode(QTextEdit::NoWrap);
  std::vector<Case> cases(5);
  cases[0].shape = "empty paragraphs";
  cases[0].document.Paragraphs.resize(2'000);
  cases[1].shape = "lines of plain and bold runs";
  for (int n = 0; n < 2'000; ++n) {
    RtfParagraph& p = cases[1].document.Paragraphs.emplace_back();
    p.Append("Wk " + std::to_string(n), {});
    p.Append(" Bears 17", bold);
  }
  cases[2].shape = "a large and a small font in one line";
  for (int n = 0; n < 500; ++n) {
    RtfParagraph& p = cases[2].document.Paragraphs.emplace_back();
    p.Append("big", big);
    p.Append("small", small);
  }
  cases[3].shape = "line breaks";
  for (int n = 0; n < 500; ++n)
    cases[3].document.Paragraphs.emplace_back().Append("one\ntwo\nthree", named);
  cases[4].shape = "small empty lines";
  // A line of small text is followed by a paragraph with no run at all, whose height has no text
  // to come from.
  for (int n = 0; n < 500; ++n) {
    cases[4].document.Paragraphs.emplace_back().Append("x", small);
    cases[4].document.Paragraphs.emplace_back();
  }
  for (const Case& c : cases) {
    const LayoutExtent extent = EstimateLayout(c.document, font, edit.viewport());
    const double height = LaidOutHeight(c.document, edit);
    // Within the margins of the document and a pixel or two a line.
    EXPECT_GE(extent.unwrapped + 8, height) << c.shape;
    EXPECT_LE(extent.unwrapped, height * 1.05) << c.shape;
  }
}

TEST_F(LayoutExtentTest, TheHeightWhenLinesWrapIsEstimatedOnTheHighSide) {
  RtfDocument d;
  for (int n = 0; n < 300; ++n) {
    RtfParagraph& p = d.Paragraphs.emplace_back();
    p.Append("Week " + std::to_string(n) + " Bears 17 Packers 24 ", {});
    p.Append("pick: home by three ", bold);
    // The run of W grows from none to 39 letters with no space inside, so at the narrow widths a
    // single word can be wider than the line.
    p.Append(std::string(n % 40, 'W') + " and\nthen a few more words", named);
  }
  // One word of 3,000 letters gives no space to wrap at, so Qt has to break inside it.
  d.Paragraphs.emplace_back().Append(std::string(3'000, 'm'), {});
  // One estimate serves all four widths: HeightAt works from the extent alone, without the
  // document.
  const LayoutExtent extent = EstimateLayout(d, font, edit.viewport());
  for (const int width : {30, 80, 200, 500}) {
    edit.setLineWrapMode(QTextEdit::FixedPixelWidth);
    // The number is read as pixels only because the mode above is FixedPixelWidth.
    edit.setLineWrapColumnOrWidth(width);
    const double height = LaidOutHeight(d, edit);
    EXPECT_GE(extent.HeightAt(width), height) << width;
    EXPECT_LE(extent.HeightAt(width), 8 * height) << width;
  }
  // The narrowest width for a height gives that height or less.
  const double narrowest = extent.NarrowestWidth(extent.unwrapped * 3);
  EXPECT_GT(narrowest, 1);
  EXPECT_LE(extent.HeightAt(narrowest), extent.unwrapped * 3 + 1);
  // The height at width 1 is a limit so generous that no width needs to be demanded, which is
  // reported as 0.
  EXPECT_EQ(extent.NarrowestWidth(extent.HeightAt(1)), 0);
}

TEST_F(LayoutExtentTest, TheWidestLineIsEstimatedOnTheHighSide) {
  edit.setLineWrapMode(QTextEdit::NoWrap);
  std::vector<Case> cases(6);
  cases[0].shape = "words";
  cases[0].document.Paragraphs.emplace_back().Append("Week 17 Bears 24 Packers 17 home", {});
  cases[1].shape = "tabs between words";
  cases[1].document.Paragraphs.emplace_back().Append("a\tb\t\tc\tWk 17\t\t\tx", {});
  cases[2].shape = "a line break before the widest line";
  cases[2].document.Paragraphs.emplace_back().Append("one\n" + std::string(300, 'm') + "\nx", {});
  cases[3].shape = "bold, large and named fonts in one line";
  RtfParagraph& mixed = cases[3].document.Paragraphs.emplace_back();
  for (const RtfFormat& f : {RtfFormat{}, bold, big, named, small})
    mixed.Append("MMMM WWWW mmmm iiii ", f);
  cases[4].shape = "letters of two and three bytes";
  // A hex escape runs on over any hex digits after it, so each one here is followed by a
  // backslash, a space or a t. A digit or a letter from a to f put there would be swallowed.
  cases[4].document.Paragraphs.emplace_back().Append(
      "caf\xC3\xA9 \xE2\x82\xAC 12 \xC3\xA9t\xC3\xA9", {});
  cases[5].shape = "a long line among short ones";
  for (int n = 0; n < 50; ++n)
    cases[5].document.Paragraphs.emplace_back().Append(std::string(n == 25 ? 2'000 : 10, 'w'),
                                                       named);
  for (const Case& c : cases) {
    const LayoutExtent extent = EstimateLayout(c.document, font, edit.viewport());
    // Called only to lay the document out in the control; the height it returns is not needed.
    LaidOutHeight(c.document, edit);
    double widest = 0;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
      for (int i = 0; i < b.layout()->lineCount(); ++i)
        widest = std::max(widest, b.layout()->lineAt(i).naturalTextWidth());
    EXPECT_GE(extent.widest, widest) << c.shape;
    EXPECT_LE(extent.widest, 6 * widest) << c.shape;
    // Each character is looked at once.
    EXPECT_EQ(extent.examined, c.document.Text().size() + 1 - c.document.Paragraphs.size())
        << c.shape;
  }
}

TEST_F(LayoutExtentTest, TheLinesWhenLinesWrapAreEstimatedOnTheHighSide) {
  RtfDocument d;
  for (int n = 0; n < 200; ++n) {
    RtfParagraph& p = d.Paragraphs.emplace_back();
    p.Append("Week " + std::to_string(n) + " Bears 17 Packers 24 pick: home ", bold);
    p.Append(std::string(n % 50, 'W') + " and\nthen more", named);
  }
  const LayoutExtent extent = EstimateLayout(d, font, edit.viewport());
  for (const int width : {40, 100, 300}) {
    edit.setLineWrapMode(QTextEdit::FixedPixelWidth);
    edit.setLineWrapColumnOrWidth(width);
    LaidOutHeight(d, edit);
    int lines = 0;
    // Lines are summed over the blocks, so the count holds however paragraphs and line breaks are
    // divided into blocks.
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
      lines += b.layout()->lineCount();
    EXPECT_GE(extent.LinesAt(width), lines) << width;
    EXPECT_LE(extent.LinesAt(width), 8 * lines) << width;
  }
  // The narrowest width for a number of lines gives that many or fewer,
  // and for a height and a number of lines, the wider of the two.
  const double most = static_cast<double>(extent.lines) * 3;
  // An infinite height leaves the number of lines as the only limit.
  const double narrowest = extent.NarrowestWidth(INFINITY, most);
  EXPECT_GT(narrowest, 1);
  EXPECT_LE(extent.LinesAt(narrowest), most + 1);
  // A hundred times the unwrapped height is too loose to matter, so the limit on lines decides and
  // the width must come out exactly the same.
  EXPECT_EQ(extent.NarrowestWidth(extent.unwrapped * 100, most), narrowest);
  // Allowing no more lines than the unwrapped count leaves no room for wrapping, so no finite
  // width is enough.
  EXPECT_EQ(extent.NarrowestWidth(INFINITY, static_cast<double>(extent.lines)), INFINITY);
}

TEST_F(LayoutExtentTest, ALongParagraphIsCountedInThePiecesItIsShownIn) {
  RtfDocument d;
  d.Paragraphs.emplace_back().Append("before", {});
  std::string words;
  // Each round adds 14 bytes, so the loop stops after 2,143 rounds at 30,002 bytes.
  while (words.size() < 30'000)
    words += "Week 17 Bears ";
  d.Paragraphs.emplace_back().Append(words, named);
  d.Paragraphs.emplace_back().Append("after", big);
  edit.setLineWrapMode(QTextEdit::NoWrap);
  const LayoutExtent extent = EstimateLayout(d, font, edit.viewport());
  const double height = LaidOutHeight(d, edit);
  // Three paragraphs would give three blocks, so more than three shows that the long one was
  // split. Without a split the checks below would not test pieces at all, hence the ASSERT.
  ASSERT_GT(edit.document()->blockCount(), 3);
  double widest = 0;
  for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
    for (int i = 0; i < b.layout()->lineCount(); ++i)
      widest = std::max(widest, b.layout()->lineAt(i).naturalTextWidth());
  EXPECT_GE(extent.lines, static_cast<size_t>(edit.document()->blockCount()));
  EXPECT_GE(extent.unwrapped + 8, height);
  EXPECT_GE(extent.widest, widest);
  EXPECT_LE(extent.widest, 6 * widest);  // a piece's width, not the paragraph's
}

TEST_F(LayoutExtentTest, GlyphsTooLargeForQtToKeepTheirMeasuresCountManyTimesTheWork) {
  // Qt measures a glyph taller or wider than 255 pixels anew at every
  // layout, some 25 to 35 times the work of one it keeps.
  const struct {
    int points;
    size_t work;  // a byte
  } sizes[] = {{12, 1}, {100, 1}, {400, kSlowGlyphWork}, {1'000, kSlowGlyphWork}};
  for (const auto& size : sizes) {
    RtfFormat format = named;
    format.HalfPoints = 2 * size.points;
    RtfDocument d;
    d.Paragraphs.emplace_back().Append("Bears 17", format);
    // A second paragraph in the default font shows that the extra work is charged to the large
    // characters alone and not to the whole document.
    d.Paragraphs.emplace_back().Append("Packers", {});
    const LayoutExtent extent = EstimateLayout(d, font, edit.viewport());
    // "Bears 17" is 8 bytes at the size's rate and "Packers" is 7 bytes at 1 each, so 12 and 100
    // points both give 8 * 1 + 7 = 15.
    EXPECT_EQ(extent.glyph_work, 8 * size.work + 7) << size.points;
  }
}

}  // namespace
}  // namespace tavex
