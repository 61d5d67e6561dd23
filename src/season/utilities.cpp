/*
 * Stateless helpers for comparing texts, filling lists without duplicates and sorting through an
 * index array.
 */
#include "season/utilities.h"

#include <algorithm>
#include <cctype>

namespace tavex {

int CompareNoCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // The cast matters because tolower is undefined for negative values, which bytes above 127
    // become where char is signed.
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The first spelling stays: adding "DOME" to a list that holds "Dome" changes nothing and returns
// the old position.
int16_t ComboAddUnique(std::vector<std::string>& list, const std::string& text) {
  for (size_t i = 0; i < list.size(); ++i)
    if (CompareNoCase(list[i], text) == 0) return static_cast<int16_t>(i);
  list.push_back(text);
  return static_cast<int16_t>(list.size() - 1);
}

void SortIndex(const std::vector<float>& values, std::vector<int32_t>& index,
               std::optional<int> count, bool descending, int lb) {
  if (values.empty() || index.empty()) return;
  // Without a count, index needs at least as many entries as values.
  const int upper = count.value_or(static_cast<int>(values.size()) - 1);
  // 1. A fresh index array counts up from lb.
  if (index[lb] == 0 && index.back() == 0)
    for (size_t j = lb; j < index.size(); ++j)
      index[j] = static_cast<int32_t>(j);
  // 2. Bubble passes, each ending at the previous pass's last exchange.
  int limit = upper;
  while (true) {
    int last_exchange = -1;
    for (int j = lb; j < limit; ++j) {
      const float a = values[index[j]];
      const float b = values[index[j + 1]];
      if ((a > b) != descending) {
        std::swap(index[j], index[j + 1]);
        last_exchange = j;
      }
    }
    // An exchange at lb alone leaves the rest in order already. Otherwise the limit drops with
    // each pass, so descending sorts end although they swap equal values.
    if (last_exchange < 0 || last_exchange == lb) break;
    limit = last_exchange;
  }
}

}  // namespace tavex
