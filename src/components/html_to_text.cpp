#include "components/html_to_text.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>

#include "platform/file_io.h"
#include "platform/text_encoding.h"

namespace tavex {

namespace {

constexpr int kWrapColumn = 75;
constexpr size_t kShortRowLength = 65;
constexpr size_t kEntityReach = 7;  // a ";" must follow an "&" within this many characters
constexpr const char* kBullet = "\x95 ";
constexpr const char* kCrLf = "\r\n";

bool IsSpace(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

std::string UpperTrimmed(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && text[first] == ' ')
    ++first;
  while (last > first && text[last - 1] == ' ')
    --last;
  std::string tag(text.substr(first, last - first));
  for (char& c : tag)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tag;
}

std::string RemoveBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// Whether a tag is `name`, or `name` followed by a blank (attributes). A
// self-closing "/" at the end ("BR/") is ignored.
bool TagIs(std::string_view tag, std::string_view name) {
  if (tag.size() > 1 && tag.back() == '/') tag.remove_suffix(1);
  if (!tag.starts_with(name)) return false;
  return tag.size() == name.size() || IsSpace(tag[name.size()]);
}

// Index of the ">" that closes the tag opened at `open`, or of the last "-"
// of a "<!--", or npos when the tag is never closed.
size_t TagEnd(std::string_view html, size_t open) {
  for (size_t j = open + 1; j < html.size(); ++j) {
    if (html[j] == '>') return j;
    if (j == open + 3 && html.substr(open + 1, 3) == "!--") return j;
  }
  return std::string_view::npos;
}

// Whether a table row is short: its cells hold fewer than 65 characters of
// text (a run of whitespace counts as one), with no nested table and no
// paragraph or line break inside a cell. The row ends at "/TR", the next
// "TR", "/TABLE" or the end of the page.
bool RowIsShort(std::string_view html, size_t from) {
  size_t count = 0;
  bool in_cell = false;
  bool last_was_space = false;
  for (size_t k = from; k < html.size(); ++k) {
    if (html[k] == '<') {
      const size_t end = html.find('>', k);
      if (end == std::string_view::npos) break;
      const std::string tag = UpperTrimmed(html.substr(k + 1, end - k - 1));
      if (TagIs(tag, "/TR") || TagIs(tag, "TR") || TagIs(tag, "/TABLE")) break;
      if (TagIs(tag, "TABLE")) return false;
      if (TagIs(tag, "TD") || TagIs(tag, "TH")) {
        in_cell = true;
      } else if (TagIs(tag, "/TD") || TagIs(tag, "/TH")) {
        in_cell = false;
      } else if (in_cell && (TagIs(tag, "P") || TagIs(tag, "BR"))) {
        return false;
      }
      k = end;
      continue;
    }
    if (!in_cell) continue;
    const bool space = IsSpace(html[k]);
    if (!space || !last_was_space) ++count;
    last_was_space = space;
  }
  return count < kShortRowLength;
}

class Converter {
 public:
  explicit Converter(std::string_view html) : in_(html) {}

  std::string Run() {
    size_t i = 0;
    while (i < in_.size()) {
      if (in_[i] == '<' && !in_comment_) {
        const size_t end = TagEnd(in_, i);
        if (end == std::string_view::npos) break;  // an unclosed tag ends the page
        std::string_view raw = in_.substr(i + 1, end - i);
        if (in_[end] == '>') raw.remove_suffix(1);
        i = Tag(UpperTrimmed(raw), end);
      } else if (!in_body_) {
        ++i;
      } else {
        i = Text(i);
      }
    }
    return std::move(out_);
  }

 private:
  // Handles a tag whose last character is at `end`; returns where the scan goes on.
  size_t Tag(const std::string& tag, size_t end) {
    if (tag.starts_with("TITLE")) {
      size_t k = end + 1;
      while (k < in_.size() && in_[k] != '<')
        out_ += in_[k++];
      if (!in_comment_ && !in_script_) out_.append(kCrLf).append(kCrLf);
      column_ = 0;
      blank_line_ = true;
      return k;
    }
    if (tag.starts_with('/')) {
      Closing(tag);
    } else {
      Opening(tag, end);
    }
    return SkipWhitespaceAfterTag(end + 1);
  }

