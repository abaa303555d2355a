#include "app/qt/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace ordelin {

SingleInstance::SingleInstance(const QString& lockPath) : lock_(std::make_unique<QLockFile>(lockPath)) {
    // Stale time 0: a lock is never given up for its age, only when the
    // process it names is gone, which tryLock checks.
    lock_->setStaleLockTime(0);
    first_ = lock_->tryLock(0);
    if (first_) return;

    // tryLock has taken over every lock whose process is gone or runs another
    // program, so a lock refused with the holder's details readable is held by
    // a running Ordelin. Anything else is in the way of the check.
    qint64 pid = 0;
    QString host, application;
    anotherRunning_ = lock_->error() == QLockFile::LockFailedError && lock_->getLockInfo(&pid, &host, &application);
    if (anotherRunning_) return;
    switch (lock_->error()) {
    case QLockFile::LockFailedError:
        problem_ = QFileInfo(lockPath).isDir() ? QStringLiteral("%1 is a folder, not a lock file")
                                               : QStringLiteral("%1 is not the lock file of a running Ordelin");
        break;
    case QLockFile::PermissionError: problem_ = QStringLiteral("no permission to create the lock file %1"); break;
    default: problem_ = QStringLiteral("cannot create the lock file %1"); break;
    }
    problem_ = problem_.arg(lockPath);
}

SingleInstance::~SingleInstance() = default;  // QLockFile unlocks on destruction

bool SingleInstance::IsFirst() const { return first_; }

bool SingleInstance::AnotherIsRunning() const { return anotherRunning_; }

QString SingleInstance::Problem() const { return problem_; }

QString SingleInstance::DefaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("ordelin.lock"));
}

}  // namespace ordelin
