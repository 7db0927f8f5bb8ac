// The Solar Hijri calendar in both directions: ToShamsi and ToMiladi, held against
// official dates and the leap-year rule of 1901 to 2099.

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
    bool operator==(const SolarDate&) const = default;
};

SolarDate lastShamsiResult() { return {Shamsi::ShamsiYear, Shamsi::ShamsiMonth, Shamsi::ShamsiDay}; }

MiladiDate miladi(const QDate& date) { return {qint16(date.year()), qint16(date.month()), qint16(date.day())}; }

QString describe(int year, int month, int day) { return QStringLiteral("%1/%2/%3").arg(year).arg(month).arg(day); }

QString describe(const SolarDate& date) { return describe(date.year, date.month, date.day); }

// Whether `next` is the Solar day after `date`. Esfand 29 may be followed by Esfand 30
// (a leap year) or by Nowruz; the walk then checks which years were leap.
bool followsOn(const SolarDate& date, const SolarDate& next)
{
    const int length = date.month <= 6 ? 31 : 30;
    if (date.month == 12 && date.day == 29 && next == SolarDate{date.year, 12, 30})
        return true;
    if (date.month == 12 && date.day >= 29)
        return next == SolarDate{date.year + 1, 1, 1};
    if (date.day < length)
        return next == SolarDate{date.year, date.month, date.day + 1};
    return next == SolarDate{date.year, date.month + 1, 1};
}

// The rule of the official calendar for the Solar years of 1901 to 2099.
bool leapBy33YearRule(int year) { return (8 * year + 29) % 33 < 8; }

// The parts of a date text: weekday (one or two words), day, month name, "ماه", year.
struct TextParts {
    QString weekday;
    QString day;
    QString month;
    QString monthWord;
    QString year;
};

TextParts splitText(const QString& text)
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

char* toString(const SolarDate& date) { return QTest::toString(describe(date)); }

} // namespace

namespace Module1 {
char* toString(const MiladiDate& date) { return QTest::toString(describe(date.Year, date.Month, date.Day)); }
} // namespace Module1

Q_DECLARE_METATYPE(Module1::MiladiDate)

class TestCalendar : public QObject {
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
    void everyDayOfTheSpan();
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

