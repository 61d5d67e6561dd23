/*
 * Reads today's local date from Qt for the shell's clock.
 */
#include "shell/ui/app_state.h"

#include <QDate>

namespace tavex {

rt::CivilDate SystemToday() {
  const QDate today = QDate::currentDate();
  return {today.year(), today.month(), today.day()};
}

}  // namespace tavex
