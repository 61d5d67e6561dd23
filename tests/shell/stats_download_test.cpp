/*
 * Checks the rules behind the stats download by handing plain text and codes to free functions and
 * comparing what they return. The functions follow the course of a download: a server is chosen,
 * its listing is filtered, a chosen row gives a server name and a local path, those two texts
 * become a plan, and the end of each FTP operation becomes button states and a status text. A plan
 * carries its step together with the texts the step needs, such as an error or a question. Made-up
 * paths serve except where the plan depends on what the folder already holds.
 */
#include "shell/stats_download.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ftp_protocol.h"
#include "platform/run_time_error.h"
#include "support/temp_folder.h"

namespace tavex {
namespace {

TEST(StatsDownload, ServerTableAndHostChoice) {
  // Entry 0 lists its own host, while entry 1 lists one text and connects to another, so the text
  // in the list must not be used as the address.
  const StatsServerTable defaults = StatsServers();
  EXPECT_EQ(defaults[0].list_text, defaults[0].host);
  EXPECT_EQ(defaults[0].directory, "/pub/stats");
  EXPECT_NE(defaults[1].list_text, defaults[1].host);
  EXPECT_EQ(defaults[1].directory, "/ftp/pub/stats");
  for (const StatsServer& server : defaults)
    EXPECT_NE(server.host, "");

  // The arguments are entry 0's host, entry 1's listed text and entry 1's host, in that order.
  const StatsServerTable servers =
      StatsServers("127.0.0.1:2121", "second.example", "127.0.0.1:2122");
  EXPECT_EQ(servers[0].host, "127.0.0.1:2121");
  EXPECT_EQ(servers[1].list_text, "second.example");
  EXPECT_EQ(servers[1].host, "127.0.0.1:2122");
  // A value left empty keeps its default.
  EXPECT_EQ(StatsServers("", "", "127.0.0.1:9")[0].host, defaults[0].host);
  EXPECT_EQ(StatsServers("", "", "127.0.0.1:9")[1].list_text, defaults[1].list_text);

  // Only spaces around the typed text are ignored; the rest must match the listed text whole and
  // in the same case. So "  second.example " finds entry 1, while "Second.example", "second" and a
  // text with a leading tab fall back to entry 0, as does an empty box.
  const struct {
    const char* typed;
    int entry;
  } cases[] = {{"127.0.0.1:2121", 0},
               {"second.example", 1},
               {"  second.example ", 1},
               {"Second.example", 0},
               {"second", 0},
               {"other.host", 0},
               {"", 0},
               {"\tsecond.example", 0}};
  // Addresses are compared, not fields: the choice has to be a reference into the table passed in,
  // so that table must outlive it.
  for (const auto& c : cases)
    EXPECT_EQ(&ChooseStatsServer(servers, c.typed), &servers[c.entry]) << c.typed;
  // Entry 1 wins when both list the same text.
  const StatsServerTable same = StatsServers("one", "one", "10.0.0.1");
  // The first entry, index 0, comes back here although "one" is also the listed text of the
  // second.
  EXPECT_EQ(&ChooseStatsServer(same, "one"), &same[0]);

  // A box holding only spaces counts as empty, which is what later separates a download from an
  // import or a close.
  EXPECT_FALSE(BoxFilled(""));
  EXPECT_FALSE(BoxFilled("   "));
  EXPECT_TRUE(BoxFilled(" a "));
}

// An item is listed when, with one trailing CR LF removed, it is a bare visible name ending in
// ".01". "wk01.01\r\n" becomes "wk01.01" and passes; "wk01.01\n" keeps its LF, so it no longer
// ends in ".01" and is dropped. A blank inside the name, as in "wk 1.01", does no harm, but one at
// either end does.
TEST(StatsDownload, OnlyPlainStatFileNamesAreListed) {
  const struct {
    const char* item;
    const char* listed;  // nullptr: not listed
  } cases[] = {
      {"wk01.01", "wk01.01"},
      {"wk01.01\r\n", "wk01.01"},
      {"wk 1.01", "wk 1.01"},
      {"wk01.010", nullptr},
      {"wk01.01.txt", nullptr},
      {"wk01.01\n", nullptr},  // only a CR LF is taken off
      {"readme.txt", nullptr},
      {".01", nullptr},  // hidden
      {"..01", nullptr},
      // Names that read as something else: a format character turns, hides
      // or joins what follows it ("rtl\u202Egnp.01" shows as "rtl10.png").
      {"rtl\u202Egnp.01", nullptr},
      {"\u200Fhidden.01", nullptr},
      {"wk\u200B05.01", nullptr},
      {"wk05\u2066.01", nullptr},
      {"\uFEFFwk05.01", nullptr},
      {"wk\x1B[8m05.01", nullptr},
      {"wk05?.01", nullptr},
      {"wk%3005.01", nullptr},
      {"../evil.01", nullptr},
      {"sub/x.01", nullptr},
      {"..\\evil.01", nullptr},
      {"/etc/x.01", nullptr},
      {"", nullptr},
      {"\r\n", nullptr},
      // The Get takes a name trimmed: one with blanks around it is not offered.
      {" lead.01", nullptr},
      {"trail.01 ", nullptr},
      {"\ttab.01", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> listed = ListedStatFile(c.item);
    // A null expectation needs its own branch: comparing the optional with a char pointer reads
    // the characters, which a null pointer does not have.
    if (c.listed)
      EXPECT_EQ(listed, c.listed) << c.item;
    else
      EXPECT_EQ(listed, std::nullopt) << c.item;
  }
}

TEST(StatsDownload, ChoosingARow) {
  // The folder need not exist, since choosing a row only joins names.
  const std::filesystem::path folder = "/home/u/Tavex";
  const auto chosen = ChooseListedFile(folder, "wk03.01");
  // Must stop the test on failure, because the next lines dereference the result.
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->server_file, "wk03.01");
  EXPECT_EQ(chosen->local_file, "/home/u/Tavex/wk03.01");
  // The text shown for an empty listing is an ordinary row to the list, so it has to be turned
  // away here like a name with a folder part or no name at all.
  EXPECT_FALSE(ChooseListedFile(folder, kNoFilesFound));
  EXPECT_FALSE(ChooseListedFile(folder, "../wk03.01"));
  EXPECT_FALSE(ChooseListedFile(folder, ""));
}

TEST(StatsDownload, GetImportPlans) {
  const std::filesystem::path folder = "/home/u/Tavex";
  // Each row pairs the two boxes with the expected plan. A filled server name leads to Fetch or
  // Refuse. With a blank one the Local File decides: the two texts holding a "/" close the window,
  // while the empty one and the one with backslashes import from disk.
  const struct {
    const char* server;
    const char* local;
    GetImportStep step;
    const char* remote;
    const char* local_path;
  } cases[] = {
      {"wk03.01", "/home/u/Tavex/wk03.01", GetImportStep::Fetch, "wk03.01",
       "/home/u/Tavex/wk03.01"},
      {" wk03.01 ", " /home/u/Tavex/wk03.01 ", GetImportStep::Fetch, "wk03.01",
       "/home/u/Tavex/wk03.01"},
      // A Local File with a folder part other than the program folder's is refused.
      {" wk03.01 ", " /tmp/x/wk03.01 ", GetImportStep::Refuse, "wk03.01", "/tmp/x/wk03.01"},
      {"wk03.01", "../wk03.01", GetImportStep::Refuse, "wk03.01", "../wk03.01"},
      {"wk03.01", "sub/wk03.01", GetImportStep::Refuse, "wk03.01", "sub/wk03.01"},
      {"wk03.01", "/home/u/Tavex/sub/wk03.01", GetImportStep::Refuse, "wk03.01",
       "/home/u/Tavex/sub/wk03.01"},
      {"wk03.01", "/home/u/Tavex/../wk03.01", GetImportStep::Refuse, "wk03.01",
       "/home/u/Tavex/../wk03.01"},
      {"wk03.01", "/home/u/Tavex/./wk03.01", GetImportStep::Fetch, "wk03.01",
       "/home/u/Tavex/wk03.01"},
      {"wk03.01", "", GetImportStep::Fetch, "wk03.01", "/home/u/Tavex/wk03.01"},
      {"wk03.01", "mine.01", GetImportStep::Fetch, "wk03.01", "/home/u/Tavex/mine.01"},
      // A name with blanks around it is kept trimmed.
      {"wk03.01", " lead.01", GetImportStep::Fetch, "wk03.01", "/home/u/Tavex/lead.01"},
      {"wk03.01", "/home/u/Tavex/ lead.01 ", GetImportStep::Fetch, "wk03.01",
       "/home/u/Tavex/lead.01"},
      // Only a stat file's name.
      {"readme.txt", "/home/u/Tavex/readme.txt", GetImportStep::Refuse, "readme.txt",
       "/home/u/Tavex/readme.txt"},
      {"readme.txt", "", GetImportStep::Refuse, "readme.txt", "/home/u/Tavex/readme.txt"},
      {"wk03.01", "wk03.010", GetImportStep::Refuse, "wk03.01", "/home/u/Tavex/wk03.010"},
      {"../evil.01", "/home/u/Tavex/../evil.01", GetImportStep::Refuse, "../evil.01", ""},
      {"sub/x.01", "", GetImportStep::Refuse, "sub/x.01", ""},
      {"wk03.01", "/home/u/Tavex/2001.nfl", GetImportStep::Refuse, "wk03.01",
       "/home/u/Tavex/2001.nfl"},
      {"wk03.01", "/home/u/Tavex/", GetImportStep::Refuse, "wk03.01", "/home/u/Tavex/"},
      // A Local File of ".01" alone would be a hidden file.
      {"wk03.01", ".01", GetImportStep::Refuse, "wk03.01", "/home/u/Tavex/.01"},
      {"wk03.01", "/home/u/Tavex/.01", GetImportStep::Refuse, "wk03.01", "/home/u/Tavex/.01"},
      {".01", "", GetImportStep::Refuse, ".01", ""},
      {"rtl\u202Egnp.01", "", GetImportStep::Refuse, "rtl\u202Egnp.01", ""},
      {"wk03.01", "\u200Fhidden.01", GetImportStep::Refuse, "wk03.01",
       "/home/u/Tavex/\u200Fhidden.01"},
      {"", "/home/u/Tavex/wk03.01", GetImportStep::CloseWindow, "", ""},
      {"  ", "a/b", GetImportStep::CloseWindow, "", ""},
      {"", "", GetImportStep::ImportFromDisk, "", ""},
      {"", "C:\\Tavex\\wk03.01", GetImportStep::ImportFromDisk, "", ""},
  };
  for (const auto& c : cases) {
    // A refused plan still returns the trimmed server name, and a local path where one could be
    // formed: "readme.txt" with an empty Local File gives "/home/u/Tavex/readme.txt", but
    // "../evil.01" gives an empty path, so the path is never joined from a name that leaves the
    // folder.
    const GetImportPlan plan = PlanGetImport(folder, c.server, c.local);
    EXPECT_EQ(plan.step, c.step) << c.server << " | " << c.local;
    EXPECT_EQ(plan.remote, c.remote) << c.server << " | " << c.local;
    EXPECT_EQ(plan.local, c.local_path) << c.server << " | " << c.local;
    // An error text is present exactly when the step is Refuse, so a caller can rely on either
    // one.
    EXPECT_EQ(plan.error.empty(), c.step != GetImportStep::Refuse) << c.server << " | " << c.local;
  }
  // The message quotes the bare file name although the whole path was typed.
  EXPECT_EQ(PlanGetImport(folder, "wk03.01", "/home/u/Tavex/2001.nfl").error,
            "A download never replaces a season file: \"2001.nfl\"");
  EXPECT_EQ(PlanGetImport(folder, "wk03.01", ".01").error,
            "A download is never saved as a hidden file, whose name starts with \".\": \".01\"");
  // The invisible character is spelled out as its code point, since printed raw it would reorder
  // the very message that reports it.
  EXPECT_EQ(PlanGetImport(folder, "wk03.01", "a\u202E10.01").error,
            "A download's name may not hold a character that does not show: \"a<U+202E>10.01\"");
  // Here the full path is quoted, because its folder part is the reason for the refusal.
  EXPECT_EQ(PlanGetImport(folder, "wk03.01", "/tmp/wk03.01").error,
            "The Local File is saved in the program folder, so it takes a file name without a "
            "folder: \"/tmp/wk03.01\"");
}

// Whatever file of the program folder the Local File names, the download is
// kept only under a stat file's name: every other kind of file is refused, a
// stat file of that name is replaced only after a question, a folder never.
TEST(StatsDownload, ADownloadNeverReplacesAnotherKindOfFile) {
  // A real folder is needed: the replace question and the refusal of a folder both depend on what
  // is on disk.
  testing::TempFolder folder;
  // Several names are near misses: "wk05.01.txt", "wk05.010" and "WK05.01.bak" contain ".01"
  // without ending in it.
  const char* const others[] = {
      "default.fla",   "mine.fla",        "W17Bea Pac.FLA", "Good1.fla", "Bad12.fla",
      "2001.nfl",      "2001.nfl.old",    "2000.nfl",       "sweep.ftp", "FormulaList.txt",
      "Breakdown.rtf", "Tavex.ini",       "Tavex.html",     "Power.htm", "TavexStandings.htm",
      "~Temp.htm",     "Predictions.txt", "wk05.01.txt",    "wk05.010",  "WK05.01.bak",
  };
  // Each stream is a temporary, closed at the end of its statement, so the file is complete before
  // any plan looks at the folder.
  for (const char* name : others)
    std::ofstream(folder.path() / name) << "the user's own file\r\n";
  // This file and the folder "old.01" below have acceptable names, so they get past the name rule
  // and reach the checks on what already exists.
  std::ofstream(folder.path() / "wk05.01") << "last week's download\r\n";
  std::filesystem::create_directory(folder.path() / "old.01");
  for (const char* name : others) {
    // The bare name and the full path into the program folder must give the same refusal, down to
    // its text.
    for (const std::string& typed : {std::string(name), (folder.path() / name).string()}) {
      SCOPED_TRACE(typed);
      const GetImportPlan plan = PlanGetImport(folder.path(), "wk05.01", typed);
      EXPECT_EQ(plan.step, GetImportStep::Refuse);
      // The ending alone picks the message: "2001.nfl" is reported as a season file, while
      // "2001.nfl.old" gets the general one.
      if (std::string(name).ends_with(".nfl"))
        EXPECT_EQ(plan.error,
                  std::string("A download never replaces a season file: \"") + name + "\"");
      else
        EXPECT_EQ(plan.error,
                  std::string("A download is kept only under a stat file's name, ending in "
                              "\".01\", so that it never replaces another kind of file: \"") +
                      name + "\"");
    }
    // Named by the server file with an empty Local File, likewise.
    EXPECT_EQ(PlanGetImport(folder.path(), name, "").step, GetImportStep::Refuse) << name;
  }
  // A stat file of that name: asked first.
  const GetImportPlan again = PlanGetImport(folder.path(), "wk05.01", "wk05.01");
  EXPECT_EQ(again.step, GetImportStep::Fetch);
  // The step is still Fetch and the question only travels with it, so the caller has to put the
  // question before it starts the transfer.
  EXPECT_EQ(again.replace_question,
            "\"wk05.01\" is in the program folder already.\r\nReplace it with the file from "
            "the server?");
  // None of that name: no question.
  const GetImportPlan fresh = PlanGetImport(folder.path(), "wk06.01", "");
  EXPECT_EQ(fresh.step, GetImportStep::Fetch);
  EXPECT_EQ(fresh.local, (folder.path() / "wk06.01").string());
  // An empty question means there is nothing to ask.
  EXPECT_EQ(fresh.replace_question, "");
  // A folder of that name: refused.
  const GetImportPlan onto_folder = PlanGetImport(folder.path(), "wk05.01", "old.01");
  EXPECT_EQ(onto_folder.step, GetImportStep::Refuse);
  EXPECT_EQ(onto_folder.error,
            "\"old.01\" is a folder of the program folder, so no download is kept there");
}

TEST(StatsDownload, FinishedOperations) {
  // Only a disconnect enables Connect, even one that failed with 10057, and a directory change
  // clears the list whether it worked or not. An import follows a successful Get whose local name,
  // once trimmed, ends in ".01": "/p/readme.txt" is received but not imported. Method 1 stands for
  // an operation that has no status of its own.
  const struct {
    int method, error;
    const char* local;
    bool connect, clear, received, import;
    const char* status;  // nullptr: unchanged
  } cases[] = {
      {kFtpChangeDirectory, 0, "", false, true, false, false,
       "The current directory is /pub/stats"},
      {kFtpDisconnect, 0, "", true, false, false, false, "Disconnected."},
      {kFtpList, 0, "", false, false, true, false, "File list received!"},
      {kFtpListNames, 0, "", false, false, true, false, "File list received!"},
      {kFtpGet, 0, "/p/wk03.01", false, false, false, true, "File received successfully!"},
      {kFtpGet, 0, " /p/wk03.01 ", false, false, false, true, "File received successfully!"},
      {kFtpGet, 0, "/p/readme.txt", false, false, false, false, "File received successfully!"},
      {1, 0, "", false, false, false, false, nullptr},
      // Failures show their error and go no further.
      {kFtpChangeDirectory, 9, "", false, true, false, false, "Error 9 - Oops"},
      {kFtpList, 9, "", false, false, false, false, "Error 9 - Oops"},
      {kFtpGet, 78, "/p/wk03.01", false, false, false, false, "Error 78 - Oops"},
      {kFtpDisconnect, 10057, "", true, false, false, false, "Error 10057 - Oops"},
      // A transfer that Cancel ended kept nothing.
      {kFtpGet, kFtpCancelled, "/p/wk03.01", false, false, false, false,
       "The transfer was cancelled; nothing of wk03.01 was kept."},
      {1, 7, "", false, false, false, false, nullptr},
  };
  for (const auto& c : cases) {
    // The error text and the directory are passed in every case, so the successful rows also prove
    // that "Oops" stays out of their status.
    const FtpDoneAction action = OnFtpDone(c.method, c.error, "Oops", "/pub/stats", c.local);
    const std::string label = std::to_string(c.method) + "/" + std::to_string(c.error);
    EXPECT_EQ(action.connect_enabled, c.connect) << label;
    EXPECT_EQ(action.disconnect_enabled, !c.connect) << label;
    EXPECT_EQ(action.clear_list, c.clear) << label;
    EXPECT_EQ(action.list_received, c.received) << label;
    EXPECT_EQ(action.import, c.import) << label;
    // No status means the text on screen stays, which differs from an empty status that would wipe
    // it.
    if (c.status)
      EXPECT_EQ(action.status, c.status) << label;
    else
      EXPECT_EQ(action.status, std::nullopt) << label;
  }
  // The folder the server names is shown, never obeyed.
  EXPECT_EQ(OnFtpDone(kFtpChangeDirectory, 0, "", "/pub/\u202Estats", "").status,
            "The current directory is /pub/<U+202E>stats");
}

TEST(StatsDownload, StatusTexts) {
  // The count changes the wording: several games, exactly one, and none each have their own
  // sentence.
  EXPECT_EQ(ImportStatus(ImportOutcome::Completed, 14),
            "File imported successfully! 14 games were written.");
  EXPECT_EQ(ImportStatus(ImportOutcome::Completed, 1),
            "File imported successfully! 1 game was written.");
  // An import that changed nothing says so.
  EXPECT_EQ(ImportStatus(ImportOutcome::Completed, 0),
            "File imported successfully! Nothing changed: the season file held it all already.");
  EXPECT_EQ(ImportStatus(ImportOutcome::Refused), "File not imported.");
  EXPECT_EQ(ImportStatus(ImportOutcome::Stopped), "File not imported.");
  EXPECT_EQ(ImportStatus(ImportOutcome::NotWritten), "File not imported.");
  // A status keeps to a few lines, its cause first.
  const std::string reply = "Error 78 - RETR response: 550 " + std::string(5000, 'x');
  // The ellipsis comes on top of the kStatusChars kept, so the field must have room for one
  // character more.
  EXPECT_EQ(StatusLine(reply), reply.substr(0, kStatusChars) + "\u2026");
  // A line break ends the status however short the text is, and the ellipsis tells that more
  // followed.
  EXPECT_EQ(StatusLine("Error 9 - first line\r\nsecond line"), "Error 9 - first line\u2026");
  EXPECT_EQ(StatusLine("File selected"), "File selected");
  // This form has the number first, without the word "Error" that a finished operation puts before
  // it.
  EXPECT_EQ(ErrorStatus(kErrNotConnected, "Couldn't connect to server"),
            "10057 - Couldn't connect to server");
}

}  // namespace
}  // namespace tavex
