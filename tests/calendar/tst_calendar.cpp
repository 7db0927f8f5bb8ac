// The Solar Hijri calendar in both directions: ToShamsi and ToMiladi.

#include "calendar/Module1.h"
#include "calendar/Shamsi.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QTest>

using Module1::MiladiDate;
using Module1::ToMiladi;
using Shamsi::ToShamsi;

namespace {

struct SolarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const SolarDate &) const = default;
};

SolarDate lastShamsiResult()
{
    return {Shamsi::ShamsiYear, Shamsi::ShamsiMonth, Shamsi::ShamsiDay};
}

MiladiDate miladi(const QDate &date)
{
    return {qint16(date.year()), qint16(date.month()), qint16(date.day())};
}

QString describe(int year, int month, int day)
{
    return QStringLiteral("%1/%2/%3").arg(year).arg(month).arg(day);
}

QString describe(const SolarDate &date)
{
    return describe(date.year, date.month, date.day);
}

// The day after `date`: months 1 to 6 have 31 days, 7 to 11 have 30, Esfand has 30
// in years with remainder 3 modulo 4 and 29 otherwise.
SolarDate nextSolarDay(const SolarDate &date)
{
    const int esfand = date.year % 4 == 3 ? 30 : 29;
    const int length = date.month <= 6 ? 31 : date.month <= 11 ? 30 : esfand;
    if (date.day < length)
        return {date.year, date.month, date.day + 1};
    if (date.month < 12)
        return {date.year, date.month + 1, 1};
    return {date.year + 1, 1, 1};
}

// The parts of a date text: weekday (one or two words), day, month name, "ماه", year.
struct TextParts {
    QString weekday;
    QString day;
    QString month;
    QString monthWord;
    QString year;
};

TextParts splitText(const QString &text)
{
    QStringList words = text.split(u' ');
    TextParts parts;
    if (words.size() < 5)
        return parts;
    parts.year = words.takeLast();
    parts.monthWord = words.takeLast();
    parts.month = words.takeLast();
    parts.day = words.takeLast();
    parts.weekday = words.join(u' ');
    return parts;
}

char *toString(const SolarDate &date)
{
    return QTest::toString(describe(date));
}

} // namespace

namespace Module1 {
char *toString(const MiladiDate &date)
{
    return QTest::toString(describe(date.Year, date.Month, date.Day));
}
} // namespace Module1

Q_DECLARE_METATYPE(Module1::MiladiDate)

class TestCalendar : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
    void everyDayFrom1901To2099();
    void centuryYearsCountAsLeap_data();
    void centuryYearsCountAsLeap();
    void toMiladiWithoutChecks_data();
    void toMiladiWithoutChecks();
    void dateOutsideTheCalendar();
};

