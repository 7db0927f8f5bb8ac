// velmora-date: Velmora's Solar Hijri calendar on the command line.

#include "DateLine.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr int ExitBadInput = 2;
constexpr int ExitWriteFailed = 1;

constexpr const char* HelpText = "Usage: velmora-date [--numeric | --to-gregorian] [DATE | -]\n"
                                 "\n"
                                 "Prints dates of the Solar Hijri (Iranian) calendar: the official calendar of\n"
                                 "Iran, reckoned by the break-year arithmetic of the March equinoxes.\n"
                                 "\n"
                                 "  (no DATE)                today's date as Persian text:\n"
                                 "                           weekday, day, month name, year\n"
                                 "  DATE                     the Gregorian date YEAR-MONTH-DAY (2008-03-20) as\n"
                                 "                           Persian text\n"
                                 "  --numeric [DATE]         the Solar Hijri date as YEAR/MONTH/DAY (1387/1/1)\n"
                                 "  --to-gregorian DATE      the Solar Hijri date YEAR/MONTH/DAY (1387/1/1) as the\n"
                                 "                           Gregorian YEAR/MONTH/DAY (2008/3/20)\n"
                                 "  -                        in place of DATE: read one date a line from standard\n"
                                 "                           input and print one answer a line, in the order read\n"
                                 "  -h, --help               this text\n"
                                 "\n"
                                 "The numbers of a date are separated by '-' or '/'; years have up to 4 digits.\n"
                                 "Supported are the Solar Hijri dates 1/1/1 to 3177/12/29, which are the Gregorian\n"
                                 "dates 0622-03-22 to 3799-03-19: over that span the arithmetic is exact. From\n"
                                 "1901 to 2099 it gives the official dates; its leap years there are those whose\n"
                                 "(8 * year + 29) mod 33 is below 8. Years before 1304 (1925) are counted back by\n"
                                 "the same rule, Gregorian dates before 1582-10-15 in the proleptic calendar.\n"
                                 "\n"
                                 "A malformed date, a date that does not exist (2009-02-29, 1387/7/31, Esfand 30\n"
                                 "of a year without it) or one outside the supported span is reported on standard\n"
                                 "error. With '-', such a line gets an empty output line, so that output lines stay\n"
                                 "aligned with input lines, and the remaining lines are still converted.\n"
                                 "\n"
                                 "Output is UTF-8. Exit status: 0 when every date was converted, 2 after a bad\n"
                                 "date or option, 1 when the output could not be written.\n";

struct Options {
    Conversion conversion = Conversion::ShamsiText;
    bool help = false;
    bool haveDate = false;
    std::string date; // "-" for standard input
};

bool usageError(const std::string& message)
{
    std::fprintf(stderr, "velmora-date: %s (see --help)\n", message.c_str());
    return false;
}

bool parseOptions(int argc, char** argv, Options& options)
{
    bool conversionChosen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--numeric" || arg == "--to-gregorian") {
            if (conversionChosen)
                return usageError("choose one of --numeric and --to-gregorian");
            conversionChosen = true;
            options.conversion = arg == "--numeric" ? Conversion::ShamsiNumbers : Conversion::ToGregorian;
        } else if (arg.size() > 1 && arg.front() == '-' && !(arg[1] >= '0' && arg[1] <= '9')) {
            return usageError("unknown option " + quoted(arg));
        } else {
            if (options.haveDate)
                return usageError("only one date at a time (use '-' for many)");
            options.haveDate = true;
            options.date = std::string(arg);
        }
    }
    if (!options.help && options.conversion == Conversion::ToGregorian && !options.haveDate)
        return usageError("--to-gregorian needs a Solar Hijri date YEAR/MONTH/DAY");
    return true;
}

bool printLine(const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fputc('\n', stdout) != EOF;
}

// Reads one line without its end, keeping at most MaxKept bytes (`tooLong` tells
// when more were dropped). False at the end of the input.
bool readLine(std::string& line, bool& tooLong)
{
    constexpr std::size_t MaxKept = 64;
    line.clear();
    tooLong = false;
    int c = 0;
    bool any = false;
    while ((c = std::getc(stdin)) != EOF) {
        any = true;
        if (c == '\n')
            return true;
        if (line.size() < MaxKept)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    return any;
}

int convertStream(Conversion conversion)
{
    bool allGood = true;
    std::string line, answer, error;
    bool tooLong = false;
    for (long lineNumber = 1; readLine(line, tooLong); ++lineNumber) {
        answer.clear();
        if (tooLong)
            error = "line too long";
        if (tooLong || !convertDate(conversion, line, answer, error)) {
            allGood = false;
            answer.clear();
            std::fprintf(stderr, "velmora-date: line %ld: %s: %s\n", lineNumber, quoted(line).c_str(), error.c_str());
        }
        if (!printLine(answer))
            return ExitWriteFailed;
    }
    return allGood ? 0 : ExitBadInput;
}

int convertOne(const Options& options)
{
    std::string answer, error;
    const bool converted = options.haveDate ? convertDate(options.conversion, options.date, answer, error)
                                            : convertToday(options.conversion, answer, error);
    if (!converted) {
        std::fprintf(stderr, "velmora-date: %s: %s\n", options.haveDate ? quoted(options.date).c_str() : "today",
                     error.c_str());
        return ExitBadInput;
    }
    return printLine(answer) ? 0 : ExitWriteFailed;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options))
        return ExitBadInput;

    int status = 0;
    if (options.help)
        status = std::fputs(HelpText, stdout) == EOF ? ExitWriteFailed : 0;
    else if (options.haveDate && options.date == "-")
        status = convertStream(options.conversion);
    else
        status = convertOne(options);

    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return ExitWriteFailed;
    return status;
}
