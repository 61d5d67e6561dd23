#pragma once

namespace tavex {

// The user's decimal separator, as numbers are typed into and shown in text
// boxes: the system locale's, "." or ","; "." when the locale has another.
char SystemDecimalSeparator();

// The user's date separator, as dates are typed into text boxes: the first
// character of the system locale's short date format that is no letter
// ("/" in the United States, "." in Germany); "/" when it has none.
char SystemDateSeparator();

}  // namespace tavex
