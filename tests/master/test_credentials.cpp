// The saved login and the ban marker in a configuration folder of the test's own.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "config/settingsstore.h"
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

}  // namespace
