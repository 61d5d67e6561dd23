#pragma once

#include <cstdio>
#include <string>

#include "components/rtf_document.h"

namespace tavex::testing {

inline std::string Hex(const ColorRgb& c) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", c.red, c.green, c.blue);
  return text;
}

// A document in a few characters: paragraphs joined by " ¶ ", each led by
// "<c>", "<r>" or "<j>" for its alignment and "* " for a bullet; a run in the
// default format as its text, any other as "[attributes|text]".
inline std::string Describe(const RtfDocument& d) {
  std::string out;
  for (size_t p = 0; p < d.Paragraphs.size(); ++p) {
    const RtfParagraph& para = d.Paragraphs[p];
    if (p > 0) out += " ¶ ";
    const char* align[] = {"", "<c>", "<r>", "<j>"};
    out += align[static_cast<int>(para.Alignment)];
    if (para.Bullet) out += "* ";
    for (const RtfRun& r : para.Runs) {
      const RtfFormat& f = r.Format;
      std::string a;
      auto add = [&](const std::string& s) { a += (a.empty() ? "" : ",") + s; };
      if (f.Bold) add("b");
      if (f.Italic) add("i");
      if (f.Underline) add("u");
      if (f.Strike) add("s");
      if (f.Protected) add("p");
      if (!f.Font.empty()) add("f=" + f.Font);
      if (f.HalfPoints != 24) add("fs=" + std::to_string(f.HalfPoints));
      if (f.Color) add("cf=" + Hex(*f.Color));
      if (f.Highlight) add("hl=" + Hex(*f.Highlight));
      if (!f.Link.empty()) add("link=" + f.Link);
      out += a.empty() ? r.Text : "[" + a + "|" + r.Text + "]";
    }
  }
  return out;
}

// A document that uses every attribute, and the characters that need care.
inline RtfDocument EveryAttribute() {
  RtfDocument d;
  const ColorRgb red{255, 0, 0}, yellow{255, 255, 0}, dark{1, 2, 3};
  RtfFormat f;
  auto& p1 = d.Paragraphs.emplace_back();
  p1.Append("Plain {braces} \\ and \t tab", f);
  f.Bold = true;
  p1.Append("bold", f);
  f.Italic = true;
  p1.Append(" 12 digits after words", f);
  f = {};
  f.Underline = true;
  p1.Append("under", f);
  f.Strike = true;
  p1.Append("struck", f);
  f = {};
  f.Font = "Courier New";
  f.HalfPoints = 20;
  p1.Append("courier", f);
  f.Font = "Café Sans";
  f.HalfPoints = 7;
  p1.Append("café ‘quoted’ €5 ā \U0001F600 \x01", f);

  auto& p2 = d.Paragraphs.emplace_back();
  p2.Alignment = RtfAlignment::Center;
  p2.Bullet = true;
  f = {};
  f.Color = red;
  p2.Append("red", f);
  f.Highlight = red;  // the same colour in both roles
  p2.Append("red on red", f);
  f = {};
  f.Highlight = yellow;
  f.Protected = true;
  p2.Append("protected\nsecond line", f);
  f = {};
  f.Color = dark;
  f.Link = "http://example.com/a?q=\"x\"&b=\\c é";
  p2.Append("link", f);
  f.Link = "mailto:picks@example.com";
  p2.Append("mail\t", f);  // same format, another target: another run
  f.Color.reset();
  f.Link = "http://example.com";
  p2.Append("bare link\t", f);
  p2.Append("after", {});

  d.Paragraphs.emplace_back().Alignment = RtfAlignment::Right;
  auto& p4 = d.Paragraphs.emplace_back();
  p4.Alignment = RtfAlignment::Justify;
  p4.Bullet = true;
  d.Paragraphs.emplace_back().Append(" leading blank", {});
  return d;
}

}  // namespace tavex::testing
