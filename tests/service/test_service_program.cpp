// The kickfield-service program as players and the end-to-end tests run it.

#include "masterfixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace kf;
using namespace kf::test;

namespace {

// Each test gets its own QCoreApplication and temporary data folder. The service program is run as
// a child process, either to completion through run or kept serving through serve.
class ServiceProgram : public ::testing::Test {
protected:
    // Runs the program to its end; returns the exit code.
    int run(const QStringList& args, QString* out = nullptr, QString* err = nullptr) {
        QProcess p;
        p.start(KF_SERVICE_PROGRAM, args);
        EXPECT_TRUE(p.waitForFinished(60000));
        if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
        if (err) *err = QString::fromUtf8(p.readAllStandardError());
        // A crash gives -1, so it can never match an expected exit code of 0 or 1.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Starts the service and waits for the line that says where it listens.
    quint16 serve(QProcess& p, QStringList args = {}) {
        // Port 0 lets the system pick a free port, which is then read back from the first output
        // line. The data folder is the fixture's temporary folder, so runs of one test share it.
        args << "--port" << "0" << "--data" << dir.path() << "--fast-hash";
        p.start(KF_SERVICE_PROGRAM, args);
        // Waits for either a line or the process ending, so a service that quits at start fails
        // the match below instead of blocking.
        EXPECT_TRUE(waitUntil([&] { return p.canReadLine() || p.state() == QProcess::NotRunning; }));
        const QString line = QString::fromUtf8(p.readLine()).trimmed();
        const QRegularExpressionMatch m =
            QRegularExpression("^Kickfield service listening on 127\\.0\\.0\\.1:(\\d+) \\(data: (.*)\\)$").match(line);
        EXPECT_TRUE(m.hasMatch()) << line.toStdString();
        EXPECT_EQ(m.captured(2), dir.path());
        // Without a match, captured(1) is empty and toUInt gives 0, which callers check with
        // ASSERT_NE.
        return static_cast<quint16>(m.captured(1).toUInt());
    }

    // QCoreApplication needs argc and argv to stay valid while it lives, so they are members
    // declared before it.
    int argc = 1;
    char arg0[8] = "test";
    char* argv[1] = {arg0};
    QCoreApplication app{argc, argv};
    QTemporaryDir dir;
};

}  // namespace

// Serves with a chosen client version and registers an account over a raw client. Terminating then
// must give exit code 0, the stopped message and a closed connection. The admin commands on the
// same folder list and ban the account, and a second run reports the ban at login.
TEST_F(ServiceProgram, ServesUntilTerminated) {
    QProcess service;
    const quint16 port = serve(service, {"--client-version", "0093"});
    ASSERT_NE(port, 0);
    TRawClient client(port);
    const std::optional<THelloToClient> hello = client.next<THelloToClient>();
    ASSERT_TRUE(hello.has_value());
    EXPECT_EQ(hello->clientVersion, "0093");
    client.send(registerRecord("Player1", "secret", "p1@example.com", "0093"));
    ASSERT_TRUE(client.next<TLoginReplyToClient>().has_value());

    service.terminate();
    ASSERT_TRUE(service.waitForFinished(20000));
    EXPECT_EQ(service.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(service.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(service.readAllStandardOutput()).contains("Kickfield service stopped"));
    EXPECT_TRUE(client.waitClosed());

    QString out;
    EXPECT_EQ(run({"--data", dir.path(), "admin", "accounts"}, &out), 0);
    EXPECT_TRUE(out.contains("Player1")) << out.toStdString();
    // "player1" bans "Player1", so the admin lookup ignores case. An unknown name exits with 1.
    EXPECT_EQ(run({"--data", dir.path(), "admin", "ban", "player1"}), 0);
    EXPECT_EQ(run({"--data", dir.path(), "admin", "ban", "nobody"}), 1);

    QProcess again;
    TRawClient banned(serve(again));
    ASSERT_TRUE(banned.next<THelloToClient>().has_value());
    banned.send(loginRecord("Player1", "secret"));
    const std::optional<TLoginReplyToClient> reply = banned.next<TLoginReplyToClient>();
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->banMarker);
    again.terminate();
    EXPECT_TRUE(again.waitForFinished(20000));
}

TEST_F(ServiceProgram, ADatabaseItCannotReadIsLeftAlone) {
    // The file in the data folder is plain text. Serving and the admin command must both exit with
    // 1, and the bytes are compared afterwards.
    const QString path = dir.filePath("kickfield.sqlite");
    const QByteArray junk = "this is not a database, and it must stay exactly as it is";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(junk);
    }
    QString err;
    EXPECT_EQ(run({"--port", "0", "--data", dir.path()}, nullptr, &err), 1);
    EXPECT_TRUE(err.contains("cannot use the database")) << err.toStdString();
    EXPECT_EQ(run({"--data", dir.path(), "admin", "accounts"}), 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), junk);
}

TEST_F(ServiceProgram, BadOptionsStopBeforeServing) {
    // 70000 lies beyond the 16-bit port range. Each case must exit non-zero without ever printing
    // the listening line.
    for (const QStringList& args : {QStringList{"--port", "70000"}, QStringList{"--nonsense"},
                                    QStringList{"--data", dir.path(), "admin", "no-such-command"}}) {
        QString out, err;
        EXPECT_NE(run(args, &out, &err), 0) << args.join(' ').toStdString();
        EXPECT_FALSE(out.contains("listening")) << args.join(' ').toStdString();
    }
}
