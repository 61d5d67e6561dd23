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

TEST(RtfTextDocument, ParagraphsAreBlocksAndRunsAreFormats) {
  QTextDocument text;
  SetTextDocument(text, testing::EveryAttribute());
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
  EXPECT_EQ(anchors, QStringList({"http://example.com/a?q=\"x\"&b=\\c é",
                                  "mailto:picks@example.com", "http://example.com"}));
}

TEST(RtfTextDocument, TextTypedIntoTheDocumentReadsBack) {
  QTextDocument text;
  text.setDefaultFont(QFont("Courier New", 10));
  SetTextDocument(text, ReadPlainText("abc"));
  QTextCursor cursor(&text);
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.insertText("D");  // in the format of the text before it
  cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
  cursor.mergeCharFormat(bold);
  cursor.movePosition(QTextCursor::End);
  cursor.insertBlock();
  QTextCharFormat bare;  // no size of its own: the default font's
  cursor.insertText("e", bare);
  const RtfDocument read = TextDocumentContents(text);
  ASSERT_EQ(read.Paragraphs.size(), 2u);
  ASSERT_EQ(read.Paragraphs[0].Runs.size(), 2u);
  EXPECT_EQ(read.Paragraphs[0].Runs[1].Text, "D");
  EXPECT_TRUE(read.Paragraphs[0].Runs[1].Format.Bold);
  EXPECT_EQ(read.Paragraphs[0].Runs[1].Format.HalfPoints, 24);
  EXPECT_EQ(read.Paragraphs[1].Runs[0].Format.HalfPoints, 20);
  EXPECT_EQ(read.Paragraphs[1].Runs[0].Format.Font, "");
}

}  // namespace
}  // namespace tavex
