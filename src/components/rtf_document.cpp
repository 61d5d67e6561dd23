/*
 * Turns RTF bytes into paragraphs of formatted runs and back, and does the same for Windows-1252
 * plain text. RtfReader walks the bytes once: braces open and close group states, control words go
 * through ControlWord to Apply, and characters pass Deliver and Emit into a pending text that
 * FlushText stores. Formatting is kept as table numbers until that store, when Resolve looks up
 * names, colours and links. RtfWriter collects fonts and colours first, because the header with
 * their tables comes before the text that refers to them by number.
 */
#include "components/rtf_document.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "platform/text_encoding.h"

namespace tavex {

// Text in the format of the last run joins that run, so neighbours added here differ in format. An
// empty text adds nothing, which keeps Runs.empty() a test for a paragraph without text.
void RtfParagraph::Append(std::string_view text, const RtfFormat& format) {
  if (text.empty()) return;
  if (!Runs.empty() && Runs.back().Format == format)
    Runs.back().Text += text;
  else
    Runs.push_back({std::string(text), format});
}

std::string RtfParagraph::Text() const {
  std::string text;
  for (const RtfRun& run : Runs)
    text += run.Text;
  return text;
}

std::string RtfDocument::Text() const {
  std::string text;
  for (size_t p = 0; p < Paragraphs.size(); ++p) {
    if (p > 0) text += '\n';
    text += Paragraphs[p].Text();
  }
  return text;
}

// Compares the first five bytes only; shorter input, the empty one included, fails. The reader
// relies on this test, as it takes byte 0 for the opening brace.
bool LooksLikeRtf(std::string_view first_bytes) {
  return first_bytes.starts_with("{\\rtf");
}

namespace {

// ---------------------------------------------------------------- reading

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

enum class Word {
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

struct WordInfo {
  Word word;
  char32_t symbol = 0;
};

const std::unordered_map<std::string_view, WordInfo>& Words() {
  static const std::unordered_map<std::string_view, WordInfo> words = [] {
    std::unordered_map<std::string_view, WordInfo> w;
    // Destinations whose text is not part of the document.
    for (std::string_view name : {"stylesheet",
                                  "info",
                                  "pict",
                                  "object",
                                  "header",
                                  "headerl",
                                  "headerr",
                                  "headerf",
                                  "footer",
                                  "footerl",
                                  "footerr",
                                  "footerf",
                                  "footnote",
                                  "annotation",
                                  "atnid",
                                  "atnauthor",
                                  "listtable",
                                  "listoverridetable",
                                  "revtbl",
                                  "rsidtbl",
                                  "filetbl",
                                  "pgdsctbl",
                                  "xmlnstbl",
                                  "themedata",
                                  "colorschememapping",
                                  "latentstyles",
                                  "datastore",
                                  "nonshppict",
                                  "shp",
                                  "do",
                                  "falt",
                                  "panose",
                                  "generator",
                                  "pn",
                                  "pntxta",
                                  "pntxtb",
                                  "template",
                                  "userprops",
                                  "docvar",
                                  "xe",
                                  "tc",
                                  "txe",
                                  "bkmkstart",
                                  "bkmkend",
                                  "ftnsep",
                                  "ftnsepc",
                                  "ftncn",
                                  "aftnsep",
                                  "aftnsepc",
                                  "aftncn",
                                  "mmathPr"})
      w[name] = {Word::SkipDestination};
    w["fonttbl"] = {Word::FontTable};
    w["colortbl"] = {Word::ColorTable};
    w["field"] = {Word::Field};
    w["fldinst"] = {Word::FieldInstruction};
    w["fldrslt"] = {Word::FieldResult};
    w["pntext"] = {Word::BulletText};
    w["deff"] = {Word::DefaultFont};
    w["plain"] = {Word::Plain};
    w["b"] = {Word::Bold};
    w["i"] = {Word::Italic};
    w["ul"] = {Word::Underline};
    w["ulnone"] = {Word::UnderlineNone};
    w["strike"] = {Word::Strike};
    w["fs"] = {Word::FontSize};
    w["f"] = {Word::Font};
    w["cf"] = {Word::Color};
    w["highlight"] = {Word::Highlight};
    w["cb"] = {Word::Highlight};
    w["protect"] = {Word::Protect};
    w["red"] = {Word::Red};
    w["green"] = {Word::Green};
    w["blue"] = {Word::Blue};
    w["pard"] = {Word::ParagraphDefault};
    w["ql"] = {Word::AlignLeft};
    w["qc"] = {Word::AlignCenter};
    w["qr"] = {Word::AlignRight};
    w["qj"] = {Word::AlignJustify};
    w["intbl"] = {Word::InTable};
    w["par"] = {Word::Par};
    w["line"] = {Word::Line};
    w["tab"] = {Word::Tab};
    w["cell"] = {Word::Cell};
    w["nestcell"] = {Word::Cell};
    w["row"] = {Word::Row};
    w["u"] = {Word::Unicode};
    w["uc"] = {Word::UnicodeSkip};
    w["bin"] = {Word::Binary};
    w["bullet"] = {Word::Symbol, 0x2022};
    w["lquote"] = {Word::Symbol, 0x2018};
    w["rquote"] = {Word::Symbol, 0x2019};
    w["ldblquote"] = {Word::Symbol, 0x201C};
    w["rdblquote"] = {Word::Symbol, 0x201D};
    w["endash"] = {Word::Symbol, 0x2013};
    w["emdash"] = {Word::Symbol, 0x2014};
    return w;
  }();
  return words;
}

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

// The target of a HYPERLINK field instruction; empty for other fields.
// HYPERLINK "address" [\l "place"] [other switches]; a quoted argument takes
// "\x" as x.
std::string HyperlinkTarget(std::string_view instruction) {
  size_t pos = instruction.find_first_not_of(' ');
  if (pos == std::string_view::npos) return {};
  constexpr std::string_view kName = "HYPERLINK";
  if (instruction.size() - pos < kName.size()) return {};
  for (size_t k = 0; k < kName.size(); ++k)
    if ((instruction[pos + k] & ~0x20) != kName[k]) return {};
  pos += kName.size();
  if (pos < instruction.size() && instruction[pos] != ' ' && instruction[pos] != '"') return {};

  auto next_argument = [&](std::string& out) {
    pos = instruction.find_first_not_of(' ', pos);
    if (pos == std::string_view::npos) {
      pos = instruction.size();
      return false;
    }
    out.clear();
    if (instruction[pos] == '"') {
      for (++pos; pos < instruction.size() && instruction[pos] != '"'; ++pos) {
        if (instruction[pos] == '\\' && pos + 1 < instruction.size()) ++pos;
        out += instruction[pos];
      }
      // Past an unclosed quote this puts pos beyond the end; the next find_first_not_of then
      // returns npos and the loop stops.
      ++pos;
    } else {
      for (; pos < instruction.size() && instruction[pos] != ' '; ++pos)
        out += instruction[pos];
    }
    return true;
  };

  std::string address, place, argument;
  while (next_argument(argument)) {
    if (argument.size() == 2 && argument[0] == '\\') {
      // Switches \l, \o and \t take an argument; \m and \n none.
      const char name = argument[1];
      // The value is read for all three, so that a tip or frame name is not taken for the address;
      // only that of \l is used.
      if (name == 'l' || name == 'o' || name == 't') {
        std::string value;
        if (next_argument(value) && name == 'l') place = value;
      }
    } else if (address.empty()) {
      address = argument;
    }
  }
  if (!place.empty()) address += "#" + place;
  return address;
}

// Reads one document in a single pass. The states of open groups are on stack_; tables and the
// paragraph being built are kept beside it, because they outlast the group that brought them. in_
// is a view, so the bytes must live until Read returns.
class RtfReader {
 public:
  explicit RtfReader(std::string_view in) : in_(in) {}

