#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavex {

// An address found in a text: its bytes and where it leads.
struct TextLink {
  size_t Start = 0;   // byte offset in the text
  size_t Length = 0;  // bytes
  std::string Target;
  friend bool operator==(const TextLink&, const TextLink&) = default;
};

// The addresses a reader of the text would take as links: a word beginning
// "http://", "https://", "ftp://", "mailto:" or "www." (any letter case; "www."
// leads to "http://www."). An address runs to a blank, a control character
// or one of < > " and leaves out closing punctuation (. , ; : ! ? ' ) ] });
// a prefix with nothing after it is no address.
std::vector<TextLink> FindTextLinks(std::string_view text);

// The same, adding to `examined` the characters it looked at: a few for each
// character of the text, whatever its shape.
std::vector<TextLink> FindTextLinks(std::string_view text, size_t& examined);

}  // namespace tavex
