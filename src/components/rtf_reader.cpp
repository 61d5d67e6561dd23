#include "components/rtf_reader.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "components/held_bytes.h"
#include "components/rtf_control_words.h"
#include "platform/text_encoding.h"

namespace tavex {

bool LooksLikeRtf(std::string_view first_bytes) {
  return first_bytes.starts_with("{\\rtf");
}

std::string TooDeeplyNestedToShow(std::string_view name) {
  return std::string(name) + " is too deeply nested to show.";
}

namespace {

using Word = RtfWord;

// Where the text of a group goes.
enum class Destination : uint8_t {
  Text,              // the document
  Skip,              // nowhere
  FontTable,         // font names
  ColorTable,        // colour entries
  FieldInstruction,  // the instruction of a field
  BulletText,        // the bullet before a paragraph: nowhere, marks the paragraph
};

// Character formatting by table numbers, resolved to names and colours when
// text is stored.
struct CharState {
  int font = -1;  // font number; -1: none
  int half_points = 24;
  bool bold = false, italic = false, underline = false, strike = false, protect = false;
  int color = -1;      // colour table index; -1: default
  int highlight = -1;  // colour table index; -1 or 0: none
  int link = -1;       // index into the link targets; -1: none
  friend bool operator==(const CharState&, const CharState&) = default;
};

// The state a group inherits from the group around it.
struct GroupState {
  Destination destination = Destination::Text;
  CharState chars;
  RtfAlignment alignment = RtfAlignment::Left;
  bool in_table = false;
  int unicode_skip = 1;  // \ucN: characters that follow \uN as its fallback
};

// A run's format with every table number resolved, so that two formats
// compare in constant time: a font by its number among the distinct font
// names, a link by its number among the distinct link targets. Two of them are
// equal exactly when the RtfFormats they stand for are.
struct RunFormat {
  int font = -1;  // index into the font names; -1: no font
  int half_points = 24;
  bool bold = false, italic = false, underline = false, strike = false, protect = false;
  std::optional<ColorRgb> color, highlight;
  int link = -1;  // index into the link targets; -1: no link
  friend bool operator==(const RunFormat&, const RunFormat&) = default;
};

// What an entry of a table costs besides its text: the node of a hash map,
// its bucket and its place in a list.
constexpr size_t kTableEntryBytes = 96;

// Texts kept once each, numbered in order of arrival.
class TextTable {
 public:
  // The number of a text, added when it is new; -1, adding nothing, when
  // that would pass the limit of `held`. Hashing and comparing the text looks
  // at it twice.
  int Add(std::string text, HeldBytes& held, size_t& examined) {
    examined += 2 * text.size();
    if (const auto found = numbers_.find(text); found != numbers_.end()) return found->second;
    if (!held.Take(kTableEntryBytes + text.size()) || !held.RoomForOne(texts_)) return -1;
    const auto [it, added] = numbers_.emplace(std::move(text), static_cast<int>(texts_.size()));
    texts_.push_back(&it->first);
    return it->second;
  }
  const std::string& operator[](int number) const { return *texts_[number]; }

 private:
  std::unordered_map<std::string, int> numbers_;
  std::vector<const std::string*> texts_;  // into the keys of numbers_, which stay put
};

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

class RtfReader {
 public:
  RtfReader(std::string_view in, const DocumentLimits& limits)
      : in_(in), max_depth_(limits.MaxDepth), held_(limits.MaxHeldBytes) {}

  enum class Failure { None, TooLarge, TooDeep };

  RtfDocument Read() {
    // 1. The opening brace of the outer group.
    pos_ = 1;
    if (!held_.RoomForOne(stack_)) return {};
    stack_.push_back({GroupState{}, 1});
    depth_ = 1;
    // 2. Tokens until the outer group closes, the bytes end or a limit is passed.
    while (pos_ < in_.size() && depth_ > 0 && !failed()) {
      const char c = in_[pos_];
      if (c == '{') {
        ++pos_;
        OpenGroup();
      } else if (c == '}') {
        ++pos_;
        CloseGroup();
      } else if (c == '\\') {
        ++pos_;
        ControlWord();
      } else {
        ++pos_;
        if (c == '\r' || c == '\n') continue;
        if (c == '\t')
          Character(U'\t');
        else if (static_cast<unsigned char>(c) >= 0x20)
          Character(rt::Cp1252CodePoint(static_cast<unsigned char>(c)));
      }
    }
    // 3. An unclosed group ends with the bytes.
    if (depth_ > 0 && !failed()) EndParagraph(/*only_when_filled=*/true);
    if (failed()) return {};
    return std::move(document_);
  }

