// velmora-date run as a program: arguments, standard input, output and exit status.

#include "calendar/Shamsi.h"

#include <QDate>
#include <QProcess>
#include <QTest>

namespace {

// Result of one run of the tool. The defaults (status -1, empty buffers) are what runTool returns
// when the process fails to start, times out or crashes, so any row expecting status 0 or 2 fails
// instead of passing.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the binary at the build-time path VELMORA_DATE_PATH, feeds it the whole input and waits
// up to 30 seconds. Output and exit code are collected only after a normal exit.
Run runTool(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(VELMORA_DATE_PATH), arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    // Closing standard input gives the tool end of input. In "-" mode it would otherwise wait for
    // more lines, and waitForFinished would time out.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// The tool writes UTF-8, so expected Persian output is built as UTF-8 bytes and compared byte for
// byte.
QByteArray utf8(const char16_t* text) { return QString::fromUtf16(text).toUtf8(); }

} // namespace

class TestVelmoraDate : public QObject {
    Q_OBJECT

private slots:
    void runs_data();
    void runs();
    void today();
    void help();
    void manyLinesStayAligned();
};

void TestVelmoraDate::runs_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expectedOut");
    QTest::addColumn<int>("expectedStatus");
    // Number of newline-ended lines expected on standard error: one for each refused line or
    // refused command line.
    QTest::addColumn<int>("errorLines");

    const QByteArray nowruz1387 = utf8(u"پنج شنبه 1 فروردين ماه 1387\n");
    const QByteArray esfand1386 = utf8(u"دوشنبه 27 اسفند ماه 1386\n");

    QTest::newRow("text") << QStringList{"2008-03-20"} << QByteArray() << nowruz1387 << 0 << 0;
    // Single-digit month and day are accepted: 2008-3-17 gives 27 Esfand 1386.
    QTest::newRow("text, short numbers") << QStringList{"2008-3-17"} << QByteArray() << esfand1386 << 0 << 0;
    QTest::newRow("numeric") << QStringList{"--numeric", "2008-03-20"} << QByteArray() << QByteArray("1387/1/1\n") << 0
                             << 0;
    // Options may follow the date. 2009-03-20 is 30 Esfand 1387, the day before 1388/1/1 (see the
    // "stdin, all good" row).
    QTest::newRow("numeric after the date")
        << QStringList{"2009-03-20", "--numeric"} << QByteArray() << QByteArray("1387/12/30\n") << 0 << 0;
    QTest::newRow("to gregorian") << QStringList{"--to-gregorian", "1387/1/1"} << QByteArray()
                                  << QByteArray("2008/3/20\n") << 0 << 0;
    QTest::newRow("to gregorian, Esfand 30")
        << QStringList{"--to-gregorian", "1387/12/30"} << QByteArray() << QByteArray("2009/3/20\n") << 0 << 0;
    // 1366 has an Esfand 30, while 1386 and 1407 do not (see the "bad" rows), so the leap rule is
    // checked on both sides.
    QTest::newRow("official leap year 1366")
        << QStringList{"--to-gregorian", "1366/12/30"} << QByteArray() << QByteArray("1988/3/20\n") << 0 << 0;
    QTest::newRow("Nowruz 1408") << QStringList{"--numeric", "2029-03-20"} << QByteArray() << QByteArray("1408/1/1\n")
                                 << 0 << 0;
    // These four rows fix both ends of the span in both directions. The day just outside each end
    // is refused by the "before/after the span" rows.
    QTest::newRow("first supported day") << QStringList{"--to-gregorian", "1/1/1"} << QByteArray()
                                         << QByteArray("622/3/22\n") << 0 << 0;
    QTest::newRow("first supported day, numeric")
        << QStringList{"--numeric", "0622-03-22"} << QByteArray() << QByteArray("1/1/1\n") << 0 << 0;
    QTest::newRow("last supported day") << QStringList{"--to-gregorian", "3177/12/29"} << QByteArray()
                                        << QByteArray("3799/3/19\n") << 0 << 0;
    QTest::newRow("last supported day, numeric")
        << QStringList{"--numeric", "3799-03-19"} << QByteArray() << QByteArray("3177/12/29\n") << 0 << 0;

    // In "-" mode each input line gets exactly one output line. A bad line gives an empty line and
    // one message. CRLF, a leading space and a last line without a newline are all accepted here,
    // while 2009-02-29 is refused, so the status is 2.
    QTest::newRow("stdin, text") << QStringList{"-"} << QByteArray("2008-03-17\r\n2009-02-29\n 2008-03-20")
                                 << esfand1386 + "\n" + nowruz1387 << 2 << 1;
    QTest::newRow("stdin, numeric") << QStringList{"--numeric", "-"} << QByteArray("2008-03-20\ngarbage\n")
                                    << QByteArray("1387/1/1\n\n") << 2 << 1;
    // An empty input line counts as a bad date. Here 1386/12/30 and the blank line each give an
    // empty output line and a message, which is two errors around the one good answer.
    QTest::newRow("stdin, to gregorian") << QStringList{"--to-gregorian", "-"}
                                         << QByteArray("1386/12/30\n1387/12/30\n\n") << QByteArray("\n2009/3/20\n\n")
                                         << 2 << 2;
    QTest::newRow("stdin, all good") << QStringList{"--numeric", "-"} << QByteArray("2008-03-20\n2009-03-21\n")
                                     << QByteArray("1387/1/1\n1388/1/1\n") << 0 << 0;
    // No input gives no output and status 0, not an error.
    QTest::newRow("stdin, empty") << QStringList{"-"} << QByteArray() << QByteArray() << 0 << 0;
    // A valid date followed by 100 spaces and a letter is refused as a whole: one empty output
    // line and one message.
    QTest::newRow("stdin, overlong line")
        << QStringList{"-"} << QByteArray("2008-03-20" + QByteArray(100, ' ') + "x\n") << QByteArray("\n") << 2 << 1;

