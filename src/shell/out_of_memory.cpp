/*
 * Words the out-of-memory message from what is known about the interrupted work, and reduces a
 * menu or button caption to plain text. The message names the most specific parts available, then
 * says whether files had already been written.
 */
#include "shell/out_of_memory.h"

#include "platform/typed_text.h"

namespace tavex {

namespace {

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// What could not be finished, as a sentence names it. The document's name
// is a file's, shown with what does not show by its code.
std::string WhatWasEnded(const UnfinishedWork& work) {
  const std::string document = VisibleText(work.document);
  // A document takes precedence over the window. Command "Import" in window "Input Stats" without
  // a document reads: "Import" in the Input Stats window.
  const std::string where = !document.empty()      ? document
                            : !work.window.empty() ? "the " + work.window + " window"
                                                   : "";
  if (!work.command.empty())
    return where.empty() ? Quoted(work.command) : Quoted(work.command) + " in " + where;
  if (!document.empty()) return "the work on " + document;
  if (!work.window.empty()) return "the work of " + where;
  return "what was being done";
}

}  // namespace

std::string OutOfMemoryMessage(const UnfinishedWork& work, uint64_t files_written) {
  std::string message =
      "There was not enough memory to finish " + WhatWasEnded(work) + ", so it was ended. ";
  if (files_written == 0) return message + "Nothing was written.";
  return message + "It had written " + std::to_string(files_written) +
         (files_written == 1 ? " file" : " files") + " before then.";
}

std::string PlainCommandText(const std::string& caption) {
  std::string text;
  for (size_t i = 0; i < caption.size() && caption[i] != '\t'; ++i) {
    // Skips the mark and copies what follows unexamined, so "&&" leaves one "&"; a lone "&" at the
    // very end is kept.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  // The ending may be three dots or the single UTF-8 ellipsis character.
  for (const std::string end : {"...", "\xE2\x80\xA6"})
    if (text.ends_with(end)) text.erase(text.size() - end.size());
  return text;
}

}  // namespace tavex
