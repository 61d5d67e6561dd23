#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts that came from the user, a file or a server, as messages quote them.
namespace tavex {

// The most characters a message quotes of such a text.
inline constexpr size_t kQuotedChars = 60;

// The text with every character that does not show as itself (a control
// character, a line separator, a format character such as U+202E, which
// turns the text after it around, or U+200B, which shows nothing; see
// rt::IsHiddenCharacter) written as its code: "<U+202E>". Every other
// character stays as it is. Text from outside is shown through this, so
// that it can neither hide a character nor change the message around it.
std::string VisibleText(std::string_view text);

// The text between double quotes, as a message quotes what was typed or read:
// its first line only and at most `max_chars` characters (UTF-8 characters;
// a byte that is no UTF-8 counts as one), cut with "…" where anything was
// left out, and made visible (VisibleText). A 200 KB paste thus gives a
// quote of one short line.
std::string QuoteTyped(std::string_view text, size_t max_chars = kQuotedChars);

// The text cut and made visible as QuoteTyped does it, without the quotes.
std::string ShortTyped(std::string_view text, size_t max_chars = kQuotedChars);

// The text quoted as QuoteTyped quotes it, but every line of it: its line
// ends too are shown by their codes.
std::string QuoteWhole(std::string_view text, size_t max_chars = kQuotedChars);

// A count with its noun: "1 value", "2 values", "0 values".
std::string CountOf(long long count, std::string_view singular, std::string_view plural);

}  // namespace tavex
