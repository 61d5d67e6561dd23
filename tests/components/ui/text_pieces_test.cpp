#include "components/ui/text_pieces.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <random>

#include "components/ui/rtf_text_document.h"

namespace tavex {
namespace {

// The pieces of a text as PieceCuts cuts it.
std::vector<QString> Pieces(const QString& text) {
  std::vector<QString> pieces;
  int start = 0;
  for (const int cut : PieceCuts(text)) {
    pieces.push_back(text.mid(start, cut - start));
    start = cut;
  }
  pieces.push_back(text.mid(start));
  return pieces;
}

TEST(TextPieces, ALongTextIsCutAfterABlankOrElseWhereNoCharacterIsSplit) {
  const QString words = QString("Week 17 pick: home by three ").repeated(1'000);
  const QString letters(3 * kPieceLength, 'x');
  const QString emoji = QString::fromUtf8("\xF0\x9F\x8F\x88").repeated(3 * kPieceLength / 2 + 1);
  QString breaks;  // blanks only before and after line breaks
  while (breaks.size() < 3 * kPieceLength)
    breaks += QString("abc ") + QChar::LineSeparator + " def" + QString(3'000, 'y');
  const struct {
    const char* what;
    QString text;
    bool at_blanks;  // each piece but the last ends with a blank
  } cases[] = {{"words", words, true},
               {"one word", letters, false},
               {"pairs of surrogates", emoji, false},
               {"blanks beside line breaks", breaks, false},
               {"a text no longer than two pieces", QString(kMaxPieceLength, 'x'), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<QString> pieces = Pieces(c.text);
    EXPECT_EQ(pieces.size() == 1, c.text.size() <= kMaxPieceLength);
    QString joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const QString& piece = pieces[i];
      joined += piece;
      EXPECT_LE(piece.size(), pieces.size() == 1 ? kMaxPieceLength : kPieceLength) << i;
      if (i + 1 == pieces.size()) continue;
      EXPECT_GE(piece.size(), kPieceLength / 4) << i;
      EXPECT_FALSE(piece.back().isHighSurrogate()) << i;
      EXPECT_NE(piece.back(), QChar::LineSeparator) << i;
      EXPECT_NE(pieces[i + 1].front(), QChar::LineSeparator) << i;
      if (c.at_blanks) {
        EXPECT_EQ(piece.back(), ' ') << i;
      }
    }
    EXPECT_EQ(joined, c.text);
  }
}

// A document of long and short paragraphs in several formats: what the
// viewer shows and saves.
RtfDocument LongParagraphs() {
  RtfDocument d;
  RtfFormat bold, link;
  bold.Bold = true;
  link.Link = "http://www.tavex.example/picks";
  d.Paragraphs.emplace_back().Append("A short one", {});
  RtfParagraph& runs = d.Paragraphs.emplace_back();
  for (int n = 0; n < 2'000; ++n)
    runs.Append("Week " + std::to_string(n) + " ", n % 3 ? RtfFormat{} : bold);
  runs.Append("our picks", link);
  RtfParagraph& bullet = d.Paragraphs.emplace_back();
  bullet.Bullet = true;
  bullet.Alignment = RtfAlignment::Center;
  bullet.Append(std::string(20'000, 'w') + "\nand a line after a break", {});
  d.Paragraphs.emplace_back();
  d.Paragraphs.emplace_back().Append(std::string(kMaxPieceLength, 'x'), bold);
  return d;
}

TEST(TextPieces, ALongParagraphShownInPiecesReadsBackTheSame) {
  const RtfDocument d = LongParagraphs();
  QTextDocument document;
  SetTextDocument(document, d);
  // Pieces of the two long paragraphs, marked, none in the list of the
  // bulleted one; the paragraph of the longest piece's length whole.
  int pieces = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    EXPECT_LE(block.length() - 1, kMaxPieceLength);
    if (!ContinuesParagraph(block)) continue;
    ++pieces;
    EXPECT_EQ(block.textList(), nullptr);
  }
  EXPECT_GE(pieces, (12'000 + 20'000) / kPieceLength);
  EXPECT_EQ(document.blockCount(), static_cast<int>(d.Paragraphs.size()) + pieces);
  EXPECT_FALSE(ContinuesParagraph(document.lastBlock()));
  // Read back, the same document: what a save writes is what was opened.
  EXPECT_EQ(TextDocumentContents(document), d);
  // Text typed at the start of a piece reads back inside its paragraph.
  const int offset =
      document.findBlockByNumber(2).position() - document.findBlockByNumber(1).position() - 1;
  ASSERT_TRUE(ContinuesParagraph(document.findBlockByNumber(2)));
  QTextCursor(document.findBlockByNumber(2)).insertText("inserted ");
  std::string text = d.Paragraphs[1].Text();
  text.insert(static_cast<size_t>(offset), "inserted ");
  const RtfDocument edited = TextDocumentContents(document);
  ASSERT_EQ(edited.Paragraphs.size(), d.Paragraphs.size());
  EXPECT_EQ(edited.Paragraphs[1].Text(), text);
}

TEST(TextPieces, TheBreaksFollowEveryEditAndMapPositionsBothWays) {
  QTextDocument document;
  document.documentLayout();  // as a control's: it tells of its changes
  SetTextDocument(document, LongParagraphs());
  PieceBreaks breaks;
  breaks.Reset(document);
  ASSERT_GT(breaks.Count(), 5u);
  QObject::connect(
      &document, &QTextDocument::contentsChange,
      [&](int from, int removed, int added) { breaks.Follow(document, from, removed, added); });
  // Edits anywhere: text and paragraphs typed and removed, pieces cut,
  // formats of blocks changed, undone and redone. The breaks followed are
  // those found anew.
  std::mt19937 random(56);
  for (int step = 0; step < 300; ++step) {
    QTextCursor cursor(&document);
    const int length = document.characterCount() - 1;
    cursor.setPosition(static_cast<int>(random() % static_cast<unsigned>(length)));
    switch (random() % 6) {
      case 0:
        cursor.insertText(QString(static_cast<int>(random() % 9'000), 'a'));
        CutLongBlocks(document, std::max(0, cursor.position() - 9'000), cursor.position());
        break;
      case 1:
        cursor.insertBlock();
        break;
      case 2:
        cursor.setPosition(std::min(length, cursor.position() + static_cast<int>(random() % 6'000)),
                           QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        break;
      case 3:
        UnmarkPieces(document, std::max(0, cursor.position() - 10'000), cursor.position());
        break;
      case 4:
        document.undo();
        break;
      default:
        document.redo();
        break;
    }
    PieceBreaks found;
    found.Reset(document);
    ASSERT_EQ(breaks.Count(), found.Count()) << step;
    for (int at = 0; at < document.characterCount(); at += 997)
      ASSERT_EQ(breaks.Before(at), found.Before(at)) << step << " at " << at;
  }
  // A position of the document and of the control: each break counts once
  // in the control, nowhere in the document; where a break stands the
  // document's position is the end of the piece before it.
  const QString text = document.toRawText();
  int position = 0;
  for (int shown = 0; shown < text.size(); ++shown) {
    const bool is_break = breaks.IsBreak(shown);
    ASSERT_EQ(is_break, text[shown] == QChar::ParagraphSeparator &&
                            ContinuesParagraph(document.findBlock(shown + 1)))
        << shown;
    ASSERT_EQ(breaks.DocumentPosition(shown), position) << shown;
    if (is_break) continue;
    const int back = breaks.ShownPosition(position);
    ASSERT_TRUE(back == shown || (breaks.IsBreak(shown - 1) && back == shown - 1)) << shown;
    ++position;
  }
}

}  // namespace
}  // namespace tavex
