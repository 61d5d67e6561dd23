// The test-template reader on any file: nothing crashes, a refused template
// changes no box and says which file, and a template the window saves after
// a load loads back to the same boxes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string_view>

#include "formulas/test_template.h"
#include "fuzz_support.h"
#include "platform/file_io.h"
#include "season/team_tables.h"

using namespace tavex;
using namespace tavex::fuzz;

namespace {

// The Test Formula window's lists over the bundled seasons: the week axis of
// 1984 to 2001 and the team boxes' sorted names.
const TemplateLists& Lists() {
  static const TemplateLists lists = [] {
    TemplateLists l;
    l.week_count = 378;
    l.newest_first_week = 357;
    for (int team = 1; team <= kTeamCount; ++team)
      if (std::string name = TeamNameOf(team, 2001, true); !name.empty())
        l.teams.push_back(std::move(name));
    std::sort(l.teams.begin(), l.teams.end());
    return l;
  }();
  return lists;
}

}  // namespace

// The templates the window saves: its boxes after its load, and boxes with
// every kind of field changed.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string error;
  TestControls controls;
  WriteSeed("Default.ftp", TemplateLine(controls, Lists(), '.', error));
  controls.Text1[1] = "1.5";
  controls.Text2[9] = "2,5";
  controls.chkHome = controls.chkLimitWeek = controls.chkSingle = 1;
  controls.cboLimitStart = 3;
  controls.Combo1 = Lists().teams.front();
  controls.Combo2 = Lists().teams.back();
  controls.SortByW = true;
  controls.CboStartWeek = 21;
  controls.CboEndWeek = 377;
  controls.txtMin = "4";
  WriteSeed("changed.ftp", TemplateLine(controls, Lists(), ',', error));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto input = ScratchFolder() / "input.ftp";
  const auto saved = ScratchFolder() / "saved.ftp";
  std::ofstream(input, std::ios::binary) << bytes;
  // The locale's decimal separator, by the input.
  const char separator = std::hash<std::string_view>{}(bytes) % 2 ? ',' : '.';

  // 1. The load: all boxes or none.
  TestControls loaded;
  const std::string error = ReadTemplateFile(input, Lists(), separator, loaded);
  if (!error.empty()) {
    FUZZ_CHECK(loaded == TestControls{}, error);
    FUZZ_CHECK(error.starts_with("The file " + input.string() + " is not a test template"), error);
    return 0;
  }
  // 2. Saved and loaded again: the same boxes, and the same file again.
  const std::string save_error = WriteTemplateFile(saved, loaded, Lists(), separator);
  FUZZ_CHECK(save_error.empty(), save_error);
  const std::string line = ReadFileBytes(saved).value_or("");
  TestControls again;
  const std::string again_error = ReadTemplateFile(saved, Lists(), separator, again);
  FUZZ_CHECK(again_error.empty(), again_error);
  FUZZ_CHECK(again == loaded, line);
  std::string line_error;
  FUZZ_CHECK(TemplateLine(again, Lists(), separator, line_error) == line, line + line_error);
  return 0;
}