void TestCalendar::conversions_data()
{
    QTest::addColumn<QDate>("gregorian");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");

    QTest::newRow("Monday before Nowruz") << QDate(2008, 3, 17) << QStringLiteral("دوشنبه 27 اسفند ماه 1386") << 1386 << 12 << 27;
    QTest::newRow("last day of a common year") << QDate(2008, 3, 19) << QStringLiteral("چهارشنبه 29 اسفند ماه 1386") << 1386 << 12 << 29;
    QTest::newRow("Nowruz in a class A year") << QDate(2008, 3, 20) << QStringLiteral("پنج شنبه 1 فروردين ماه 1387") << 1387 << 1 << 1;
    QTest::newRow("Esfand 30 of a leap year") << QDate(2009, 3, 20) << QStringLiteral("جمعه 30 اسفند ماه 1387") << 1387 << 12 << 30;
    QTest::newRow("Nowruz in a class B year") << QDate(2009, 3, 21) << QStringLiteral("شنبه 1 فروردين ماه 1388") << 1388 << 1 << 1;
    QTest::newRow("last day in a class C year") << QDate(2010, 3, 20) << QStringLiteral("شنبه 29 اسفند ماه 1388") << 1388 << 12 << 29;
    QTest::newRow("Nowruz in a class C year") << QDate(2010, 3, 21) << QStringLiteral("يكشنبه 1 فروردين ماه 1389") << 1389 << 1 << 1;
    QTest::newRow("Gregorian leap day") << QDate(2008, 2, 29) << QStringLiteral("جمعه 10 اسفند ماه 1386") << 1386 << 12 << 10;
    QTest::newRow("day after the leap day") << QDate(2008, 3, 1) << QStringLiteral("شنبه 11 اسفند ماه 1386") << 1386 << 12 << 11;
    QTest::newRow("Ordibehesht 1") << QDate(2008, 4, 20) << QStringLiteral("يكشنبه 1 ارديبهشت ماه 1387") << 1387 << 2 << 1;
    QTest::newRow("Khordad 1") << QDate(2008, 5, 21) << QStringLiteral("چهارشنبه 1 خرداد ماه 1387") << 1387 << 3 << 1;
    QTest::newRow("Tir 1") << QDate(2008, 6, 21) << QStringLiteral("شنبه 1 تير ماه 1387") << 1387 << 4 << 1;
    QTest::newRow("Mordad 1") << QDate(2008, 7, 22) << QStringLiteral("سه شنبه 1 مرداد ماه 1387") << 1387 << 5 << 1;
    QTest::newRow("Shahrivar 31") << QDate(2008, 9, 21) << QStringLiteral("يكشنبه 31 شهريور ماه 1387") << 1387 << 6 << 31;
    QTest::newRow("Mehr 1") << QDate(2008, 9, 22) << QStringLiteral("دوشنبه 1 مهر ماه 1387") << 1387 << 7 << 1;
    QTest::newRow("Aban 1") << QDate(2008, 10, 22) << QStringLiteral("چهارشنبه 1 آبان ماه 1387") << 1387 << 8 << 1;
    QTest::newRow("Azar 1") << QDate(2008, 11, 21) << QStringLiteral("جمعه 1 آذر ماه 1387") << 1387 << 9 << 1;
    QTest::newRow("Dey 1") << QDate(2008, 12, 21) << QStringLiteral("يكشنبه 1 دى ماه 1387") << 1387 << 10 << 1;
    QTest::newRow("31 December, leap Solar year") << QDate(2008, 12, 31) << QStringLiteral("چهارشنبه 11 دى ماه 1387") << 1387 << 10 << 11;
    QTest::newRow("1 January, leap Solar year") << QDate(2009, 1, 1) << QStringLiteral("پنج شنبه 12 دى ماه 1387") << 1387 << 10 << 12;
    QTest::newRow("Bahman 1 in a class B year") << QDate(2009, 1, 20) << QStringLiteral("سه شنبه 1 بهمن ماه 1387") << 1387 << 11 << 1;
    QTest::newRow("31 December, common Solar year") << QDate(2009, 12, 31) << QStringLiteral("پنج شنبه 10 دى ماه 1388") << 1388 << 10 << 10;
    QTest::newRow("1 January, common Solar year") << QDate(2010, 1, 1) << QStringLiteral("جمعه 11 دى ماه 1388") << 1388 << 10 << 11;
    QTest::newRow("1900 February 28") << QDate(1900, 2, 28) << QStringLiteral("چهارشنبه 9 اسفند ماه 1278") << 1278 << 12 << 9;
    QTest::newRow("1900 March 1 skips Esfand 10") << QDate(1900, 3, 1) << QStringLiteral("پنج شنبه 11 اسفند ماه 1278") << 1278 << 12 << 11;
    QTest::newRow("1900 Nowruz") << QDate(1900, 3, 20) << QStringLiteral("سه شنبه 1 فروردين ماه 1279") << 1279 << 1 << 1;
    QTest::newRow("2100 February 28") << QDate(2100, 2, 28) << QStringLiteral("يكشنبه 9 اسفند ماه 1478") << 1478 << 12 << 9;
    QTest::newRow("2100 March 1 skips Esfand 10") << QDate(2100, 3, 1) << QStringLiteral("دوشنبه 11 اسفند ماه 1478") << 1478 << 12 << 11;
}

// Text, shared values and the way back, for the days where the cycle turns.
void TestCalendar::conversions()
{
    QFETCH(QDate, gregorian);
    QFETCH(QString, text);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);

    QCOMPARE(ToShamsi(gregorian), text);
    QCOMPARE(lastShamsiResult(), (SolarDate{year, month, day}));
    QCOMPARE(ToMiladi(qint16(year), qint16(month), qint16(day)), miladi(gregorian));
}

