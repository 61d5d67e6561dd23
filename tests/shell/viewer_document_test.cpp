/*
 * Checks how the viewer's files are read, saved and described, and where a linked program would be
 * downloaded to. Reading picks the format from a file's bytes, while saving picks it from the
 * name, so the two are tested with names and contents that disagree. The status, progress and undo
 * texts are plain functions of their arguments. For downloads, IsProgramLink first recognises a
 * link by its ending, then PlanProgramDownload returns an error, or a path with perhaps a question
 * to ask first. The tests that touch the disk each use their own temporary folder.
 */
#include "shell/viewer_document.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace tavex {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF and bytes such as \xE9 as given. The stream is a temporary, closed at
// the end of the statement, so the file is complete before the next line reads it.
void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(ViewerDocument, TheFormatComesFromTheFirstBytesNotTheName) {
  testing::TempFolder folder;
  Write(folder.path() / "rtf.txt", "{\\rtf1\\ansi {\\b Bold} text\\par}");
  // The name says RTF but the bytes do not. \xE9 is "é" in Windows-1252 and is expected back as
  // the UTF-8 pair \xC3\xA9, with each CR LF turned into "\n".
  Write(folder.path() / "text.rtf", "Plain \xE9t\xE9\r\nsecond\r\n");
  // Four bytes that merely begin like an RTF header are too few to count as one, so the file reads
  // as plain text.
  Write(folder.path() / "short.txt", "{\\rt");
  Write(folder.path() / "empty.rtf", "");

  ViewerFileRead rtf = ReadViewerFile(folder.path() / "rtf.txt");
  EXPECT_EQ(rtf.error, "");
  EXPECT_EQ(rtf.format, kRtfFormat);
  EXPECT_EQ(rtf.document.Text(), "Bold text");
  EXPECT_TRUE(rtf.document.Paragraphs[0].Runs[0].Format.Bold);
  // ReadFileFormat has to agree with ReadViewerFile on the same file.
  EXPECT_EQ(ReadFileFormat(folder.path() / "rtf.txt").format, kRtfFormat);

  ViewerFileRead text = ReadViewerFile(folder.path() / "text.rtf");
  EXPECT_EQ(text.format, kPlainTextFormat);
  EXPECT_EQ(text.document.Text(), "Plain \xC3\xA9t\xC3\xA9\nsecond\n");
  EXPECT_EQ(ReadFileFormat(folder.path() / "text.rtf").format, kPlainTextFormat);
  EXPECT_EQ(ReadViewerFile(folder.path() / "short.txt").format, kPlainTextFormat);
  EXPECT_EQ(ReadViewerFile(folder.path() / "empty.rtf").document.Text(), "");
}

TEST(ViewerDocument, UnreadableFilesGiveTheViewersMessage) {
  testing::TempFolder folder;
  EXPECT_EQ(ReadFileFormat(folder.path() / "missing.rtf").error, "Error! File not found [53]");
  EXPECT_EQ(ReadViewerFile(folder.path() / "missing.rtf").error, "Error! File not found [53]");
  // The path of a folder exists but cannot be read as a file, hence error 75 and not 53.
  EXPECT_EQ(ReadFileFormat(folder.path()).error, "Error! Path/File access error [75]");
}

TEST(ViewerDocument, SavedFormatByNameAndTheBytesOfEach) {
  // Case does not matter, and neither does a dot: "RTF" alone counts. In "/x/rtf.doc" the letters
  // stand before the ending and do not count.
  const std::pair<const char*, int> names[] = {{"/x/X.RTF", kRtfFormat},
                                               {"/x/x.rtf", kRtfFormat},
                                               {"a.Rtf", kRtfFormat},
                                               {"/x/x.txt", kPlainTextFormat},
                                               {"/x/rtf.doc", kPlainTextFormat},
                                               {"noext", kPlainTextFormat},
                                               {"RTF", kRtfFormat},
                                               {"", kPlainTextFormat}};
  for (const auto& [name, format] : names)
    EXPECT_EQ(SaveFormatOfName(name), format) << name;

  RtfDocument d;
  RtfFormat bold;
  bold.Bold = true;
  d.Paragraphs.emplace_back().Append("Caf\xC3\xA9 ", {});
  // The literal is split because a hex escape takes every hex digit that follows: "\xAC5" would be
  // one escape. The three bytes are the euro sign, \x80 in Windows-1252.
  d.Paragraphs.back().Append(
      "\xE2\x82\xAC"
      "5",
      bold);
  // This "\n" is a line break within one paragraph, not the start of another.
  d.Paragraphs.emplace_back().Append("line\nbreak", {});
  // Plain text: Windows-1252, CR LF between paragraphs and for line breaks.
  EXPECT_EQ(ViewerFileBytes(d, kPlainTextFormat),
            "Caf\xE9 \x80"
            "5\r\nline\r\nbreak");
  EXPECT_EQ(ViewerFileBytes(d, kRtfFormat), WriteRtf(d));
  // The round trip must keep the bold run, the accented characters and the inner line break.
  EXPECT_EQ(ReadRtf(ViewerFileBytes(d, kRtfFormat)).Document, d);
}