  // Whitespace after a tag yields no blank, unless it runs up to visible
  // text and its last character is a blank.
  size_t SkipWhitespaceAfterTag(size_t from) {
    size_t k = from;
    while (k < in_.size() && IsSpace(in_[k]))
      ++k;
    if (k == from) return k;
    if (k < in_.size() && in_[k] != '<' && in_[k - 1] == ' ') return k - 1;
    space_written_ = true;
    return k;
  }

  void Closing(const std::string& tag) {
    if (RemoveBlanks(tag).substr(0, 7) == "/SCRIPT") in_script_ = false;
    if (!text_seen_) return;
    const bool ol = TagIs(tag, "/OL");
    const bool ul = TagIs(tag, "/UL");
    if (ol) {
      in_ordered_ = false;
      item_ = 0;
    }
    if (ul) in_unordered_ = false;
    if ((ol || ul) && !(column_ == 0 && blank_line_)) BlankLine();
  }

  void Opening(const std::string& tag, size_t end) {
    if (tag.starts_with("BODY")) {
      if (!in_script_) in_body_ = true;
    } else if (TagIs(tag, "P")) {
      if (text_seen_ && !blank_line_ && !in_script_ && !in_comment_) BlankLine();
    } else if (TagIs(tag, "TR")) {
      short_row_ = RowIsShort(in_, end + 1);
      LineBreak();
      cell_seen_ = false;
    } else if (TagIs(tag, "TD") || TagIs(tag, "TH")) {
      if (!short_row_) {
        LineBreak();
      } else if (cell_seen_) {
        out_ += "   ";
        column_ += 3;
      }
      cell_seen_ = true;
    } else if (TagIs(tag, "BR") || TagIs(tag, "TABLE")) {
      if (text_seen_ && !line_break_) LineBreak();
    } else if (TagIs(tag, "OPTION")) {
      out_.append(kCrLf).append("\t");
      column_ = 0;
    } else if (TagIs(tag, "SCRIPT")) {
      in_script_ = true;
    } else if (tag.starts_with("!--")) {
      if (in_body_) in_comment_ = true;
    } else if (TagIs(tag, "OL")) {
      in_ordered_ = true;
      out_.append(kCrLf).append(kCrLf);
      column_ = 0;
    } else if (TagIs(tag, "UL")) {
      in_unordered_ = true;
      out_.append(kCrLf).append(kCrLf);
      column_ = 0;
    } else if (TagIs(tag, "LI")) {
      out_ += kCrLf;
      out_ += in_ordered_ ? std::to_string(++item_) + ". " : kBullet;
      column_ = 2;
    }
  }

  // Text inside the body from position i; returns where the scan goes on.
  size_t Text(size_t i) {
    const char c = in_[i];
    if (c == '\r' || c == '\n') {
      const char before = i > 0 ? in_[i - 1] : '>';
      if (before != '>' && before != '\n' && before != '\r') {
        out_ += kCrLf;
        column_ = 0;
        space_written_ = true;  // a new line needs no blank before its text
      }
      Blank();
      text_seen_ = true;
      return i + 1;
    }
    if (c == ' ' || static_cast<unsigned char>(c) < 32) {
      Blank();
      return i + 1;
    }
    if (c == '&') return Entity(i);
    if (c == '-') return Dash(i);
    if (!in_script_ && !in_comment_) Visible(std::string_view(&in_[i], 1));
    return i + 1;
  }

  size_t Entity(size_t i) {
    for (size_t k = i + 1; k < in_.size() && k <= i + kEntityReach; ++k) {
      if (in_[k] == '&') break;
      if (in_[k] == ';') {
        const std::string text = DecodeEntity(in_.substr(i + 1, k - i - 1));
        if (!in_script_ && !in_comment_) Visible(text);
        ClearWritten();
        return k + 1;
      }
    }
    if (!in_script_ && !in_comment_) Visible("&");
    ClearWritten();
    return i + 1;
  }

  // A "-" inside a comment may close it ("-->", blanks allowed); elsewhere it
  // is text, dropped before the first text of the page.
  size_t Dash(size_t i) {
    if (in_comment_) {
      for (size_t k = in_.find('>', i); k != std::string_view::npos; k = in_.find('>', k + 1)) {
        if (RemoveBlanks(in_.substr(i, k - i + 1)).ends_with("-->")) {
          in_comment_ = false;
          return k + 1;
        }
      }
      return i + 1;
    }
    if (!text_seen_) return i + 1;
    out_ += '-';
    ++column_;
    ClearWritten();
    return i + 1;
  }