    QTest::newRow("Monday before Nowruz")
        << QDate(2008, 3, 17) << QStringLiteral("دوشنبه 27 اسفند ماه 1386") << 1386 << 12 << 27;
    QTest::newRow("last day of a common year")
        << QDate(2008, 3, 19) << QStringLiteral("چهارشنبه 29 اسفند ماه 1386") << 1386 << 12 << 29;
    QTest::newRow("Nowruz on 20 March") << QDate(2008, 3, 20) << QStringLiteral("پنج شنبه 1 فروردين ماه 1387") << 1387
                                        << 1 << 1;
    QTest::newRow("Esfand 30 of a leap year")
        << QDate(2009, 3, 20) << QStringLiteral("جمعه 30 اسفند ماه 1387") << 1387 << 12 << 30;
    QTest::newRow("Nowruz after a leap year")
        << QDate(2009, 3, 21) << QStringLiteral("شنبه 1 فروردين ماه 1388") << 1388 << 1 << 1;
    QTest::newRow("last day on 20 March")
        << QDate(2010, 3, 20) << QStringLiteral("شنبه 29 اسفند ماه 1388") << 1388 << 12 << 29;
    QTest::newRow("Nowruz on 21 March") << QDate(2010, 3, 21) << QStringLiteral("يكشنبه 1 فروردين ماه 1389") << 1389
                                        << 1 << 1;
    QTest::newRow("Gregorian leap day") << QDate(2008, 2, 29) << QStringLiteral("جمعه 10 اسفند ماه 1386") << 1386 << 12
                                        << 10;
    QTest::newRow("day after the leap day")
        << QDate(2008, 3, 1) << QStringLiteral("شنبه 11 اسفند ماه 1386") << 1386 << 12 << 11;
    QTest::newRow("Ordibehesht 1") << QDate(2008, 4, 20) << QStringLiteral("يكشنبه 1 ارديبهشت ماه 1387") << 1387 << 2
                                   << 1;
    QTest::newRow("Khordad 1") << QDate(2008, 5, 21) << QStringLiteral("چهارشنبه 1 خرداد ماه 1387") << 1387 << 3 << 1;
    QTest::newRow("Tir 1") << QDate(2008, 6, 21) << QStringLiteral("شنبه 1 تير ماه 1387") << 1387 << 4 << 1;
    QTest::newRow("Mordad 1") << QDate(2008, 7, 22) << QStringLiteral("سه شنبه 1 مرداد ماه 1387") << 1387 << 5 << 1;
    QTest::newRow("Shahrivar 31") << QDate(2008, 9, 21) << QStringLiteral("يكشنبه 31 شهريور ماه 1387") << 1387 << 6
                                  << 31;
    QTest::newRow("Mehr 1") << QDate(2008, 9, 22) << QStringLiteral("دوشنبه 1 مهر ماه 1387") << 1387 << 7 << 1;
    QTest::newRow("Aban 1") << QDate(2008, 10, 22) << QStringLiteral("چهارشنبه 1 آبان ماه 1387") << 1387 << 8 << 1;
    QTest::newRow("Azar 1") << QDate(2008, 11, 21) << QStringLiteral("جمعه 1 آذر ماه 1387") << 1387 << 9 << 1;
    QTest::newRow("Dey 1") << QDate(2008, 12, 21) << QStringLiteral("يكشنبه 1 دى ماه 1387") << 1387 << 10 << 1;
    QTest::newRow("31 December, leap Solar year")
        << QDate(2008, 12, 31) << QStringLiteral("چهارشنبه 11 دى ماه 1387") << 1387 << 10 << 11;
    QTest::newRow("1 January, leap Solar year")
        << QDate(2009, 1, 1) << QStringLiteral("پنج شنبه 12 دى ماه 1387") << 1387 << 10 << 12;
    QTest::newRow("Bahman 1 before a leap Esfand")
        << QDate(2009, 1, 20) << QStringLiteral("سه شنبه 1 بهمن ماه 1387") << 1387 << 11 << 1;
    QTest::newRow("31 December, common Solar year")
        << QDate(2009, 12, 31) << QStringLiteral("پنج شنبه 10 دى ماه 1388") << 1388 << 10 << 10;
    QTest::newRow("1 January, common Solar year")
        << QDate(2010, 1, 1) << QStringLiteral("جمعه 11 دى ماه 1388") << 1388 << 10 << 11;

    // Official dates, where a fixed four-year cycle goes wrong and where it does not.
    QTest::newRow("31 Shahrivar 1359") << QDate(1980, 9, 22) << QStringLiteral("دوشنبه 31 شهريور ماه 1359") << 1359 << 6
                                       << 31;
    QTest::newRow("Nowruz 1339") << QDate(1960, 3, 21) << QStringLiteral("دوشنبه 1 فروردين ماه 1339") << 1339 << 1 << 1;
    QTest::newRow("30 Esfand 1366") << QDate(1988, 3, 20) << QStringLiteral("يكشنبه 30 اسفند ماه 1366") << 1366 << 12
                                    << 30;
    QTest::newRow("Nowruz 1300") << QDate(1921, 3, 21) << QStringLiteral("دوشنبه 1 فروردين ماه 1300") << 1300 << 1 << 1;
    QTest::newRow("30 Esfand 1329, leap")
        << QDate(1951, 3, 21) << QStringLiteral("چهارشنبه 30 اسفند ماه 1329") << 1329 << 12 << 30;
    QTest::newRow("Nowruz 1330 on 22 March")
        << QDate(1951, 3, 22) << QStringLiteral("پنج شنبه 1 فروردين ماه 1330") << 1330 << 1 << 1;
    QTest::newRow("Nowruz 1357") << QDate(1978, 3, 21) << QStringLiteral("سه شنبه 1 فروردين ماه 1357") << 1357 << 1
                                 << 1;
    QTest::newRow("Nowruz 1370") << QDate(1991, 3, 21) << QStringLiteral("پنج شنبه 1 فروردين ماه 1370") << 1370 << 1
                                 << 1;
    QTest::newRow("Nowruz 1403") << QDate(2024, 3, 20) << QStringLiteral("چهارشنبه 1 فروردين ماه 1403") << 1403 << 1
                                 << 1;
    QTest::newRow("30 Esfand 1403, leap")
        << QDate(2025, 3, 20) << QStringLiteral("پنج شنبه 30 اسفند ماه 1403") << 1403 << 12 << 30;
    QTest::newRow("Nowruz 1404") << QDate(2025, 3, 21) << QStringLiteral("جمعه 1 فروردين ماه 1404") << 1404 << 1 << 1;
    QTest::newRow("29 Esfand 1404, common")
        << QDate(2026, 3, 20) << QStringLiteral("جمعه 29 اسفند ماه 1404") << 1404 << 12 << 29;
    QTest::newRow("29 Esfand 1407, common")
        << QDate(2029, 3, 19) << QStringLiteral("دوشنبه 29 اسفند ماه 1407") << 1407 << 12 << 29;
    QTest::newRow("Nowruz 1408") << QDate(2029, 3, 20) << QStringLiteral("سه شنبه 1 فروردين ماه 1408") << 1408 << 1
                                 << 1;
    QTest::newRow("30 Esfand 1408, leap")
        << QDate(2030, 3, 20) << QStringLiteral("چهارشنبه 30 اسفند ماه 1408") << 1408 << 12 << 30;
    QTest::newRow("Nowruz 1409") << QDate(2030, 3, 21) << QStringLiteral("پنج شنبه 1 فروردين ماه 1409") << 1409 << 1
                                 << 1;
    QTest::newRow("Nowruz 1478") << QDate(2099, 3, 20) << QStringLiteral("جمعه 1 فروردين ماه 1478") << 1478 << 1 << 1;

