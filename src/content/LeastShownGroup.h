#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <QByteArray>
#include <vector>

class DataControl;

// The ids of the least-shown sayings in the database's order, kept from one
// choice to the next so that a choice reads only the rows it needs, however
// many sayings share the least count.
//
// The group is read again when the least count differs from the one it was
// read for, when it ran empty, or when the file changed other than through
// Counted(). Every write to the database rewrites its first page, encrypted
// afresh, so the first page's bytes as they lie in the file tell a change. A
// choice still checks the row it takes besides.
class LeastShownGroup {
public:
    // The group of count `least` in the file `data` is open on.
    const std::vector<qint64>& Ids(DataControl& data, const QVariant& least);
    // `id` was counted through `data`: it leaves the group, and the file's
    // present stamp is our own write.
    void Counted(const DataControl& data, qint64 id);
    // Read the group again next time.
    void Forget();

private:
    // The file's first page as it lies on the disc; empty when unreadable.
    static QByteArray StampOf(const QString& file);

    QString file_;
    QVariant least_;
    QByteArray stamp_;
    std::vector<qint64> ids_;
};