  Failure failure() const { return held_.Passed() ? Failure::TooLarge : failure_; }
  // Every byte reached, less binary data skipped unseen, and each re-read.
  size_t examined() const { return std::min(pos_, in_.size()) - skipped_ + reread_; }

 private:
  bool failed() const { return failure_ != Failure::None || held_.Passed(); }

  // ---- groups: a stack of states, each shared by `count` nested groups
  // until one of them changes it, so plain nesting costs no memory ----
  struct Level {
    GroupState state;
    size_t count;
  };

  const GroupState& State() const { return stack_.back().state; }
  GroupState& Mutable() {
    if (stack_.back().count > 1) {
      // Past the limit the change goes nowhere, and the read stops.
      if (!held_.RoomForOne(stack_)) return scratch_;
      Level& top = stack_.back();
      --top.count;
      stack_.push_back({top.state, 1});
    }
    return stack_.back().state;
  }

  void OpenGroup() {
    if (depth_ >= max_depth_) {
      failure_ = Failure::TooDeep;
      return;
    }
    ++stack_.back().count;
    ++depth_;
    unicode_pending_ = 0;
    star_ = false;
  }

  void CloseGroup() {
    if (State().destination == Destination::FontTable) EndFontEntry();
    if (depth_ == 1) EndParagraph(/*only_when_filled=*/true);
    if (--stack_.back().count == 0) stack_.pop_back();
    --depth_;
    unicode_pending_ = 0;
    star_ = false;
  }

  void SetDestination(Destination d) {
    if (State().destination != d) Mutable().destination = d;
  }

