#include "DateLine.h"

#include "calendar/Module1.h"
#include "calendar/Shamsi.h"

#include <QDate>

namespace {

struct Numbers {
    int year = 0;
    int month = 0;
    int day = 0;
};

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Reads 1 to maxDigits decimal digits from the front of `text`.
bool takeNumber(std::string_view& text, int maxDigits, int& value)
{
    int digits = 0;
    value = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9' && digits < maxDigits) {
        value = value * 10 + (text.front() - '0');
        text.remove_prefix(1);
        ++digits;
    }
    return digits > 0;
}

// YEAR, MONTH, DAY separated by '-' or '/' (the same one twice); a year of up to
// 4 digits, month and day of up to 2.
bool parseNumbers(std::string_view text, Numbers& out)
{
    text = trimmed(text);
    if (!takeNumber(text, 4, out.year) || text.empty())
        return false;
    const char separator = text.front();
    if (separator != '-' && separator != '/')
        return false;
    text.remove_prefix(1);
    if (!takeNumber(text, 2, out.month) || text.empty() || text.front() != separator)
        return false;
    text.remove_prefix(1);
    return takeNumber(text, 2, out.day) && text.empty();
}

std::string numbersText(int year, int month, int day)
{
    return std::to_string(year) + '/' + std::to_string(month) + '/' + std::to_string(day);
}

const std::string RangeError = "outside the supported span 0622-03-22 to 3799-03-19 "
                               "(Solar Hijri 1/1/1 to 3177/12/29)";

bool shamsiAnswer(Conversion conversion, const QDate& date, std::string& answer, std::string& error)
{
    Shamsi::SolarDate solar;
    const QString text = Shamsi::ToShamsi(date, solar);
    if (text.isEmpty() || solar.year < FirstSupportedYear || solar.year > LastSupportedYear) {
        error = RangeError;
        return false;
    }
    if (conversion == Conversion::ShamsiText)
        answer = text.toStdString();
    else
        answer = numbersText(solar.year, solar.month, solar.day);
    return true;
}

bool gregorianAnswer(const Numbers& solar, std::string& answer, std::string& error)
{
    if (solar.month < 1 || solar.month > 12) {
        error = "no such Solar Hijri month (1 to 12)";
        return false;
    }
    if (solar.year < FirstSupportedYear || solar.year > LastSupportedYear) {
        error = RangeError;
        return false;
    }
    const int monthDays = Module1::ShamsiMonthDays(static_cast<qint16>(solar.year), solar.month);
    if (solar.day < 1 || solar.day > monthDays) {
        error = "no such day: month " + std::to_string(solar.month) + " of " + std::to_string(solar.year) + " has "
                + std::to_string(monthDays) + " days";
        return false;
    }
    const Module1::MiladiDate date = Module1::ToMiladi(
        static_cast<qint16>(solar.year), static_cast<qint16>(solar.month), static_cast<qint16>(solar.day));
    if (!date.isValid()) {
        error = RangeError;
        return false;
    }
    answer = numbersText(date.Year, date.Month, date.Day);
    return true;
}

} // namespace

bool convertDate(Conversion conversion, std::string_view input, std::string& answer, std::string& error)
{
    Numbers numbers;
    if (!parseNumbers(input, numbers)) {
        error = conversion == Conversion::ToGregorian ? "not a date of the form YEAR/MONTH/DAY"
                                                      : "not a date of the form YEAR-MONTH-DAY";
        return false;
    }
    if (conversion == Conversion::ToGregorian)
        return gregorianAnswer(numbers, answer, error);

    if (!QDate::isValid(numbers.year, numbers.month, numbers.day)) {
        error = "no such Gregorian date";
        return false;
    }
    return shamsiAnswer(conversion, QDate(numbers.year, numbers.month, numbers.day), answer, error);
}

bool convertToday(Conversion conversion, std::string& answer, std::string& error)
{
    return shamsiAnswer(conversion, QDate::currentDate(), answer, error);
}

std::string quoted(std::string_view text)
{
    constexpr std::size_t MaxShown = 40;
    std::string shown = "'";
    for (std::size_t i = 0; i < text.size() && i < MaxShown; ++i) {
        const char c = text[i];
        shown += (c >= ' ' && c <= '~') ? c : '?';
    }
    if (text.size() > MaxShown)
        shown += "...";
    return shown + "'";
}
