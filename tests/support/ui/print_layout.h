#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "components/ui/printer.h"

namespace tavex::testing {

// What makes a printed page unreadable, found in what the printer drew: a
// text that passes the page's edge, a text in a ruled table wider than its
// column (it runs over the column's right rule), and two texts whose boxes
// overlap. Each fault is one line naming the page and the texts.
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
    for (size_t k = i + 1; k < journal.texts.size(); ++k) {
      const PrintJournal::Text& u = journal.texts[k];
      if (u.page != t.page) continue;
      if (t.x < u.x + u.width - kSlack && u.x < t.x + t.width - kSlack &&
          t.y < u.y + u.height - kSlack && u.y < t.y + t.height - kSlack)
        faults.push_back(name(t) + " overlaps " + name(u));
    }
  }
  return faults;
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
