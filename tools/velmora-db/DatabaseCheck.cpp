#include "DatabaseCheck.h"

#include "content/Codec.h"
#include "content/ConnectionText.h"
#include "content/DataControl.h"
#include "platform/MessageBoxes.h"
#include "platform/ProcessEnd.h"

#include <QHash>
#include <stdexcept>

namespace dbtool {
namespace {

// While the tool reads a database a failed check is a problem to report,
// not the end of the process.
class CollectWarnings final : public platform::MessageBoxes, public platform::ProcessEnder {
public:
    QString last;
    platform::MessageAnswer show(const platform::MessageRequest& r) override
    {
        last = r.title;
        return platform::MessageAnswer::Ok;
    }
    void end(int) override {}
};

struct Reader {
    CollectWarnings warnings;
    platform::ScopedSeam<platform::MessageBoxes> boxes{platform::messageBoxSeam(), warnings};
    platform::ScopedSeam<platform::ProcessEnder> ender{platform::processEndSeam(), warnings};
    QStringList problems;

    // Runs one decode; on failure records `what` with the reason and gives an empty text.
    QString decode(const QString& what, const std::function<QString()>& call)
    {
        try {
            return call();
        } catch (const platform::ProcessEndRequested&) {
            problems << what + QStringLiteral(": fails its length check (") + warnings.last + u')';
        } catch (const std::exception& e) {
            problems << what + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
        return {};
    }

    // Decoded names of a table by id.
    QHash<qint16, QString> names(DataControl& data, const char* sql, bool speaker)
    {
        QHash<qint16, QString> out;
        data.Query(QLatin1String(sql));
        for (; !data.Eof(); data.MoveNext()) {
            const auto id = qint16(data.Value(0).toInt());
            const QString stored = data.Value(1).toString();
            const QString what = QStringLiteral("%1 %2").arg(speaker ? "Talks" : "Reg").arg(id);
            out.insert(id, decode(what, [&] { return speaker ? DecodeSpeaker(id, stored) : DecodeContributor(id, stored); }));
        }
        return out;
    }
};

template <class EachSaying>
QStringList readAll(const QString& file, const QString& password, CheckReport* report, EachSaying each)
{
    Reader reader;
    try {
        DataControl data;
        data.Open(content::ConnectionTextForFile(file, password));
        const auto speakers = reader.names(data, "SELECT id, talk FROM Talks", true);
        const auto contributors = reader.names(data, "SELECT id, Name FROM Reg", false);
        if (report) {
            report->speakers = int(speakers.size());
            report->contributors = int(contributors.size());
        }
        data.Query(QStringLiteral("SELECT id, talkid, masal, Regid, show FROM vel_mora"));
        for (; !data.Eof(); data.MoveNext()) {
            const auto id = qint16(data.Value(0).toInt());
            const auto talkid = qint16(data.Value(1).toInt());
            const auto regid = qint16(data.Value(3).toInt());
            const QString stored = data.Value(2).toString();
            const QString what = QStringLiteral("vel_mora %1").arg(id);
            const QString text = reader.decode(what, [&] { return DecodeSaying(id, talkid, stored); });
            if (!speakers.contains(talkid))
                reader.problems << what + QStringLiteral(": speaker %1 does not exist").arg(talkid);
            if (!contributors.contains(regid))
                reader.problems << what + QStringLiteral(": contributor %1 does not exist").arg(regid);
            if (report) {
                ++report->sayings;
                report->shows += data.Value(4).toLongLong();
            }
            each(id, talkid, regid, text);
        }
    } catch (const DataError& e) {
        reader.problems << file + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
    return reader.problems;
}

} // namespace

CheckReport CheckDatabase(const QString& databaseFile, const QString& password)
{
    CheckReport report;
    report.problems = readAll(databaseFile, password, &report, [](qint16, qint16, qint16, const QString&) {});
    return report;
}

QStringList ListSayings(const QString& databaseFile, const QString& password,
                        const std::function<void(const QString&)>& line)
{
    return readAll(databaseFile, password, nullptr, [&](qint16 id, qint16 talkid, qint16 regid, const QString& text) {
        line(QStringLiteral("%1 | %2 | %3 | %4").arg(id).arg(talkid).arg(regid).arg(text));
    });
}

} // namespace dbtool
