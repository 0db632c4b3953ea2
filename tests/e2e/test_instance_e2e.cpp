// The real client program started twice on one X display (Xvfb), each start
// with the runtime, state and configuration folders of this test: the second
// start brings the first one's lobby to the front and ends; a lock that
// cannot be made is reported and the client runs on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPalette>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cstdio>

#include "service_process.h"

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "instance-e2e";
    static char* argv[] = {name, nullptr};
    // A real X client: this test takes the focus away from the lobby.
    qputenv("QT_QPA_PLATFORM", "xcb");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

const QColor kOtherColour(255, 0, 255);

// The colour at the middle of the screen, where the lobby opens.
QColor screenCentre() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint c = screen->geometry().center();
    return screen->grabWindow(0, c.x(), c.y(), 1, 1).toImage().pixelColor(0, 0);
}

class InstanceE2E : public ::testing::Test {
protected:
    void SetUp() override {
        application();
        ASSERT_TRUE(home.isValid());
        for (const char* d : {"run", "state", "config", "service"}) ASSERT_TRUE(QDir(home.path()).mkpath(d));
        QFile::setPermissions(home.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(service.start());
    }

    // A client start with this test's folders; the working folder has no "debug" marker.
    void start(QProcess& client, const QString& runtimeDir) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_RUNTIME_DIR", runtimeDir);
        env.insert("XDG_STATE_HOME", home.filePath("state"));
        env.insert("KICKFIELD_CONFIG_DIR", home.filePath("config"));
        client.setProcessEnvironment(env);
        client.setWorkingDirectory(home.path());
        client.setProgram(QStringLiteral(KF_CLIENT_PROGRAM));
        client.setArguments({"--host", "127.0.0.1", "--master-port", QString::number(service.port())});
        client.start();
        ASSERT_TRUE(client.waitForStarted(10000));
    }

    QString log() const {
        QFile f(home.filePath("state/Kickfield/client.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    bool waitForLog(const QString& text, int timeoutMs = 20000) const {
        return QTest::qWaitFor([&] { return log().contains(text); }, timeoutMs);
    }

    static void stop(QProcess& client) {
        client.terminate();
        if (!client.waitForFinished(10000)) client.kill();
        client.waitForFinished(5000);
    }

    QTemporaryDir home;
    kf::e2e::TServiceProcess service{home.filePath("service")};
};

TEST_F(InstanceE2E, SecondStartRaisesTheRunningLobbyAndEnds) {
    QProcess first;
    start(first, home.filePath("run"));
    ASSERT_TRUE(waitForLog("login page shown")) << log().toStdString();

    // Another window of the desktop covers the lobby and takes the focus.
    QWidget other;
    other.setWindowTitle("other program");
    QPalette magenta;
    magenta.setColor(QPalette::Window, kOtherColour);
    other.setPalette(magenta);
    other.setAutoFillBackground(true);
    other.setGeometry(QGuiApplication::primaryScreen()->geometry());
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 10000));
    ASSERT_TRUE(QTest::qWaitFor([] { return screenCentre() == kOtherColour; }, 10000));

    QProcess second;
    QElapsedTimer clock;
    clock.start();
    start(second, home.filePath("run"));
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    std::printf("second start ended after %lld ms\n", static_cast<long long>(clock.elapsed()));

    ASSERT_TRUE(waitForLog("A second start brought the lobby window to the front")) << log().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([] { return screenCentre() != kOtherColour; }, 10000));  // the lobby is on top
    EXPECT_TRUE(QTest::qWaitFor([&] { return !other.isActiveWindow(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QString l = log();
            return l.indexOf("Lobby window active", l.indexOf("A second start brought")) >= 0;
        },
        10000))
        << log().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);

    // The lock goes with the first copy: the next start runs by itself.
    stop(first);
    QProcess third;
    start(third, home.filePath("run"));
    EXPECT_FALSE(third.waitForFinished(3000)) << third.readAllStandardError().toStdString();
    stop(third);
}

TEST_F(InstanceE2E, LockThatCannotBeMadeIsReportedAndTheLobbyRunsOn) {
    QFile blocker(home.filePath("blocker"));  // a file where the runtime folder's parent should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString lockPath = home.filePath("blocker/run/3477538349.lock");

    QProcess client;
    start(client, home.filePath("blocker/run"));
    QByteArray err;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Qt's own warning about the folder says "Not a directory" too: wait for the client's line.
            err += client.readAllStandardError();
            return err.contains(lockPath.toUtf8()) || client.state() == QProcess::NotRunning;
        },
        20000));
    EXPECT_TRUE(err.contains(lockPath.toUtf8())) << err.toStdString();
    EXPECT_TRUE(err.contains("Not a directory")) << err.toStdString();
    EXPECT_TRUE(waitForLog("login page shown")) << log().toStdString();
    EXPECT_TRUE(log().contains(lockPath + " Not a directory")) << log().toStdString();
    EXPECT_EQ(client.state(), QProcess::Running);
    stop(client);
}

}  // namespace
