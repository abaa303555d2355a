#pragma once

#include <memory>

#include <QString>

class QLockFile;

namespace ordelin {

// Holds the per-user lock that tells whether Ordelin is running already. The
// lock file names the process holding it, so a lock left behind by a killed
// instance is recognised as stale and taken over.
class SingleInstance {
public:
    // `lockPath` is the lock file; DefaultLockPath() is the program's own.
    explicit SingleInstance(const QString& lockPath = DefaultLockPath());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process holds the lock: no other instance is running.
    bool IsFirst() const;

    // "ordelin.lock" in the user's runtime folder, or in the temporary folder
    // when the platform has no runtime folder.
    static QString DefaultLockPath();

private:
    std::unique_ptr<QLockFile> lock_;
    bool first_;
};

}  // namespace ordelin
