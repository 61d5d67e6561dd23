/*
 * Keeps the one help engine the process uses and packs window placement into a byte block and
 * back. Code that asks for the engine gets a fallback that refuses each command when none is
 * installed, so it needs no null check.
 */
#include "components/help_engine.h"

#include <cerrno>
#include <cstring>

namespace tavex {

namespace {

class NoHelp : public HelpEngine {
 public:
  bool WinHelp(DialogOwner, const std::string&, uint32_t, const void*) override { return false; }
  int LastError() const override { return ENOENT; }
};

HelpEngine*& Installed() {
  static HelpEngine* installed = nullptr;
  return installed;
}

void Put(int32_t value, uint8_t* at) {
  std::memcpy(at, &value, sizeof value);
}

int32_t Get(const uint8_t* at) {
  int32_t value = 0;
  std::memcpy(&value, at, sizeof value);
  return value;
}

}  // namespace

// The caller's block must have room for 26 bytes. They are copied bytewise, so it needs no
// alignment.
void WriteHelpWindowInfo(const HelpWindowInfo& info, uint8_t* block) {
  Put(static_cast<int32_t>(kHelpWindowInfoSize), block);
  Put(info.x, block + 4);
  Put(info.y, block + 8);
  Put(info.dx, block + 12);
  Put(info.dy, block + 16);
  Put(info.wMax, block + 20);
  block[24] = block[25] = 0;
}

bool ReadHelpWindowInfo(const void* block, HelpWindowInfo& info) {
  const auto* bytes = static_cast<const uint8_t*>(block);
  // A refused block leaves info untouched.
  if (!bytes || Get(bytes) != static_cast<int32_t>(kHelpWindowInfoSize)) return false;
  info = {Get(bytes + 4), Get(bytes + 8), Get(bytes + 12), Get(bytes + 16), Get(bytes + 20)};
  return true;
}

HelpEngine& ActiveHelpEngine() {
  static NoHelp none;
  HelpEngine* installed = Installed();
  return installed ? *installed : none;
}

void InstallHelpEngine(HelpEngine* engine) {
  // Only the pointer is kept, so the engine must outlive its installation.
  Installed() = engine;
}

}  // namespace tavex
