// The saved login and the ban marker in a configuration folder of the test's
// own; without a keyring the password stays in the owner-only file.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "config/settingsstore.h"
#include "core/log.h"
#include "master/credentials.h"

using namespace kf;

namespace {

class CredentialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        setConfigDir(dir.path());
    }
    void TearDown() override { setConfigDir({}); }
    QString file(TSettingsKey key) const { return settingsFilePath(key); }
    QTemporaryDir dir;
};

TEST_F(CredentialsTest, SavedLoginRoundTripsInTheCodePage) {
    EXPECT_EQ(readSavedLogin(), TSavedLogin{});
    const TSavedLogin login{"Ren\xe9", "pass word"};
    writeSavedLogin(login);
    EXPECT_EQ(readSavedLogin(), login);
    writeSavedLogin({});
    EXPECT_EQ(readSavedLogin(), TSavedLogin{});
}

TEST_F(CredentialsTest, SavedLoginFileIsReadableByTheOwnerOnly) {
    writeSavedLogin({"Striker", "secret"});
    const auto perms = QFile::permissions(file(TSettingsKey::Credentials)) &
                       ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_EQ(perms, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(CredentialsTest, BanMarkerIsSetOnlyByTheValueOne) {
    EXPECT_FALSE(banMarkerSet());
    for (const char* other : {"0", "yes", " 1", ""}) {
        QSettings(file(TSettingsKey::BanMarker), QSettings::IniFormat).setValue("gre", other);
        EXPECT_FALSE(banMarkerSet()) << other;
    }
    writeBanMarker();
    EXPECT_TRUE(banMarkerSet());
    EXPECT_EQ(QSettings(file(TSettingsKey::BanMarker), QSettings::IniFormat).value("gre").toString(), "1");
}

TEST_F(CredentialsTest, UnopenableFolderReadsEmptyAndTakesNoWrites) {
    const QString blocked = dir.path() + "/blocked";
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));  // a file where the folder should be
    f.close();
    setConfigDir(blocked);
    writeSavedLogin({"Striker", "secret"});
    writeBanMarker();
    EXPECT_EQ(readSavedLogin(), TSavedLogin{});
    EXPECT_FALSE(banMarkerSet());
}

// No Secret Service on the session bus (the bus itself is missing): the
// keyring is given up once, with one line in the log, and the password is
// read from and written to the file as before.
TEST_F(CredentialsTest, WithoutAKeyringThePasswordStaysInTheOwnerOnlyFile) {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + dir.filePath("no-bus")).toUtf8());
    std::vector<std::string> logged;
    setLogObserver([&logged](const std::string& line) { logged.push_back(line); });

    writeSavedLogin({"Striker", "old secret"});
    loadSavedLogin();
    EXPECT_EQ(passwordStore(), TPasswordStore::File);
    EXPECT_EQ(readSavedLogin(), (TSavedLogin{"Striker", "old secret"}));
    writeSavedLogin({"Striker", "new secret"});
    finishSavedLoginWrites();
    loadSavedLogin();  // asked once per run
    setLogObserver(nullptr);

    const QSettings ini(file(TSettingsKey::Credentials), QSettings::IniFormat);
    EXPECT_EQ(ini.value("password").toString(), "new secret");
    EXPECT_EQ(readSavedLogin(), (TSavedLogin{"Striker", "new secret"}));
    const auto perms = QFile::permissions(file(TSettingsKey::Credentials)) &
                       ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_EQ(perms, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    std::vector<std::string> noKeyring;
    for (const std::string& line : logged)
        if (line.starts_with("No keyring")) noKeyring.push_back(line);
    ASSERT_EQ(noKeyring.size(), 1u);
    EXPECT_NE(noKeyring[0].find("Kickfield.ini"), std::string::npos) << noKeyring[0];
}

}  // namespace