// Every day gives the day after the previous one's Solar date, its text agrees with the
// shared values, and ToMiladi leads back to the same Gregorian day.
void TestCalendar::everyDayFrom1901To2099()
{
    QHash<int, QString> monthNames;   // Solar month -> name seen
    QHash<int, QString> weekdayNames; // QDate::dayOfWeek -> name seen
    int esfandThirties = 0;
    SolarDate previous;

    for (QDate date(1901, 1, 1); date <= QDate(2099, 12, 31); date = date.addDays(1)) {
        const QString text = ToShamsi(date);
        const SolarDate solar = lastShamsiResult();
        const QString where = date.toString(Qt::ISODate) + QLatin1String(" -> ") + text;

        if (previous.year != 0 && solar != nextSolarDay(previous))
            QFAIL(qPrintable(where + QLatin1String(" follows ") + describe(previous)));
        previous = solar;

        const TextParts parts = splitText(text);
        if (parts.day != QString::number(solar.day) || parts.year != QString::number(solar.year)
            || parts.monthWord != QStringView(u"ماه"))
            QFAIL(qPrintable(where + QLatin1String(" does not show ") + describe(solar)));
        const QString month = monthNames.value(solar.month, parts.month);
        const QString weekday = weekdayNames.value(date.dayOfWeek(), parts.weekday);
        if (parts.month != month || parts.weekday != weekday)
            QFAIL(qPrintable(where + QLatin1String(" names its month or weekday differently")));
        monthNames.insert(solar.month, month);
        weekdayNames.insert(date.dayOfWeek(), weekday);

        const MiladiDate back = ToMiladi(qint16(solar.year), qint16(solar.month), qint16(solar.day));
        if (back != miladi(date))
            QFAIL(qPrintable(where + QLatin1String(" comes back as ")
                              + describe(back.Year, back.Month, back.Day)));

        if (solar.month == 12 && solar.day == 30)
            ++esfandThirties;
    }

    QCOMPARE(previous, (SolarDate{1478, 10, 10}));
    // Leap Solar years 1279, 1283 ... 1475 end in this span.
    QCOMPARE(esfandThirties, 50);
    const QList<QString> months = monthNames.values();
    const QList<QString> weekdays = weekdayNames.values();
    QCOMPARE(QSet<QString>(months.begin(), months.end()).size(), 12);
    QCOMPARE(QSet<QString>(weekdays.begin(), weekdays.end()).size(), 7);
    // The names use Arabic yeh and kaf, never the Persian letters.
    for (const QString &name : months + weekdays) {
        QVERIFY2(!name.contains(QChar(0x06CC)) && !name.contains(QChar(0x06A9)), qPrintable(name));
    }
    QVERIFY(weekdayNames.value(Qt::Sunday).contains(QChar(0x0643)));
    QCOMPARE(monthNames.value(10).back(), QChar(0x0649));
}

void TestCalendar::centuryYearsCountAsLeap_data()
{
    QTest::addColumn<int>("gregorianYear");
    QTest::newRow("1900") << 1900;
    QTest::newRow("2100") << 2100;
}

// The cycle has no century rule: in 1900 and 2100, Esfand 10 is 29 February, a day the
// real calendar lacks, so no real day of those years is Esfand 10.
void TestCalendar::centuryYearsCountAsLeap()
{
    QFETCH(int, gregorianYear);
    const int solarYear = gregorianYear - 622;

    for (QDate date(gregorianYear, 1, 1); date.year() == gregorianYear; date = date.addDays(1)) {
        ToShamsi(date);
        QVERIFY2(lastShamsiResult() != (SolarDate{solarYear, 12, 10}), qPrintable(date.toString()));
    }
    QCOMPARE(ToMiladi(qint16(solarYear), 12, 10), (MiladiDate{qint16(gregorianYear), 2, 29}));
}

void TestCalendar::toMiladiWithoutChecks_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<MiladiDate>("expected");

    QTest::newRow("31 Mehr is 1 Aban") << 1387 << 7 << 31 << MiladiDate{2008, 10, 22};
    QTest::newRow("31 Azar is 1 Dey") << 1387 << 9 << 31 << MiladiDate{2008, 12, 21};
    QTest::newRow("30 Esfand of a common year") << 1386 << 12 << 30 << MiladiDate{2008, 3, 20};
    QTest::newRow("31 Esfand of a common year") << 1386 << 12 << 31 << MiladiDate{2008, 3, 21};
    QTest::newRow("31 Esfand of a leap year") << 1387 << 12 << 31 << MiladiDate{2009, 3, 21};
    QTest::newRow("1 Farvardin 1279") << 1279 << 1 << 1 << MiladiDate{1900, 3, 20};
    QTest::newRow("month 0") << 1387 << 0 << 1 << MiladiDate{};
    QTest::newRow("month 13") << 1387 << 13 << 1 << MiladiDate{};
    QTest::newRow("day 0") << 1387 << 1 << 0 << MiladiDate{};
    QTest::newRow("day 32") << 1387 << 1 << 32 << MiladiDate{};
    QTest::newRow("largest day") << 1387 << 12 << 32767 << MiladiDate{};
    QTest::newRow("year beyond 16 bits") << 32767 << 12 << 29 << MiladiDate{};
}

// Days past a month's end count on; numbers outside the month and day ranges give no date.
void TestCalendar::toMiladiWithoutChecks()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(MiladiDate, expected);

    const MiladiDate result = ToMiladi(qint16(year), qint16(month), qint16(day));
    QCOMPARE(result, expected);
    QCOMPARE(result.isValid(), expected.Month != 0);
}

// Dates the calendar cannot express leave an empty text and zeros, not the last result.
void TestCalendar::dateOutsideTheCalendar()
{
    for (const QDate &date : {QDate(), QDate(40000, 1, 1), QDate(-40000, 1, 1)}) {
        QVERIFY(!ToShamsi(QDate(2008, 3, 20)).isEmpty());
        QCOMPARE(ToShamsi(date), QString());
        QCOMPARE(lastShamsiResult(), SolarDate{});
    }
}

QTEST_GUILESS_MAIN(TestCalendar)
#include "tst_calendar.moc"
