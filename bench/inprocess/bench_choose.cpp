// Choosing a saying: ShowSaying's database work on a table of 32,767 sayings
// against the same on 100, and the reset of every counter over 32,767 rows.
#include "Report.h"

#include "DatabaseBuild.h"
#include "content/ConnectionText.h"
#include "content/DataControl.h"
#include "content/LeastShownGroup.h"
#include "content/ShowSaying.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const QString kPassword = QStringLiteral("bench,password");

// A DATA.mdb of `count` sayings of everyday length, every counter at 0.
QString MakeDatabase(const QTemporaryDir& dir, int count)
{
    dbtool::Sources sources;
    for (qint16 id = 1; id <= 5; ++id)
        sources.speakers << dbtool::NameRecord{id, id, QStringLiteral(u"گوينده %1").arg(id)};
    for (qint16 id = 1; id <= 3; ++id)
        sources.contributors << dbtool::NameRecord{id, id, QStringLiteral(u"گردآورنده %1").arg(id)};
    for (int id = 1; id <= count; ++id)
        sources.sayings << dbtool::SayingRecord{
            id, qint16(id), qint16(1 + id % 5), qint16(1 + id % 3),
            QStringLiteral(u"هر که بامش بيش برفش بيشتر، و هر که دانش بيش دردش بيشتر؛ گفته شماره %1").arg(id)};
    const QString file = dir.filePath(QStringLiteral("DATA-%1.mdb").arg(count));
    QList<dbtool::SourceError> errors;
    if (!dbtool::WriteDatabase(sources, file, kPassword, 1, errors)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        std::exit(2);
    }
    return file;
}

void SetEveryCounter(DataControl& data, int value)
{
    data.Query(QStringLiteral("UPDATE vel_mora SET show = ?"), {value});
    data.Release();
}

int TotalShows(DataControl& data)
{
    data.Query(QStringLiteral("SELECT total(show) FROM vel_mora"));
    const int total = data.Value(0).toInt();
    data.Release();
    return total;
}

// Median time of one ShowSaying, the pop-up left out; `firstMs` gets the
// first choice after opening, which reads the whole group of least shown.
double ChooseMs(const QString& file, double* firstMs = nullptr)
{
    DataControl data;
    data.Open(content::ConnectionTextForFile(file, kPassword));
    LeastShownGroup group;
    const double first = bench::MedianMs(1, 0, [&] { ShowSaying(data, group, [](const SayingTexts&) {}); });
    if (firstMs)
        *firstMs = first;
    const double ms = bench::MedianMs(301, 20, [&] { ShowSaying(data, group, [](const SayingTexts&) {}); });
    if (TotalShows(data) != 322) {
        std::fprintf(stderr, "the counters do not add up\n");
        std::exit(2);
    }
    return ms;
}

// Median time of a ShowSaying that finds every counter at the ceiling and
// sets them all back to 0; the ceiling is set again, untimed, between runs.
double ResetMs(const QString& file)
{
    DataControl data;
    data.Open(content::ConnectionTextForFile(file, kPassword));
    LeastShownGroup group;
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        SetEveryCounter(data, ShowCeiling);
        const auto start = std::chrono::steady_clock::now();
        ShowSaying(data, group, [](const SayingTexts&) {});
        times.push_back(bench::MsSince(start));
        if (TotalShows(data) != 0) {
            std::fprintf(stderr, "the reset left counters\n");
            std::exit(2);
        }
    }
    return bench::Median(std::move(times));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/bench-XXXXXX"));
    const QString small = MakeDatabase(dir, 100);
    const QString large = MakeDatabase(dir, 32767);

    const double floorMs = ChooseMs(small);
    double firstMs = 0;
    const double largeMs = ChooseMs(large, &firstMs);
    bench::Note("choosing a saying, 100 sayings (floor)", floorMs, "ms");
    bench::Note("first choice after opening, 32,767 sayings", firstMs, "ms");
    bool within = bench::Line("choosing a saying, 32,767 sayings", largeMs, "ms", 2.0);
    within &= bench::Line("  ratio to the floor", largeMs / floorMs, "x", 3.0);

    within &= bench::Line("resetting 32,767 counters", ResetMs(large), "ms", 300.0);
    return within ? 0 : 1;
}
