#include "convertdate/frmConvertDateRules.h"

#include "calendar/Module1.h"
#include "calendar/Shamsi.h"

#include <QDate>

namespace convertdate {

namespace {

// The value of a decimal digit in ASCII, Persian or Arabic-Indic form; -1 otherwise.
int DigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'\u06F0' && u <= u'\u06F9') // extended Arabic-Indic (Persian)
        return u - u'\u06F0';
    if (u >= u'\u0660' && u <= u'\u0669') // Arabic-Indic
        return u - u'\u0660';
    return -1;
}

} // namespace

int BoxNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    int sign = 1;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        sign = text[i] == u'-' ? -1 : 1;
        ++i;
    }
    int value = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i]);
        if (digit < 0)
            break;
        value = value > (NumberLimit - digit) / 10 ? NumberLimit : value * 10 + digit;
    }
    return sign * value;
}

std::optional<DayMonthYear> GregorianToSolar(int year, int month, int day)
{
    if (year < FirstGregorianYear || year > LastYear)
        return std::nullopt;
    const QDate date(year, month, day);
    Shamsi::SolarDate solar;
    if (!date.isValid() || Shamsi::ToShamsi(date, solar).isEmpty() || solar.year < 1)
        return std::nullopt;
    return DayMonthYear{solar.day, solar.month, solar.year};
}

std::optional<DayMonthYear> SolarToGregorian(int year, int month, int day)
{
    if (year < 1 || year > LastYear)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const Module1::MiladiDate miladi =
        Module1::ToMiladi(static_cast<qint16>(year), static_cast<qint16>(month), static_cast<qint16>(day));
    if (!miladi.isValid())
        return std::nullopt;
    return DayMonthYear{miladi.Day, miladi.Month, miladi.Year};
}

} // namespace convertdate
