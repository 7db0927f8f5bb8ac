#pragma once
// Solar Hijri (Iranian) to Gregorian dates, by the same official calendar as ToShamsi.

#include <QtGlobal>

namespace Module1 {

struct MiladiDate {
    qint16 Year = 0;
    qint16 Month = 0; // 0 when there is no result
    qint16 Day = 0;

    bool isValid() const { return Month != 0; }
    friend bool operator==(const MiladiDate&, const MiladiDate&) = default;
};

// Gregorian date of Solar Hijri year/month/day. A day past its month's end counts on
// into the following days (31 Mehr is 1 Aban, 30 Esfand of a common year is
// 1 Farvardin of the next). A month outside 1 to 12, a day outside 1 to 31 or a year
// outside Shamsi::FirstYear to Shamsi::LastYear gives an empty (invalid) date.
MiladiDate ToMiladi(qint16 year, qint16 month, qint16 day);

// Days in a Solar Hijri month: 31 in months 1 to 6, 30 in months 7 to 11, and for
// Esfand 30 in leap years (Shamsi::IsLeapYear), else 29.
// 0 for a month outside 1 to 12.
int ShamsiMonthDays(qint16 year, int month);

} // namespace Module1
