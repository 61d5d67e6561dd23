/*
 * Answers two questions for a reader of RTF: what a control word means and where a HYPERLINK field
 * points. Words are looked up in one table, built at the first call and only read afterwards; a
 * name missing from it comes back as Unknown. The link parser works on its own, splitting the
 * instruction into arguments with one shared position and sorting them into address, place and
 * switches.
 */
#include "components/rtf_control_words.h"

#include <unordered_map>

namespace tavex {

namespace {

using Word = RtfWord;

// The keys are views of string literals, which live as long as the program, so the table may keep
// them without copies. Names are matched exactly, case included.
const std::unordered_map<std::string_view, RtfWordInfo>& Words() {
  static const std::unordered_map<std::string_view, RtfWordInfo> words = [] {
    std::unordered_map<std::string_view, RtfWordInfo> w;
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
    // \highlight and \cb share one meaning, so a caller handles both in one case.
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
    // A cell of a nested table ends like one of an outer table.
    w["nestcell"] = {Word::Cell};
    w["row"] = {Word::Row};
    w["u"] = {Word::Unicode};
    w["uc"] = {Word::UnicodeSkip};
    w["bin"] = {Word::Binary};
    // For these the second member carries the Unicode character; in the entries above it stays 0.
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

}  // namespace

RtfWordInfo LookUpRtfWord(std::string_view name) {
  const auto found = Words().find(name);
  return found == Words().end() ? RtfWordInfo{} : found->second;
}

std::string HyperlinkTarget(std::string_view instruction) {
  size_t pos = instruction.find_first_not_of(' ');
  if (pos == std::string_view::npos) return {};
  constexpr std::string_view kName = "HYPERLINK";
  if (instruction.size() - pos < kName.size()) return {};
  // Clearing bit 0x20 turns a small letter into its capital, so "hyperlink" and "Hyperlink" match
  // too.
  for (size_t k = 0; k < kName.size(); ++k)
    if ((instruction[pos + k] & ~0x20) != kName[k]) return {};
  pos += kName.size();
  // The name must end here: a blank or an opening quote may follow, so HYPERLINK"x" counts and
  // HYPERLINKS does not.
  if (pos < instruction.size() && instruction[pos] != ' ' && instruction[pos] != '"') return {};

  // Takes the next argument into out and moves pos behind it; false, with out untouched, once only
  // blanks are left.
  auto next_argument = [&](std::string& out) {
    pos = instruction.find_first_not_of(' ', pos);
    if (pos == std::string_view::npos) {
      pos = instruction.size();
      return false;
    }
    out.clear();
    if (instruction[pos] == '"') {
      for (++pos; pos < instruction.size() && instruction[pos] != '"'; ++pos) {
        // The backslash is dropped and the next character taken as it is, so an escaped quote does
        // not end the argument.
        if (instruction[pos] == '\\' && pos + 1 < instruction.size()) ++pos;
        out += instruction[pos];
      }
      // Steps over the closing quote. Without one pos ends one past the size, where the next
      // search finds nothing.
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
      if (name == 'l' || name == 'o' || name == 't') {
        // The value is taken even for \o and \t, otherwise it would be mistaken for the address.
        std::string value;
        if (next_argument(value) && name == 'l') place = value;
      }
    } else if (address.empty()) {
      // The first argument that is no switch wins; later ones are ignored.
      address = argument;
    }
  }
  // Address "a.htm" with \l "top" gives "a.htm#top"; a place alone gives "#top".
  if (!place.empty()) address += "#" + place;
  return address;
}

}  // namespace tavex
