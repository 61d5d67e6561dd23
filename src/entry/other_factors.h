#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "season/game_record.h"

namespace tavex {

// The four other factors of a game, in the order of the window's rows.
enum class Factor { Injuries, Weather, Situation, Psychological };
inline constexpr std::array<Factor, 4> kFactors = {Factor::Injuries, Factor::Weather,
                                                   Factor::Situation, Factor::Psychological};

// A factor's row caption: "Injuries", "Weather", "Situation", "Psychological".
std::string FactorCaption(Factor factor);

// A factor's field of a game record.
int16_t& FactorField(GameRecord& record, Factor factor);
int16_t FactorField(const GameRecord& record, Factor factor);

// The largest magnitude of a factor: the boxes of a side are numbered 1 to 7.
inline constexpr int kFactorBoxes = 7;

// The two scales of a factor's row: the away team's to the left, the home
// team's to the right.
enum class FactorSide { Away, Home };

// The box a factor value marks: its side and its number (1 to 7).
struct FactorMark {
  FactorSide side;
  int number;
  friend bool operator==(const FactorMark&, const FactorMark&) = default;
};

// The box that `value` marks: away box -value for -1 to -7, home box value for
// 1 to 7; none for 0 and for a value outside -7 to 7.
std::optional<FactorMark> MarkOf(int value);

// The value of a marked box: -number for the away side, number for the home side.
int FactorValue(FactorSide side, int number);

// The click rule of a row: a click on the marked box clears it (0); a click
// on any other box of either side moves the mark there.
int ClickFactor(int value, FactorSide side, int number);

// The four rows of the Other Factors window: the values the scales show and
// which of them a click changed since they were written.
class FactorRows {
 public:
  // Shows a game's factors; nothing pending. A value outside -7 to 7 marks no
  // box and is kept until the user marks that row.
  void Load(const GameRecord& record);

  int16_t value(Factor factor) const { return values_[Index(factor)]; }
  bool pending(Factor factor) const { return pending_[Index(factor)]; }

  // Whether box `number` (1 to 7) of a side of the row is marked.
  bool IsMarked(Factor factor, FactorSide side, int number) const;

  // A click on box `number` of a side: the click rule; the row is pending.
  void Click(Factor factor, FactorSide side, int number);

  // The row's value has reached the file.
  void Written(Factor factor) { pending_[Index(factor)] = false; }

  // The row shows a game's stored value again; nothing pending.
  void Restore(Factor factor, const GameRecord& record) {
    values_[Index(factor)] = FactorField(record, factor);
    pending_[Index(factor)] = false;
  }

 private:
  static size_t Index(Factor factor) { return static_cast<size_t>(factor); }
  std::array<int16_t, 4> values_{};
  std::array<bool, 4> pending_{};
};

// Whether a comment keeps a character: a printable character of
// Windows-1252. Control characters (a line end, a tab, ESC, NUL, DEL) and
// format characters (the soft hyphen) are no part of a comment.
bool CommentKeeps(char32_t c);

// A comment as the file keeps it: the UTF-8 text's characters that a comment
// keeps, in Windows-1252, blank-padded or cut to 75 bytes.
std::string CommentBytes(const std::string& text);

// A stored comment as the comment box shows it (UTF-8): empty when it is all
// blanks, else the 75 characters as stored.
std::string CommentShown(const std::string& bytes);

// Whether a typed text (UTF-8) can be kept in a comment: a comment keeps
// every character of it (CommentKeeps).
bool CommentCanHold(std::string_view text);

// What an edit of the comment box keeps (texts in UTF-8, counts in
// characters): the box held `before` and the edit (typing, a paste, a drop)
// would make it `after`. The part the edit put in keeps the characters that
// a comment keeps (CommentKeeps) and is cut to the room left within the
// comment's 75 characters; the rest of the box stays as it was. The message
// names what was left out, each character that does not show by its code.
struct CommentEdit {
  std::string text;      // what the box keeps
  size_t cursor = 0;     // the cursor: after what the edit put in
  std::string left_out;  // the characters a comment does not keep, each once, in order
  size_t left_out_count = 0;
  bool cut = false;  // characters past the 75 were left out
  // What the user is told; empty when everything was kept.
  std::string Message() const;
};
CommentEdit FitCommentEdit(std::string_view before, std::string_view after);

}  // namespace tavex
