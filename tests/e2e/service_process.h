#pragma once
// The real kickfield-service program run by a test: its own data folder, a
// free port on the loopback chosen by the service itself, fast password
// hashes. Started and stopped like an administrator would.

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <cstdint>

namespace kf::e2e {

class TServiceProcess {
public:
    explicit TServiceProcess(QString dataDir) : dataDir_(std::move(dataDir)) {}
    ~TServiceProcess() { stop(); }

    // Starts the service and waits for its "listening" line. port 0 lets it
    // choose; a restart passes the port it had.
    bool start(std::uint16_t port = 0, const QStringList& extra = {}) {
        process_.setProgram(QStringLiteral(KF_SERVICE_PROGRAM));
        process_.setArguments(QStringList{"--listen", "127.0.0.1", "--port", QString::number(port), "--data", dataDir_,
                                          "--fast-hash", "--registrations", "1000", "--hash-threads", "1"} +
                              extra);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        if (!process_.waitForStarted(10000)) return false;
        QByteArray out;
        static const QRegularExpression listening(QStringLiteral("listening on [0-9.]+:([0-9]+)"));
        const bool ok = QTest::qWaitFor(
            [&] {
                out += process_.readAllStandardOutput();
                return listening.match(QString::fromUtf8(out)).hasMatch() || process_.state() == QProcess::NotRunning;
            },
            15000);
        const QRegularExpressionMatch m = listening.match(QString::fromUtf8(out));
        if (!ok || !m.hasMatch()) return false;
        port_ = static_cast<std::uint16_t>(m.captured(1).toUInt());
        return true;
    }

    void stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    // One administration command on the same data folder ("ban", "NAME").
    bool admin(const QStringList& command) const {
        QProcess p;
        p.start(QStringLiteral(KF_SERVICE_PROGRAM), QStringList{"--data", dataDir_, "admin"} + command);
        return p.waitForFinished(15000) && p.exitCode() == 0;
    }

    std::uint16_t port() const { return port_; }

private:
    QString dataDir_;
    QProcess process_;
    std::uint16_t port_ = 0;
};

}  // namespace kf::e2e
