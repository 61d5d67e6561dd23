#pragma once

#include <string>
#include <vector>

#include "components/graph.h"

namespace tavex::testing {

// A graph's data as RegisterData takes it: the labels in row 0, then one row
// a series.
inline GraphTable GraphData(const std::vector<std::string>& labels,
                            const std::vector<std::vector<GraphCell>>& series) {
  GraphTable table(1);
  for (const std::string& label : labels)
    table[0].push_back(label);
  for (const auto& row : series)
    table.push_back(row);
  return table;
}

}  // namespace tavex::testing
