#include "shell/ui/wrapping_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QToolTip>

namespace tavex {
namespace {

// Whether the lines are the text in order, each break at a blank or a line
// end, or inside a word only where the word alone is wider than `width`.
::testing::AssertionResult BrokenBetweenWords(const QString& text, const QStringList& lines,
                                              const QFontMetrics& metrics, int width) {
  qsizetype at = 0;
  for (const QString& line : lines) {
    while (at < text.size() && text[at].isSpace())
      ++at;
    if (text.mid(at, line.size()) != line)
      return ::testing::AssertionFailure() << "\"" << line.toStdString() << "\" at " << at;
    if (metrics.horizontalAdvance(line) > width)
      return ::testing::AssertionFailure() << "\"" << line.toStdString() << "\" is too wide";
    at += line.size();
    const bool inside = at > 0 && at < text.size() && text[at - 1].isLetterOrNumber() &&
                        text[at].isLetterOrNumber();
    if (inside && line.contains(' '))
      return ::testing::AssertionFailure() << "broken inside a word at " << at;
  }
  if (at != text.size()) return ::testing::AssertionFailure() << "ends at " << at;
  return ::testing::AssertionSuccess();
}

TEST(WrappingLabel, LinesBreakBetweenWordsAndInsideOnlyAWordWiderThanALine) {
  const QFont font = QApplication::font();
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance("Error 75 - File name too long:");
  const struct {
    const char* what;
    QString text;
  } cases[] = {
      {"words", "Error 75 - File name too long: cannot write the file in the program folder"},
      {"a long name among words", "cannot write " + QString(120, 'n') + ".01 there"},
      {"one long word", QString(300, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList lines = WrappedLines(c.text, font, width, 100);
    EXPECT_GE(lines.size(), 2);
    EXPECT_TRUE(BrokenBetweenWords(c.text, lines, metrics, width)) << lines.join('|').toStdString();
  }
  // The text's own line ends end lines.
  EXPECT_EQ(WrappedLines("first\r\nsecond\nthird", font, 10 * width, 5),
            QStringList({"first", "second", "third"}));
  // No more lines than asked: the last is cut with "…", inside the width.
  const QStringList three =
      WrappedLines(QString(20, 'w') + " " + QString(2000, 'w'), font, width, 3);
  ASSERT_EQ(three.size(), 3);
  EXPECT_TRUE(three.back().endsWith(QChar(0x2026)));
  EXPECT_LE(metrics.horizontalAdvance(three.back()), width);
}

// The status keeps its height whatever its text: the boxes above stay.
TEST(WrappingLabel, KeepsItsHeightWhateverItsText) {
  WrappingLabel label("Idle...", 3);
  label.resize(300, label.sizeHint().height());
  const int height = label.sizeHint().height();
  EXPECT_GE(height, 3 * label.fontMetrics().lineSpacing());
  label.setText("Error 75 - File name too long: cannot write " + QString(5000, 'n'));
  EXPECT_EQ(label.sizeHint().height(), height);
  EXPECT_EQ(label.heightForWidth(100), height);
  EXPECT_EQ(label.ShownLines().size(), 3);
}

// A tip of a long text stands inside the room it is given: half its width
// and two thirds of its height at most; the text's characters are escaped.
TEST(WrappingLabel, ATipOfALongTextStaysInsideTheScreen) {
  const QRect screen(0, 0, 1024, 768);
  const QString text = "File name too long: <cannot> write " + QString(5000, 'n');
  const QString tip = TipWithin(text, screen);
  ASSERT_TRUE(tip.startsWith("<p style=\"white-space:pre\">File name too long: &lt;cannot&gt;"))
      << tip.left(80).toStdString();
  QString inner = tip;
  inner.remove(QRegularExpression("^<p[^>]*>")).remove(QRegularExpression("</p>$"));
  const QStringList lines = inner.split("<br>");
  const QFontMetrics metrics(QToolTip::font());
  EXPECT_LE(lines.size() * metrics.lineSpacing(), screen.height() * 2 / 3);
  for (QString line : lines) {
    line.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
    EXPECT_LE(metrics.horizontalAdvance(line), screen.width() / 2) << line.toStdString();
  }
  EXPECT_TRUE(lines.back().endsWith(QChar(0x2026)));
}

}  // namespace
}  // namespace tavex
