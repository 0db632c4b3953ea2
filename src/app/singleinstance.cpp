#include "app/singleinstance.h"

#include <QDir>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kf {

TInstanceLock::TInstanceLock(const QString& dir, const QString& name) {
    QDir().mkpath(dir);
    const QByteArray path = QFile::encodeName(dir + QLatin1Char('/') + name + QStringLiteral(".lock"));
    // Close-on-exec: a program the client starts must not inherit the lock.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

TInstanceLock::~TInstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

QString instanceLockDir() { return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation); }

}  // namespace kf
