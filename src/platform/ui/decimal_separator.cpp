#include "platform/ui/decimal_separator.h"

#include <QLocale>

namespace tavex {

char SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  return point == QStringLiteral(",") ? ',' : '.';
}

}  // namespace tavex