TEST(ViewerDocument, Texts) {
  const char* undo[] = {"Last Action", "Typing", "Delete", "Drag Drop", "Cut", "Paste"};
  for (int code = 0; code < 6; ++code)
    EXPECT_EQ(UndoActionText(code), undo[code]);
  // Codes outside 0 to 5 give an empty text.
  EXPECT_EQ(UndoActionText(-1), "");
  EXPECT_EQ(UndoActionText(6), "");

  // The count is end minus start, 7 - 4 = 3, with the start in brackets. When the third argument
  // is 0 the position alone is shown, even if the ends differ as in the last case.
  EXPECT_EQ(SelectionStatusText(4, 7, 1, 1, 2), "selection: 3 Chars (4) Line 1 of 2");
  EXPECT_EQ(SelectionStatusText(4, 4, 0, 2, 2), "Char: 4 Line 2 of 2");
  EXPECT_EQ(SelectionStatusText(4, 7, 0, 1, 1), "Char: 4 Line 1 of 1");

  EXPECT_EQ(OperationProgressText(1, 10, 20), "Load: 10 of 20");
  // A total of 0 drops the "of" part.
  EXPECT_EQ(OperationProgressText(2, 5, 0), "Save: 5");
  EXPECT_EQ(OperationProgressText(3, 1, 1), "Print: 1 of 1");
  // An unknown operation has no name, but the colon and the counts remain.
  EXPECT_EQ(OperationProgressText(4, 1, 2), ": 1 of 2");

  // Only the last three letters decide, in either case, so a bare "exe" passes and "ex" is too
  // short.
  const std::pair<const char*, bool> links[] = {{"http://x.example/setup.exe", true},
                                                {"http://x.example/SETUP.EXE", true},
                                                {"ftp://x.example/tool.Exe", true},
                                                {"exe", true},
                                                {"http://x.example/setup.exe.htm", false},
                                                {"http://x.example/", false},
                                                {"ex", false}};
  for (const auto& [link, program] : links)
    EXPECT_EQ(IsProgramLink(link), program) << link;
}

// A program link is downloaded only from the web, only under a plain name
// ending in ".exe", and a file of that name is asked about first.
TEST(ViewerDocument, WhereAProgramLinkIsDownloaded) {
  testing::TempFolder folder;
  // Makes the name "tools.exe" taken, so that one case below gets the question about replacing it.
  Write(folder.path() / "tools.exe", "the user's tool");
  const std::string plain_name =
      "A download is saved under a plain file name, without the query, fragment or escapes of "
      "an address (\"?\", \"#\", \"%\"): ";
  const std::string hidden =
      "A download is never saved as a hidden file, whose name starts with "
      "\".\": ";
  const struct {
    std::string link;
    std::string error;     // empty: downloaded
    std::string question;  // asked first
  } cases[] = {
      {"http://x.example/dl/setup.exe", "", ""},
      {"https://x.example/SETUP.EXE", "", ""},
      {"http://x.example/tools.exe", "",
       "\"tools.exe\" is in the program folder already.\r\nReplace it with the file from the "
       "server?"},
      {"http://x.example/default.fla?x=.exe", plain_name + "\"default.fla?x=.exe\"", ""},
      {"http://x.example/2001.nfl?exe", plain_name + "\"2001.nfl?exe\"", ""},
      {"http://x.example/..%2f..%2fdefault.fla.exe", hidden + "\"..%2f..%2fdefault.fla.exe\"", ""},
      {"http://x.example/a%2f..%2fdefault.fla.exe", plain_name + "\"a%2f..%2fdefault.fla.exe\"",
       ""},
      {"http://x.example/..default.fla.exe", hidden + "\"..default.fla.exe\"", ""},
      {"http://x.example/.exe", hidden + "\".exe\"", ""},
      {"http://x.example/exe",
       "A download is kept only under a program's name, ending in \".exe\", so that it never "
       "replaces another kind of file: \"exe\"",
       ""},
      {"http://x.example/x?y=/tools.exe",
       "A download is saved by file name only, not by path: \"x?y=/tools.exe\"", ""},
      {"http://x.example/rtl\u202Eexe.exe",
       "A download's name may not hold a character that does not show: \"rtl<U+202E>exe.exe\"", ""},
      {"http://tools.exe", "A download needs a file name to be saved under", ""},
      {"file://" + (folder.path() / "local.exe").string(),
       "A program is downloaded only from a web address (http or https), never copied from "
       "another: \"file://" +
           (folder.path() / "local.exe").string() + "\"",
       ""},
      {(folder.path() / "local.exe").string(),
       "A program is downloaded only from a web address (http or https), never copied from "
       "another: \"" +
           (folder.path() / "local.exe").string() + "\"",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    // Each link here ends like a program, even the refused ones, so a refusal comes from
    // PlanProgramDownload and not from this first test.
    ASSERT_TRUE(IsProgramLink(c.link));
    const DownloadTarget plan = PlanProgramDownload(folder.path(), c.link);
    EXPECT_EQ(plan.error, c.error);
    EXPECT_EQ(plan.replace_question, c.question);
    // An accepted file lies directly in the given folder, and its name also passes
    // RefuseDownloadName when checked by itself. A pending question does not change this: the path
    // is already set.
    if (c.error.empty()) {
      EXPECT_EQ(plan.path.parent_path(), folder.path());
      EXPECT_EQ(RefuseDownloadName(plan.path.filename().string()), "");
    }
  }
}

}  // namespace
}  // namespace tavex
