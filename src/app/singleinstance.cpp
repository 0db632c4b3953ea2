/*
 * Keeps the client to one running copy per user. TInstanceLock holds an exclusive flock on a lock
 * file for as long as it lives. TInstanceServer, run by the holder, listens on a user-only local
 * socket and answers a "raise" line by calling its callback and replying "raised".
 * raiseRunningCopy is the other copy's side: it keeps trying to connect, sends the request and
 * waits for the reply within one time budget.
 */
#include "app/singleinstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kf {

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise");
const QByteArray kRaised = QByteArrayLiteral("raised");

QString socketPath(const QString& dir, const QString& name) { return dir + QLatin1Char('/') + name + ".sock"; }

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

TInstanceLock::TInstanceLock(const QString& dir, const QString& name)
    : path_(dir + QLatin1Char('/') + name + QStringLiteral(".lock")) {
    // A runtime folder made here is private, as the session's own would be;
    // when it cannot be made, open() below says why.
    if (!QFileInfo::exists(dir) && QDir().mkpath(dir))
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = QFile::encodeName(path_);
    // Close-on-exec: a program the client starts must not inherit the lock.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = systemError(errno);
        return;
    }
    // The lock is taken without blocking. EWOULDBLOCK means another process holds it; any other
    // failure keeps the Failed state with the system's words. In both cases the descriptor is
    // closed, so no lock is left held.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) {
            state_ = TInstanceLockState::HeldElsewhere;
        } else {
            error_ = systemError(e);
        }
        return;
    }
    // The descriptor stays open for the object's lifetime, because the lock lasts exactly as long
    // as it does.
    fd_ = fd;
    state_ = TInstanceLockState::Held;
}

TInstanceLock::~TInstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

QString instanceLockDir() {
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return session.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : session;
}

TInstanceServer::TInstanceServer(const QString& dir, const QString& name, std::function<void()> raise)
    : server_(std::make_unique<QLocalServer>()), raise_(std::move(raise)) {
    const QString path = socketPath(dir, name);
    // Only the same user may connect to the socket.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file already in use is removed, and listening is tried once more; if that fails
    // too, it shows through listening() and error().
    if (!server_->listen(path) && server_->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(path);
        server_->listen(path);
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this] { answer(); });
}

TInstanceServer::~TInstanceServer() = default;

bool TInstanceServer::listening() const { return server_->isListening(); }

QString TInstanceServer::error() const { return server_->errorString(); }

// One line per connection; anything else than "raise" is dropped unanswered.
void TInstanceServer::answer() {
    // Every pending connection is drained, and each socket deletes itself once it disconnects.
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QLocalSocket::readyRead, s, [this, s] {
            if (!s->canReadLine()) {
                // A partial line waits for more data, but a peer sending over 64 bytes with no
                // newline is cut off.
                if (s->bytesAvailable() > 64) s->abort();
                return;
            }
            if (s->readLine().trimmed() == kRaise) {
                raise_();
                s->write(kRaised + '\n');
            }
            s->disconnectFromServer();
        });
    }
}

bool raiseRunningCopy(const QString& dir, const QString& name, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // Each wait gets what is left of the budget and never less than 1 ms: with 5000 ms and 4990
    // elapsed it is 10; with 5200 elapsed it is 1.
    auto left = [&] { return std::max<int>(1, timeoutMs - int(clock.elapsed())); };
    for (;;) {
        QLocalSocket s;
        s.connectToServer(socketPath(dir, name));
        if (s.waitForConnected(left())) {
            s.write(kRaise + '\n');
            // Waits until a whole reply line is there, the time runs out, or a wait returns false.
            while (!s.canReadLine() && clock.elapsed() < timeoutMs && s.waitForReadyRead(left())) {
            }
            return s.canReadLine() && s.readLine().trimmed() == kRaised;
        }
        // Not listening yet: the running copy may still be starting.
        if (clock.elapsed() >= timeoutMs) return false;
        // Polls again every 50 ms until the budget is spent.
        QThread::msleep(50);
    }
}

}  // namespace kf
