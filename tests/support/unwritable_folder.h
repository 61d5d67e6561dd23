#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tavex::testing {

// Makes a folder unwritable for the life of the object: read-only
// permissions, and where the tests run as root (whom permissions do not
// stop) the file system's immutable attribute. ok() tells whether it worked.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    namespace fs = std::filesystem;
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec,
                    fs::perm_options::replace);
    if (Writable())
      immutable_ = std::system(("chattr +i '" + folder_.string() + "' 2>/dev/null").c_str()) == 0;
    ok_ = !Writable();
  }
  ~UnwritableFolder() {
    namespace fs = std::filesystem;
    if (immutable_) std::system(("chattr -i '" + folder_.string() + "' 2>/dev/null").c_str());
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace);
  }
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;

  bool ok() const { return ok_; }

 private:
  bool Writable() const {
    const std::filesystem::path probe = folder_ / ".probe";
    const bool written = static_cast<bool>(std::ofstream(probe));
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return written;
  }

  std::filesystem::path folder_;
  bool immutable_ = false;
  bool ok_ = false;
};

}  // namespace tavex::testing
