#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "shell/ui/program_application.h"

namespace tavex::testing {

// The messages the program's application object shows when memory runs out
// while it handles an event, recorded in place of its message box for the
// life of the object.
class OutOfMemoryMessages {
 public:
  OutOfMemoryMessages() : app_(dynamic_cast<ProgramApplication*>(QCoreApplication::instance())) {
    if (!app_) {
      ADD_FAILURE() << "the tests run in the program's application object";
      return;
    }
    app_->SetOutOfMemoryHandler([this](const std::string& message) { said.push_back(message); });
  }
  ~OutOfMemoryMessages() {
    if (app_) app_->SetOutOfMemoryHandler(nullptr);
  }
  OutOfMemoryMessages(const OutOfMemoryMessages&) = delete;
  OutOfMemoryMessages& operator=(const OutOfMemoryMessages&) = delete;

  std::vector<std::string> said;

 private:
  ProgramApplication* app_;
};

}  // namespace tavex::testing
