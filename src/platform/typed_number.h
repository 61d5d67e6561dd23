#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one reader of numbers typed into boxes. Every window reads a box's text
// through it, so that the text a box shows and the value stored or tested
// are the same number, or the box is refused by name.
namespace tavex {

// What a box takes.
struct NumberBox {
  std::string name{};             // the box in messages: "Line", "Away Score", "H.F.A."
  bool whole = false;             // whole numbers only
  std::optional<double> low{};    // the smallest number taken; none: no limit
  std::optional<double> high{};   // the largest number taken; none: no limit
  std::optional<double> empty{};  // what an empty box (or blanks) stands for; none: refused
  bool single = false;            // kept as a Single: a number too large for one is refused
};

// A box's text as read: the number, or the message that refuses the box.
struct TypedNumber {
  double value = 0;
  std::string refusal;  // empty when the text was taken
  bool taken() const { return refusal.empty(); }
};

// Reads the text of `box` typed with the user's `decimal_separator` ("." or
// ","). Taken: blanks around it, a sign, digits with at most one decimal
// separator, an optional exponent ("1E3"), within the box's limits; in a
// whole-number box no fraction ("3,0" is 3). Refused, with a message naming
// the box and quoting at most a short line of the text ("Away Score must be
// a whole number from 0 to 255, not \"3.5\"."): every other text ("-",
// "3-1", "2,5x"), the other separator ("2.5" under a decimal comma, never 25
// nor 2; a box that takes fractions names the separator to type), a number
// outside the limits or too large for the box, and an empty box that stands
// for no number.
TypedNumber ReadTypedNumber(std::string_view text, const NumberBox& box, char decimal_separator);

// Whether a key typed into a number box reaches it: control characters
// (codes 0 to 31), digits, "." and "," (the one that is not the user's
// separator is refused by name when the box is read, never dropped so that
// "2.5" would read 25), and "-" when the box takes a sign.
bool NumberKeyPasses(char key, bool sign);

}  // namespace tavex
