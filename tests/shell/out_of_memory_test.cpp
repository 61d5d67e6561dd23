/*
 * Checks the sentence shown when work is ended for lack of memory, and the cleaning of menu
 * captions into command names fit for such a sentence.
 */
#include "shell/out_of_memory.h"

#include <gtest/gtest.h>

namespace tavex {
namespace {

// The wording depends on which of the command, window and file are filled in, given in that order.
// A command is quoted, with the window or file after it; without a command the window or file
// carries the sentence, and with none of them it speaks of what was being done. The count picks
// the ending: 0 says nothing was written, 1 takes "file" and 2 takes "files".
TEST(OutOfMemoryMessage, SaysWhatWasEndedAndWhetherAnythingWasWritten) {
  const struct {
    UnfinishedWork work;
    uint64_t written;
    const char* message;
  } cases[] = {
      {{"Import", "Input Stats", ""},
       0,
       "There was not enough memory to finish \"Import\" in the Input Stats window, so it was "
       "ended. Nothing was written."},
      {{"Save", "", "/home/a/Breakdown.rtf"},
       0,
       "There was not enough memory to finish \"Save\" in /home/a/Breakdown.rtf, so it was ended. "
       "Nothing was written."},
      {{"Consensus", "", ""},
       2,
       "There was not enough memory to finish \"Consensus\", so it was ended. It had written 2 "
       "files before then."},
      {{"", "Test Formula", ""},
       1,
       "There was not enough memory to finish the work of the Test Formula window, so it was "
       "ended. It had written 1 file before then."},
      {{"", "", "notes.txt"},
       0,
       "There was not enough memory to finish the work on notes.txt, so it was ended. Nothing "
       "was written."},
      // A file's name that would turn the message around shows by its code.
      {{"", "", "/home/a/\u202Etxt.rtf"},
       0,
       "There was not enough memory to finish the work on /home/a/<U+202E>txt.rtf, so it was "
       "ended. Nothing was written."},
      {{},
       0,
       "There was not enough memory to finish what was being done, so it was ended. Nothing was "
       "written."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OutOfMemoryMessage(c.work, c.written), c.message);
}

// A single & before a letter is dropped, while && stands for one real & and a last & with nothing
// after it stays. The shortcut after a tab and the closing dots are cut off.
TEST(OutOfMemoryMessage, CommandsAsTheUserReadsThem) {
  const struct {
    const char* caption;
    const char* plain;
  } cases[] = {
      {"&Import", "Import"},
      {"Save &As...", "Save As"},
      {"Print\tCtrl+P", "Print"},
      {"Wins && Losses", "Wins & Losses"},
      {"Options\xE2\x80\xA6", "Options"},
      {"Trailing &", "Trailing &"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlainCommandText(c.caption), c.plain) << c.caption;
}

}  // namespace
}  // namespace tavex
