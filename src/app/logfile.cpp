/*
 * Appends timestamped lines to a size-capped log file, converting each line from code-page bytes
 * to UTF-8 first, and shifts older files along a numbered chain when the next line would overflow.
 * The constructor makes the folder and opens the file; write reopens it after a rotation.
 */
#include "app/logfile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "core/cp1252.h"

namespace kf {

TLogFile::TLogFile(const QString& path, qint64 maxBytes, int keep)
    : path_(path), maxBytes_(maxBytes), keep_(keep), file_(path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    open();
}

bool TLogFile::open() {
    if (file_.isOpen()) return true;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return false;
    file_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

void TLogFile::write(std::string_view line) {
    const QByteArray text = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz ")).toUtf8() +
                            QByteArray::fromStdString(cp1252ToUtf8(line)) + '\n';
    // An empty file is never rotated, so one line longer than maxBytes is still written. With 1
    // MiB (1048576 bytes) and a 1048000-byte file, a 700-byte line makes 1048700 and rotates
    // first.
    if (file_.isOpen() && file_.size() > 0 && file_.size() + text.size() > maxBytes_) rotate();
    if (!open()) return;
    file_.write(text);
    file_.flush();
}

// client.log.(keep-1) -> client.log.keep (the oldest is dropped), ..., client.log -> client.log.1.
void TLogFile::rotate() {
    file_.close();
    auto numbered = [this](int n) { return path_ + QLatin1Char('.') + QString::number(n); };
    QFile::remove(numbered(keep_));
    for (int n = keep_ - 1; n >= 1; --n) QFile::rename(numbered(n), numbered(n + 1));
    if (keep_ >= 1) QFile::rename(path_, numbered(1));
    else QFile::remove(path_);
}

QString defaultLogPath() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Kickfield/client.log");
}

}  // namespace kf
