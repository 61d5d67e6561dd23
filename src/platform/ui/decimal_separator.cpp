/*
 * Reads the system locale afresh on each call and reduces it to the few forms that text boxes
 * take.
 */
#include "platform/ui/decimal_separator.h"

#include <QLocale>

namespace tavex {

char SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  return point == QStringLiteral(",") ? ',' : '.';
}

rt::DateForm SystemDateForm() {
  const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
  rt::DateForm form;
  bool separated = false;
  // An apostrophe is passed over because it quotes literal text in a Qt date format.
  for (const QChar c : format)
    if (!c.isLetter() && c.unicode() > ' ' && c.unicode() < 127 && c != '\'') {
      form.separator = static_cast<char>(c.unicode());
      separated = true;
      break;
    }
  if (!separated) return form;
  // The order of the first day, month and year letters.
  const qsizetype day = format.indexOf('d'), month = format.indexOf('M'),
                  year = format.indexOf('y');
  if (day < 0 || month < 0 || year < 0) return form;
  // "yyyy-MM-dd" has y at 0, M at 5 and d at 8, so the year leads.
  if (year < month && month < day)
    form.order = rt::DateOrder::YearMonthDay;
  else if (day < month)
    form.order = rt::DateOrder::DayMonthYear;
  return form;
}

}  // namespace tavex
