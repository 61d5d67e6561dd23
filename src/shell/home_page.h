#pragma once

#include <string>

#include "shell/program_caption.h"

namespace tavex {

// The product's home page, the target of the link in the footer of every
// grid exported to HTML.
inline constexpr char kHomePageAddress[] = "https://www.tavex.example/";

// The footer of an exported grid: "These <what> are being brought to you by: "
// and a link to the home page reading " Tavex 2001 ".
inline std::string BroughtToYouBy(const std::string& what) {
  return "These " + what + " are being brought to you by: <a href='" + kHomePageAddress + "'> " +
         kProgramCaption + " </a>";
}

}  // namespace tavex
