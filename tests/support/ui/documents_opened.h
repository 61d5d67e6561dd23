#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/open_document.h"

namespace tavex::testing {

// While it lives, the documents the program opens are recorded here instead
// of opened (each reported opened), and the desktop's opener is back once it
// is gone. A fixture derives from it, or a test makes one.
class DocumentsOpened {
 public:
  DocumentsOpened() {
    SetDocumentOpener([this](const DocumentCommand& document, int show) {
      opened.push_back(document.file);
      shows.push_back(show);
      return true;
    });
  }
  ~DocumentsOpened() { SetDocumentOpener(nullptr); }
  DocumentsOpened(const DocumentsOpened&) = delete;
  DocumentsOpened& operator=(const DocumentsOpened&) = delete;

  // The names of the files opened, without their folders.
  std::vector<std::string> OpenedNames() const {
    std::vector<std::string> names;
    for (const std::string& file : opened)
      names.push_back(std::filesystem::path(file).filename().string());
    return names;
  }

  std::vector<std::string> opened;  // the documents, as the program named them
  std::vector<int> shows;           // the show-window code of each
};

}  // namespace tavex::testing
