/*
 * Gives each caller its own QSettings object over the same ini file.
 */
#include "platform/ui/settings.h"

namespace tavex {

std::unique_ptr<QSettings> OpenSettingsStore() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Tavex", "Tavex");
}

}  // namespace tavex
