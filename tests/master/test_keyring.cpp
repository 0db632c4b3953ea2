// The saved password in a real Secret Service: this program runs in a D-Bus
// session of its own with the desktop keyring daemon (with_keyring.sh). A
// password an older build left in the file moves into the keyring; a new one
// lands in the keyring and never in the file; when the keyring goes away
// during the run, the password falls back to the file.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <csignal>
#include <string>
#include <vector>

#include <sys/types.h>

#include "config/settingsstore.h"
#include "core/log.h"
#include "master/credentials.h"

using namespace kf;

namespace {

// What the keyring itself holds, asked through a job of its own.
QString keyringEntry() {
    QKeychain::ReadPasswordJob job(QStringLiteral("Kickfield"));
    job.setAutoDelete(false);
    job.setKey(QStringLiteral("saved login password"));
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError ? job.textData() : QStringLiteral("<%1>").arg(job.errorString());
}

TEST(Keyring, PasswordLivesInTheKeyringAndFallsBackToTheFileWhenItGoes) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    ASSERT_FALSE(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").isEmpty()) << "run through with_keyring.sh";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    setConfigDir(dir.path());
    const QString ini = settingsFilePath(TSettingsKey::Credentials);
    auto fileText = [&] {
        QFile f(ini);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    writeSavedLogin({"Striker", "old secret"});  // as an older build kept it
    loadSavedLogin();
    ASSERT_EQ(passwordStore(), TPasswordStore::Keyring);
    EXPECT_EQ(readSavedLogin(), (TSavedLogin{"Striker", "old secret"}));
    finishSavedLoginWrites();
    EXPECT_EQ(keyringEntry(), "old secret");
    EXPECT_FALSE(fileText().contains("old secret")) << fileText().toStdString();

    writeSavedLogin({"Ren\xe9", "new secret"});
    EXPECT_EQ(readSavedLogin(), (TSavedLogin{"Ren\xe9", "new secret"}));
    finishSavedLoginWrites();
    EXPECT_EQ(keyringEntry(), "new secret");
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value("username").toString(), QString::fromUtf8("Ren\xc3\xa9"));
    EXPECT_FALSE(fileText().contains("secret")) << fileText().toStdString();

    // Not ticked: the entry goes.
    writeSavedLogin({});
    finishSavedLoginWrites();
    EXPECT_EQ(readSavedLogin(), TSavedLogin{});
    EXPECT_TRUE(keyringEntry().startsWith('<'));

    // The keyring goes away: the next password lands in the file, said once.
    writeSavedLogin({"Striker", "kept"});
    finishSavedLoginWrites();
    ASSERT_EQ(keyringEntry(), "kept");
    const pid_t daemon = qEnvironmentVariable("KF_KEYRING_PID").toInt();
    ASSERT_GT(daemon, 0);
    ASSERT_EQ(::kill(daemon, SIGTERM), 0);
    QElapsedTimer clock;
    clock.start();
    while (keyringEntry() == "kept" && clock.elapsed() < 10000) {
    }
    std::vector<std::string> logged;
    setLogObserver([&logged](const std::string& line) { logged.push_back(line); });
    writeSavedLogin({"Striker", "after the keyring"});
    finishSavedLoginWrites();
    writeSavedLogin({"Striker", "and again"});
    finishSavedLoginWrites();
    setLogObserver(nullptr);
    EXPECT_EQ(passwordStore(), TPasswordStore::File);
    EXPECT_EQ(readSavedLogin(), (TSavedLogin{"Striker", "and again"}));
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value("password").toString(), "and again");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(logged[0].starts_with("No keyring (")) << logged[0];
    setConfigDir({});
}

}  // namespace
