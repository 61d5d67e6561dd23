#pragma once

namespace tavex {

// The program's caption: the main window's and the splash window's title,
// and the name its reports and pages sign with ("Tavex 2001 Standings").
inline constexpr char kProgramCaption[] = "Tavex 2001";

}  // namespace tavex
