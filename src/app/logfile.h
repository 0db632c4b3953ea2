#pragma once
// The client's log kept on disk as well: one line per logged line with the
// time in front, in the user's state folder, rotated by size (client.log,
// then client.log.1 ... the oldest kept), so a long session cannot fill the disk.

#include <QFile>
#include <QString>

#include <string_view>

namespace kf {

class TLogFile {
public:
    static constexpr qint64 kMaxBytes = 1024 * 1024;
    static constexpr int kKeep = 3;

    explicit TLogFile(const QString& path, qint64 maxBytes = kMaxBytes, int keep = kKeep);
    // Appends "yyyy-MM-dd hh:mm:ss.zzz " + the line (code-page bytes) and
    // flushes; rotates first when the line would take the file past its size.
    void write(std::string_view line);
    QString path() const { return path_; }

private:
    void rotate();
    bool open();

    QString path_;
    qint64 maxBytes_;
    int keep_;
    QFile file_;
};

// $XDG_STATE_HOME/Kickfield/client.log, or ~/.local/state/Kickfield/client.log.
QString defaultLogPath();

}  // namespace kf
