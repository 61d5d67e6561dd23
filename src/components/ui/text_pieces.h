#pragma once

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFormat>
#include <vector>

// Long paragraphs of a QTextDocument shown in pieces. Qt lays out a whole
// block again at each change of it, so a keystroke in a paragraph of
// megabytes would cost the paragraph's length: a paragraph longer than
// kMaxPieceLength characters is shown as blocks of at most kPieceLength,
// cut after a blank where one is near. Each piece after a paragraph's first
// is marked on its block format (kContinuesParagraphProperty); read back
// (TextDocumentContents), it is joined to the paragraph before it, so the
// document is the same text whatever its pieces.
namespace tavex {

inline constexpr int kPieceLength = 4'096;
inline constexpr int kMaxPieceLength = 2 * kPieceLength;

// The block property that marks a piece continuing the paragraph before it.
inline constexpr int kContinuesParagraphProperty = QTextFormat::UserProperty + 2;

// Whether a block is a piece of the paragraph before it.
bool ContinuesParagraph(const QTextBlock& block);

// The offsets in a block's text where its pieces after the first begin: at
// most kPieceLength characters apart, after the last blank (not before a line
// break) in the second half of a piece, else at its end but never inside a
// pair of surrogates or beside a line break. None for a text of at most
// kMaxPieceLength characters.
std::vector<int> PieceCuts(const QString& text);

// Cuts the blocks that hold a position from `from` to `to` into pieces
// where they are longer than kMaxPieceLength; each new piece takes its
// block's format, marked, outside any list (indented as the list's text).
// Returns the pieces made.
int CutLongBlocks(QTextDocument& document, int from, int to);

// Makes the blocks that begin after `from` up to `to` paragraphs of their
// own: an edit there made them (a new line typed in a piece takes the
// piece's format). Returns the blocks looked at.
size_t UnmarkPieces(QTextDocument& document, int from, int to);

// The pieces a paragraph of `length` characters (or bytes: never fewer) is
// shown in, at most: one up to kMaxPieceLength, else one for each half piece.
size_t PiecesOfParagraph(size_t length);

// Where the pieces of a document's paragraphs meet: the positions of the
// block ends between two pieces of one paragraph, in order, followed through
// every change of the document. Positions of the control count each of them;
// positions of the document do not.
class PieceBreaks {
 public:
  // Finds the breaks of a document, block by block.
  void Reset(const QTextDocument& document);
  // Follows a change of the document (its contentsChange): the breaks from
  // `from` on move, those removed go, and the blocks added are looked at.
  // Returns the blocks looked at.
  size_t Follow(const QTextDocument& document, int from, int removed, int added);

  size_t Count() const { return breaks_.size(); }
  // The breaks before a position of the control.
  int Before(int shown) const;
  bool IsBreak(int shown) const;
  // A position of the control in the document, and back (the end of a
  // piece for a position where two meet).
  int DocumentPosition(int shown) const { return shown - Before(shown); }
  int ShownPosition(int position) const;

 private:
  std::vector<int> breaks_;
};

}  // namespace tavex