  // Call once: the document is moved out at the end. The caller must have checked with
  // LooksLikeRtf that byte 0 is the brace skipped here. Bytes after the brace that closes the
  // outer group are not read.
  RtfDocument Read() {
    // 1. The opening brace of the outer group.
    pos_ = 1;
    stack_.push_back({GroupState{}, 1});
    depth_ = 1;
    // 2. Tokens until the outer group closes or the bytes end.
    while (pos_ < in_.size() && depth_ > 0) {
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
        // Tab is the one control character below 0x20 that counts as text here; the cast keeps
        // bytes from 0x80 up from turning negative where char is signed.
        if (c == '\t')
          Character(U'\t');
        else if (static_cast<unsigned char>(c) >= 0x20)
          Character(rt::Cp1252CodePoint(static_cast<unsigned char>(c)));
      }
    }
    // 3. An unclosed group ends with the bytes.
    if (depth_ > 0) EndParagraph(/*only_when_filled=*/true);
    return std::move(document_);
  }

 private:
  // ---- groups: a stack of states, each shared by `count` nested groups
  // until one of them changes it, so plain nesting costs no memory ----
  struct Level {
    GroupState state;
    // The counts of all levels add up to depth_, so the stack is not empty while a group is open.
    size_t count;
  };

  const GroupState& State() const { return stack_.back().state; }
  // Gives the state to change for the current group alone. In {\b a{\i b}} the inner group opens
  // as count 2 of the bold state; \i lowers that to 1 and pushes a copy with count 1, so the
  // closing brace drops the italic copy and uncovers the bold state.
  GroupState& Mutable() {
    Level& top = stack_.back();
    if (top.count > 1) {
      --top.count;
      // The copy in braces is made before the vector can move its elements; after that top may
      // dangle, hence the fresh back() below. The returned reference holds only until the next
      // push.
      stack_.push_back({top.state, 1});
    }
    return stack_.back().state;
  }

