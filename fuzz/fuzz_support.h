#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/host.h"

// What the fuzz targets share: a check that makes libFuzzer report the input,
// a scratch folder and a host that answers questions from the input.
namespace tavex::fuzz {

#define FUZZ_CHECK(condition, what)                                           \
  do {                                                                        \
    if (!(condition)) {                                                       \
      std::fprintf(stderr, "%s:%d: %s: %s\n", __FILE__, __LINE__, #condition, \
                   std::string(what).c_str());                                \
      std::abort();                                                           \
    }                                                                         \
  } while (0)

// A folder of this process, on a memory file system when there is one (the
// program flushes every file it writes), removed when the process ends.
inline const std::filesystem::path& ScratchFolder() {
  // Never destroyed, so that it is still there when the process ends.
  static const auto* folder = [] {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    auto* path = new std::filesystem::path(base / ("tavex-fuzz-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*path);
    return path;
  }();
  static const bool cleanup = [] {
    return std::atexit([] {
             std::error_code ec;
             std::filesystem::remove_all(*folder, ec);
           }) == 0;
  }();
  (void)cleanup;
  return *folder;
}

// Writes a file of the corpus that scripts/fuzz.sh asks for (it names the
// corpus folder in TAVEX_FUZZ_SEEDS): the targets call it from
// LLVMFuzzerInitialize with files the program's own writers make.
inline void WriteSeed(const std::string& name, const std::string& bytes) {
  const char* folder = std::getenv("TAVEX_FUZZ_SEEDS");
  if (folder == nullptr || *folder == '\0') return;
  std::ofstream(std::filesystem::path(folder) / ("written_" + name), std::ios::binary) << bytes;
}

// Every file of a folder with its bytes, for comparing before and after.
inline std::vector<std::pair<std::string, std::string>> FolderContents(
    const std::filesystem::path& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files.emplace_back(entry.path().filename().string(),
                       ReadFileBytes(entry.path()).value_or("(unreadable)"));
  std::sort(files.begin(), files.end());
  return files;
}

// A host that keeps the messages it is shown and answers Yes or No by the
// bits of a number taken from the input.
class FuzzHost : public Host {
 public:
  explicit FuzzHost(uint64_t answers = ~uint64_t{0}) : answers_(answers) {}
  void ShowMessage(const std::string& text, const std::string&, MsgIcon) override {
    messages.push_back(text);
  }
  bool AskYesNo(const std::string&, const std::string&, MsgIcon) override {
    const bool yes = (answers_ >> (questions++ % 64)) & 1;
    return yes;
  }
  std::vector<std::string> messages;
  int questions = 0;

 private:
  uint64_t answers_;
};

}  // namespace tavex::fuzz
