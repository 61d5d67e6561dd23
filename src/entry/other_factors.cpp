#include "entry/other_factors.h"

#include "platform/text_encoding.h"
#include "season/season_arrays.h"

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
    case Factor::Psychological:
      break;
  }
  return record.Psychological;
}

int16_t FactorField(const GameRecord& record, Factor factor) {
  return FactorField(const_cast<GameRecord&>(record), factor);
}

int FactorSlot(Factor factor) {
  switch (factor) {
    case Factor::Injuries:
      return SlotInjuries;
    case Factor::Weather:
      return SlotWeather;
    case Factor::Situation:
      return SlotSituation;
    case Factor::Psychological:
      break;
  }
  return SlotPsychological;
}

std::optional<FactorMark> MarkOf(int value) {
  if (value == 0 || value < -kFactorBoxes || value > kFactorBoxes) return std::nullopt;
  return value < 0 ? FactorMark{FactorSide::Away, -value} : FactorMark{FactorSide::Home, value};
}

int FactorValue(FactorSide side, int number) {
  return side == FactorSide::Away ? -number : number;
}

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
  pending_[Index(factor)] = true;
}

std::string CommentBytes(const std::string& text) {
  return PaddedComment(rt::Utf8ToCp1252(text));
}

std::string CommentShown(const std::string& bytes) {
  if (bytes.find_first_not_of(' ') == std::string::npos) return "";
  return rt::Cp1252ToUtf8(bytes);
}

bool CommentCanHold(std::string_view text) {
  return rt::Cp1252ToUtf8(rt::Utf8ToCp1252(text)) == text;
}

}  // namespace tavex