  void Blank() {
    if (space_written_) return;
    if (!in_script_ && !in_comment_) out_ += ' ';
    space_written_ = true;
    if (++column_ >= kWrapColumn) {
      out_ += kCrLf;
      column_ = 0;
    }
  }

  void Visible(std::string_view text) {
    out_ += text;
    column_ += static_cast<int>(text.size());
    ClearWritten();
    text_seen_ = true;
  }

  void ClearWritten() { space_written_ = line_break_ = blank_line_ = false; }

  void LineBreak() {
    out_ += kCrLf;
    column_ = 0;
    line_break_ = true;
  }

  void BlankLine() {
    out_.append(kCrLf).append(kCrLf);
    column_ = 0;
    blank_line_ = true;
  }

  std::string_view in_;
  std::string out_;
  bool in_body_ = false;
  bool in_script_ = false;
  bool in_comment_ = false;
  bool text_seen_ = false;
  bool blank_line_ = false;
  bool line_break_ = false;
  bool space_written_ = false;
  bool in_ordered_ = false;
  bool in_unordered_ = false;
  int item_ = 0;
  int column_ = 0;
  bool short_row_ = true;
  bool cell_seen_ = false;
};

// The Latin-1 entity names of the characters 160 to 255, in order. The
// letters that exist as capital and small letter are listed once, under the
// small letter (224 to 254); their capital is 32 below.
constexpr std::array<const char*, 96> kLatin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "",       "",       "",       "",
    "",       "",       "",       "",       "",       "",       "",       "",       "",
    "",       "",       "",       "",       "",       "",       "",       "",       "",
    "",       "times",  "",       "",       "",       "",       "",       "",       "",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

bool IsPairedLetter(int code) {
  return code >= 224 && code <= 254 && code != 247;
}

// A Unicode code point as Windows-1252 text.
std::string CodePoint(uint32_t code) {
  if (code <= 255) return std::string(1, static_cast<char>(code));
  if (code > 0x10FFFF) return "";
  std::string utf8;
  if (code < 0x800) {
    utf8 += static_cast<char>(0xC0 | (code >> 6));
  } else if (code < 0x10000) {
    utf8 += static_cast<char>(0xE0 | (code >> 12));
    utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  } else {
    utf8 += static_cast<char>(0xF0 | (code >> 18));
    utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  }
  utf8 += static_cast<char>(0x80 | (code & 0x3F));
  return rt::Utf8ToCp1252(utf8);
}

std::optional<uint32_t> Number(std::string_view digits, int base) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (base == 16 && c >= 'a' && c <= 'f')      ? c - 'a' + 10
                                                                  : -1;
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
  }
  return value;
}

}  // namespace

std::string DecodeEntity(std::string_view name) {
  std::string lower(name);
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool numbered = lower.starts_with('#');
  std::string_view rest = lower;
  if (numbered) rest.remove_prefix(1);
  if (auto code = Number(rest, 10)) return CodePoint(*code);
  if (numbered && rest.starts_with('x'))
    if (auto code = Number(rest.substr(1), 16)) return CodePoint(*code);

  static const std::map<std::string, std::string, std::less<>> kNamed = {
      {"quot", "\""}, {"amp", "&"}, {"lt", "<"}, {"gt", ">"}};
  if (auto it = kNamed.find(rest); it != kNamed.end()) return it->second;
  if (rest.empty()) return "";
  for (int code = 160; code <= 255; ++code) {
    if (rest != kLatin1Names[code - 160]) continue;
    const bool all_lower = lower == name;
    return std::string(1, static_cast<char>(IsPairedLetter(code) && !all_lower ? code - 32 : code));
  }
  return "";
}

std::string HTML2Text(std::string_view html) {
  return Converter(html).Run();
}

std::string HTML2Text(std::string_view html, const std::filesystem::path& save_as) {
  std::string text = HTML2Text(html);
  if (!save_as.empty()) WriteFileAtomically(save_as, text + kCrLf);
  return text;
}

}  // namespace tavex