    // Every refused command line writes nothing to standard output, exits with status 2 and writes
    // exactly one line to standard error.
    const auto bad = [](const char* name, const QStringList& arguments) {
        QTest::newRow(name) << arguments << QByteArray() << QByteArray() << 2 << 1;
    };
    bad("month 13", {"2008-13-01"});
    bad("no 29 February in 2009", {"2009-02-29"});
    bad("garbage", {"tomorrow"});
    bad("trailing garbage", {"2008-03-20x"});
    bad("mixed separators", {"2008-03/20"});
    bad("five-digit year", {"12008-03-20"});
    bad("before the span", {"0622-03-21"});
    bad("after the span", {"3799-03-20"});
    bad("no Esfand 30 in 1386", {"--to-gregorian", "1386/12/30"});
    bad("no Esfand 30 in 1407", {"--to-gregorian", "1407/12/30"});
    bad("no 31 Mehr", {"--to-gregorian", "1387/7/31"});
    bad("Solar month 13", {"--to-gregorian", "1387/13/1"});
    bad("Solar day 0", {"--to-gregorian", "1387/1/0"});
    bad("Solar date before the span", {"--to-gregorian", "0/12/29"});
    bad("Solar date after the span", {"--to-gregorian", "3178/1/1"});
    bad("unknown option", {"--tomorrow"});
    bad("two conversions", {"--numeric", "--to-gregorian", "1387/1/1"});
    bad("to gregorian without a date", {"--to-gregorian"});
    bad("two dates", {"2008-03-20", "2008-03-21"});
}

void TestVelmoraDate::runs()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expectedOut);
    QFETCH(int, expectedStatus);
    QFETCH(int, errorLines);

    const Run run = runTool(arguments, input);
    QCOMPARE(run.out, expectedOut);
    QCOMPARE(run.status, expectedStatus);
    // Only the first message's prefix is checked; the line count checks how many messages there
    // were.
    QCOMPARE(run.err.count('\n'), errorLines);
    if (errorLines > 0)
        QVERIFY2(run.err.startsWith("velmora-date: "), run.err.constData());
}

// The day may change while the tool runs, so the text form is computed before and after the runs
// and either one is accepted.
void TestVelmoraDate::today()
{
    const QString before = Shamsi::ToShamsi(QDate::currentDate());
    const Run text = runTool({});
    const Run numbers = runTool({"--numeric"});
    const QString after = Shamsi::ToShamsi(QDate::currentDate());

    QCOMPARE(text.status, 0);
    QVERIFY2(text.out == before.toUtf8() + '\n' || text.out == after.toUtf8() + '\n', text.out.constData());
    QCOMPARE(numbers.status, 0);
    // The numeric answer is checked against Shamsi::ShamsiYear, ShamsiMonth and ShamsiDay as they
    // stand after the second ToShamsi call, with no before/after fallback.
    const QByteArray expected = QByteArray::number(Shamsi::ShamsiYear) + '/' + QByteArray::number(Shamsi::ShamsiMonth)
                                + '/' + QByteArray::number(Shamsi::ShamsiDay) + '\n';
    QCOMPARE(numbers.out, expected);
}

void TestVelmoraDate::help()
{
    const Run run = runTool({"--help"});
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());
    // The help text must name both options, the standard input mode, both ends of the span and an
    // exit status section.
    for (const char* topic :
         {"--numeric", "--to-gregorian", "one date a line", "0622-03-22", "3799-03-19", "official", "Exit status"})
        QVERIFY2(run.out.contains(topic), topic);
}

// A long run through standard input: answers stay in step with the lines, bad lines included.
void TestVelmoraDate::manyLinesStayAligned()
{
    QByteArray input;
    QByteArray expected;
    int badLines = 0;
    int lineNumber = 0;
    // Covers every day of 2000 through 2029, which is 10958 lines (30 × 365 + 8 leap days). A
    // refused 2009-02-29 goes before line numbers 0, 97, 194 and so on up to 10864, which is 113
    // bad lines. Each of those lines must still give exactly one empty output line.
    for (QDate date(2000, 1, 1); date.year() < 2030; date = date.addDays(1), ++lineNumber) {
        if (lineNumber % 97 == 0) {
            input += "2009-02-29\n";
            expected += '\n';
            ++badLines;
        }
        input += date.toString(Qt::ISODate).toLatin1() + '\n';
        expected += Shamsi::ToShamsi(date).toUtf8() + '\n';
    }

    const Run run = runTool({"-"}, input);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err.count('\n'), badLines);
    // Comparing sizes first gives a readable count on a mismatch. QVERIFY then compares the bytes
    // without printing both large buffers.
    QCOMPARE(run.out.size(), expected.size());
    QVERIFY(run.out == expected);
}

// No GUI application object is needed, since QProcess works under QCoreApplication.
QTEST_GUILESS_MAIN(TestVelmoraDate)
#include "tst_velmora_date.moc"
