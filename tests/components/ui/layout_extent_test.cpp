#include "components/ui/layout_extent.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextEdit>

#include "components/ui/rtf_text_document.h"

namespace tavex {
namespace {

// The height a text control lays a document out to, with no wrapping.
double LaidOutHeight(const RtfDocument& d, QTextEdit& edit) {
  auto* document = new QTextDocument(&edit);
  document->setDefaultFont(edit.document()->defaultFont());
  SetTextDocument(*document, d);
  edit.setDocument(document);
  return document->documentLayout()->documentSize().height();
}

TEST(LayoutExtent, TheHeightWithoutWrappingIsThatOfTheLaidOutDocument) {
  QTextEdit edit;
  edit.setLineWrapMode(QTextEdit::NoWrap);
  QFont font("Courier New");
  font.setPointSize(12);
  edit.document()->setDefaultFont(font);
  edit.resize(600, 400);
  RtfFormat bold, big, small, named;
  bold.Bold = true;
  big.HalfPoints = 72;
  small.HalfPoints = 10;
  named.Font = "Times New Roman";
  struct Case {
    const char* shape;
    RtfDocument document;
  };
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

TEST(LayoutExtent, TheHeightWhenLinesWrapIsEstimatedOnTheHighSide) {
  QTextEdit edit;
  QFont font("Courier New");
  font.setPointSize(12);
  edit.document()->setDefaultFont(font);
  edit.resize(600, 400);
  RtfFormat bold, named;
  bold.Bold = true;
  named.Font = "Times New Roman";
  RtfDocument d;
  for (int n = 0; n < 300; ++n) {
    RtfParagraph& p = d.Paragraphs.emplace_back();
    p.Append("Week " + std::to_string(n) + " Bears 17 Packers 24 ", {});
    p.Append("pick: home by three ", bold);
    p.Append(std::string(n % 40, 'W') + " and\nthen a few more words", named);
  }
  d.Paragraphs.emplace_back().Append(std::string(3'000, 'm'), {});
  const LayoutExtent extent = EstimateLayout(d, font, edit.viewport());
  for (const int width : {30, 80, 200, 500}) {
    edit.setLineWrapMode(QTextEdit::FixedPixelWidth);
    edit.setLineWrapColumnOrWidth(width);
    const double height = LaidOutHeight(d, edit);
    EXPECT_GE(extent.HeightAt(width), height) << width;
    EXPECT_LE(extent.HeightAt(width), 8 * height) << width;
  }
  // The narrowest width for a height gives that height or less.
  const double narrowest = extent.NarrowestWidth(extent.unwrapped * 3);
  EXPECT_GT(narrowest, 1);
  EXPECT_LE(extent.HeightAt(narrowest), extent.unwrapped * 3 + 1);
  EXPECT_EQ(extent.NarrowestWidth(extent.HeightAt(1)), 0);
}

}  // namespace
}  // namespace tavex
