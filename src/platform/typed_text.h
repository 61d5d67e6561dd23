#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts that came from the user or a file, as messages quote them.
namespace tavex {

// The most characters a message quotes of such a text.
inline constexpr size_t kQuotedChars = 60;

// The text between double quotes, as a message quotes what was typed or read:
// its first line only and at most `max_chars` characters (UTF-8 characters;
// a byte that is no UTF-8 counts as one), cut with "…" where anything was
// left out. A 200 KB paste thus gives a quote of one short line.
std::string QuoteTyped(std::string_view text, size_t max_chars = kQuotedChars);

// The text cut as QuoteTyped cuts it, without the quotes.
std::string ShortTyped(std::string_view text, size_t max_chars = kQuotedChars);

// A count with its noun: "1 value", "2 values", "0 values".
std::string CountOf(long long count, std::string_view singular, std::string_view plural);

}  // namespace tavex
