// The number a date box holds, and what the converter makes of dates that the
// calendars do not have.
#include "convertdate/frmConvertDateRules.h"

#include <QTest>

using convertdate::BoxNumber;
using convertdate::DayMonthYear;
using convertdate::GregorianToSolar;
using convertdate::SolarToGregorian;

class ConvertDateRules : public QObject {
    Q_OBJECT
private slots:
    void boxNumber_data();
    void boxNumber();
    void gregorianToSolar_data();
    void gregorianToSolar();
    void solarToGregorian_data();
    void solarToGregorian();
};

void ConvertDateRules::boxNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("digits") << "1387" << 1387;
    QTest::newRow("leading zero") << "03" << 3;
    QTest::newRow("leading spaces") << "   5" << 5;
    QTest::newRow("tab and no-break space") << QStringLiteral(u"\t\u00A012") << 12;
    QTest::newRow("only spaces") << "   " << 0;
    QTest::newRow("number then letters") << "12abc" << 12;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("letters then number") << "a12" << 0;
    QTest::newRow("space inside") << "1 387" << 1;
    QTest::newRow("decimal point") << "1.5" << 1;
    QTest::newRow("plus sign") << "+4" << 4;
    QTest::newRow("minus sign") << "-3" << -3;
    QTest::newRow("sign alone") << "-" << 0;
    QTest::newRow("Persian digits") << QStringLiteral(u"۱۳۸۷") << 1387;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral(u"٢٠٠٨") << 2008;
    QTest::newRow("mixed digit forms") << QStringLiteral(u"1۳٨7") << 1387;
    QTest::newRow("Persian letters") << QStringLiteral(u"سال") << 0;
    QTest::newRow("long number held at the limit") << QString(40, u'9') << convertdate::NumberLimit;
    QTest::newRow("long negative number") << u'-' + QString(40, u'7') << -convertdate::NumberLimit;
    QTest::newRow("just below the limit") << "999998x" << 999998;
}

void ConvertDateRules::boxNumber()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(BoxNumber(text), number);
}

// Gregorian (day, month, year) -> Solar Hijri; an empty list is no result.
void ConvertDateRules::gregorianToSolar_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QList<int>>("solar"); // day, month, year

    QTest::newRow("Nowruz 1387") << 20 << 3 << 2008 << QList<int>{1, 1, 1387};
    QTest::newRow("29 Feb 2008") << 29 << 2 << 2008 << QList<int>{10, 12, 1386};
    QTest::newRow("Esfand 30 of 1387") << 20 << 3 << 2009 << QList<int>{30, 12, 1387};
    QTest::newRow("first converted year") << 1 << 1 << 1000 << QList<int>{11, 10, 378};
    QTest::newRow("last day of the calendar") << 19 << 3 << 3799 << QList<int>{29, 12, 3177};
    QTest::newRow("after the calendar") << 20 << 3 << 3799 << QList<int>{};
    QTest::newRow("last year") << 31 << 12 << 9999 << QList<int>{};
    QTest::newRow("31 April") << 31 << 4 << 2008 << QList<int>{};
    QTest::newRow("31 June") << 31 << 6 << 2010 << QList<int>{};
    QTest::newRow("30 February") << 30 << 2 << 2008 << QList<int>{};
    QTest::newRow("29 February of a common year") << 29 << 2 << 2009 << QList<int>{};
    QTest::newRow("29 February 2100, not a leap year") << 29 << 2 << 2100 << QList<int>{};
    QTest::newRow("one-digit year") << 20 << 3 << 2 << QList<int>{};
    QTest::newRow("two-digit year") << 20 << 3 << 20 << QList<int>{};
    QTest::newRow("three-digit year") << 20 << 3 << 999 << QList<int>{};
    QTest::newRow("year of Solar year 0") << 1 << 1 << 622 << QList<int>{};
    QTest::newRow("five-digit year") << 1 << 1 << 10000 << QList<int>{};
    QTest::newRow("year 0") << 1 << 1 << 0 << QList<int>{};
}

void ConvertDateRules::gregorianToSolar()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QList<int>, solar);
    const std::optional<DayMonthYear> result = GregorianToSolar(year, month, day);
    if (solar.isEmpty()) {
        QVERIFY(!result);
        return;
    }
    QVERIFY(result);
    QCOMPARE((QList<int>{result->day, result->month, result->year}), solar);
}

// Solar Hijri (day, month, year) -> Gregorian; an empty list is no result.
void ConvertDateRules::solarToGregorian_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QList<int>>("gregorian"); // day, month, year

    QTest::newRow("Nowruz 1387") << 1 << 1 << 1387 << QList<int>{20, 3, 2008};
    QTest::newRow("Esfand 30 of a leap year") << 30 << 12 << 1387 << QList<int>{20, 3, 2009};
    QTest::newRow("Esfand 30 of a common year counts on") << 30 << 12 << 1386 << QList<int>{20, 3, 2008};
    QTest::newRow("31 Mehr counts on to 1 Aban") << 31 << 7 << 1387 << QList<int>{22, 10, 2008};
    QTest::newRow("31 Esfand counts on") << 31 << 12 << 1386 << QList<int>{21, 3, 2008};
    QTest::newRow("one-digit year") << 1 << 1 << 1 << QList<int>{22, 3, 622};
    QTest::newRow("last year of the calendar") << 29 << 12 << 3177 << QList<int>{19, 3, 3799};
    QTest::newRow("after the calendar") << 1 << 1 << 3178 << QList<int>{};
    QTest::newRow("last year") << 29 << 12 << 9999 << QList<int>{};
    QTest::newRow("year 0") << 1 << 1 << 0 << QList<int>{};
    QTest::newRow("negative year") << 1 << 1 << -5 << QList<int>{};
    QTest::newRow("five-digit year") << 1 << 1 << 10000 << QList<int>{};
    QTest::newRow("month 13") << 1 << 13 << 1387 << QList<int>{};
    QTest::newRow("day 32") << 32 << 1 << 1387 << QList<int>{};
}

void ConvertDateRules::solarToGregorian()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QList<int>, gregorian);
    const std::optional<DayMonthYear> result = SolarToGregorian(year, month, day);
    if (gregorian.isEmpty()) {
        QVERIFY(!result);
        return;
    }
    QVERIFY(result);
    QCOMPARE((QList<int>{result->day, result->month, result->year}), gregorian);
}

QTEST_APPLESS_MAIN(ConvertDateRules)
#include "tst_convertdate_rules.moc"
