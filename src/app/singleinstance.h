#pragma once
// The single-instance rule of the client: one lock per user named
// "3477538349", held until the process ends. It is an advisory lock on a file
// in the user's runtime folder, so the system drops it however the process
// ends (a crash or a kill leaves no stale lock behind).
//
// Beside the lock the running copy listens on a local socket of the same
// name; a second start asks it through that socket to bring its window to
// the front, then ends.

#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

namespace kf {

inline constexpr const char* kInstanceLockName = "3477538349";

enum class TInstanceLockState {
    Held,           // this process holds the lock
    HeldElsewhere,  // another copy holds it
    Failed,         // the lock file could not be made or locked (error() says why)
};

class TInstanceLock {
public:
    // Takes the lock "<dir>/<name>.lock".
    TInstanceLock(const QString& dir, const QString& name);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    TInstanceLockState state() const { return state_; }
    bool held() const { return state_ == TInstanceLockState::Held; }
    QString path() const { return path_; }
    QString error() const { return error_; }  // the system's words, when Failed

private:
    int fd_ = -1;
    TInstanceLockState state_ = TInstanceLockState::Failed;
    QString path_;
    QString error_;
};

// XDG_RUNTIME_DIR as the session sets it (a broken one is reported, not
// silently replaced), else Qt's private fallback.
QString instanceLockDir();

// The running copy's side: answers each "raise" request on "<dir>/<name>.sock"
// by calling `raise` on the event loop. A socket file left behind by a copy
// that crashed is replaced (the caller holds the lock, so nobody else uses it).
class TInstanceServer {
public:
    TInstanceServer(const QString& dir, const QString& name, std::function<void()> raise);
    ~TInstanceServer();
    TInstanceServer(const TInstanceServer&) = delete;
    TInstanceServer& operator=(const TInstanceServer&) = delete;

    bool listening() const;
    QString error() const;

private:
    void answer();

    std::unique_ptr<QLocalServer> server_;
    std::function<void()> raise_;
};

// The second start's side: asks the copy holding the lock to raise its window
// and waits up to `timeoutMs` for the answer (the running copy may still be
// starting). False when no copy answered.
bool raiseRunningCopy(const QString& dir, const QString& name, int timeoutMs);

}  // namespace kf