  // Costs one increment: the new group shares its parent's state until Mutable is called. Pending
  // fallback characters and a \* do not reach across a brace.
  void OpenGroup() {
    ++stack_.back().count;
    ++depth_;
    unicode_pending_ = 0;
    star_ = false;
  }

  void CloseGroup() {
    // These steps need the state of the closing group, so they come before the pop. A font name
    // without its ";" is stored here, and the last paragraph when the outer group closes.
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
    bool has_param = false;
    bool negative = false;
    int64_t value = 0;
    // A minus belongs to the word only with a digit after it; otherwise it is text, as in \b-x.
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    while (pos_ < in_.size() && IsDigit(in_[pos_])) {
      has_param = true;
      // Holds at INT32_MAX however many digits come, so neither the 64-bit product nor the cast to
      // int below can overflow.
      value = std::min<int64_t>(value * 10 + (in_[pos_] - '0'), INT32_MAX);
      ++pos_;
    }
    // One blank ends the word and is part of it; a second one is text.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    const int param = static_cast<int>(negative ? -value : value);

    const bool star = star_;
    star_ = false;
    const auto found = Words().find(name);
    const WordInfo info = found == Words().end() ? WordInfo{Word::Unknown} : found->second;

    // Binary data is skipped whatever else happens.
    if (info.word == Word::Binary) {
      // The length is cut to the bytes left, so pos_ cannot pass the end. This comes before the
      // other tests because raw bytes read as tokens could hold braces and upset the group count.
      pos_ += std::min<size_t>(has_param && param > 0 ? param : 0, in_.size() - pos_);
      return;
    }
    // A word after \uN stands for one fallback character.
    if (unicode_pending_ > 0) {
      --unicode_pending_;
      return;
    }
    const Destination dest = State().destination;
    // Nothing but the closing brace leaves a skipped group: a \fldrslt or \fonttbl inside it is
    // not looked at, as it would switch the destination back.
    if (dest == Destination::Skip || dest == Destination::BulletText) return;
    // An ignorable destination we do not know is skipped whole.
    if (star && info.word != Word::FieldInstruction) {
      // \fldinst is the one word let through, because fields are written as {\*\fldinst ...}, by
      // the writer below as well.
      SetDestination(Destination::Skip);
      return;
    }
    if (dest == Destination::FontTable && info.word == Word::Font) {
      // Inside the font table \fN starts an entry instead of choosing a font. An entry before it
      // that lacked its ";" is stored first, under its own number.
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
        // \'e9 gives 14 * 16 + 9 = 233. A single digit is used as it stands, and without digits
        // nothing is added.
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
        // A backslash before a line end means \par. With CR LF the CR is taken here and the LF is
        // dropped by Read, so it makes one paragraph end.
        if (!SkipFallback()) Apply({Word::Par}, false, 0);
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

  void Apply(const WordInfo& info, bool has_param, int param) {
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
        // Forgets the last field's instruction, so a field without one does not inherit its link.
        if (text) instruction_.clear();
        return;
      case Word::FieldInstruction:
        instruction_.clear();
        SetDestination(Destination::FieldInstruction);
        return;
      case Word::FieldResult: {
        // The link is set in the state of this group and ends with it. links_ only grows, so its
        // index stays valid for text still pending after the group has closed. Fields other than
        // HYPERLINK give an empty target, and just their result text is kept.
        SetDestination(Destination::Text);
        std::string target = HyperlinkTarget(instruction_);
        if (!target.empty()) {
          links_.push_back(std::move(target));
          Mutable().chars.link = static_cast<int>(links_.size()) - 1;
        }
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
        // The link belongs to the field around the text, not to its formatting, so \plain must not
        // end it.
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
        // color_given_ tells black, \red0\green0\blue0, from an entry without values, which means
        // the default colour.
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
        // A table row becomes one paragraph, so \par within a cell is only a line break and \row
        // ends the paragraph.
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
        // The tab is owed until more text or another cell comes, so none trails the last cell.
        // a\cell b\cell\row gives "a", tab, "b"; a\cell\cell b gives two tabs, with the empty cell
        // between them.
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
        // N is written as a signed 16-bit number: -10179 becomes 55357, which is 0xD83D.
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
      // Held back until the second half comes; the fallback character between the two is dropped
      // in Character and does not part them.
      high_surrogate_ = unit;
      return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (high_surrogate_) {
        // 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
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
    // A half still waiting when an ordinary character comes has no partner and becomes U+FFFD. It
    // is cleared before the inner call, which would otherwise recurse without end.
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
          // Each ";" adds one entry, so positions in colors_ are the N of \cfN. In {\colortbl
          // ;\red255\green0\blue0;} entry 0 has no values and entry 1 is red.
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
        rt::AppendUtf8(instruction_, cp);
        return;
      case Destination::Skip:
      case Destination::BulletText:
        return;
    }
  }

  // Adds a character of the document in the current format.
  void Emit(char32_t cp) {
    // The owed tab is written in the format of the text it stands before. The flag is cleared
    // first, so the inner call does not come back here.
    if (cell_tab_) {
      cell_tab_ = false;
      Emit(U'\t');
    }
    const CharState& chars = State().chars;
    // Text of another format must be stored before pending_chars_ is overwritten; equal states
    // gather in one string, which saves a Resolve per character.
    if (!pending_.empty() && !(pending_chars_ == chars)) FlushText();
    pending_chars_ = chars;
    rt::AppendUtf8(pending_, cp);
  }

  void FlushText() {
    if (pending_.empty()) return;
    paragraph_.Append(pending_, Resolve(pending_chars_));
    pending_.clear();
  }

  RtfFormat Resolve(const CharState& c) const {
    RtfFormat f;
    if (const auto font = fonts_.find(c.font); font != fonts_.end()) f.Font = font->second;
    f.HalfPoints = c.half_points;
    f.Bold = c.bold;
    f.Italic = c.italic;
    f.Underline = c.underline;
    f.Strike = c.strike;
    f.Protected = c.protect;
    if (c.color >= 0 && c.color < static_cast<int>(colors_.size())) f.Color = colors_[c.color];
    if (c.highlight > 0 && c.highlight < static_cast<int>(colors_.size()))
      f.Highlight = colors_[c.highlight];
    if (c.link >= 0) f.Link = links_[c.link];
    return f;
  }

  void EndParagraph(bool only_when_filled) {
    // Flushed first, because the test below looks at the stored runs. \par ends a paragraph even
    // when it is empty; the end of the document adds one only for text after the last \par.
    FlushText();
    cell_tab_ = false;
    if (only_when_filled && paragraph_.Runs.empty()) return;
    paragraph_.Alignment = State().alignment;
    paragraph_.Bullet = bullet_;
    document_.Paragraphs.push_back(std::move(paragraph_));
    paragraph_ = RtfParagraph{};
    bullet_ = false;
  }

  void EndFontEntry() {
    const std::string name = Trimmed(font_name_);
    // emplace keeps the first name given to a number. An empty name is ignored, so the call at the
    // closing brace after a ";" does nothing.
    if (!name.empty() && font_number_ >= 0) fonts_.emplace(font_number_, name);
    font_name_.clear();
  }

  std::string_view in_;
  size_t pos_ = 0;
  std::vector<Level> stack_;
  size_t depth_ = 0;
  bool star_ = false;            // "\*" opened the group: an ignorable destination follows
  int unicode_pending_ = 0;      // fallback characters of \uN still to skip
  char32_t high_surrogate_ = 0;  // first half of a pair from \uN

  // Tables.
  std::map<int, std::string> fonts_;
  int font_number_ = -1;
  std::string font_name_;
  int default_font_ = -1;
  std::vector<std::optional<ColorRgb>> colors_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool color_given_ = false;
  std::string instruction_;
  std::vector<std::string> links_;

  // The document.
  RtfDocument document_;
  RtfParagraph paragraph_;
  bool bullet_ = false;    // "\pntext" seen in this paragraph
  bool cell_tab_ = false;  // a cell ended: a tab before the next text of the row
  std::string pending_;    // text not yet stored, in the format below
  CharState pending_chars_;
};

// ---------------------------------------------------------------- writing

std::string Hex2(int byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return {kDigits[(byte >> 4) & 15], kDigits[byte & 15]};
}

// Puts a run's formatting words in a group of its own, so nothing has to be switched off again.
// Font and colour numbers come from positions in fonts_ and colors_, which step 1 of Write must
// fill before Run looks them up. d_ is a reference; the document must outlive the writer.
class RtfWriter {
 public:
  explicit RtfWriter(const RtfDocument& d) : d_(d) {}

  std::string Write() {
    // 1. The fonts and colours in order of first use.
    for (const RtfParagraph& p : d_.Paragraphs)
      for (const RtfRun& r : p.Runs) {
        if (!r.Format.Font.empty() && FontIndex(r.Format.Font) < 0) fonts_.push_back(r.Format.Font);
        for (const auto& c : {r.Format.Color, r.Format.Highlight})
          if (c && ColorIndex(*c) < 0) colors_.push_back(*c);
      }
    // 2. The header.
    out_ = "{\\rtf1\\ansi\\ansicpg1252\\uc1";
    if (!fonts_.empty()) {
      out_ += "{\\fonttbl";
      for (size_t f = 0; f < fonts_.size(); ++f) {
        out_ += "{\\f" + std::to_string(f) + "\\fnil\\fcharset0";
        // The name follows the digit of \fcharset0 directly; without a blank, a name that begins
        // with a digit would change the number.
        delimit_ = true;
        Text(fonts_[f]);
        out_ += ";}";
      }
      out_ += "}";
    }
    if (!colors_.empty()) {
      // The ";" right after the word makes entry 0, the default colour, so real colours begin at
      // 1.
      out_ += "{\\colortbl ;";
      for (const ColorRgb& c : colors_)
        out_ += "\\red" + std::to_string(c.red) + "\\green" + std::to_string(c.green) + "\\blue" +
                std::to_string(c.blue) + ";";
      out_ += "}";
    }
    out_ += "\r\n";
    // 3. The paragraphs.
    for (const RtfParagraph& p : d_.Paragraphs) {
      // Paragraphs are not in groups, so \pard is needed to drop the alignment and indent of the
      // one before.
      out_ += "\\pard";
      switch (p.Alignment) {
        case RtfAlignment::Left:
          break;
        case RtfAlignment::Center:
          out_ += "\\qc";
          break;
        case RtfAlignment::Right:
          out_ += "\\qr";
          break;
        case RtfAlignment::Justify:
          out_ += "\\qj";
          break;
      }
      // \pntext carries a ready bullet, and the \*\pn group describes it as a list. Reading back,
      // the first sets the bullet mark and the second is skipped whole.
      if (p.Bullet)
        out_ += "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li360";
      delimit_ = true;
      for (const RtfRun& r : p.Runs)
        Run(r);
      out_ += "\\par\r\n";
      delimit_ = false;
    }
    out_ += "}\r\n";
    return std::move(out_);
  }

 private:
  int FontIndex(const std::string& name) const {
    const auto it = std::find(fonts_.begin(), fonts_.end(), name);
    return it == fonts_.end() ? -1 : static_cast<int>(it - fonts_.begin());
  }
  int ColorIndex(const ColorRgb& c) const {
    const auto it = std::find(colors_.begin(), colors_.end(), c);
    return it == colors_.end() ? -1 : static_cast<int>(it - colors_.begin()) + 1;
  }

  void Run(const RtfRun& r) {
    if (!r.Format.Link.empty()) {
      // The instruction's argument escapes quotes and backslashes.
      std::string argument;
      // The target is escaped twice, here for the field argument and in Text for RTF. A backslash
      // becomes two, then four bytes in the output; ControlSymbol and HyperlinkTarget undo the
      // steps in reverse order.
      for (char c : r.Format.Link) {
        if (c == '"' || c == '\\') argument += '\\';
        argument += c;
      }
      out_ += "{\\field{\\*\\fldinst{HYPERLINK \"";
      delimit_ = false;
      Text(argument);
      out_ += "\"}}{\\fldrslt";
      delimit_ = true;
      Body(r);
      out_ += "}}";
      delimit_ = false;
    } else {
      Body(r);
    }
  }

  // A run without its link: bare text, or a group with its formatting words.
  void Body(const RtfRun& r) {
    const RtfFormat& f = r.Format;
    std::string words;
    if (!f.Font.empty()) words += "\\f" + std::to_string(FontIndex(f.Font));
    if (f.HalfPoints != 24) words += "\\fs" + std::to_string(f.HalfPoints);
    if (f.Bold) words += "\\b";
    if (f.Italic) words += "\\i";
    if (f.Underline) words += "\\ul";
    if (f.Strike) words += "\\strike";
    if (f.Color) words += "\\cf" + std::to_string(ColorIndex(*f.Color));
    if (f.Highlight) words += "\\highlight" + std::to_string(ColorIndex(*f.Highlight));
    if (f.Protected) words += "\\protect";
    // Plain text needs no group. delimit_ is left as it was, since the word before this run may
    // still be open.
    if (words.empty()) {
      Text(r.Text);
      return;
    }
    out_ += "{" + words;
    delimit_ = true;
    Text(r.Text);
    out_ += "}";
    delimit_ = false;
  }

  // Writes text; `delimit_` says whether a control word just ended, so that
  // a following letter, digit or blank needs a blank before it.
  void Text(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
      const char32_t cp = rt::NextUtf8(text, i);
      if (cp == '\\' || cp == '{' || cp == '}') {
        out_ += '\\';
        out_ += static_cast<char>(cp);
        delimit_ = false;
      } else if (cp == '\t') {
        out_ += "\\tab";
        delimit_ = true;
      } else if (cp == '\n') {
        out_ += "\\line";
        delimit_ = true;
      } else if (cp >= 0x20 && cp < 0x80) {
        // Without it "\b" and "old" would run together as \bold. The reader takes exactly this
        // blank away, so a text that begins with a blank needs it too.
        if (delimit_) out_ += ' ';
        out_ += static_cast<char>(cp);
        delimit_ = false;
      } else if (const int byte = rt::Cp1252Byte(cp); byte >= 0) {
        out_ += "\\'" + Hex2(byte);
        delimit_ = false;
      } else {
        // UTF-16 units as signed 16-bit numbers, each with "?" as its fallback.
        auto unit = [&](char32_t u) {
          const int value = static_cast<int>(u);
          out_ += "\\u" + std::to_string(value >= 0x8000 ? value - 65536 : value) + "?";
        };
        if (cp >= 0x10000) {
          // For U+1F600, 0xF600 >> 10 is 0x3D and the low ten bits are 0x200, so the units are
          // 0xD83D and 0xDE00.
          unit(0xD800 + ((cp - 0x10000) >> 10));
          unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
          unit(cp);
        }
        delimit_ = false;
      }
    }
  }

  const RtfDocument& d_;
  std::vector<std::string> fonts_;
  std::vector<ColorRgb> colors_;
  std::string out_;
  bool delimit_ = false;
};

}  // namespace

RtfReadResult ReadRtf(std::string_view bytes) {
  // Only a missing header is refused. Once past it, unclosed groups and unknown words are read as
  // far as they go, and the error stays empty.
  if (!LooksLikeRtf(bytes)) return {{}, "The document does not begin with an RTF header."};
  return {RtfReader(bytes).Read(), {}};
}

std::string WriteRtf(const RtfDocument& document) {
  return RtfWriter(document).Write();
}

// Collects bytes up to a line end and converts them a line at a time. One paragraph is there from
// the start, so an empty text gives one empty paragraph and "a\n" gives two.
RtfDocument ReadPlainText(std::string_view bytes) {
  RtfDocument d;
  d.Paragraphs.emplace_back();
  std::string line;
  auto end_line = [&] {
    d.Paragraphs.back().Append(rt::Cp1252ToUtf8(line), RtfFormat{});
    line.clear();
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    // Skips the LF of a CR LF, which would otherwise end a second, empty line.
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    end_line();
    d.Paragraphs.emplace_back();
  }
  end_line();
  return d;
}

std::string WritePlainText(const RtfDocument& document) {
  std::string text;
  for (size_t p = 0; p < document.Paragraphs.size(); ++p) {
    if (p > 0) text += "\r\n";
    for (const RtfRun& run : document.Paragraphs[p].Runs)
      for (char c : run.Text) {
        // Inside a run "\n" is a line break. Testing byte by byte works in UTF-8, where the bytes
        // of longer characters are 0x80 or more.
        if (c == '\n')
          text += "\r\n";
        else
          text += c;
      }
  }
  return rt::Utf8ToCp1252(text);
}

}  // namespace tavex
