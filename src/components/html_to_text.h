#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Turns an HTML page into readable plain text. Texts are Windows-1252 bytes,
// in and out; line ends are CR LF.
namespace tavex {

// The plain text of an HTML page: the title, then the text of the body with
// paragraphs, line breaks, lists (numbered "1. " or with a bullet), table rows
// (a short row on one line, cells three blanks apart; a long row one cell per
// line) and entities decoded; scripts, comments and everything outside the
// body are dropped; lines wrap at the first blank from column 75. Never fails.
std::string HTML2Text(std::string_view html);

// As above, and writes the text followed by CR LF to `save_as` when it is not
// empty (replacing the file). A failed write is ignored: the text is returned.
std::string HTML2Text(std::string_view html, const std::filesystem::path& save_as);

// The text of an entity name without "&" and ";": "amp" gives "&", "#65" and
// "65" give "A", "eacute" gives the small letter and "Eacute" or "EACUTE" the
// capital. Numbers above 255 are Unicode code points ("#8217", hexadecimal
// "#x2019"), "?" where Windows-1252 lacks the character. An unknown name
// gives the empty text.
std::string DecodeEntity(std::string_view name);

}  // namespace tavex
