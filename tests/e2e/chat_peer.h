#pragma once
// Another player for the chat tests: lobby_chat_peer, the same lobby client
// in a process of its own (a client's session records are the process's),
// with its own configuration and a working folder without markers, driven
// over its standard input; it reports what it sees a line at a time.

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <string>

namespace kf::e2e {

class TPeer {
public:
    TPeer(std::uint16_t port, const QString& configDir) {
        process_.setProgram(QStringLiteral(KF_CHAT_PEER));
        process_.setArguments({"--host", "127.0.0.1", "--port", QString::number(port), "--config-dir", configDir,
                               "--work-dir", workDir_.path()});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] { read(); });
        process_.start();
        process_.waitForStarted(10000);
    }
    ~TPeer() { quit(); }

    void send(const QStringList& command) { process_.write((command.join('\t') + '\n').toUtf8()); }
    // Waits for a report of this kind whose text contains `part`.
    bool waitFor(const QString& kind, const QString& part, int ms = 15000) {
        return QTest::qWaitFor([&] { return has(kind, part); }, ms);
    }
    bool has(const QString& kind, const QString& part) const {
        for (const QString& l : lines_)
            if ((l == kind || l.startsWith(kind + '\t')) && l.mid(kind.size() + 1).contains(part)) return true;
        return false;
    }
    QString last(const QString& kind) const {
        for (auto it = lines_.rbegin(); it != lines_.rend(); ++it)
            if (it->startsWith(kind + '\t')) return it->mid(kind.size() + 1);
        return {};
    }
    bool logIn(const char* verb, const char* name) {
        if (!waitFor("greeted", {})) return false;
        send({verb, name, "secret", QStringLiteral("%1@example.com").arg(name).toLower()});
        return waitFor("ready", name);
    }
    // Waits until the peer's cooldown is over, as a user waits before the next line.
    bool cooledDown() {
        send({"wait-cooldown"});
        return waitFor("cool", QString::number(++waits_));
    }
    // Everything reported so far, for a failure's message.
    std::string transcript() const { return lines_.join(" | ").toStdString(); }
    void quit() {
        if (process_.state() == QProcess::NotRunning) return;
        send({"quit"});
        if (!process_.waitForFinished(10000)) process_.kill();
        process_.waitForFinished(5000);
    }

private:
    void read() {
        buffer_ += process_.readAllStandardOutput();
        for (qsizetype end; (end = buffer_.indexOf('\n')) >= 0;) {
            lines_ << QString::fromUtf8(buffer_.left(end));
            buffer_.remove(0, end + 1);
        }
    }

    QTemporaryDir workDir_;
    QProcess process_;
    QByteArray buffer_;
    QStringList lines_;
    int waits_ = 0;
};

}  // namespace kf::e2e
