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

    // True when a running Ordelin holds the lock. Only then does this start
    // give way; when the lock can be neither taken nor read (its folder is
    // missing or read-only, a folder or a foreign file lies in its place)
    // nothing is known of another instance, and Problem() says why.
    bool AnotherIsRunning() const;

    // Why the lock could not be taken, naming the lock file; empty when this
    // process holds it or another instance does.
    QString Problem() const;

    // "ordelin.lock" in the user's runtime folder, or in the temporary folder
    // when the platform has no runtime folder.
    static QString DefaultLockPath();

private:
    std::unique_ptr<QLockFile> lock_;
    bool first_ = false;
    bool anotherRunning_ = false;
    QString problem_;
};

}  // namespace ordelin
