#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QFontMetricsF>
#include <QRegularExpression>

#include "components/ui/printer.h"

namespace tavex::testing {

// Where a printed text's ink stands across the page: from the end of its
// leading blanks to the start of its trailing ones, in twips; width 0 when the
// text is all blanks.
struct InkSpan {
  double x = 0, width = 0;
};
inline InkSpan InkOf(const PrintJournal::Text& t) {
  QPrinter& device = Printer::Current().device();
  const QFontMetricsF metrics(t.font, &device);
  const double twips = 1440.0 / device.resolution();
  const qsizetype first = t.text.indexOf(QRegularExpression("\\S"));
  if (first < 0) return {t.x, 0};
  const qsizetype last = t.text.lastIndexOf(QRegularExpression("\\S"));
  const double start = t.x + metrics.horizontalAdvance(t.text.left(first)) * twips;
  return {start, metrics.horizontalAdvance(t.text.mid(first, last - first + 1)) * twips};
}

// What makes a printed page unreadable, found in what the printer drew: a
// text that passes the page's edge, a text in a ruled table wider than its
// column (it runs over the column's right rule), two texts whose ink
// overlaps, and two texts side by side on a line, with no rule between them,
// closer than two and a half blanks (they read as one; a text printed on
// where the one before it ended is its continuation and may touch it).
// Each fault is one line naming the page and the texts.
inline std::vector<std::string> LayoutFaults(const PrintJournal& journal, double page_width,
                                             double page_height) {
  constexpr double kSlack = 0.5;  // twips of rounding
  std::vector<std::string> faults;
  auto name = [](const PrintJournal::Text& t) {
    std::ostringstream out;
    out << "page " << t.page + 1 << " \"" << t.text.toStdString() << "\" at (" << t.x << ", " << t.y
        << ") width " << t.width;
    return out.str();
  };
  std::vector<InkSpan> ink;
  for (const PrintJournal::Text& t : journal.texts)
    ink.push_back(InkOf(t));
  // Whether a rule stands down between two x positions through a height.
  auto ruled = [&](int page, double from, double to, double middle) {
    for (const PrintJournal::Rule& r : journal.rules)
      if (r.page == page && r.dx == 0 && r.dy > 0 && middle >= r.y && middle <= r.y + r.dy &&
          r.x >= from - kSlack && r.x <= to + kSlack)
        return true;
    return false;
  };
  for (size_t i = 0; i < journal.texts.size(); ++i) {
    const PrintJournal::Text& t = journal.texts[i];
    if (t.x < -kSlack || t.x + t.width > page_width + kSlack || t.y < -kSlack ||
        t.y + t.height > page_height + kSlack)
      faults.push_back(name(t) + " passes the page's edge");
    // The rules down through the text's middle: the text stands between the
    // nearest on its left and the nearest on its right.
    const double middle = t.y + t.height / 2;
    double right = 1e100;
    bool ruled_left = false;
    for (const PrintJournal::Rule& r : journal.rules) {
      if (r.page != t.page || r.dx != 0 || r.dy <= 0 || middle < r.y || middle > r.y + r.dy)
        continue;
      if (r.x <= t.x + kSlack) ruled_left = true;
      if (r.x > t.x + kSlack) right = std::min(right, r.x);
    }
    if (ruled_left && right < 1e100 && t.x + t.width > right + kSlack) {
      std::ostringstream out;
      out << name(t) << " runs over its column's rule at " << right;
      faults.push_back(out.str());
    }
    if (ink[i].width == 0) continue;
    // The texts after it on the page, and the nearest on its right on its line.
    const PrintJournal::Text* next = nullptr;
    size_t next_index = 0;
    for (size_t k = 0; k < journal.texts.size(); ++k) {
      const PrintJournal::Text& u = journal.texts[k];
      if (k == i || u.page != t.page || ink[k].width == 0) continue;
      const bool inked_over = ink[i].x < ink[k].x + ink[k].width - kSlack &&
                              ink[k].x < ink[i].x + ink[i].width - kSlack &&
                              t.y < u.y + u.height - kSlack && u.y < t.y + t.height - kSlack;
      if (k > i && inked_over) faults.push_back(name(t) + " overlaps " + name(u));
      const bool same_line = std::abs(u.y - t.y) < std::min(t.height, u.height) / 2;
      if (same_line && !inked_over && ink[k].x >= ink[i].x + ink[i].width - kSlack &&
          (!next || ink[k].x < ink[next_index].x)) {
        next = &u;
        next_index = k;
      }
    }
    if (!next || std::abs(next->x - (t.x + t.width)) < kSlack) continue;
    const double gap = ink[next_index].x - (ink[i].x + ink[i].width);
    QPrinter& device = Printer::Current().device();
    const double blank = std::max(QFontMetricsF(t.font, &device).horizontalAdvance(' '),
                                  QFontMetricsF(next->font, &device).horizontalAdvance(' ')) *
                         1440.0 / device.resolution();
    if (gap < 2.5 * blank - kSlack &&
        !ruled(t.page, ink[i].x + ink[i].width, ink[next_index].x, middle)) {
      std::ostringstream out;
      out << name(t) << " runs into " << name(*next) << " (" << gap << " twips apart, a blank is "
          << blank << ")";
      faults.push_back(out.str());
    }
  }
  return faults;
}

// A title smaller than its body: the first text printed on the first page is
// the title; the body is the font size in which most characters are printed.
inline std::vector<std::string> TitleFaults(const PrintJournal& journal) {
  std::map<double, qsizetype> characters;
  const PrintJournal::Text* title = nullptr;
  for (const PrintJournal::Text& t : journal.texts) {
    if (t.text.trimmed().isEmpty()) continue;
    if (!title && t.page == 0) title = &t;
    characters[t.font.pointSizeF()] += t.text.trimmed().size();
  }
  if (!title) return {"no title"};
  const auto body = std::max_element(characters.begin(), characters.end(),
                                     [](auto& a, auto& b) { return a.second < b.second; });
  if (title->font.pointSizeF() >= body->first - 0.01) return {};
  std::ostringstream out;
  out << "the title \"" << title->text.toStdString() << "\" in " << title->font.pointSizeF()
      << " points, over a body of " << body->first << " points";
  return {out.str()};
}

// What makes a table printed without rules unreadable: a line of texts (a
// line of more than one text below the heading line, the line that holds
// `first_heading`) whose k-th text does not start where the k-th heading
// does, or reaches the next heading's start.
inline std::vector<std::string> TableFaults(const PrintJournal& journal,
                                            const std::string& first_heading) {
  constexpr double kSlack = 0.5;
  std::map<std::pair<int, double>, std::vector<const PrintJournal::Text*>> lines;
  for (const PrintJournal::Text& t : journal.texts)
    lines[{t.page, t.y}].push_back(&t);
  std::vector<const PrintJournal::Text*> heading;
  std::pair<int, double> heading_at;
  for (const auto& [at, texts] : lines)
    for (const PrintJournal::Text* t : texts)
      if (t->text.toStdString() == first_heading && heading.empty()) {
        heading = texts;
        heading_at = at;
      }
  if (heading.empty()) return {"no heading \"" + first_heading + "\""};
  auto by_x = [](const PrintJournal::Text* a, const PrintJournal::Text* b) { return a->x < b->x; };
  std::sort(heading.begin(), heading.end(), by_x);
  std::vector<std::string> faults;
  for (auto [at, texts] : lines) {
    if (at <= heading_at || texts.size() < 2) continue;
    std::sort(texts.begin(), texts.end(), by_x);
    std::ostringstream line;
    line << "page " << at.first + 1 << " line at " << at.second << ": ";
    if (texts.size() != heading.size()) {
      faults.push_back(line.str() + std::to_string(texts.size()) + " texts under " +
                       std::to_string(heading.size()) + " headings");
      continue;
    }
    for (size_t k = 0; k < texts.size(); ++k) {
      const std::string text = QStringLiteral("\"%1\"").arg(texts[k]->text).toStdString();
      const std::string under = QStringLiteral("\"%1\"").arg(heading[k]->text).toStdString();
      if (std::abs(texts[k]->x - heading[k]->x) > kSlack)
        faults.push_back(line.str() + text + " does not stand under " + under);
      if (k + 1 < texts.size() && texts[k]->x + texts[k]->width > heading[k + 1]->x + kSlack)
        faults.push_back(line.str() + text + " reaches into the column of \"" +
                         heading[k + 1]->text.toStdString() + "\"");
    }
  }
  return faults;
}

}  // namespace tavex::testing
