#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace tavex::testing {

// The words of a line of text (a printed line), as white space parts them.
inline std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

}  // namespace tavex::testing
