/*
 * Checks that an RtfDocument survives being loaded into a QTextDocument and read back, and that
 * the Qt document in between has the expected structure. SetTextDocument fills the Qt document and
 * TextDocumentContents turns it back into paragraphs and runs. Some tests compare only the two
 * ends of that trip, others inspect blocks, lists and character formats in the middle, and the
 * last edits through a cursor before reading back.
 */
#include "components/ui/rtf_text_document.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextList>

#include "formulas/breakdown_document.h"
#include "platform/file_io.h"
#include "support/rtf_documents.h"
#include "support/test_data.h"

namespace tavex {
namespace {

using testing::Describe;

RtfDocument ThroughTextDocument(const RtfDocument& document) {
  QTextDocument text;
  text.setDefaultFont(QFont("Courier New", 12));
  SetTextDocument(text, document);
  return TextDocumentContents(text);
}

TEST(RtfTextDocument, DocumentsComeBackEqual) {
  const RtfDocument every = testing::EveryAttribute();
  EXPECT_EQ(Describe(ThroughTextDocument(every)), Describe(every));
  EXPECT_EQ(ThroughTextDocument(every), every);

  const std::string fixture =
      ReadFileBytes(testing::TestDataFolder() / "rtf" / "word_processor.rtf").value_or("");
  const RtfDocument word = ReadRtf(fixture).Document;
  // Asserted before the comparison, so a fixture that yields few or no paragraphs stops the test
  // instead of passing because two nearly empty documents are equal.
  ASSERT_GT(word.Paragraphs.size(), 5u);
  EXPECT_EQ(ThroughTextDocument(word), word);

  const RtfDocument breakdown = BreakdownDocument(
      "            Weekly            Season\r\nWeek        W-L-T  Win%       W-L-T      "
      "Win%\r\n\r\n1 of 2001   2-1-0  66.67%     2-1-0      66.67%\r\n",
      {0, 0, 128});
  EXPECT_EQ(ThroughTextDocument(breakdown), breakdown);

  const RtfDocument plain = ReadPlainText("first\r\n\r\n\tthird\r\n");
  EXPECT_EQ(ThroughTextDocument(plain), plain);
}

// Paragraphs whose texts meet in one format go in together; each block still
// takes its own alignment, list and character format (that of its first run,
// or the default for an empty one, which is what typing into it gets).
TEST(RtfTextDocument, NeighbouringParagraphsInOneFormatMakeTheSameBlocks) {
  RtfFormat bold;
  bold.Bold = true;
  auto paragraph = [&](RtfAlignment alignment, bool bullet,
                       std::vector<std::pair<std::string, RtfFormat>> runs) {
    RtfParagraph p;
    p.Alignment = alignment;
    p.Bullet = bullet;
    for (const auto& [text, format] : runs)
      p.Append(text, format);
    return p;
  };
  const auto L = RtfAlignment::Left, C = RtfAlignment::Center;
  RtfDocument d;
  // Bold runs on through "b", "c" and "d\ne" across two paragraph ends, and the default format
  // from "f" past an empty paragraph to "g". The newline in "d\ne" stays inside its run, so these
  // eleven paragraphs must give eleven blocks, not twelve.
  d.Paragraphs = {paragraph(L, false, {{"a", {}}, {"b", bold}}),
                  paragraph(L, false, {{"c", bold}}),
                  paragraph(L, false, {{"d\ne", bold}, {"f", {}}}),
                  paragraph(L, false, {}),
                  paragraph(L, false, {{"g", {}}}),
                  paragraph(C, false, {{"h", {}}}),
                  paragraph(C, true, {{"i", {}}}),
                  paragraph(C, true, {{"j", {}}}),
                  paragraph(C, false, {{"k", {}}}),
                  paragraph(L, false, {}),
                  paragraph(L, false, {})};
  QTextDocument text;
  SetTextDocument(text, d);
  EXPECT_EQ(TextDocumentContents(text), d);
  // The loop below steps through blocks and paragraphs side by side, so the counts have to agree
  // first.
  ASSERT_EQ(text.blockCount(), static_cast<int>(d.Paragraphs.size()));
  QTextBlock block = text.begin();
  for (const RtfParagraph& p : d.Paragraphs) {
    SCOPED_TRACE(block.text().toStdString());
    const bool centred = p.Alignment == RtfAlignment::Center;
    EXPECT_EQ((block.blockFormat().alignment() & Qt::AlignHCenter) != 0, centred);
    EXPECT_EQ(block.textList() != nullptr, p.Bullet);
    // This is the block's own character format, kept apart from the formats of its fragments, so
    // the comparison of contents above does not cover it.
    EXPECT_EQ(block.charFormat(), CharFormatOf(p.Runs.empty() ? RtfFormat{} : p.Runs[0].Format));
    block = block.next();
  }
  // Blocks 6 and 7 are "i" and "j": adjacent bullets share one QTextList object, not merely two
  // lists that look alike.
  EXPECT_EQ(text.findBlockByNumber(6).textList(), text.findBlockByNumber(7).textList());
}

TEST(RtfTextDocument, ParagraphsAreBlocksAndRunsAreFormats) {
  QTextDocument text;
  SetTextDocument(text, testing::EveryAttribute());
  // Loading must count neither as an edit nor as a step the user could undo.
  EXPECT_FALSE(text.isModified());
  EXPECT_FALSE(text.isUndoAvailable());
  EXPECT_EQ(text.blockCount(), 5);
  const QTextBlock second = text.findBlockByNumber(1);
  EXPECT_EQ(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  ASSERT_NE(second.textList(), nullptr);
  EXPECT_EQ(second.textList()->format().style(), QTextListFormat::ListDisc);
  EXPECT_EQ(text.findBlockByNumber(2).textList(), nullptr);
  // Bullets apart from each other stand in lists of their own.
  ASSERT_NE(text.findBlockByNumber(3).textList(), nullptr);
  EXPECT_NE(text.findBlockByNumber(3).textList(), second.textList());
  EXPECT_NE(text.findBlockByNumber(3).blockFormat().alignment() & Qt::AlignJustify, 0);
  // A line break is a line separator inside the block.
  EXPECT_TRUE(second.text().contains(QString("protected") + QChar::LineSeparator + "second line"));

  QStringList anchors;
  // Records that a protected fragment was met at all; without it the background check in the loop
  // could be skipped unnoticed.
  bool protected_seen = false;
  for (auto it = second.begin(); !it.atEnd(); ++it) {
    const QTextCharFormat format = it.fragment().charFormat();
    if (format.isAnchor()) anchors << format.anchorHref();
    if (format.boolProperty(kProtectedTextProperty)) {
      protected_seen = true;
      EXPECT_EQ(format.background().color(), QColor(255, 255, 0));
    }
  }
  EXPECT_TRUE(protected_seen);
  // Fragments are visited in text order, so the links are expected in that order, with the quotes,
  // backslash and accented letter of the first one unescaped.
  EXPECT_EQ(anchors, QStringList({"http://example.com/a?q=\"x\"&b=\\c é",
                                  "mailto:picks@example.com", "http://example.com"}));
}

TEST(RtfTextDocument, TextTypedIntoTheDocumentReadsBack) {
  QTextDocument text;
  // Ten points is 20 half-points, which differs from the 24 the loaded text carries, so the sizes
  // read back show where each came from.
  text.setDefaultFont(QFont("Courier New", 10));
  SetTextDocument(text, ReadPlainText("abc"));
  QTextCursor cursor(&text);
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.insertText("D");  // in the format of the text before it
  // Moving left with the anchor kept selects just "D", so the merge adds bold to it alone and
  // leaves its other properties in place.
  cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
  cursor.mergeCharFormat(bold);
  // Drops the selection; otherwise inserting the block would replace "D".
  cursor.movePosition(QTextCursor::End);
  cursor.insertBlock();
  QTextCharFormat bare;  // no size of its own: the default font's
  cursor.insertText("e", bare);
  const RtfDocument read = TextDocumentContents(text);
  ASSERT_EQ(read.Paragraphs.size(), 2u);
  ASSERT_EQ(read.Paragraphs[0].Runs.size(), 2u);
  EXPECT_EQ(read.Paragraphs[0].Runs[1].Text, "D");
  EXPECT_TRUE(read.Paragraphs[0].Runs[1].Format.Bold);
  // "D" took its size from the "abc" before it, not from the default font.
  EXPECT_EQ(read.Paragraphs[0].Runs[1].Format.HalfPoints, 24);
  EXPECT_EQ(read.Paragraphs[1].Runs[0].Format.HalfPoints, 20);
  // The default font supplies the missing size but not a name: the run's font stays empty rather
  // than becoming Courier New.
  EXPECT_EQ(read.Paragraphs[1].Runs[0].Format.Font, "");
}

}  // namespace
}  // namespace tavex
