#include "LeastShownGroup.h"

#include "DataControl.h"

#include <QFile>
#include <algorithm>

QByteArray LeastShownGroup::StampOf(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(1024);
}

const std::vector<qint64>& LeastShownGroup::Ids(DataControl& data, const QVariant& least)
{
    const QString& file = data.FileName();
    if (!ids_.empty() && file == file_ && least == least_ && !stamp_.isEmpty() && StampOf(file) == stamp_)
        return ids_;

    Forget();
    // The stamp before the read: a write that slips in between makes the
    // next choice read the group again.
    const QByteArray stamp = StampOf(file);
    std::vector<qint64> ids;
    data.Query(QStringLiteral("SELECT id FROM vel_mora WHERE show=? ORDER BY id"), {least});
    for (; !data.Eof(); data.MoveNext())
        ids.push_back(data.Value(0).toLongLong());
    data.Release();
    file_ = file;
    least_ = least;
    stamp_ = stamp;
    ids_ = std::move(ids);
    return ids_;
}

void LeastShownGroup::Counted(const DataControl& data, qint64 id)
{
    const auto at = std::find(ids_.begin(), ids_.end(), id);
    if (at == ids_.end() || data.FileName() != file_) {
        Forget();
        return;
    }
    ids_.erase(at);
    stamp_ = StampOf(file_);
}

void LeastShownGroup::Forget()
{
    file_.clear();
    least_ = QVariant();
    stamp_ = {};
    ids_.clear();
}