    // Gregorian century years without 29 February: Esfand runs on from 28 February to 1 March.
    QTest::newRow("1900 February 28") << QDate(1900, 2, 28) << QStringLiteral("چهارشنبه 9 اسفند ماه 1278") << 1278 << 12
                                      << 9;
    QTest::newRow("1900 March 1") << QDate(1900, 3, 1) << QStringLiteral("پنج شنبه 10 اسفند ماه 1278") << 1278 << 12
                                  << 10;
    QTest::newRow("1900 Nowruz") << QDate(1900, 3, 21) << QStringLiteral("چهارشنبه 1 فروردين ماه 1279") << 1279 << 1
                                 << 1;
    QTest::newRow("2100 February 28") << QDate(2100, 2, 28) << QStringLiteral("يكشنبه 10 اسفند ماه 1478") << 1478 << 12
                                      << 10;
    QTest::newRow("2100 March 1") << QDate(2100, 3, 1) << QStringLiteral("دوشنبه 11 اسفند ماه 1478") << 1478 << 12
                                  << 11;
}

// Text, shared values and the way back.
void TestCalendar::conversions()
{
    QFETCH(QDate, gregorian);
    QFETCH(QString, text);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);

    QCOMPARE(ToShamsi(gregorian), text);
    QCOMPARE(lastShamsiResult(), (SolarDate{year, month, day}));
    // The same date handed to the caller.
    Shamsi::SolarDate computed;
    QCOMPARE(ToShamsi(gregorian, computed), text);
    QCOMPARE((SolarDate{computed.year, computed.month, computed.day}), (SolarDate{year, month, day}));
    QCOMPARE(ToMiladi(qint16(year), qint16(month), qint16(day)), miladi(gregorian));
}

