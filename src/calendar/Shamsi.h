#pragma once
// Gregorian to Solar Hijri (Iranian) dates, by the official calendar of Iran: the year
// begins on the day of the March equinox when the equinox falls before noon in Tehran,
// else on the next day. The equinoxes are reckoned by the break-year arithmetic
// (K. M. Borkowski, "The Persian calendar for 3000 years", 1996), exact for the
// Solar years FirstYear to LastYear; from 1901 to 2099 its leap years are those with
// (8 * year + 29) mod 33 < 8.

#include <QString>
#include <QtGlobal>

class QDate;

namespace Shamsi {

// The Solar years the arithmetic reckons: Gregorian 20 March 560 to 19 March 3799.
inline constexpr int FirstYear = -61;
inline constexpr int LastYear = 3177;

// The Solar Hijri date computed by the last ToShamsi call (all 0 before the first one).
// The program's own code takes the date from the call instead (the SolarDate overload).
extern qint16 ShamsiYear;
extern quint8 ShamsiMonth; // 1 = Farvardin ... 12 = Esfand
extern quint8 ShamsiDay;

// Persian text of the date: weekday, day, month name, " ماه ", year
// (for Thursday 20 March 2008: "پنج شنبه 1 فروردين ماه 1387"), and the computed
// date left in ShamsiYear, ShamsiMonth, ShamsiDay.
// An invalid date, or one outside the Solar years FirstYear to LastYear, gives an
// empty text and sets the three values to 0.
QString ToShamsi(const QDate& date);

// A Solar Hijri date; all 0 for none.
struct SolarDate {
    qint16 year = 0;
    quint8 month = 0; // 1 = Farvardin ... 12 = Esfand
    quint8 day = 0;
};

// ToShamsi, with the computed date also handed to the caller in `computed`.
QString ToShamsi(const QDate& date, SolarDate& computed);

// Whether Esfand of the Solar year has 30 days; false outside FirstYear to LastYear.
// The one leap rule of the program: month lengths, ToMiladi and the converter use it.
bool IsLeapYear(int year);

// Julian day number of 1 Farvardin of the Solar year; 0 outside FirstYear to LastYear.
qint64 NowruzJulianDay(int year);

} // namespace Shamsi
