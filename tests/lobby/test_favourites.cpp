// The favourites files: where they are, creation and the one-time copy from
// the data folder, exact matching, duplicates, line ends, and failures that
// reach the caller instead of vanishing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include "config/settingsstore.h"
#include "lobby/favourites.h"

using namespace kf;
using Lines = std::vector<std::string>;

namespace {

// Each test gets empty config and data folders of its own; `KF_DATA_DIR` points the
// old-installation lookup at the data folder, and TearDown puts back the value it had before.
class Favourites : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(config.isValid() && data.isValid());
        setConfigDir(config.path());
        oldData = qEnvironmentVariable("KF_DATA_DIR");
        qputenv("KF_DATA_DIR", data.path().toUtf8());
    }
    void TearDown() override {
        setConfigDir({});
        qputenv("KF_DATA_DIR", oldData.toUtf8());
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        // A file that cannot be opened reads as "<missing>", so a missing file can be told apart
        // from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir config, data;
    QString oldData;
};

TEST_F(Favourites, FilesLiveInTheConfigFolder) {
    // The players list is friends.txt and the teams list teamFriends.txt, both in the config
    // folder; the old copy has the same name in the data folder.
    EXPECT_EQ(favouritesFile(favouriteKind::players), config.filePath("friends.txt"));
    EXPECT_EQ(favouritesFile(favouriteKind::teams), config.filePath("teamFriends.txt"));
    EXPECT_EQ(legacyFavouritesFile(favouriteKind::teams), data.filePath("teamFriends.txt"));
}

TEST_F(Favourites, MissingFilesAreCreatedEmptyByAnyOperation) {
    // A single read of one list creates both files, empty.
    EXPECT_EQ(readFriends(favouriteKind::teams), Lines{});
    EXPECT_EQ(read(favouritesFile(favouriteKind::players)), "");
    EXPECT_EQ(read(favouritesFile(favouriteKind::teams)), "");
}

TEST_F(Favourites, AnOlderInstallationsFilesAreCopiedOnce) {
    // The old players list uses CR LF line ends; it is read back without them.
    write(legacyFavouritesFile(favouriteKind::players), "ann\r\nbob\r\n");
    EXPECT_EQ(readFriends(favouriteKind::players), (Lines{"ann", "bob"}));
    EXPECT_EQ(read(favouritesFile(favouriteKind::teams)), "") << "no old team list: an empty one";
    // The old file is changed after the first read; the new list must not pick that change up.
    write(legacyFavouritesFile(favouriteKind::players), "changed\r\n");
    EXPECT_TRUE(toggleFriend(favouriteKind::players, "carl"));
    // After the first read a config copy exists, so later calls use it and leave the old file
    // alone.
    EXPECT_EQ(readFriends(favouriteKind::players), (Lines{"ann", "bob", "carl"})) << "the old copy is read once";
    EXPECT_EQ(read(legacyFavouritesFile(favouriteKind::players)), "changed\r\n") << "and never written";
}

