#include "platform/ui/decimal_separator.h"

#include <QLocale>

namespace tavex {

char SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  return point == QStringLiteral(",") ? ',' : '.';
}

char SystemDateSeparator() {
  for (const QChar c : QLocale::system().dateFormat(QLocale::ShortFormat))
    if (!c.isLetter() && c.unicode() > ' ' && c.unicode() < 127 && c != '\'')
      return static_cast<char>(c.unicode());
  return '/';
}

}  // namespace tavex
