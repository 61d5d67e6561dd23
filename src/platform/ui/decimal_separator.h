#pragma once

namespace tavex {

// The user's decimal separator, as numbers are typed into and shown in text
// boxes: the system locale's, "." or ","; "." when the locale has another.
char SystemDecimalSeparator();

}  // namespace tavex
