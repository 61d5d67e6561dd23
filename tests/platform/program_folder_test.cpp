/*
 * Checks how the program's data folder is chosen from the environment, filled with the bundled
 * seasons and a default formula, and probed for write access. ScopedEnv pins the variables for one
 * block, so the choice does not depend on the machine running the tests. Preparing the same
 * temporary folder more than once tells a first start from later ones. One test also moves the
 * process's current folder, and puts it back before its checks.
 */
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/file_io.h"
#include "support/temp_folder.h"
#include "support/test_data.h"
#include "support/unwritable_folder.h"

namespace tavex {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // Keeps the name pointer without copying the text, so the name must outlive the object; string
  // literals do. A null value unsets the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because setenv may invalidate what getenv returned. had_ keeps a
    // variable that was set but empty apart from one that was not set, so the destructor restores
    // the right state.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(ProgramFolder, EnvironmentChoosesTheFolder) {
  {
    ScopedEnv home("TAVEX_HOME", "/tmp/tavex-home");
    EXPECT_EQ(DefaultProgramFolder(), std::filesystem::path("/tmp/tavex-home"));
  }
  {
    // Unset first, since a TAVEX_HOME from the caller's environment could otherwise decide the
    // result.
    ScopedEnv home("TAVEX_HOME", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg");
    // "Tavex" is appended to the XDG folder, while TAVEX_HOME above is taken as the program folder
    // itself.
    EXPECT_EQ(DefaultProgramFolder(), std::filesystem::path("/tmp/xdg/Tavex"));
  }
  {
    ScopedEnv home("TAVEX_HOME", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv user("HOME", "/home/someone");
    EXPECT_EQ(DefaultProgramFolder(), std::filesystem::path("/home/someone/.local/share/Tavex"));
  }
}

// A relative folder is taken against the current folder at the start, and
// stays that folder when the program later changes its current folder.
TEST(ProgramFolder, ARelativeFolderIsTakenAsAnAbsolutePath) {
  testing::TempFolder folder, other;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  std::filesystem::path chosen;
  {
    ScopedEnv home("TAVEX_HOME", "relhome");
    chosen = DefaultProgramFolder();
  }
  {
    ScopedEnv home("TAVEX_HOME", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", "./xdg/");
    // Paths compare by their elements, not by what they lead to, so this also needs the leading
    // "./" and the trailing slash to be gone.
    EXPECT_EQ(DefaultProgramFolder(), folder.path() / "xdg" / "Tavex");
  }
  // Had chosen stayed relative, the seasons would now land under other, which the last check
  // expects to be empty.
  std::filesystem::current_path(other.path());
  std::string error;
  const int copied = PrepareProgramFolder(chosen, testing::SeasonDataFolder(), error);
  // The current folder belongs to the whole process, so it is restored before the temporary
  // folders go and later tests run.
  std::filesystem::current_path(before);
  EXPECT_EQ(chosen, folder.path() / "relhome");
  EXPECT_EQ(copied, 18) << error;
  EXPECT_TRUE(FolderIsWritable(chosen));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "relhome" / "2001.nfl"));
  EXPECT_TRUE(std::filesystem::is_empty(other.path()));
}

TEST(ProgramFolder, FirstStartCopiesTheBundledSeasonsOnce) {
  testing::TempFolder folder;
  const auto program = folder.path() / "Tavex";
  std::string error;
  EXPECT_EQ(PrepareProgramFolder(program, testing::SeasonDataFolder(), error), 18);
  EXPECT_TRUE(std::filesystem::exists(program / "1984.nfl"));
  EXPECT_TRUE(std::filesystem::exists(program / "2001.nfl"));
  // A user's own season file is never replaced.
  std::ofstream(program / "2001.nfl", std::ios::trunc) << "";
  std::filesystem::remove(program / "1984.nfl");
  // A missing season does not come back once the folder has been filled: 0 files are copied
  // although 1984.nfl is gone.
  EXPECT_EQ(PrepareProgramFolder(program, testing::SeasonDataFolder(), error), 0);
  EXPECT_EQ(std::filesystem::file_size(program / "2001.nfl"), 0u);
  EXPECT_FALSE(std::filesystem::exists(program / "1984.nfl"));
}

TEST(ProgramFolder, TheDefaultFormulaIsSeededButNeverReplaced) {
  testing::TempFolder folder;
  const auto program = folder.path() / "Tavex";
  std::string error;
  PrepareProgramFolder(program, testing::SeasonDataFolder(), error);
  std::ifstream seeded(program / "default.fla", std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string line((std::istreambuf_iterator<char>(seeded)), std::istreambuf_iterator<char>());
  EXPECT_EQ(line, "3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n");

  // A user's own default formula stays; a deleted one comes back, seasons or not.
  std::ofstream(program / "default.fla", std::ios::trunc | std::ios::binary) << "2,0,9\r\n";
  PrepareProgramFolder(program, testing::SeasonDataFolder(), error);
  // "2,0,9" and its line end make 7 bytes, so the size shows that the user's text is still there.
  EXPECT_EQ(std::filesystem::file_size(program / "default.fla"), 7u);
  std::filesystem::remove(program / "default.fla");
  // The result counts season files, so it is 0 even though default.fla is written again by this
  // call.
  EXPECT_EQ(PrepareProgramFolder(program, testing::SeasonDataFolder(), error), 0);
  EXPECT_EQ(std::filesystem::file_size(program / "default.fla"), line.size());
}

TEST(ProgramFolder, AFolderThatCannotBeMadeIsAnError) {
  testing::TempFolder folder;
  // A regular file as the parent makes creating "sub" fail whatever the user's permissions are.
  std::ofstream(folder.path() / "file") << "x";
  std::string error;
  EXPECT_EQ(
      PrepareProgramFolder(folder.path() / "file" / "sub", testing::SeasonDataFolder(), error), -1);
  EXPECT_NE(error, "");
}

TEST(ProgramFolder, AFolderIsWritableOnlyWhenAFileCanBeMadeInIt) {
  testing::TempFolder folder;
  EXPECT_TRUE(FolderIsWritable(folder.path()));
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));  // nothing left behind
  // A file of the old probe's name, even a link, is neither followed nor emptied.
  std::ofstream(folder.path() / "kept") << "the user's";
  std::filesystem::create_symlink(folder.path() / "kept", folder.path() / kWriteProbeName);
  EXPECT_TRUE(FolderIsWritable(folder.path()));
  // "the user's" is 10 bytes; a probe that opened the link and truncated its target would leave 0.
  EXPECT_EQ(std::filesystem::file_size(folder.path() / "kept"), 10u);
  std::filesystem::remove(folder.path() / kWriteProbeName);
  std::filesystem::remove(folder.path() / "kept");
  EXPECT_FALSE(FolderIsWritable(folder.path() / "missing"));
  const auto locked = folder.path() / "locked";
  std::filesystem::create_directories(locked);
  testing::UnwritableFolder unwritable(locked);
  if (!unwritable.ok()) GTEST_SKIP() << "cannot make a folder unwritable here";
  EXPECT_FALSE(FolderIsWritable(locked));
}

}  // namespace
}  // namespace tavex
