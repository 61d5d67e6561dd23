/*
 * Checks the RTF text that tells the user whether a newer version exists, and its way to disk.
 * Each built text is compared character for character; the two complete ones are then parsed with
 * ReadRtf, which shows what a reader would make of them. Lines reduces the parsed document to one
 * text and one size per paragraph, and IsLine compares such a pair. The last test writes a text
 * into a temporary folder and reads it back unchanged.
 */
#include "shell/update_document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "components/rtf_document.h"
#include "components/text_links.h"
#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace tavex {
namespace {

// What a published version file carries around the program's lines.
constexpr const char* kCustom = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
// The brace at its end closes the group that kCustom opens, so the two make balanced RTF only
// together.
constexpr const char* kOther = "Thank you for using Tavex.}";
constexpr const char* kUrl = "http://www.example.com/tavex101.exe";

struct Line {
  std::string text;
  int half_points;
};

std::vector<Line> Lines(const RtfDocument& d) {
  std::vector<Line> lines;
  for (const RtfParagraph& p : d.Paragraphs) {
    // Stays 0 for a paragraph without runs, which is why a blank line is expected as IsLine("",
    // 0).
    int size = 0;
    for (const RtfRun& r : p.Runs) {
      EXPECT_EQ(r.Format.Font, "Arial") << r.Text;
      // 0 means that no run came before; from then on a run of another size fails, because a Line
      // has room for one size.
      EXPECT_TRUE(size == 0 || size == r.Format.HalfPoints) << r.Text;
      size = r.Format.HalfPoints;
    }
    lines.push_back({p.Text(), size});
  }
  return lines;
}

MATCHER_P2(IsLine, text, half_points, "") {
  return arg.text == text && arg.half_points == half_points;
}

TEST(UpdateDocument, CurrentVersion) {
  const std::string doc = UpToDateDocument(kCustom, kOther, "1.0.0");
  EXPECT_EQ(doc, std::string(kCustom) +
                     "\r\n"
                     "Your version - 1.0.0\\par\r\n"
                     "Is the current version.\\par\r\n"
                     "Thank you for using Tavex.}\\par\r\n");
  const DocumentRead read = ReadRtf(doc);
  ASSERT_EQ(read.Error, "");
  // The third \par stands after the closing brace and adds no fourth paragraph. The bare CR LF
  // pairs add none either, as RTF ignores them.
  EXPECT_THAT(Lines(read.Document),
              ::testing::ElementsAre(IsLine("Your version - 1.0.0", 20),
                                     IsLine("Is the current version.", 20),
                                     IsLine("Thank you for using Tavex.", 20)));
}

TEST(UpdateDocument, EmptyDataStillGivesFourLines) {
  EXPECT_EQ(UpToDateDocument("", "", "1.0.0"),
            "\r\nYour version - 1.0.0\\par\r\nIs the current version.\\par\r\n\\par\r\n");
}

TEST(UpdateDocument, NewerVersion) {
  const std::string doc = UpdateAvailableDocument("1.0.1", kUrl, kCustom, kOther, "1.0.0");
  EXPECT_EQ(doc, std::string(kCustom) +
                     "\r\n"
                     "New Version available - 1.0.1\\par\r\n"
                     "Your version - 1.0.0\\par\r\n"
                     "Click to download now http://www.example.com/tavex101.exe\\par\\par\r\n"
                     "\\fs18 NOTE: To avoid having to reboot your computer after installation,"
                     "\\par\r\n"
                     "you should exit Tavex before running the downloaded file.\\par\r\n"
                     "Thank you for using Tavex.}\r\n");
  const DocumentRead read = ReadRtf(doc);
  ASSERT_EQ(read.Error, "");
  // The doubled \par gives the empty paragraph. \fs18 holds until the group closes, so the closing
  // text comes out at 18 half-points (9 points) although kCustom began with 20.
  EXPECT_THAT(
      Lines(read.Document),
      ::testing::ElementsAre(
          IsLine("New Version available - 1.0.1", 20), IsLine("Your version - 1.0.0", 20),
          IsLine("Click to download now http://www.example.com/tavex101.exe", 20), IsLine("", 0),
          IsLine("NOTE: To avoid having to reboot your computer after installation,", 18),
          IsLine("you should exit Tavex before running the downloaded file.", 18),
          IsLine("Thank you for using Tavex.", 18)));
  // The download address is the one link of the document.
  const std::vector<TextLink> links = FindTextLinks(read.Document.Text());
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].Target, kUrl);
}

TEST(UpdateDocument, WrittenIntoTheFolder) {
  testing::TempFolder folder;
  const std::string doc = UpToDateDocument(kCustom, kOther, "1.0.0");
  EXPECT_EQ(WriteUpdateDocument(folder.path(), doc), "");
  EXPECT_EQ(ReadFileBytes(folder.path() / "update.rtf"), doc);
  // Success is the empty string, so a folder that does not exist has to give some message.
  EXPECT_NE(WriteUpdateDocument(folder.path() / "no such folder", doc), "");
}

}  // namespace
}  // namespace tavex