  // ---- control words and symbols ----
  void ControlWord() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      ControlSymbol(c);
      return;
    }
    const size_t start = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_]))
      ++pos_;
    const std::string_view name = in_.substr(start, pos_ - start);
    reread_ += name.size();  // looked up
    bool has_param = false;
    bool negative = false;
    int64_t value = 0;
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    while (pos_ < in_.size() && IsDigit(in_[pos_])) {
      has_param = true;
      value = std::min<int64_t>(value * 10 + (in_[pos_] - '0'), INT32_MAX);
      ++pos_;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    const int param = static_cast<int>(negative ? -value : value);

    const bool star = star_;
    star_ = false;
    const RtfWordInfo info = LookUpRtfWord(name);

    // Binary data is skipped whatever else happens.
    if (info.word == Word::Binary) {
      const size_t skip = std::min<size_t>(has_param && param > 0 ? param : 0, in_.size() - pos_);
      pos_ += skip;
      skipped_ += skip;
      return;
    }
    // A word after \uN stands for one fallback character.
    if (unicode_pending_ > 0) {
      --unicode_pending_;
      return;
    }
    const Destination dest = State().destination;
    if (dest == Destination::Skip || dest == Destination::BulletText) return;
    // An ignorable destination we do not know is skipped whole.
    if (star && info.word != Word::FieldInstruction) {
      SetDestination(Destination::Skip);
      return;
    }
    if (dest == Destination::FontTable && info.word == Word::Font) {
      EndFontEntry();
      font_number_ = param;
      return;
    }
    Apply(info, has_param, param);
  }

  void ControlSymbol(char c) {
    switch (c) {
      case '\'': {
        // Two hexadecimal digits: one Windows-1252 byte.
        int byte = 0, digits = 0;
        while (digits < 2 && pos_ < in_.size() && HexValue(in_[pos_]) >= 0) {
          byte = byte * 16 + HexValue(in_[pos_++]);
          ++digits;
        }
        if (digits > 0) Character(rt::Cp1252CodePoint(static_cast<unsigned char>(byte)));
        return;
      }
      case '*':
        star_ = true;
        return;
      case '\\':
      case '{':
      case '}':
        Character(static_cast<unsigned char>(c));
        return;
      case '~':
        Character(0x00A0);
        return;
      case '-':
        Character(0x00AD);
        return;
      case '_':
        Character(0x2011);
        return;
      case '\r':
      case '\n':
        if (!SkipFallback()) Apply({RtfWord::Par}, false, 0);
        return;
      default:
        SkipFallback();
        return;
    }
  }

  // Consumes one pending fallback character of \uN; true when there was one.
  bool SkipFallback() {
    if (unicode_pending_ == 0) return false;
    --unicode_pending_;
    return true;
  }

  void Apply(const RtfWordInfo& info, bool has_param, int param) {
    const bool on = !has_param || param != 0;
    const bool text = State().destination == Destination::Text;
    switch (info.word) {
      case Word::Unknown:
      case Word::Binary:
        return;
      case Word::SkipDestination:
        SetDestination(Destination::Skip);
        return;
      case Word::FontTable:
        SetDestination(Destination::FontTable);
        return;
      case Word::ColorTable:
        SetDestination(Destination::ColorTable);
        return;
      case Word::Field:
        if (text) NewInstruction();
        return;
      case Word::FieldInstruction:
        NewInstruction();
        SetDestination(Destination::FieldInstruction);
        return;
      case Word::FieldResult: {
        SetDestination(Destination::Text);
        // The instruction ends here: it is read once, however many results follow it.
        if (!instruction_read_) {
          instruction_link_ = LinkId(instruction_);
          instruction_read_ = true;
          std::string().swap(instruction_);
        }
        if (instruction_link_ >= 0) Mutable().chars.link = instruction_link_;
        return;
      }
      case Word::BulletText:
        bullet_ = true;
        SetDestination(Destination::BulletText);
        return;
      case Word::DefaultFont:
        default_font_ = param;
        Mutable().chars.font = param;
        return;
      case Word::Plain: {
        GroupState& s = Mutable();
        const int link = s.chars.link;
        s.chars = CharState{};
        s.chars.font = default_font_;
        s.chars.link = link;
        return;
      }
      case Word::Bold:
        Mutable().chars.bold = on;
        return;
      case Word::Italic:
        Mutable().chars.italic = on;
        return;
      case Word::Underline:
        Mutable().chars.underline = on;
        return;
      case Word::UnderlineNone:
        Mutable().chars.underline = false;
        return;
      case Word::Strike:
        Mutable().chars.strike = on;
        return;
      case Word::Protect:
        Mutable().chars.protect = on;
        return;
      case Word::FontSize:
        Mutable().chars.half_points = has_param && param > 0 ? std::min(param, 3276) : 24;
        return;
      case Word::Font:
        Mutable().chars.font = param;
        return;
      case Word::Color:
        Mutable().chars.color = param;
        return;
      case Word::Highlight:
        Mutable().chars.highlight = param;
        return;
      case Word::Red:
        red_ = std::clamp(param, 0, 255), color_given_ = true;
        return;
      case Word::Green:
        green_ = std::clamp(param, 0, 255), color_given_ = true;
        return;
      case Word::Blue:
        blue_ = std::clamp(param, 0, 255), color_given_ = true;
        return;
      case Word::ParagraphDefault: {
        GroupState& s = Mutable();
        s.alignment = RtfAlignment::Left;
        s.in_table = false;
        return;
      }
      case Word::AlignLeft:
        Mutable().alignment = RtfAlignment::Left;
        return;
      case Word::AlignCenter:
        Mutable().alignment = RtfAlignment::Center;
        return;
      case Word::AlignRight:
        Mutable().alignment = RtfAlignment::Right;
        return;
      case Word::AlignJustify:
        Mutable().alignment = RtfAlignment::Justify;
        return;
      case Word::InTable:
        Mutable().in_table = true;
        return;
      case Word::Par:
        if (!text) return;
        if (State().in_table)
          Character(U'\n');
        else
          EndParagraph(false);
        return;
      case Word::Row:
        if (text) EndParagraph(false);
        return;
      case Word::Cell:
        if (!text) return;
        if (cell_tab_) {
          cell_tab_ = false;
          Emit(U'\t');
        }
        cell_tab_ = true;
        return;
      case Word::Line:
        Character(U'\n');
        return;
      case Word::Tab:
        Character(U'\t');
        return;
      case Word::Symbol:
        Character(info.symbol);
        return;
      case Word::UnicodeSkip:
        Mutable().unicode_skip = std::clamp(param, 0, 16);
        return;
      case Word::Unicode: {
        const int unit = param < 0 ? param + 65536 : param;
        UnicodeUnit(static_cast<char32_t>(std::clamp(unit, 0, 0xFFFF)));
        unicode_pending_ = State().unicode_skip;
        return;
      }
    }
  }

  // ---- characters ----
  // One UTF-16 unit of \uN: surrogate halves are paired.
  void UnicodeUnit(char32_t unit) {
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (high_surrogate_) Deliver(0xFFFD);
      high_surrogate_ = unit;
      return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (high_surrogate_) {
        const char32_t cp = 0x10000 + ((high_surrogate_ - 0xD800) << 10) + (unit - 0xDC00);
        high_surrogate_ = 0;
        Deliver(cp);
      } else {
        Deliver(0xFFFD);
      }
      return;
    }
    if (unit != 0) Deliver(unit);
  }

  // A literal character or one written as a control word or symbol.
  void Character(char32_t cp) {
    star_ = false;
    if (SkipFallback()) return;
    Deliver(cp);
  }

  void Deliver(char32_t cp) {
    if (high_surrogate_ && !(cp >= 0xDC00 && cp <= 0xDFFF)) {
      high_surrogate_ = 0;
      Deliver(0xFFFD);
    }
    switch (State().destination) {
      case Destination::Text:
        Emit(cp);
        return;
      case Destination::FontTable:
        if (cp == ';')
          EndFontEntry();
        else
          rt::AppendUtf8(font_name_, cp);
        return;
      case Destination::ColorTable:
        if (cp == ';') {
          if (!held_.RoomForOne(colors_)) return;
          colors_.push_back(color_given_
                                ? std::optional<ColorRgb>(ColorRgb{static_cast<uint8_t>(red_),
                                                                   static_cast<uint8_t>(green_),
                                                                   static_cast<uint8_t>(blue_)})
                                : std::nullopt);
          red_ = green_ = blue_ = 0;
          color_given_ = false;
        }
        return;
      case Destination::FieldInstruction:
        if (!instruction_read_) rt::AppendUtf8(instruction_, cp);
        return;
      case Destination::Skip:
      case Destination::BulletText:
        return;
    }
  }

  // Adds a character of the document in the current format.
  void Emit(char32_t cp) {
    if (failed()) return;
    if (cell_tab_) {
      cell_tab_ = false;
      Emit(U'\t');
    }
    const CharState& chars = State().chars;
    if (!pending_.empty() && !(pending_chars_ == chars)) FlushText();
    if (failed()) return;
    pending_chars_ = chars;
    rt::AppendUtf8(pending_, cp);
  }

  // Stores the pending text as a run, or joined to the last run, counting
  // what the document holds before it is allocated.
  void FlushText() {
    if (pending_.empty()) return;
    const RunFormat format = Resolve(pending_chars_);
    if (!runs_.empty() && format == last_format_) {
      if (!held_.Take(pending_.size())) return;
      runs_.back().Text += pending_;
    } else {
      const size_t names = (format.font >= 0 ? font_names_[format.font].size() : 0) +
                           (format.link >= 0 ? links_[format.link].size() : 0);
      if (!held_.RoomForOne(runs_) || !held_.Take(pending_.size() + names)) return;
      last_format_ = format;
      runs_.push_back(RtfRun{pending_, Format(last_format_)});
    }
    pending_.clear();
  }

  RunFormat Resolve(const CharState& c) const {
    RunFormat f;
    if (const auto font = fonts_.find(c.font); font != fonts_.end()) f.font = font->second;
    f.half_points = c.half_points;
    f.bold = c.bold;
    f.italic = c.italic;
    f.underline = c.underline;
    f.strike = c.strike;
    f.protect = c.protect;
    if (c.color >= 0 && c.color < static_cast<int>(colors_.size())) f.color = colors_[c.color];
    if (c.highlight > 0 && c.highlight < static_cast<int>(colors_.size()))
      f.highlight = colors_[c.highlight];
    f.link = c.link;
    return f;
  }

  RtfFormat Format(const RunFormat& r) const {
    RtfFormat f;
    if (r.font >= 0) f.Font = font_names_[r.font];
    f.HalfPoints = r.half_points;
    f.Bold = r.bold;
    f.Italic = r.italic;
    f.Underline = r.underline;
    f.Strike = r.strike;
    f.Protected = r.protect;
    f.Color = r.color;
    f.Highlight = r.highlight;
    if (r.link >= 0) f.Link = links_[r.link];
    return f;
  }

  void EndParagraph(bool only_when_filled) {
    FlushText();
    cell_tab_ = false;
    if (only_when_filled && runs_.empty()) return;
    if (failed() || !held_.RoomForOne(document_.Paragraphs)) return;
    RtfParagraph& paragraph = document_.Paragraphs.emplace_back();
    paragraph.Alignment = State().alignment;
    paragraph.Bullet = bullet_;
    // The runs move to a list of their own size; the gathering one stays for the next.
    if (!runs_.empty()) {
      if (!held_.Take(runs_.size() * sizeof(RtfRun))) return;
      paragraph.Runs.assign(std::make_move_iterator(runs_.begin()),
                            std::make_move_iterator(runs_.end()));
      runs_.clear();
    }
    bullet_ = false;
  }

  void EndFontEntry() {
    reread_ += font_name_.size();  // trimmed
    std::string name = Trimmed(font_name_);
    font_name_.clear();
    if (name.empty() || font_number_ < 0 || fonts_.contains(font_number_)) return;
    const int number = font_names_.Add(std::move(name), held_, reread_);
    if (number >= 0 && held_.Take(kTableEntryBytes)) fonts_.emplace(font_number_, number);
  }

  // ---- fields ----
  void NewInstruction() {
    instruction_.clear();
    instruction_link_ = -1;
    instruction_read_ = false;
  }

  // The number of the link target of an instruction; -1 when it is no link.
  int LinkId(std::string_view instruction) {
    reread_ += instruction.size();  // parsed
    std::string target = HyperlinkTarget(instruction);
    return target.empty() ? -1 : links_.Add(std::move(target), held_, reread_);
  }

  std::string_view in_;
  size_t pos_ = 0;
  size_t skipped_ = 0;  // bytes of binary data passed over unseen
  size_t reread_ = 0;   // characters of kept texts read again
  std::vector<Level> stack_;
  GroupState scratch_;  // where a change goes once the stack may not grow
  size_t depth_ = 0;
  size_t max_depth_;
  bool star_ = false;            // "\*" opened the group: an ignorable destination follows
  int unicode_pending_ = 0;      // fallback characters of \uN still to skip
  char32_t high_surrogate_ = 0;  // first half of a pair from \uN
  Failure failure_ = Failure::None;
  HeldBytes held_;  // what the document and the tables hold

  // Tables.
  std::unordered_map<int, int> fonts_;  // font number -> index into font_names_
  TextTable font_names_;
  int font_number_ = -1;
  std::string font_name_;
  int default_font_ = -1;
  std::vector<std::optional<ColorRgb>> colors_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool color_given_ = false;
  std::string instruction_;
  bool instruction_read_ = false;  // a result began: the instruction has ended
  int instruction_link_ = -1;      // LinkId of the instruction, once read
  TextTable links_;

  // The document.
  RtfDocument document_;
  std::vector<RtfRun> runs_;  // the runs of the paragraph being read
  RunFormat last_format_;     // the format of its last run
  bool bullet_ = false;       // "\pntext" seen in this paragraph
  bool cell_tab_ = false;     // a cell ended: a tab before the next text of the row
  std::string pending_;       // text not yet stored, in the format below
  CharState pending_chars_;
};

}  // namespace

DocumentRead ReadRtf(std::string_view bytes, std::string_view name, const DocumentLimits& limits) {
  DocumentRead read;
  read.Examined = std::min<size_t>(bytes.size(), 5);  // the header
  if (!LooksLikeRtf(bytes)) {
    read.Error = "The document does not begin with an RTF header.";
    return read;
  }
  if (bytes.size() > limits.MaxBytes) {
    read.Error = TooLargeToShow(name);
    return read;
  }
  RtfReader reader(bytes, limits);
  RtfDocument document = reader.Read();
  read.Examined = reader.examined();
  switch (reader.failure()) {
    case RtfReader::Failure::None:
      read.Document = std::move(document);
      break;
    case RtfReader::Failure::TooLarge:
      read.Error = TooLargeToShow(name);
      break;
    case RtfReader::Failure::TooDeep:
      read.Error = TooDeeplyNestedToShow(name);
      break;
  }
  return read;
}

}  // namespace tavex
