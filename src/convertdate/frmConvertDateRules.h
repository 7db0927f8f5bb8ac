#pragma once
// What the date converter reads from its boxes and what it makes of the numbers.

#include <QString>

#include <optional>

namespace convertdate {

// The number of a box: the whole number at the start of its text. Leading white space
// is skipped, an optional + or - sign is taken, and the digits that follow are read
// up to the first character that is not one; 0 when the text does not start with a
// number ("12abc" is 12, "abc" and "" are 0, "1.5" is 1). Persian (۰ to ۹) and
// Arabic-Indic (٠ to ٩) digits count as digits, since Persian keyboards type them.
// Values beyond NumberLimit are held at NumberLimit, so no text can overflow.
int BoxNumber(const QString& text);
inline constexpr int NumberLimit = 999999;

struct DayMonthYear {
    int day = 0;
    int month = 0;
    int year = 0;
    friend bool operator==(const DayMonthYear&, const DayMonthYear&) = default;
};

// The years the converter converts; a year box holds at most four characters.
inline constexpr int FirstGregorianYear = 1000;
inline constexpr int LastYear = 9999;

// Gregorian to Solar Hijri through ToShamsi. No result (the window then empties its
// output boxes, so that no date stands there that is not the typed one's) for:
// - a Gregorian year below 1000: years of one to three digits are years still being
//   typed (every change of the year box converts again), and early years would give
//   Solar years of zero or below;
// - a day its month does not have (31 April, 30 February, 29 February 2009);
// - a year above 9999, or a date after the calendar's span (19 March 3799).
std::optional<DayMonthYear> GregorianToSolar(int year, int month, int day);

// Solar Hijri to Gregorian through ToMiladi. A day past its month's end counts on into
// the following days, as ToMiladi does (30 Esfand 1386 is 20 March 2008, the same day
// as 1 Farvardin 1387). No result for a year below 1 or beyond the calendar's span
// (Shamsi::LastYear), a month outside 1 to 12 or a day outside 1 to 31.
std::optional<DayMonthYear> SolarToGregorian(int year, int month, int day);

} // namespace convertdate
