/*
 * Checks the rules a download passes on its way from an address to a place on disk. The address
 * functions only classify and cut, so DefaultLocalFile hands on a name such as
 * "default.fla?x=.exe" whole, and RefuseDownloadName turns it down afterwards. PlanDownloadTarget
 * then applies that refusal together with its own checks on the ending and on what the folder
 * already holds. Refusals are returned as texts, and an empty text means accepted.
 */
#include "components/download.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/typed_text.h"
#include "support/temp_folder.h"

namespace tavex {
namespace {

TEST(Download, StatusAndErrorTexts) {
  // Codes 6 and 16 have a progress text but no error text of their own. Codes 7 and 0 have
  // neither, so they give an empty progress text and "Unknown Error".
  const struct {
    int16_t code;
    const char* progress;
    const char* error;
  } cases[] = {
      {1, "Finding the resource", "Trouble finding resource. Check Connection"},
      {2, "Connecting...", "Could not Connect"},
      {3, "Redirected...", "Trouble Redirecting"},
      {4, "Beginning to receive data...", "Trouble while receiving"},
      {5, "Received more data...", "Trouble receiving data"},
      {6, "Finished receiving data.", "Unknown Error"},
      {11, "Requesting the storage...", "Can't find file"},
      {16, "Completed synchronous operation", "Unknown Error"},
      {7, "", "Unknown Error"},
      {0, "", "Unknown Error"},
  };
  for (const auto& c : cases) {
    // The expected texts are char pointers, so this compares contents only while the functions
    // return a string class; two pointers would be compared by address.
    EXPECT_EQ(DownloadStatusText(c.code), c.progress) << c.code;
    EXPECT_EQ(DownloadErrorText(c.code), c.error) << c.code;
  }
}

TEST(Download, LocalFileIsTheLastPartOfTheAddress) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://host/picks/tavex.rtf", "tavex.rtf"},
      {"http://host/get.php?week=3", "get.php?week=3"},
      {"http://host/default.fla?x=.exe", "default.fla?x=.exe"},
      {"http://host/x?y=/tools.exe", "x?y=/tools.exe"},  // a "/" in the query is no folder
      {"http://host/a#b/c.exe", "a#b/c.exe"},
      {"http://host/dir/", ""},
      {"http://host", ""},
      {"http://host.exe", ""},  // a host, not a file
      {"http://host?x.exe", ""},
      {"plain", "plain"},
  };
  for (const auto& [url, name] : cases)
    EXPECT_EQ(DefaultLocalFile(url), name) << url;
}

TEST(Download, OnlyWebAddressesAreRead) {
  // The scheme is matched in any case, and a host without a path is enough.
  for (const char* url : {"http://h/x.exe", "HTTPS://h/x.exe", "https://h"})
    EXPECT_TRUE(IsNetworkAddress(url)) << url;
  for (const char* url : {"file:///tmp/local.exe", "FILE:/tmp/x.exe", "ftp://h/x.exe", "qrc:/x.exe",
                          "data:,x", "/tmp/local.exe", "", "http:/h/x.exe", " http://h/x.exe"})
    EXPECT_FALSE(IsNetworkAddress(url)) << url;
}

