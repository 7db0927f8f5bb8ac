// The date converter's input handling on arbitrary text: the three boxes'
// numbers, the checks the conversion button makes of them, and both
// conversions.
//
// Input: one byte choosing the direction (bit 0: Solar to Gregorian), then the
// texts of the day, month and year boxes in UTF-8, split at line feeds.
#include "Check.h"
#include "convertdate/frmConvertDateRules.h"

#include <QDate>
#include <QList>
#include <cstdint>
#include <cstdlib>

using namespace convertdate;

namespace {

void checkDate(const DayMonthYear& d)
{
    FUZZ_CHECK(d.month >= 1 && d.month <= 12);
    FUZZ_CHECK(d.day >= 1 && d.day <= 31);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool toGregorian = data[0] & 1;
    const QList<QByteArray> boxes =
        QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)).split('\n');
    int numbers[3] = {0, 0, 0}; // day, month, year
    for (int i = 0; i < 3; ++i) {
        numbers[i] = BoxNumber(QString::fromUtf8(boxes.value(i)));
        FUZZ_CHECK(std::abs(numbers[i]) <= NumberLimit);
    }
    const auto [day, month, year] = numbers;
    // The conversion button's checks: a day of 1 to 31, a month of 1 to 12, a year above 0.
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1)
        return 0;

    if (toGregorian) {
        const auto g = SolarToGregorian(year, month, day);
        if (!g)
            return 0;
        checkDate(*g);
        FUZZ_CHECK(g->year >= year + 621 && g->year <= year + 622);
        return 0;
    }
    const auto s = GregorianToSolar(year, month, day);
    // The calendar's span ends on 19 March 3799 (29 Esfand 3177).
    FUZZ_CHECK(s.has_value()
               == (year >= FirstGregorianYear && year <= LastYear && QDate(year, month, day).isValid()
                   && QDate(year, month, day) <= QDate(3799, 3, 19)));
    if (!s)
        return 0;
    checkDate(*s);
    FUZZ_CHECK(s->year >= year - 622 && s->year <= year - 621);
    // Both directions follow the same calendar: every date it gives leads back.
    FUZZ_CHECK(SolarToGregorian(s->year, s->month, s->day) == (DayMonthYear{day, month, year}));
    return 0;
}
