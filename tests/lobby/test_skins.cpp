// Skins: the list from the skin folders, applying a sheet with its images,
// and the fallback when the chosen skin cannot be read.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "config/settings.h"
#include "core/log.h"
#include "lobby/skins.h"
#include "lobbytestapp.h"

using namespace kf;

namespace {

// A data folder of its own, with skins made by the test.
class Skins : public ::testing::Test {
protected:
    // Points KF_DATA_DIR at an empty temporary folder so only the skins this test writes exist.
    // The stylesheet and the log are cleared so each test starts from nothing.
    void SetUp() override {
        lobbyTestApp();
        ASSERT_TRUE(tmp.isValid());
        // Kept so TearDown can put back the data folder that other tests use.
        oldData = qgetenv("KF_DATA_DIR");
        qputenv("KF_DATA_DIR", tmp.path().toUtf8());
        qApp->setStyleSheet(QString());
        clearLog();
    }
    void TearDown() override {
        qputenv("KF_DATA_DIR", oldData);
        qApp->setStyleSheet(QString());
    }
    void write(const QString& relative, const QByteArray& bytes) {
        const QString path = tmp.path() + "/skins/" + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void skin(const QString& name) {
        // The sheet's colour is made from the first six hex digits of the name's UTF-8 bytes. "KF"
        // gives "4b46", so each name gets its own sheet text.
        write(name + "/skin.qss", "QWidget { color: #" + name.toUtf8().toHex().left(6) + "; }");
        // The image holds the skin's name, so reading it through "skin:" tells which folder the
        // search path points at.
        write(name + "/mark.png", name.toUtf8());
    }
    // Must produce exactly the text that skin() writes, so the sheet comparison is exact.
    static QString sheetOf(const QString& name) {
        return "QWidget { color: #" + QString::fromLatin1(name.toUtf8().toHex().left(6)) + "; }";
    }
    // The skin the "skin:" prefix points at, read through it.
    static QString searchPathSkin() {
        // "skin:" resolves through the search paths registered under "skin". The result is empty
        // when nothing can be opened.
        QFile f("skin:mark.png");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir tmp;
    QByteArray oldData;
};

}  // namespace

// Only folders count, and the order puts "arena" before "KF", not byte order, which would put the
// capitals first; the text file is left out.
TEST_F(Skins, ListIsTheFoldersUnderSkins) {
    skin("Night");
    skin("KF");
    skin("arena");
    write("notes.txt", "not a skin");
    EXPECT_EQ(lobbySkins(), (QStringList{"arena", "KF", "Night"}));
}

TEST_F(Skins, ChosenSkinSetsSheetAndImages) {
    skin("KF");
    skin("Night");
    for (const QString& name : {QStringLiteral("Night"), QStringLiteral("KF")}) {
        EXPECT_EQ(applySkin(name), name);
        EXPECT_EQ(qApp->styleSheet(), sheetOf(name));
        EXPECT_EQ(searchPathSkin(), name);
    }
    // A successful apply writes no log line.
    EXPECT_TRUE(logLines().empty());
}

// "Alpha" is the first skin in list order even though it was written second. Missing names, a
// folder without a sheet, an empty name, a name with path parts and "." all fall back to it, each
// with exactly one log line naming Alpha.
TEST_F(Skins, UnreadableSkinFallsBackToTheFirstAndSaysSo) {
    skin("Beta");
    skin("Alpha");
    write("Empty/mark.png", "Empty");  // a folder without a sheet
    struct Case {
        const char* asked;
    } cases[] = {{"Missing"}, {"Empty"}, {""}, {"../skins/Beta"}, {"."}};
    for (const Case& c : cases) {
        clearLog();
        SCOPED_TRACE(std::string("asked '") + c.asked + "'");
        EXPECT_EQ(applySkin(QString::fromLatin1(c.asked)), "Alpha");
        EXPECT_EQ(qApp->styleSheet(), sheetOf("Alpha"));
        EXPECT_EQ(searchPathSkin(), "Alpha");
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_NE(logLines()[0].find("Alpha"), std::string::npos) << logLines()[0];
    }
}

// Fallback goes past a first folder that has no skin.qss and takes the next one that does.
TEST_F(Skins, FirstSkinWithoutSheetIsPassedOver) {
    write("Aaa/readme.txt", "no sheet");
    skin("Bbb");
    EXPECT_EQ(applySkin("Gone"), "Bbb");
}

// With no skin folders at all, nothing is applied, the name returned is empty, the existing sheet
// stays, and one log line is written.
TEST_F(Skins, NoSkinAtAllKeepsTheSheet) {
    qApp->setStyleSheet("QLabel { color: red; }");
    EXPECT_EQ(applySkin("KF"), QString());
    EXPECT_EQ(qApp->styleSheet(), "QLabel { color: red; }");
    EXPECT_EQ(logLines().size(), 1u);
}

// The skins the build generates: every image their sheets name resolves
// through the search path the lobby sets.
TEST(GeneratedSkins, EveryImageOfTheSheetResolves) {
    // Runs against the real data folder, where the build's skins are. It needs KF and at least one
    // other skin.
    lobbyTestApp();
    const QStringList skins = lobbySkins();
    ASSERT_TRUE(skins.contains("KF"));
    ASSERT_GE(skins.size(), 2);
    for (const QString& name : skins) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(applySkin(name), name);
        // Captures the path inside each url(skin:...). For example "url(skin:bar.png)" yields
        // "bar.png", which must then exist through the same prefix.
        QRegularExpressionMatchIterator it = QRegularExpression("url\\(skin:([^)]+)\\)").globalMatch(qApp->styleSheet());
        int images = 0;
        for (; it.hasNext(); ++images) {
            const QString file = it.next().captured(1);
            EXPECT_TRUE(QFile::exists("skin:" + file)) << file.toStdString();
        }
        // A sheet with no skin images would pass the loop trivially, so at least one is required.
        EXPECT_GT(images, 0);
    }
    // Clears the sheet left by the last skin so later tests start without it.
    qApp->setStyleSheet(QString());
}
