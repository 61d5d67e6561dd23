#pragma once

#include <string_view>

namespace tavex::rt {

// The run time's Like operator with binary (case-sensitive) comparison:
// "?" any one character, "*" any run of characters, "#" one digit,
// "[list]" one character of the list, "[!list]" one character not in it,
// ranges such as "[a-z]" inside a list. Every other character matches itself.
bool Like(std::string_view text, std::string_view pattern);

}  // namespace tavex::rt
