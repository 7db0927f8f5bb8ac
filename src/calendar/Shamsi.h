#pragma once
// Gregorian to Solar Hijri (Iranian) dates, by the program's fixed four-year cycle.

#include <QString>
#include <QtGlobal>

class QDate;

namespace Shamsi {

// The Solar Hijri date computed by the last ToShamsi call (all 0 before the first one).
// Readers call ToShamsi themselves right before reading them.
extern qint16 ShamsiYear;
extern quint8 ShamsiMonth; // 1 = Farvardin ... 12 = Esfand
extern quint8 ShamsiDay;

// Persian text of the date: weekday, day, month name, " ماه ", year
// (for Thursday 20 March 2008: "پنج شنبه 1 فروردين ماه 1387"), and the computed
// date left in ShamsiYear, ShamsiMonth, ShamsiDay.
// The cycle has no century rule: every Gregorian year divisible by 4 counts as leap,
// so it agrees with the real calendar from 1901 to 2099 only.
// An invalid date, or one whose Solar year does not fit in 16 bits, gives an empty
// text and sets the three values to 0.
QString ToShamsi(const QDate &date);

} // namespace Shamsi
