// The stats download window's filter of a server's name list on any listing:
// nothing crashes, and a name it passes is a plain ".01" file name that is
// fetched into the program folder itself, never one with a folder part.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "platform/ftp_protocol.h"
#include "shell/stats_download.h"

using namespace tavex;
using namespace tavex::fuzz;
namespace fs = std::filesystem;

namespace {

void CheckPassed(std::string_view item) {
  const std::optional<std::string> name = ListedStatFile(item);
  if (!name) return;
  const std::string where = "\"" + *name + "\" from \"" + std::string(item) + "\"";
  FUZZ_CHECK(name->find_first_of(std::string_view("/\\\0", 3)) == std::string::npos, where);
  FUZZ_CHECK(*name != "." && *name != "..", where);
  FUZZ_CHECK(name->ends_with(".01"), where);
  FUZZ_CHECK(fs::path(*name).filename() == fs::path(*name), where);
  FUZZ_CHECK(!fs::path(*name).has_parent_path(), where);
  // A click on its row fetches it into the program folder, by that name.
  const fs::path folder = "/home/user/Tavex";
  const std::optional<ChosenStatFile> chosen = ChooseListedFile(folder, *name);
  if (!chosen) return;
  FUZZ_CHECK(chosen->server_file == *name, where);
  FUZZ_CHECK(fs::path(chosen->local_file).parent_path() == folder, where);
  FUZZ_CHECK(fs::path(chosen->local_file).lexically_normal().parent_path() == folder, where);
}

}  // namespace

// Name lists as a server sends them: the stat files of the tests' import
// fixtures, with line ends of both kinds, and names a hostile server might list.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string crlf, lf;
  for (const auto& entry : fs::directory_iterator(fs::path(TAVEX_TEST_DATA) / "import-2001")) {
    crlf += entry.path().filename().string() + "\r\n";
    lf += entry.path().filename().string() + "\n";
  }
  WriteSeed("import_crlf.txt", crlf);
  WriteSeed("import_lf.txt", lf);
  WriteSeed("hostile.txt",
            "../wk01.01\r\nstats/wk02.01\r\n..\\wk03.01\r\n/etc/wk04.01\r\n2001.nfl\r\n.01\r\n"
            "wk05.01 \r\n\r\nwk06.01\r\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  for (const std::string& name : SplitNameList(body)) {
    FUZZ_CHECK(!name.empty() && name.find('\n') == std::string::npos, name);
    CheckPassed(name);
    CheckPassed(name + "\r\n");
  }
  // The whole input as one item of a listing.
  CheckPassed(body);
  return 0;
}
