#include "calendar/Shamsi.h"

#include <QDate>
#include <QStringView>

#include <limits>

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
    u"فروردين", u"ارديبهشت", u"خرداد", u"تير",  u"مرداد", u"شهريور",
    u"مهر",     u"آبان",     u"آذر",   u"دى",   u"بهمن",  u"اسفند",
};

// One row per Gregorian month: from Gregorian day `turn` on, the date lies in Solar
// month `after` (day D - turn + 1); before it, in month `before` (day D + offset).
struct MonthRow {
    int turn;
    int before;
    int offset;
    int after;
};

// Class A: Gregorian year divisible by 4.
constexpr MonthRow ClassA[12] = {
    {21, 10, 10, 11}, {20, 11, 11, 12}, {20, 12, 10, 1}, {20, 1, 12, 2},
    {21, 2, 11, 3},   {21, 3, 11, 4},   {22, 4, 10, 5},  {22, 5, 10, 6},
    {22, 6, 10, 7},   {22, 7, 9, 8},    {21, 8, 10, 9},  {21, 9, 10, 10},
};

// Class B: remainder 1.
constexpr MonthRow ClassB[12] = {
    {20, 10, 11, 11}, {19, 11, 12, 12}, {21, 12, 10, 1}, {21, 1, 11, 2},
    {22, 2, 10, 3},   {22, 3, 10, 4},   {23, 4, 9, 5},   {23, 5, 9, 6},
    {23, 6, 9, 7},    {23, 7, 8, 8},    {22, 8, 9, 9},   {22, 9, 9, 10},
};

// Class C: remainder 2 or 3; differs from class B in January to March only.
constexpr MonthRow ClassC[12] = {
    {21, 10, 10, 11}, {20, 11, 11, 12}, {21, 12, 9, 1}, {21, 1, 11, 2},
    {22, 2, 10, 3},   {22, 3, 10, 4},   {23, 4, 9, 5},  {23, 5, 9, 6},
    {23, 6, 9, 7},    {23, 7, 8, 8},    {22, 8, 9, 9},  {22, 9, 9, 10},
};

const MonthRow *classTable(int gregorianYear)
{
    switch (((gregorianYear % 4) + 4) % 4) {
    case 0: return ClassA;
    case 1: return ClassB;
    default: return ClassC;
    }
}

void storeResult(int year, int month, int day)
{
    ShamsiYear = static_cast<qint16>(year);
    ShamsiMonth = static_cast<quint8>(month);
    ShamsiDay = static_cast<quint8>(day);
}

} // namespace

QString ToShamsi(const QDate &date)
{
    if (!date.isValid()) {
        storeResult(0, 0, 0);
        return {};
    }
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);

    const MonthRow *table = classTable(y);
    // Farvardin 1 falls on 20 March in class A years and on 21 March otherwise,
    // which is the turning day of the March row.
    const int nowruz = table[2].turn;
    const int year = (m < 3 || (m == 3 && d < nowruz)) ? y - 622 : y - 621;
    if (year < std::numeric_limits<qint16>::min() || year > std::numeric_limits<qint16>::max()) {
        storeResult(0, 0, 0);
        return {};
    }

    const MonthRow &row = table[m - 1];
    const bool beforeTurn = d < row.turn;
    const int month = beforeTurn ? row.before : row.after;
    const int day = beforeTurn ? d + row.offset : d - row.turn + 1;
    storeResult(year, month, day);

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
