/*
 * Converts a game's four factor values and its comment between their stored form and what a window
 * shows. A click on a scale goes through ClickFactor, and FactorRows holds the signed result with
 * a pending flag until Written, Restore or Load clears it. Comment text passes CommentKeeps one
 * character at a time, both while the box is edited (FitCommentEdit) and when the stored bytes are
 * made (CommentBytes), so the two agree on what a comment can hold.
 */
#include "entry/other_factors.h"

#include <algorithm>
#include <vector>

#include "platform/text_encoding.h"
#include "platform/typed_text.h"

namespace tavex {

std::string FactorCaption(Factor factor) {
  switch (factor) {
    case Factor::Injuries:
      return "Injuries";
    case Factor::Weather:
      return "Weather";
    case Factor::Situation:
      return "Situation";
    case Factor::Psychological:
      return "Psychological";
  }
  return "";
}

int16_t& FactorField(GameRecord& record, Factor factor) {
  switch (factor) {
    case Factor::Injuries:
      return record.Injuries;
    case Factor::Weather:
      return record.Weather;
    case Factor::Situation:
      return record.Situation;
    // Leaves the switch for the final return, so every path yields a reference to a real field.
    case Factor::Psychological:
      break;
  }
  return record.Psychological;
}

// The const_cast only shares the lookup above: the field is returned by value, so the const record
// is not written.
int16_t FactorField(const GameRecord& record, Factor factor) {
  return FactorField(const_cast<GameRecord&>(record), factor);
}

std::optional<FactorMark> MarkOf(int value) {
  if (value == 0 || value < -kFactorBoxes || value > kFactorBoxes) return std::nullopt;
  return value < 0 ? FactorMark{FactorSide::Away, -value} : FactorMark{FactorSide::Home, value};
}

int FactorValue(FactorSide side, int number) {
  return side == FactorSide::Away ? -number : number;
}

// With the value -3, a click on away box 3 gives 0 and one on home box 3 gives 3. A stored value
// such as 9 marks no box, so any click replaces it.
int ClickFactor(int value, FactorSide side, int number) {
  if (MarkOf(value) == FactorMark{side, number}) return 0;
  return FactorValue(side, number);
}

void FactorRows::Load(const GameRecord& record) {
  for (Factor f : kFactors) {
    values_[Index(f)] = FactorField(record, f);
    pending_[Index(f)] = false;
  }
}

bool FactorRows::IsMarked(Factor factor, FactorSide side, int number) const {
  return MarkOf(value(factor)) == FactorMark{side, number};
}

void FactorRows::Click(Factor factor, FactorSide side, int number) {
  values_[Index(factor)] = static_cast<int16_t>(ClickFactor(value(factor), side, number));
  // Set even when the click brings back the value that was loaded.
  pending_[Index(factor)] = true;
}

bool CommentKeeps(char32_t c) {
  // The code page test alone would let the soft hyphen through: it has a byte there but does not
  // show.
  return rt::Cp1252Byte(c) >= 0 && !rt::IsHiddenCharacter(c);
}

std::string CommentBytes(const std::string& text) {
  // Only what a comment keeps: never a line end nor another control character.
  std::string kept;
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    // NextUtf8 moves pos past the character, so start to pos are its original bytes.
    if (CommentKeeps(rt::NextUtf8(text, pos))) kept.append(text, start, pos - start);
  }
  return PaddedComment(rt::Utf8ToCp1252(kept));
}

std::string CommentShown(const std::string& bytes) {
  if (bytes.find_first_not_of(' ') == std::string::npos) return "";
  return rt::Cp1252ToUtf8(bytes);
}

bool CommentCanHold(std::string_view text) {
  // A byte that is no UTF-8 reads as U+FFFD, which the code page lacks.
  for (size_t pos = 0; pos < text.size();)
    if (!CommentKeeps(rt::NextUtf8(text, pos))) return false;
  return true;
}

namespace {

// The characters of a UTF-8 text, each as its own UTF-8 text.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> characters;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = pos;
    rt::NextUtf8(text, pos);
    characters.emplace_back(text.substr(start, pos - start));
  }
  return characters;
}

std::string Joined(const std::vector<std::string>& characters, size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < to; ++i)
    text += characters[i];
  return text;
}

}  // namespace

CommentEdit FitCommentEdit(std::string_view before, std::string_view after) {
  const std::vector<std::string> old_chars = Characters(before);
  const std::vector<std::string> new_chars = Characters(after);
  // 1. What the edit put in: what lies between the parts both texts share.
  size_t prefix = 0;
  while (prefix < old_chars.size() && prefix < new_chars.size() &&
         old_chars[prefix] == new_chars[prefix])
    ++prefix;
  size_t suffix = 0;
  // Stopping short of the prefix keeps a repeated character from counting twice: from "aa" to
  // "aaa" the prefix is 2, the suffix 0, and one "a" was put in.
  while (suffix < old_chars.size() - prefix && suffix < new_chars.size() - prefix &&
         old_chars[old_chars.size() - 1 - suffix] == new_chars[new_chars.size() - 1 - suffix])
    ++suffix;
  // 2. Of it, the characters the code page holds, within the room left.
  const size_t kept_around = prefix + suffix;
  // Sizes are unsigned, so a box already over the limit must give 0 here, not a huge number. With
  // 70 characters kept around the edit, 5 more fit.
  const size_t room = kept_around < kCommentSize ? kCommentSize - kept_around : 0;
  CommentEdit edit;
  std::string inserted;
  size_t inserted_count = 0;
  for (size_t i = prefix; i < new_chars.size() - suffix; ++i) {
    const std::string& c = new_chars[i];
    size_t pos = 0;
    // Tested before the room, so a character that cannot be kept takes none of it.
    if (!CommentKeeps(rt::NextUtf8(c, pos))) {
      ++edit.left_out_count;
      if (edit.left_out.find(c) == std::string::npos) edit.left_out += c;
      continue;
    }
    if (inserted_count == room) {
      edit.cut = true;
      // Goes on instead of stopping, so unsupported characters further along are still counted and
      // named.
      continue;
    }
    inserted += c;
    ++inserted_count;
  }
  edit.text = Joined(new_chars, 0, prefix) + inserted +
              Joined(new_chars, new_chars.size() - suffix, new_chars.size());
  // Counted in characters, not bytes.
  edit.cursor = prefix + inserted_count;
  return edit;
}

std::string CommentEdit::Message() const {
  std::string text;
  if (left_out_count > 0)
    text = "The comment holds only printable characters of the Windows-1252 code page, so " +
           CountOf(static_cast<long long>(left_out_count), "character was", "characters were") +
           " left out: " + QuoteWhole(left_out, 20) + ".";
  if (cut) {
    if (!text.empty()) text += "\r\n";
    text += "The comment holds at most " + std::to_string(kCommentSize) +
            " characters, so what went past them was left out.";
  }
  return text;
}

}  // namespace tavex
