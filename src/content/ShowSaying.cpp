#include "ShowSaying.h"

#include "Codec.h"
#include "DataControl.h"
#include "LeastShownGroup.h"
#include "Settings.h"
#include "SharedState.h"
#include "platform/Random.h"

#include <algorithm>
#include <climits>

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
        data.Execute(QStringLiteral("UPDATE vel_mora SET show = 0"));
        data.Commit();
    } catch (const DataError&) {
        data.Rollback();
    }
}

LeastShownGroup& group()
{
    static LeastShownGroup kept;
    return kept;
}

// Makes the row the draw picks from the group (in the database's order) the
// current row; false when the group is empty. A kept group that no longer
// matches the file is read again once.
bool readChosenRow(DataControl& data, const QVariant& least, float draw)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0)
            group().Forget();
        const std::vector<qint64>& ids = group().Ids(data, least);
        if (ids.empty())
            return false;
        const qint64 id = ids[size_t(platform::RandomIndex(draw, int(std::min<size_t>(ids.size(), INT_MAX))))];
        data.Query(QStringLiteral("SELECT id, talkid, masal, Regid, show FROM vel_mora WHERE id=?"), {id});
        if (!data.Eof() && data.Value(4) == least)
            return true;
    }
    throw DataError(DataError::Kind::Query, QStringLiteral("the sayings changed while one was chosen"));
}

// 1-2: the least show count and the sayings that have it; 3-4: a clock-seeded
// pick among them.
void chooseAndShow(DataControl& data, const std::function<void()>& openPopup)
{
    data.Query(QStringLiteral("select Min(show) from vel_mora"));
    const QVariant least = data.Value(0);
    if (least.isNull())
        throw NoSayingError();
    platform::Randomize();
    const float draw = platform::Rnd();
    if (!readChosenRow(data, least, draw))
        throw NoSayingError();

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
        group().Forget();
        data.Release();
        try {
            openPopup();
        } catch (...) {
        }
        return;
    }
    data.Query(QStringLiteral("select * from vel_mora where id=?"), {id});
    data.SetField(QStringLiteral("show"), count + 1);
    group().Counted(data, id);

    // 11-12
    data.Release();
    openPopup();
}

} // namespace

void ShowSaying(DataControl& data, const std::function<void()>& openPopup)
{
    try {
        chooseAndShow(data, openPopup);
    } catch (...) {
        group().Forget();
        throw;
    }
}

QString FileNameOfPath(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}
