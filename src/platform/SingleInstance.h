#pragma once

#include <QString>
#include <memory>

class QLockFile;

// One running program per user: a lock file in the user's runtime folder.
// A lock left by a program that no longer runs is taken over.
namespace platform {

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& name);
    ~SingleInstanceLock();
    // True when this process now holds the lock.
    bool acquire();

private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace platform
