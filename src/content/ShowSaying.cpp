#include "ShowSaying.h"

#include "Codec.h"
#include "DataControl.h"
#include "Settings.h"
#include "SharedState.h"
#include "platform/Random.h"

namespace {

qint16 whole16(const QVariant& v)
{
    const auto n = ToInt16(v);
    if (!n)
        throw DataError(DataError::Kind::Query, QStringLiteral("a key is not a 16-bit number"));
    return *n;
}

// Sets every counter back to 0, all or nothing. Errors are ignored from here on.
void resetCounters(DataControl& data)
{
    try {
        data.BeginTransaction();
        data.Query(QStringLiteral("select show from vel_mora"));
        for (data.MoveFirst(); !data.Eof(); data.MoveNext())
            data.SetField(QStringLiteral("show"), 0);
        data.Commit();
    } catch (const DataError&) {
        data.Rollback();
    }
}

} // namespace

void ShowSaying(DataControl& data, const std::function<void()>& openPopup)
{
    // 1-2: the least show count and how many sayings have it.
    data.Query(QStringLiteral("select Min(show) from vel_mora"));
    const QVariant least = data.Value(0);
    if (least.isNull())
        throw NoSayingError();
    data.Query(QStringLiteral("select count(id) from vel_mora where show=?"), {least});
    const qint16 n = whole16(data.Value(0));
    if (n < 1)
        throw NoSayingError();

    // 3-4: the group, and a clock-seeded pick within it.
    data.Query(QStringLiteral("SELECT id, talkid, masal, Regid, show FROM vel_mora where show=?"), {least});
    platform::Randomize();
    data.Move(platform::RandomIndex(platform::Rnd(), n));

    // 5-9: the chosen row and its three texts.
    const qint16 id = whole16(data.Value(0));
    const qint16 speakerId = whole16(data.Value(1));
    const QString storedSaying = data.Value(2).toString();
    const qint16 contributorId = whole16(data.Value(3));
    const QVariant shown = data.Value(4);
    SayingTexts texts;
    texts.Saying = DecodeSaying(id, speakerId, storedSaying);
    data.Query(QStringLiteral("select Name from Reg where id=?"), {contributorId});
    texts.Contributor = DecodeContributor(contributorId, data.Value(0).toString());
    data.Query(QStringLiteral("select talk,Flag from Talks where id=?"), {speakerId});
    texts.Speaker = DecodeSpeaker(speakerId, data.Value(0).toString());
    Shared().CurrentSaying = texts;

    // 10: the counter, or the reset of every counter at the ceiling.
    const qint64 count = shown.toLongLong();
    if (count >= ShowCeiling) {
        resetCounters(data);
        data.Release();
        try {
            openPopup();
        } catch (...) {
        }
        return;
    }
    data.Query(QStringLiteral("select * from vel_mora where id=?"), {id});
    data.SetField(QStringLiteral("show"), count + 1);

    // 11-12
    data.Release();
    openPopup();
}

QString FileNameOfPath(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}
