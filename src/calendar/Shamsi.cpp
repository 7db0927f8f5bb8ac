#include "calendar/Shamsi.h"

#include <QDate>
#include <QStringView>

#include <iterator>

namespace Shamsi {

qint16 ShamsiYear = 0;
quint8 ShamsiMonth = 0;
quint8 ShamsiDay = 0;

namespace {

// Indexed by weekday - 1, Sunday first.
constexpr QStringView WeekdayNames[7] = {
    u"يكشنبه", u"دوشنبه", u"سه شنبه", u"چهارشنبه", u"پنج شنبه", u"جمعه", u"شنبه",
};

// Indexed by Solar month - 1, Farvardin first.
constexpr QStringView MonthNames[12] = {
    u"فروردين", u"ارديبهشت", u"خرداد", u"تير", u"مرداد", u"شهريور", u"مهر", u"آبان", u"آذر", u"دى", u"بهمن", u"اسفند",
};

// The Solar years at which the pattern of leap years jumps. Between two of them the
// leap years follow 33-year cycles of eight leap years each, every fourth year from
// the fourth or fifth year of a cycle on; the last entry closes the reckoned span.
constexpr int BreakYears[] = {
    -61, 9, 38, 199, 426, 686, 756, 818, 1111, 1181, 1210, 1635, 2060, 2097, 2192, 2262, 2324, 2394, 2456, LastYear + 1,
};

struct YearStart {
    bool leap = false; // Esfand has 30 days
    int marchDay = 0;  // the March day of 1 Farvardin, 20 to 22
};

// Where a reckoned Solar year begins and whether it is leap.
YearStart Reckon(int year)
{
    // Leap years counted from the first break on, with the count's own origin, and the
    // length of the break span that holds the year.
    int solarLeaps = -14;
    int spanStart = BreakYears[0];
    int span = 0;
    for (std::size_t i = 1; i < std::size(BreakYears); ++i) {
        span = BreakYears[i] - spanStart;
        if (year < BreakYears[i])
            break;
        solarLeaps += span / 33 * 8 + span % 33 / 4;
        spanStart = BreakYears[i];
    }
    int inSpan = year - spanStart;
    solarLeaps += inSpan / 33 * 8 + (inSpan % 33 + 3) / 4;
    if (span % 33 == 4 && span - inSpan == 4)
        ++solarLeaps;

    // Gregorian leap days up to the year, on the same origin.
    const int gregorianYear = year + 621;
    const int gregorianLeaps = gregorianYear / 4 - (gregorianYear / 100 + 1) * 3 / 4 - 150;

    // Years since the last leap year: 0 in a leap year. Near the end of a span the
    // count runs on into the next span's first cycle.
    if (span - inSpan < 6)
        inSpan = inSpan - span + (span + 4) / 33 * 33;
    int sinceLeap = ((inSpan + 1) % 33 - 1) % 4;
    if (sinceLeap == -1)
        sinceLeap = 4;
    return {sinceLeap == 0, 20 + solarLeaps - gregorianLeaps};
}

bool Reckoned(int year) { return year >= FirstYear && year <= LastYear; }

// The computed date, for the caller and in the three shared values.
void storeResult(SolarDate& computed, int year, int month, int day)
{
    computed = {static_cast<qint16>(year), static_cast<quint8>(month), static_cast<quint8>(day)};
    ShamsiYear = computed.year;
    ShamsiMonth = computed.month;
    ShamsiDay = computed.day;
}

} // namespace

bool IsLeapYear(int year) { return Reckoned(year) && Reckon(year).leap; }

qint64 NowruzJulianDay(int year)
{
    if (!Reckoned(year))
        return 0;
    return QDate(year + 621, 3, Reckon(year).marchDay).toJulianDay();
}

QString ToShamsi(const QDate& date)
{
    SolarDate computed;
    return ToShamsi(date, computed);
}

QString ToShamsi(const QDate& date, SolarDate& computed)
{
    if (!date.isValid()) {
        storeResult(computed, 0, 0, 0);
        return {};
    }
    // The Solar year that begins in the date's Gregorian year, or the one before.
    const qint64 julianDay = date.toJulianDay();
    int year = date.year() - 621;
    if (year == LastYear + 1 || (Reckoned(year) && julianDay < NowruzJulianDay(year)))
        --year;
    const qint64 dayOfYear = Reckoned(year) ? julianDay - NowruzJulianDay(year) : -1; // 0 on Nowruz
    if (dayOfYear < 0 || dayOfYear >= (IsLeapYear(year) ? 366 : 365)) {
        storeResult(computed, 0, 0, 0);
        return {};
    }

    // Months 1 to 6 have 31 days, 7 to 11 have 30, Esfand the rest.
    const int days = static_cast<int>(dayOfYear);
    const int month = days < 186 ? 1 + days / 31 : 7 + (days - 186) / 30;
    const int day = days < 186 ? 1 + days % 31 : 1 + (days - 186) % 30;
    storeResult(computed, year, month, day);

    // QDate counts Monday = 1 ... Sunday = 7; the name table starts on Sunday.
    const int weekdayIndex = date.dayOfWeek() % 7;
    QString text;
    text.reserve(32);
    text.append(WeekdayNames[weekdayIndex])
        .append(u' ')
        .append(QString::number(day))
        .append(u' ')
        .append(MonthNames[month - 1])
        .append(QStringView(u" ماه "))
        .append(QString::number(year));
    return text;
}

} // namespace Shamsi
