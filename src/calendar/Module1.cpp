#include "calendar/Module1.h"

#include <limits>

namespace Module1 {

namespace {

// Row 0 for a common year, row 1 for a leap year.
constexpr qint16 MiladiMonthDays[2][12] = {
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};
constexpr qint16 SolarMonthDays[2][12] = {
    {31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 29},
    {31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 30},
};

int floorMod4(int value)
{
    return ((value % 4) + 4) % 4;
}

// Solar leap years leave remainder 3; Gregorian ones are every fourth year, no century rule.
int solarRow(int year) { return floorMod4(year) == 3 ? 1 : 0; }
int miladiRow(int year) { return floorMod4(year) == 0 ? 1 : 0; }

} // namespace

MiladiDate ToMiladi(qint16 year, qint16 month, qint16 day)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return {};

    const int leap = solarRow(year);
    const int marchDaysBefore = leap ? 19 : 20; // days of March before Farvardin 1
    const int daysToYearEnd = leap ? 287 : 286; // Farvardin 1 to 31 December, inclusive

    int dayOfYear = day; // Farvardin 1 = 1
    for (int m = 0; m < month - 1; ++m)
        dayOfYear += SolarMonthDays[leap][m];

    int gregorianYear = year + 621;
    int n = 0;
    if (dayOfYear > daysToYearEnd) {
        gregorianYear = year + 622;
        n = dayOfYear - daysToYearEnd;
    } else {
        const int row = miladiRow(gregorianYear);
        n = dayOfYear + MiladiMonthDays[row][0] + MiladiMonthDays[row][1] + marchDaysBefore;
    }
    if (gregorianYear > std::numeric_limits<qint16>::max())
        return {};

    const int row = miladiRow(gregorianYear);
    int m = 1;
    while (n > MiladiMonthDays[row][m - 1]) {
        n -= MiladiMonthDays[row][m - 1];
        ++m;
    }
    return {static_cast<qint16>(gregorianYear), static_cast<qint16>(m), static_cast<qint16>(n)};
}

int ShamsiMonthDays(qint16 year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    return SolarMonthDays[solarRow(year)][month - 1];
}

} // namespace Module1
