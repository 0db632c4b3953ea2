#pragma once
// The single-instance rule of the client: one lock per user named
// "3477538349", held until the process ends. It is an advisory lock on a file
// in the user's runtime folder, so the system drops it however the process
// ends (a crash or a kill leaves no stale lock behind).

#include <QString>

namespace kf {

inline constexpr const char* kInstanceLockName = "3477538349";

class TInstanceLock {
public:
    // Takes the lock "<dir>/<name>.lock"; held() says whether it was free.
    TInstanceLock(const QString& dir, const QString& name);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The user's runtime folder (XDG_RUNTIME_DIR, or Qt's private fallback).
QString instanceLockDir();

}  // namespace kf
