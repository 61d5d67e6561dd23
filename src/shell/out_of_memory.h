#pragma once

#include <cstdint>
#include <string>

namespace tavex {

// A piece of work that memory ran out in, as the user started it. Each part
// is empty when it is not known.
struct UnfinishedWork {
  std::string command;   // the button or menu command given ("Import")
  std::string window;    // the window it was given in ("Input Stats")
  std::string document;  // the document it worked on ("Breakdown.rtf"), when it was one
};

// The message shown when memory runs out while the program handles an
// event: what could not be finished, and whether anything was written
// before it ended (`files_written`, the files it had written by then).
std::string OutOfMemoryMessage(const UnfinishedWork& work, uint64_t files_written);

// A button's or menu command's caption as the user reads it: without its
// "&" marks ("&&" is one "&"), a shortcut after a tab, and a closing "...".
std::string PlainCommandText(const std::string& caption);

}  // namespace tavex
