#pragma once

#include <string>
#include <string_view>

// The control words the RTF reader knows, and the HYPERLINK field instruction.
namespace tavex {

enum class RtfWord {
  Unknown,
  SkipDestination,
  FontTable,
  ColorTable,
  Field,
  FieldInstruction,
  FieldResult,
  BulletText,
  DefaultFont,
  Plain,
  Bold,
  Italic,
  Underline,
  UnderlineNone,
  Strike,
  FontSize,
  Font,
  Color,
  Highlight,
  Protect,
  Red,
  Green,
  Blue,
  ParagraphDefault,
  AlignLeft,
  AlignCenter,
  AlignRight,
  AlignJustify,
  InTable,
  Par,
  Line,
  Tab,
  Cell,
  Row,
  Unicode,
  UnicodeSkip,
  Binary,
  Symbol,  // a word that stands for one character
};

struct RtfWordInfo {
  RtfWord word = RtfWord::Unknown;
  char32_t symbol = 0;  // for RtfWord::Symbol: the character it stands for
};

// What a control word (its letters, without "\" and parameter) means to the
// reader; RtfWord::Unknown for a word it skips.
RtfWordInfo LookUpRtfWord(std::string_view name);

// The target of a HYPERLINK field instruction; empty for other fields.
// HYPERLINK "address" [\l "place"] [other switches]; a quoted argument takes
// "\x" as x. A place is appended to the address after "#".
std::string HyperlinkTarget(std::string_view instruction);

}  // namespace tavex
