#include "calendar/Module1.h"

#include "calendar/Shamsi.h"

#include <QDate>

namespace Module1 {

MiladiDate ToMiladi(qint16 year, qint16 month, qint16 day)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return {};
    const qint64 nowruz = Shamsi::NowruzJulianDay(year);
    if (nowruz == 0)
        return {};

    // Days before the month: 31 for each of months 1 to 6, 30 for each later one.
    const int daysBefore = month <= 7 ? (month - 1) * 31 : 186 + (month - 7) * 30;
    const QDate date = QDate::fromJulianDay(nowruz + daysBefore + day - 1);
    return {static_cast<qint16>(date.year()), static_cast<qint16>(date.month()), static_cast<qint16>(date.day())};
}

int ShamsiMonthDays(qint16 year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    if (month <= 6)
        return 31;
    if (month <= 11)
        return 30;
    return Shamsi::IsLeapYear(year) ? 30 : 29;
}

} // namespace Module1