// One rule for every name from outside: a plain file name only.
TEST(Download, OnlyAPlainNameIsSavedUnder) {
  // A blank inside a name is allowed, and "2001.nfl.txt" passes because only a name that ends in
  // ".nfl" counts as a season file.
  for (const char* name : {"tavex.rtf", "update.txt", "setup.exe", "2001.nfl.txt", "a b", "wk05.01",
                           "Caf\u00E9.exe", "~x.exe", "a.b.c"})
    EXPECT_EQ(RefuseDownloadName(name), "") << name;
  // The rows also fix which refusal wins: ".." is reported as a missing name and "../Tavex.ini" as
  // a path, though both start with a dot. The names are std::string so that the one with a NUL
  // inside keeps all 8 of its characters.
  const std::pair<std::string, std::string> refused[] = {
      {"", "A download needs a file name to be saved under"},
      {".", "A download needs a file name to be saved under"},
      {"..", "A download needs a file name to be saved under"},
      {"../Tavex.ini", "A download is saved by file name only, not by path: \"../Tavex.ini\""},
      {"/etc/passwd", "A download is saved by file name only, not by path: \"/etc/passwd\""},
      {"a\\..\\b", "A download is saved by file name only, not by path: \"a\\..\\b\""},
      {".exe",
       "A download is never saved as a hidden file, whose name starts with \".\": "
       "\".exe\""},
      {".01",
       "A download is never saved as a hidden file, whose name starts with \".\": "
       "\".01\""},
      {"..default.fla.exe",
       "A download is never saved as a hidden file, whose name starts with "
       "\".\": \"..default.fla.exe\""},
      {" lead.01", "A download's name neither starts nor ends with a blank: \" lead.01\""},
      {"default.fla?x=.exe",
       "A download is saved under a plain file name, without the query, "
       "fragment or escapes of an address (\"?\", \"#\", \"%\"): "
       "\"default.fla?x=.exe\""},
      {"2001.nfl?exe",
       "A download is saved under a plain file name, without the query, fragment "
       "or escapes of an address (\"?\", \"#\", \"%\"): \"2001.nfl?exe\""},
      {"x#.exe",
       "A download is saved under a plain file name, without the query, fragment or "
       "escapes of an address (\"?\", \"#\", \"%\"): \"x#.exe\""},
      {"a%2fb.exe",
       "A download is saved under a plain file name, without the query, fragment or "
       "escapes of an address (\"?\", \"#\", \"%\"): \"a%2fb.exe\""},
      {"rtl\u202Egnp.01",
       "A download's name may not hold a character that does not show: "
       "\"rtl<U+202E>gnp.01\""},
      {"\u200Fhidden.01",
       "A download's name may not hold a character that does not show: "
       "\"<U+200F>hidden.01\""},
      {"wk\u200B05.01",
       "A download's name may not hold a character that does not show: "
       "\"wk<U+200B>05.01\""},
      {"tab\t.01",
       "A download's name may not hold a character that does not show: "
       "\"tab<U+0009>.01\""},
      {std::string("nul\0.exe", 8),
       "A download's name may not hold a character that does not "
       "show: \"nul<U+0000>.exe\""},
      {"2001.nfl", "A download never replaces a season file: \"2001.nfl\""},
      {"1999.NFL", "A download never replaces a season file: \"1999.NFL\""},
  };
  for (const auto& [name, refusal] : refused)
    EXPECT_EQ(RefuseDownloadName(name), refusal) << VisibleText(name);
}

// A download is kept only under its kind's name, a file of that name is
// asked about, a folder refused.
TEST(Download, TheTargetInTheProgramFolder) {
  testing::TempFolder folder;
  std::ofstream(folder.path() / "tools.exe") << "the user's tool";
  std::filesystem::create_directory(folder.path() / "old.exe");
  // The ending is compared without regard to case, while the path keeps the spelling that was
  // asked for.
  const DownloadTarget fresh =
      PlanDownloadTarget(folder.path(), "new.EXE", ".exe", "a program's name");
  EXPECT_EQ(fresh.error, "");
  EXPECT_EQ(fresh.path, folder.path() / "new.EXE");
  EXPECT_EQ(fresh.replace_question, "");
  // A file already there is no error: the caller gets a question to put to the user.
  const DownloadTarget there =
      PlanDownloadTarget(folder.path(), "tools.exe", ".exe", "a program's name");
  EXPECT_EQ(there.error, "");
  EXPECT_EQ(there.replace_question,
            "\"tools.exe\" is in the program folder already.\r\nReplace it with the file from "
            "the server?");
  EXPECT_EQ(PlanDownloadTarget(folder.path(), "old.exe", ".exe", "a program's name").error,
            "\"old.exe\" is a folder of the program folder, so no download is kept there");
  // The whole ending counts, dot included: "exe" has no dot, and "tools.exe.txt" ends in ".txt".
  for (const char* name : {"exe", "tools.exe.txt", "default.fla", "Tavex.ini"})
    EXPECT_EQ(PlanDownloadTarget(folder.path(), name, ".exe", "a program's name").error,
              std::string("A download is kept only under a program's name, ending in \".exe\", so "
                          "that it never replaces another kind of file: \"") +
                  name + "\"")
        << name;
  // This name does end in ".exe", so only the general rule against hidden files can stop it.
  EXPECT_EQ(PlanDownloadTarget(folder.path(), ".exe", ".exe", "a program's name").error,
            RefuseDownloadName(".exe"));
}

}  // namespace
}  // namespace tavex
