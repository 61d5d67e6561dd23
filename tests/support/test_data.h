#pragma once

#include <filesystem>
#include <initializer_list>

namespace tavex::testing {

// The bundled seasons (data/) and the small fixtures (tests/data/).
inline std::filesystem::path SeasonDataFolder() {
  return TAVEX_SEASON_DATA;
}
inline std::filesystem::path TestDataFolder() {
  return TAVEX_TEST_DATA;
}

// Copies bundled season files into a folder.
inline void CopySeasons(const std::filesystem::path& folder, std::initializer_list<int> years) {
  for (int year : years) {
    const auto name = std::to_string(year) + ".nfl";
    std::filesystem::copy_file(SeasonDataFolder() / name, folder / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace tavex::testing