// Each row sets both files afresh, toggles one name in the players list, and checks the result,
// the new file text, and that the teams list is still "Bob\r\n".
TEST_F(Favourites, ToggleRules) {
    const struct {
        const char* name;
        QByteArray before;
        const char* toggled;
        bool added;
        QByteArray after;
    } rows[] = {
        {"first entry", "", "Bob", true, "Bob\r\n"},
        {"letter case matters", "bob\r\n", "Bob", true, "bob\r\nBob\r\n"},
        {"removing Bob leaves bob", "bob\r\nBob\r\n", "Bob", false, "bob\r\n"},
        {"only the first duplicate goes", "Bob\r\nann\r\nBob\r\n", "Bob", false, "ann\r\nBob\r\n"},
        {"appended at the end", "ann\r\n", "carl", true, "ann\r\ncarl\r\n"},
        {"LF files are read and rewritten with CR LF", "ann\nbob\n", "bob", false, "ann\r\n"},
        {"a last line without a break", "ann\r\nbob", "bob", false, "ann\r\n"},
        {"no partial match", "Bobby\r\n", "Bob", true, "Bobby\r\nBob\r\n"},
        {"code page bytes kept", "Ren\xe9\r\n", "Ren\xe9", false, ""},
        {"blanks belong to the name", "Bob \r\n", "Bob", true, "Bob \r\nBob\r\n"},
    };
    for (const auto& r : rows) {
        write(favouritesFile(favouriteKind::players), r.before);
        write(favouritesFile(favouriteKind::teams), "Bob\r\n");
        EXPECT_EQ(toggleFriend(favouriteKind::players, r.toggled), r.added) << r.name;
        EXPECT_EQ(read(favouritesFile(favouriteKind::players)), r.after) << r.name;
        EXPECT_EQ(read(favouritesFile(favouriteKind::teams)), "Bob\r\n") << r.name << ": the other list is untouched";
    }
}

TEST_F(Favourites, LinesAndMembership) {
    // Mixes CR LF, an empty line and a bare LF; the empty line is kept as an empty name.
    write(favouritesFile(favouriteKind::teams), "Reds\r\n\r\nBlues\n");
    write(favouritesFile(favouriteKind::players), "");
    EXPECT_EQ(readFriends(favouriteKind::teams), (Lines{"Reds", "", "Blues"}));
    const struct {
        const char* name;
        bool known;
    } rows[] = {{"Reds", true}, {"Blues", true}, {"reds", false}, {"Red", false}};
    // Matching is whole-name and case-sensitive: "reds" differs in case, and "Red" is only a
    // prefix of "Reds".
    for (const auto& r : rows) EXPECT_EQ(isFriend(favouriteKind::teams, r.name), r.known) << r.name;
}

// Every failure names the file and ends the operation with an error the
// caller shows; nothing is lost without a word.
TEST_F(Favourites, FailuresAreReported) {
    using Arrange = std::function<void(const QString& configPath, const QString& dataPath)>;
    const struct {
        const char* name;
        Arrange arrange;
        const char* verb;
    } rows[] = {
        {"config folder is a file",
         [](const QString& c, const QString&) {
             write(c + "/blocker", "x");
             // The config folder points at a regular file, so no list can be created inside it.
             setConfigDir(c + "/blocker");
         },
         "Cannot create"},
        {"list is a folder", [](const QString& c, const QString&) { QDir(c).mkdir("friends.txt"); }, "Cannot read"},
        {"list cannot be replaced",
         [](const QString& c, const QString&) {
             write(c + "/teamFriends.txt", "");
             // Readable by anyone, writable by nobody (root included).
             ASSERT_TRUE(QFile::link("/proc/version", c + "/friends.txt"));
         },
         "Cannot write"},
        {"old copy unreadable", [](const QString&, const QString& d) { QDir(d).mkdir("friends.txt"); },
         "Cannot read"},
    };
    // Each row runs in fresh folders of its own, so one row's broken setup cannot spill into the
    // next.
    for (const auto& r : rows) {
        QTemporaryDir c, d;
        setConfigDir(c.path());
        qputenv("KF_DATA_DIR", d.path().toUtf8());
        r.arrange(c.path(), d.path());
        try {
            toggleFriend(favouriteKind::players, "Bob");
            // Reached only when the toggle returned without throwing.
            ADD_FAILURE() << r.name << ": no error";
        } catch (const TFavouritesError& e) {
            const std::string text = e.what();
            // `rfind(verb, 0)` can only match at position 0, so this checks that the message
            // starts with the verb.
            EXPECT_EQ(text.rfind(r.verb, 0), 0u) << r.name << ": " << text;
            EXPECT_NE(text.find("friends.txt"), std::string::npos) << r.name << ": " << text;
        }
    }
}

}  // namespace