// Every day of the reckoned span gives the day after the previous one's Solar date, its
// text agrees with the shared values, and ToMiladi leads back to the same Gregorian day.
// The leap years seen on the way are the official ones from 1901 to 2099 and the ones
// the month lengths use everywhere.
void TestCalendar::everyDayOfTheSpan()
{
    QHash<int, QString> monthNames;   // Solar month -> name seen
    QHash<int, QString> weekdayNames; // QDate::dayOfWeek -> name seen
    QSet<int> leapYearsSeen;
    SolarDate previous;

    const QDate first(560, 3, 20);
    const QDate last(3799, 3, 19);
    for (QDate date = first; date <= last; date = date.addDays(1)) {
        const QString text = ToShamsi(date);
        const SolarDate solar = lastShamsiResult();
        const QString where = date.toString(Qt::ISODate) + QLatin1String(" -> ") + text;

        if (date == first ? solar != SolarDate{Shamsi::FirstYear, 1, 1} : !followsOn(previous, solar))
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
            QFAIL(qPrintable(where + QLatin1String(" comes back as ") + describe(back.Year, back.Month, back.Day)));

        if (solar.month == 12 && solar.day == 30)
            leapYearsSeen.insert(solar.year);
        if (solar.month == 1 && solar.day == 1 && date.year() >= 1901 && date.year() <= 2099
            && (date.month() != 3 || date.day() < 20 || date.day() > 22))
            QFAIL(qPrintable(where + QLatin1String(": Nowruz outside 20 to 22 March")));
    }
    QCOMPARE(previous, (SolarDate{Shamsi::LastYear, 12, 29}));

    for (int year = Shamsi::FirstYear; year <= Shamsi::LastYear; ++year) {
        const bool leap = leapYearsSeen.contains(year);
        if (year >= 1279 && year <= 1478 && leap != leapBy33YearRule(year))
            QFAIL(qPrintable(QStringLiteral("%1 is not the official leap rule's").arg(year)));
        if (Shamsi::IsLeapYear(year) != leap || Module1::ShamsiMonthDays(qint16(year), 12) != (leap ? 30 : 29))
            QFAIL(qPrintable(QStringLiteral("the month lengths of %1 disagree with its days").arg(year)));
    }
    QVERIFY(leapYearsSeen.contains(1403));
    QVERIFY(!leapYearsSeen.contains(1404));

    const QList<QString> months = monthNames.values();
    const QList<QString> weekdays = weekdayNames.values();
    QCOMPARE(QSet<QString>(months.begin(), months.end()).size(), 12);
    QCOMPARE(QSet<QString>(weekdays.begin(), weekdays.end()).size(), 7);
    // The names use Arabic yeh and kaf, never the Persian letters.
    for (const QString& name : months + weekdays) {
        QVERIFY2(!name.contains(QChar(0x06CC)) && !name.contains(QChar(0x06A9)), qPrintable(name));
    }
    QVERIFY(weekdayNames.value(Qt::Sunday).contains(QChar(0x0643)));
    QCOMPARE(monthNames.value(10).back(), QChar(0x0649));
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
    QTest::newRow("30 Esfand of common 1404") << 1404 << 12 << 30 << MiladiDate{2026, 3, 21};
    QTest::newRow("1 Farvardin 1279") << 1279 << 1 << 1 << MiladiDate{1900, 3, 21};
    QTest::newRow("first reckoned day") << -61 << 1 << 1 << MiladiDate{560, 3, 20};
    QTest::newRow("last reckoned day") << 3177 << 12 << 29 << MiladiDate{3799, 3, 19};
    QTest::newRow("month 0") << 1387 << 0 << 1 << MiladiDate{};
    QTest::newRow("month 13") << 1387 << 13 << 1 << MiladiDate{};
    QTest::newRow("day 0") << 1387 << 1 << 0 << MiladiDate{};
    QTest::newRow("day 32") << 1387 << 1 << 32 << MiladiDate{};
    QTest::newRow("largest day") << 1387 << 12 << 32767 << MiladiDate{};
    QTest::newRow("year before the span") << -62 << 12 << 29 << MiladiDate{};
    QTest::newRow("year after the span") << 3178 << 1 << 1 << MiladiDate{};
    QTest::newRow("year beyond 16 bits") << 32767 << 12 << 29 << MiladiDate{};
    QTest::newRow("lowest year") << -32768 << 1 << 1 << MiladiDate{};
}

// Days past a month's end count on; numbers outside the month and day ranges, and years
// outside the reckoned span, give no date.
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
    for (const QDate& date :
         {QDate(), QDate(560, 3, 19), QDate(3799, 3, 20), QDate(40000, 1, 1), QDate(-40000, 1, 1)}) {
        QVERIFY(!ToShamsi(QDate(2008, 3, 20)).isEmpty());
        QCOMPARE(ToShamsi(date), QString());
        QCOMPARE(lastShamsiResult(), SolarDate{});
        Shamsi::SolarDate computed{1387, 1, 1};
        QCOMPARE(ToShamsi(date, computed), QString());
        QCOMPARE((SolarDate{computed.year, computed.month, computed.day}), SolarDate{});
    }
}

QTEST_GUILESS_MAIN(TestCalendar)
#include "tst_calendar.moc"
