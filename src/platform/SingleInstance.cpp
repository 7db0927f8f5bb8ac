#include "SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

SingleInstanceLock::SingleInstanceLock(const QString& name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    lock_ = std::make_unique<QLockFile>(QDir(folder).filePath(name + QStringLiteral(".lock")));
    lock_->setStaleLockTime(0); // stale only when its owner is gone, however old
}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::acquire() { return lock_->isLocked() || lock_->tryLock(0); }

} // namespace platform
