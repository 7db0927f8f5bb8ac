#pragma once
// One date in, one answer out: the conversions velmora-date offers.

#include <string>
#include <string_view>

enum class Conversion {
    ShamsiText,    // Gregorian YEAR-MONTH-DAY to the Persian date text
    ShamsiNumbers, // Gregorian YEAR-MONTH-DAY to Solar Hijri YEAR/MONTH/DAY
    ToGregorian,   // Solar Hijri YEAR/MONTH/DAY to Gregorian YEAR/MONTH/DAY
};

// Supported span, the same days in both directions: the Solar Hijri years 1 to 3177,
// Gregorian 0622-03-22 to 3799-03-19, where the calendar's arithmetic is exact.
inline constexpr int FirstSupportedYear = 1; // Solar Hijri
inline constexpr int LastSupportedYear = 3177;

// Converts `input` (surrounding blanks ignored). On success `answer` holds the UTF-8
// text without a line end and the result is true; otherwise `error` says why.
bool convertDate(Conversion conversion, std::string_view input, std::string& answer, std::string& error);

// Answer for today's date (local clock), in the Gregorian directions.
bool convertToday(Conversion conversion, std::string& answer, std::string& error);

// `text` made safe for an error line: printable ASCII only, cut after 40 characters.
std::string quoted(std::string_view text);
