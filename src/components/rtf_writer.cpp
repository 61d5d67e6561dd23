/*
 * Turns a document into RTF in two passes: the first numbers the fonts and colours, because the
 * header's tables stand before the paragraphs that refer to them, and the second writes the
 * paragraphs run by run. Output gathers in one string, and a shared flag tells the next text
 * whether a blank must end the control word before it. Writing moves the string out and leaves the
 * tables filled, so a writer serves one call.
 */
#include "components/rtf_writer.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/text_encoding.h"

namespace tavex {

namespace {

std::string Hex2(int byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return {kDigits[(byte >> 4) & 15], kDigits[byte & 15]};
}

class RtfWriter {
 public:
  explicit RtfWriter(const RtfDocument& d) : d_(d) {}

  std::string Write() {
    // 1. The fonts and colours in order of first use.
    for (const RtfParagraph& p : d_.Paragraphs)
      for (const RtfRun& r : p.Runs) {
        // The emplace succeeds for a new name only, so a font's number is its position in fonts_
        // and repeats keep the first one.
        if (!r.Format.Font.empty() && font_index_.emplace(r.Format.Font, fonts_.size()).second)
          fonts_.push_back(r.Format.Font);
        // Text colours and highlights share one table, numbered from 1: red text and then a blue
        // highlight give \cf1 and \highlight2.
        for (const auto& c : {r.Format.Color, r.Format.Highlight})
          if (c && color_index_.emplace(Key(*c), colors_.size() + 1).second) colors_.push_back(*c);
      }
    // 2. The header.
    out_ = "{\\rtf1\\ansi\\ansicpg1252\\uc1";
    if (!fonts_.empty()) {
      out_ += "{\\fonttbl";
      for (size_t f = 0; f < fonts_.size(); ++f) {
        out_ += "{\\f" + std::to_string(f) + "\\fnil\\fcharset0";
        // Without a blank the name would run into the control word: "Arial" must follow as
        // "\fcharset0 Arial".
        delimit_ = true;
        Text(fonts_[f]);
        out_ += ";}";
      }
      out_ += "}";
    }
    if (!colors_.empty()) {
      // The lone semicolon is the empty entry 0, which makes the first listed colour number 1.
      out_ += "{\\colortbl ;";
      for (const ColorRgb& c : colors_)
        out_ += "\\red" + std::to_string(c.red) + "\\green" + std::to_string(c.green) + "\\blue" +
                std::to_string(c.blue) + ";";
      out_ += "}";
    }
    out_ += "\r\n";
    // 3. The paragraphs.
    for (const RtfParagraph& p : d_.Paragraphs) {
      // \pard resets the paragraph's properties, so alignment and indents do not carry over from
      // the one before; left needs no word.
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
  // One byte per component keeps different colours apart: 255, 128, 0 gives 0xFF8000.
  static uint32_t Key(const ColorRgb& c) { return c.red << 16 | c.green << 8 | c.blue; }
  // The numbers of the fonts and colours of the header (colour 0 is the default).
  size_t FontIndex(const std::string& name) const { return font_index_.at(name); }
  size_t ColorIndex(const ColorRgb& c) const { return color_index_.at(Key(c)); }

  void Run(const RtfRun& r) {
    if (!r.Format.Link.empty()) {
      // The instruction's argument escapes quotes and backslashes.
      std::string argument;
      // Two layers of escaping meet here: the link C:\a becomes C:\\a as the field's argument, and
      // Text doubles each backslash again for RTF.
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
    // 24 half-points is RTF's own default size, so it needs no word.
    if (f.HalfPoints != 24) words += "\\fs" + std::to_string(f.HalfPoints);
    if (f.Bold) words += "\\b";
    if (f.Italic) words += "\\i";
    if (f.Underline) words += "\\ul";
    if (f.Strike) words += "\\strike";
    if (f.Color) words += "\\cf" + std::to_string(ColorIndex(*f.Color));
    if (f.Highlight) words += "\\highlight" + std::to_string(ColorIndex(*f.Highlight));
    if (f.Protected) words += "\\protect";
    if (words.empty()) {
      Text(r.Text);
      return;
    }
    // The group confines the formatting: its closing brace restores the plain state for the next
    // run.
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
        // A reader swallows one blank after a control word, so text that itself starts with a
        // blank needs this extra one too.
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
          unit(0xD800 + ((cp - 0x10000) >> 10));
          unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
          unit(cp);
        }
        delimit_ = false;
      }
    }
  }

  // Held by reference, so the document must outlive the writer.
  const RtfDocument& d_;
  std::vector<std::string> fonts_;  // in order of first use
  std::vector<ColorRgb> colors_;
  std::unordered_map<std::string, size_t> font_index_;
  std::unordered_map<uint32_t, size_t> color_index_;
  std::string out_;
  bool delimit_ = false;
};

}  // namespace

std::string WriteRtf(const RtfDocument& document) {
  return RtfWriter(document).Write();
}

}  // namespace tavex
