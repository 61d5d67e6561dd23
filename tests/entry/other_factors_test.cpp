/*
 * Checks how a game's factors are coded and edited, and how a comment is turned into its stored
 * form. A factor is one signed number: negative marks a box on the away side, positive one on the
 * home side, 0 none. The first tests cover that coding and the click rule on their own, then a
 * FactorRows is taken through load, click and written. The last two follow comment text from UTF-8
 * to 75 Windows-1252 bytes and back, and through edits that have to drop characters.
 */
#include "entry/other_factors.h"

#include <gtest/gtest.h>

#include "platform/typed_text.h"

namespace tavex {
namespace {

constexpr FactorSide kAway = FactorSide::Away;
constexpr FactorSide kHome = FactorSide::Home;

// The marked boxes of a row, as "away 3" / "home 5" texts.
std::vector<std::string> Marks(const FactorRows& rows, Factor factor) {
  // Asks about the boxes on both sides instead of stopping at the first marked one, so a row with
  // two marks would give two texts and fail the comparison. Away boxes come first, each side from
  // 1 up.
  std::vector<std::string> marks;
  for (FactorSide side : {kAway, kHome})
    for (int n = 1; n <= kFactorBoxes; ++n)
      if (rows.IsMarked(factor, side, n))
        marks.push_back((side == kAway ? "away " : "home ") + std::to_string(n));
  return marks;
}

TEST(FactorCodingTest, ValuesAndMarkedBoxes) {
  struct Case {
    int value;
    std::optional<FactorMark> mark;
  } cases[] = {
      {0, std::nullopt},         {-1, FactorMark{kAway, 1}}, {-7, FactorMark{kAway, 7}},
      {1, FactorMark{kHome, 1}}, {7, FactorMark{kHome, 7}},  {-3, FactorMark{kAway, 3}},
      {8, std::nullopt},         {-8, std::nullopt},         {300, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MarkOf(c.value), c.mark) << c.value;
    // A value with a mark must survive the way back: -7 gives away 7, and away 7 gives -7 again. 0
    // and values past 7 on either side have no mark to turn back.
    if (c.mark) {
      EXPECT_EQ(FactorValue(c.mark->side, c.mark->number), c.value);
    }
  }
}

TEST(FactorCodingTest, ClickRule) {
  // The value held before, the box clicked and the value afterwards. The old value matters only
  // when it is the clicked box itself: 5 with home 5 gives 0, while 5 with away 2 gives -2.
  struct Case {
    int value;
    FactorSide side;
    int number;
    int after;
  } cases[] = {
      {0, kAway, 3, -3},   // a first mark
      {-3, kAway, 3, 0},   // a click on the mark clears it
      {5, kHome, 5, 0},    //
      {5, kAway, 2, -2},   // across sides, the mark moves
      {-2, kHome, 7, 7},   //
      {-2, kAway, 6, -6},  // within a side
      {9, kHome, 1, 1},    // a stored value outside the scale: the click marks
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClickFactor(c.value, c.side, c.number), c.after)
        << c.value << (c.side == kAway ? " away " : " home ") << c.number;
}

TEST(FactorRowsTest, LoadingAndClickingMarkOneBoxARow) {
  GameRecord record;
  record.Injuries = -3;
  record.Weather = 0;
  record.Situation = 6;
  record.Psychological = 12;  // not a value the scales can show
  FactorRows rows;
  rows.Load(record);
  EXPECT_EQ(Marks(rows, Factor::Injuries), std::vector<std::string>{"away 3"});
  EXPECT_EQ(rows.value(Factor::Injuries), -3);
  EXPECT_TRUE(Marks(rows, Factor::Weather).empty());
  EXPECT_EQ(Marks(rows, Factor::Situation), std::vector<std::string>{"home 6"});
  EXPECT_TRUE(Marks(rows, Factor::Psychological).empty());
  // A value without a box is still kept as loaded, so a row that nobody clicks does not lose its
  // 12.
  EXPECT_EQ(rows.value(Factor::Psychological), 12);
  for (Factor f : kFactors)
    EXPECT_FALSE(rows.pending(f));

  // A second click on the mark clears it, and the row waits to be written.
  rows.Click(Factor::Injuries, kAway, 3);
  EXPECT_EQ(rows.value(Factor::Injuries), 0);
  EXPECT_TRUE(Marks(rows, Factor::Injuries).empty());
  EXPECT_TRUE(rows.pending(Factor::Injuries));

  // Home 5 then away 2 leaves away 2; the other rows are untouched.
  rows.Click(Factor::Weather, kHome, 5);
  rows.Click(Factor::Weather, kAway, 2);
  EXPECT_EQ(rows.value(Factor::Weather), -2);
  EXPECT_EQ(Marks(rows, Factor::Weather), std::vector<std::string>{"away 2"});
  EXPECT_EQ(Marks(rows, Factor::Situation), std::vector<std::string>{"home 6"});
  EXPECT_FALSE(rows.pending(Factor::Situation));
  EXPECT_EQ(rows.value(Factor::Psychological), 12);

  // Written settles one row only: Weather stops waiting while Injuries, clicked earlier and not
  // yet written, still waits.
  rows.Written(Factor::Weather);
  EXPECT_FALSE(rows.pending(Factor::Weather));
  EXPECT_TRUE(rows.pending(Factor::Injuries));
}

TEST(CommentTest, CommentsAreSeventyFiveWindows1252Bytes) {
  struct Case {
    // UTF-8 text. The cut counts characters, not these bytes: 74 letters and two é are 78 bytes
    // here, and the first é becomes the 75th stored byte.
    std::string text;
    std::string stored;
  } cases[] = {
      {"", std::string(75, ' ')},
      {"0123456789", "0123456789" + std::string(65, ' ')},
      {std::string(80, 'x'), std::string(75, 'x')},
      {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xE9 \x80" + std::string(69, ' ')},  // é and €
      {std::string(74, 'a') + "\xC3\xA9\xC3\xA9", std::string(74, 'a') + "\xE9"},
  };
  for (const Case& c : cases) {
    const std::string stored = CommentBytes(c.text);
    EXPECT_EQ(stored.size(), 75u);
    EXPECT_EQ(stored, c.stored) << c.text;
  }

  // Spaces alone are shown as an empty text, but once a comment holds a character its padding is
  // kept: Snow comes back with its 71 spaces.
  EXPECT_EQ(CommentShown(std::string(75, ' ')), "");
  const std::string snow = "Snow" + std::string(71, ' ');
  EXPECT_EQ(CommentShown(snow), snow);
  EXPECT_EQ(CommentShown("Caf\xE9" + std::string(71, ' ')), "Caf\xC3\xA9" + std::string(71, ' '));

  EXPECT_TRUE(CommentCanHold("Snow, 20 mph wind"));
  EXPECT_TRUE(CommentCanHold("\xE2\x82\xAC"));   // €
  EXPECT_FALSE(CommentCanHold("\xE6\x97\xA5"));  // a character Windows-1252 lacks
  // No control character reaches the file, a line end above all.
  for (const std::string& control : std::initializer_list<std::string>{
           "\t", "\x01", "\x1B", "\x7F", std::string(1, '\0'), "\r", "\n", "\u00AD", "\u0081"}) {
    EXPECT_FALSE(CommentCanHold("a" + control + "b")) << VisibleText(control);
    // The character is dropped, not replaced by a space, so the letters close up and the two of
    // them get 73 spaces.
    EXPECT_EQ(CommentBytes("a" + control + "b"), "ab" + std::string(73, ' '))
        << VisibleText(control);
  }
}

// An edit of the comment box keeps what a comment can hold and says what it
// left out: characters outside Windows-1252 and what goes past 75.
TEST(CommentEditTest, AnEditKeepsWhatTheCommentCanHold) {
  const std::string m = "M\xC3\xBCller";                     // Müller: all in the code page
  const std::string nihon = "\xE6\x97\xA5\xE6\x9C\xAC";      // 日本
  const std::string omega = "\xCE\xA9";                      // Ω
  const std::string quotes = "\xE2\x80\x9Cwet\xE2\x80\x9D";  // “wet”, in the code page
  const struct {
    const char* what;
    // The edit is known only by these two texts, so what they share at either end tells the
    // inserted part. From ab to a, 200000 x and b, the outer letters stay and 73 x fill the room
    // between them.
    std::string before, after;
    std::string kept;
    // Counted in characters and placed after the inserted text that was kept: Müller, a space and
    // the quoted wet make 6 + 1 + 5 = 12. In "wet muddy field" it stands at 10, before field.
    size_t cursor;
    // Characters that do not fit the code page go before the length is measured, so after 70
    // letters the Ω takes no room and bcdef still fits. The count includes repeats while the list
    // names a character once: the control characters are 9, with 7 codes.
    std::string message;
  } cases[] = {
      {"a typed letter", "Sno", "Snow", "Snow", 4, ""},
      {"a paste the code page holds", "", m + " " + quotes, m + " " + quotes, 12, ""},
      {"a paste with characters it lacks", "", m + " " + nihon + " " + omega, m + "  ", 8,
       "The comment holds only printable characters of the Windows-1252 code page, so 3 characters "
       "were "
       "left out: \"" +
           nihon + omega + "\"."},
      {"one such character typed", "Rain", "Rain" + omega, "Rain", 4,
       "The comment holds only printable characters of the Windows-1252 code page, so 1 character "
       "was left "
       "out: \"" +
           omega + "\"."},
      {"a paste in the middle", "wet field", "wet " + nihon + "muddy field", "wet muddy field", 10,
       "The comment holds only printable characters of the Windows-1252 code page, so 2 characters "
       "were "
       "left out: \"" +
           nihon + "\"."},
      {"a paste past 75", "ab", std::string("a").append(200000, 'x') + "b",
       std::string("a").append(73, 'x') + "b", 74,
       "The comment holds at most 75 characters, so what went past them was left out."},
      {"a paste over a selection", std::string(75, 'o'), std::string("o").append(3, 'y') + "o",
       "oyyyo", 4, ""},
      {"both", std::string(70, 'a'), std::string(70, 'a') + omega + "bcdefgh",
       std::string(70, 'a') + "bcdef", 75,
       "The comment holds only printable characters of the Windows-1252 code page, so 1 character "
       "was left "
       "out: \"" +
           omega +
           "\".\r\nThe comment holds at most 75 characters, so what went past "
           "them was left out."},
      {"text set from the file", "Snow", "Rain all day", "Rain all day", 12, ""},
      // Control characters, a multi-line paste among them: left out and named
      // by their codes, so a comment never holds a line end.
      {"a paste with control characters", "",
       std::string("a\tb\x01"
                   "c\x1B"
                   "d\x7F"
                   "e\0"
                   "f\rg\r\nh\ni",
                   18),
       "abcdefghi", 9,
       "The comment holds only printable characters of the Windows-1252 code page, so 9 "
       "characters were left out: \"<U+0009><U+0001><U+001B><U+007F><U+0000><U+000D><U+000A>\"."},
      {"invisible marks typed", "Rain", "Rain\u200B\u202E\u00AD\u0081", "Rain", 4,
       "The comment holds only printable characters of the Windows-1252 code page, so 4 "
       "characters were left out: \"<U+200B><U+202E><U+00AD><U+0081>\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CommentEdit edit = FitCommentEdit(c.before, c.after);
    EXPECT_EQ(edit.text, c.kept);
    EXPECT_EQ(edit.cursor, c.cursor);
    EXPECT_EQ(edit.Message(), c.message);
    EXPECT_TRUE(CommentCanHold(edit.text));
    // Storing the kept text, showing it and storing it again must give the same 75 bytes, so
    // opening and saving a comment does not alter it.
    EXPECT_EQ(CommentBytes(edit.text), CommentBytes(CommentShown(CommentBytes(edit.text))));
  }
}

}  // namespace
}  // namespace tavex
