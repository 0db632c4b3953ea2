/*
 * Tests a settings store that keeps each settings key in its own INI file inside a configuration
 * folder, chosen from a command-line option, then the KICKFIELD_CONFIG_DIR variable, then
 * XDG_CONFIG_HOME. The fixture, used here under the name SettingsStore, supplies the folder (dir,
 * tmp, path()), storeValue to plant values as an outside writer would, and iniValues and rawFile
 * to inspect what actually reached disk. Further tests cover owner-only credentials, folders that
 * cannot be opened or written, batched writes, and the locale-aware text form of floats and
 * integers behind the numeric readers.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "config/settingsstore.h"
#include "configfixture.h"

using namespace kf;

namespace {

// Returns only the nine permission bits, e.g. 0644 for a rw-r--r-- file. A failed stat gives
// 0xFFFF, which no masked mode equals, so a missing file fails any mode comparison.
unsigned modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0xFFFF;
    return st.st_mode & 0777;
}

// Makes `folder` read-only for this (single-threaded, forked) process only.
// Others lose the write bits; root gets a private mount namespace in which
// the folder is a read-only bind of itself (nothing propagates outside).
bool makeReadOnly(const QString& folder, std::string* error) {
    const QByteArray path = QFile::encodeName(folder);
    // fail reads errno at the moment it is called, so it must run directly after the failing
    // system call; the step name tells which of the four calls failed.
    auto fail = [error](const char* step) {
        *error = std::string(step) + ": " + std::strerror(errno);
        return false;
    };
    // Mode 0500 keeps read and search for the owner, so the folder and its files can still be
    // opened for reading. The || turns a successful chmod into true and otherwise records errno
    // through fail.
    if (::geteuid() != 0) return ::chmod(path.constData(), 0500) == 0 || fail("chmod");
    if (::unshare(CLONE_NEWNS) != 0) return fail("unshare");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return fail("private /");
    // The bind makes the folder a mount point of its own, which the read-only remount needs;
    // remounting a path that is not a mount point fails.
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0) return fail("bind");
    if (::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return fail("read-only");
    return true;
}

}  // namespace

using SettingsStore = ConfigFolder;

TEST_F(SettingsStore, ConfigFolderChoice) {
    // At the start the fixture's folder dir is the choice.
    EXPECT_EQ(configDir(), dir);
    setConfigDir(tmp.path() + "/fromOption");  // the command-line option beats the environment
    EXPECT_EQ(configDir(), tmp.path() + "/fromOption");
    EXPECT_EQ(settingsFilePath(TSettingsKey::GameSettings), tmp.path() + "/fromOption/GameSettings.ini");
    // An empty option clears it so the environment is consulted again; unsetting the variable then
    // leaves only the XDG fallback with Kickfield appended.
    setConfigDir({});
    qunsetenv("KICKFIELD_CONFIG_DIR");
    QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", (tmp.path() + "/xdg").toUtf8());
    EXPECT_EQ(configDir(), tmp.path() + "/xdg/Kickfield");
    // The environment is process-wide, so the previous XDG value is put back for the tests that
    // follow.
    qputenv("XDG_CONFIG_HOME", oldXdg);
}

// Default-key writes go to GameSettings.ini, Credentials to Kickfield.ini and BanMarker to
// Gre.ini, and no file picks up another key's values. "0092" also shows that values stay text,
// leading zeros included.
TEST_F(SettingsStore, KeysAreSeparateFiles) {
    writeSetting("versio", "0092");
    writeSetting("username", "bob", TSettingsKey::Credentials);
    writeSetting("gre", "1", TSettingsKey::BanMarker);
    EXPECT_EQ(iniValues("GameSettings.ini"), (std::map<std::string, std::string>{{"versio", "0092"}}));
    EXPECT_EQ(iniValues("Kickfield.ini"), (std::map<std::string, std::string>{{"username", "bob"}}));
    EXPECT_EQ(iniValues("Gre.ini"), (std::map<std::string, std::string>{{"gre", "1"}}));
}

// readSetting returns the stored value unless it is missing or empty. In those two cases it
// returns the default and writes it back, so a later reader finds it in the file.
TEST_F(SettingsStore, ReadWritesTheDefaultOnlyForMissingOrEmptyValues) {
    storeValue("GameSettings.ini", "skin", "Dark");
    storeValue("GameSettings.ini", "sounds", "");
    struct Row { const char* name; const char* def; const char* want; } rows[] = {
        {"skin", "KF", "Dark"},       // stored: kept
        {"sounds", "1", "1"},         // empty: replaced
        {"lightning", "1", "1"},      // missing: created
        {"resolution width", "800", "800"},
    };
    for (const Row& r : rows) EXPECT_EQ(readSetting(r.name, r.def).toStdString(), r.want) << r.name;
    // Checked in the file, not only in the return value: "sounds" goes from empty to "1" and
    // "lightning" is created.
    auto ini = iniValues("GameSettings.ini");
    for (const Row& r : rows) EXPECT_EQ(ini[r.name], r.want) << r.name;
    // The blank of the name survives; the file spells it percent-encoded.
    EXPECT_TRUE(rawFile("GameSettings.ini").contains("resolution%20width=800"));
}

// Each write is synced before writeSetting returns, so rawFile sees the first value and then the
// changed one, with no cached copy in between.
TEST_F(SettingsStore, WritesReachTheFileAtOnce) {
    writeSetting("grass quality", "0");
    EXPECT_TRUE(rawFile("GameSettings.ini").contains("grass%20quality=0"));
    writeSetting("grass quality", "1");
    EXPECT_TRUE(rawFile("GameSettings.ini").contains("grass%20quality=1"));
    // A value written by another process shows on the next read.
    storeValue("GameSettings.ini", "skin", "FromLauncher");
    EXPECT_EQ(readSetting("skin", "KF"), "FromLauncher");
}

// While a TSettingsBatch is alive in a scope, GameSettings writes stay in memory and are visible
// to reads in that scope. They are synced once, when the outermost batch is destroyed.
TEST_F(SettingsStore, BatchSharesOneFileAndSyncsAtItsEnd) {
    {
        const TSettingsBatch batch;
        writeSetting("grass quality", "0");
        EXPECT_EQ(readSetting("grass quality", "1"), "0") << "the batch reads its own writes";
        // The default that this read writes back is deferred as well; it appears as skin=KF only
        // after the scope closes.
        EXPECT_EQ(readSetting("skin", "KF"), "KF");
        {
            // This nested batch ends at the next brace without syncing; only the outer batch's end
            // flushes lightning.
            const TSettingsBatch inner;
            writeSetting("lightning", "0");
        }
        writeSetting("username", "bob", TSettingsKey::Credentials);
        EXPECT_TRUE(rawFile("Kickfield.ini").contains("username=bob")) << "another key is written at once";
        const auto during = rawFile("GameSettings.ini");
        EXPECT_FALSE(during.contains("grass")) << "nothing reaches the file before the batch ends";
        EXPECT_FALSE(during.contains("lightning")) << "an inner batch does not sync";
    }
    // Read after the closing brace, where the outer batch's destructor has run.
    const auto after = rawFile("GameSettings.ini");
    EXPECT_TRUE(after.contains("grass%20quality=0"));
    EXPECT_TRUE(after.contains("skin=KF"));
    EXPECT_TRUE(after.contains("lightning=0"));
}

TEST_F(SettingsStore, HandEditedListValueReadsAsItsText) {
    // The folder may not exist yet, since nothing has been written through the store.
    QDir().mkpath(dir);
    QFile f(path("GameSettings.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[General]\nlobbyColor1=1,2,3\n");
    f.close();
    // A comma-separated value edited by hand must come back as its plain text, neither split into
    // parts nor replaced by the default.
    EXPECT_EQ(readSetting("lobbyColor1", "64,174,197"), "1,2,3");
}

// Whatever the starting state, touching the Credentials key must leave Kickfield.ini at mode 0600:
// created fresh, rewritten from 0644, or only read from 0666.
TEST_F(SettingsStore, CredentialsFileIsOwnerOnly) {
    struct Row {
        const char* name;
        int existingMode;  // 0: no file before
        std::function<void()> act;
    } rows[] = {
        {"fresh file, write", 0, [] { writeSetting("username", "bob", TSettingsKey::Credentials); }},
        {"wide file, write", 0644, [] { writeSetting("password", "secret", TSettingsKey::Credentials); }},
        {"wide file, read only", 0666, [] { readSetting("username", "", TSettingsKey::Credentials); }},
    };
    for (const Row& r : rows) {
        // Each row starts from a removed folder, so a mode left by the previous row cannot make it
        // pass.
        QDir(dir).removeRecursively();
        if (r.existingMode) {
            storeValue("Kickfield.ini", "username", "old");
            ASSERT_EQ(::chmod(QFile::encodeName(path("Kickfield.ini")).constData(), r.existingMode), 0);
        }
        r.act();
        EXPECT_EQ(modeOf(path("Kickfield.ini")), 0600u) << r.name;
        if (r.existingMode) {
            // Tightening the mode must keep the old content. The rows write or read other names,
            // so "username" still holds "old".
            EXPECT_EQ(iniValues("Kickfield.ini")["username"], "old") << r.name;
        }
    }
    // Other keys keep the ordinary mode.
    writeSetting("versio", "0092");
    // The 0600 mode applies only to credentials; GameSettings.ini keeps its ordinary creation
    // mode, which here must differ from 0600.
    EXPECT_NE(modeOf(path("GameSettings.ini")), 0600u);
}

// When a key's file cannot be opened, readSetting returns "" instead of the default and writes
// nothing, while readSettingOrDefault still returns the default. The rows block either the whole
// folder or only GameSettings.ini.
TEST_F(SettingsStore, UnopenableKeyReadsEmptyAndWritesNothing) {
    struct Row {
        const char* name;
        std::function<bool(const QString& base)> breakIt;
        bool wholeFolder;  // false: only the GameSettings key is broken
    } rows[] = {
        {"config folder is a file",
         [](const QString& base) {
             QFile f(base);
             // A regular file where the folder should be means the folder cannot be created.
             return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
         }, true},
        {"parent of the config folder is a file",
         [this](const QString&) {
             // The lambda captures this to reach tmp and setConfigDir. The option set here beats
             // the KICKFIELD_CONFIG_DIR value from the loop and points below a plain file.
             QFile f(tmp.path() + "/blocker");
             if (!f.open(QIODevice::WriteOnly)) return false;
             setConfigDir(tmp.path() + "/blocker/config");
             return true;
         }, true},
        {"settings file is a folder",
         [](const QString& base) { return QDir().mkpath(base + "/GameSettings.ini"); }, false},
    };
    for (const Row& r : rows) {
        // Clears the option left by the second row, so each row starts from the environment
        // variable.
        setConfigDir({});
        // &r - rows is the row's index, giving case0, case1 and case2, so no row sees another
        // row's leftovers.
        QString base = tmp.path() + "/case" + QString::number(&r - rows);
        qputenv("KICKFIELD_CONFIG_DIR", base.toUtf8());
        ASSERT_TRUE(r.breakIt(base)) << r.name;
        // Taken after breakIt, because the second row moves the folder through the option.
        QString effective = configDir();
        EXPECT_EQ(readSetting("skin", "KF"), "") << r.name;
        EXPECT_EQ(readSettingOrDefault("skin", "KF"), "KF") << r.name;
        writeSetting("skin", "Dark");
        writeSetting("username", "bob", TSettingsKey::Credentials);
        EXPECT_FALSE(QFileInfo(effective + "/GameSettings.ini").isFile()) << r.name;
        // The other keys are files of their own and open as long as the folder does.
        EXPECT_EQ(QFileInfo::exists(effective + "/Kickfield.ini"), !r.wholeFolder) << r.name;
    }
}

// A read-only configuration folder, the store used in a child process: root
// passes every permission check, so for root the folder is bound read-only
// in a mount namespace of the child's own, which no capability writes through.
TEST_F(SettingsStore, ReadOnlyConfigFolderReadsEmptyAndWritesNothing) {
    // Planted before the fork, so the file exists and holds Dark when the child's folder turns
    // read-only.
    storeValue("GameSettings.ini", "skin", "Dark");
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through the pipe. On success it sends the text its read returned; on
    // failure it sends the error line and exits with 2, and the parent shows that text as the
    // message of the exit-code check. _exit skips atexit handlers and stdio flushing inherited
    // from the test runner.
    if (child == 0) {
        ::close(out[0]);
        std::string error;
        if (!makeReadOnly(dir, &error)) {
            const std::string line = "cannot make the folder read-only: " + error;
            (void)!::write(out[1], line.data(), line.size());
            ::_exit(2);
        }
        // Read before the writes, so the writes cannot change what is reported.
        const QByteArray read = readSetting("skin", "KF").toUtf8();
        writeSetting("skin", "Light");
        writeSetting("username", "bob", TSettingsKey::Credentials);
        (void)!::write(out[1], read.constData(), read.size());
        ::_exit(0);
    }
    ::close(out[1]);
    // Reading to end-of-file works only because the parent closed its own write end above. The
    // loop ends when the child exits and its copy closes.
    std::string read;
    char buf[256];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) read.append(buf, n);
    ::close(out[0]);
    int status = 0;
    // Reaps the child. Exit code 0 means makeReadOnly succeeded; any other code leaves its error
    // text in read.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read;
    // The file still holds Dark and stays readable, yet a read in the unwritable folder must come
    // back empty, as for an unopenable key.
    EXPECT_EQ(read, "");
    // Neither write reached disk: GameSettings keeps Dark and no credentials file appears.
    EXPECT_EQ(iniValues("GameSettings.ini")["skin"], "Dark");
    EXPECT_FALSE(QFileInfo::exists(path("Kickfield.ini")));
}

// floatText uses the locale's decimal separator, drops trailing zeros and writes no grouping
// separator. parseFloat of each spelling must give back the float exactly.
TEST(NumberText, LocaleSpelling) {
    const QLocale c = QLocale::c();
    const QLocale de(QLocale::German, QLocale::Germany);
    struct Row { float value; const char* inC; const char* inDe; } rows[] = {
        {0.6f, "0.6", "0,6"},
        {5.944f, "5.944", "5,944"},
        {-0.856f, "-0.856", "-0,856"},
        {7.5f, "7.5", "7,5"},
        {0.0f, "0", "0"},
        {-1.0f, "-1", "-1"},
        {1234567.0f, "1234567", "1234567"},  // no thousands separator
    };
    for (const Row& r : rows) {
        EXPECT_EQ(floatText(r.value, c).toStdString(), r.inC) << r.inC;
        EXPECT_EQ(floatText(r.value, de).toStdString(), r.inDe) << r.inC;
        EXPECT_EQ(parseFloat(r.inDe, de), r.value) << r.inDe;
        EXPECT_EQ(parseFloat(r.inC, c), r.value) << r.inC;
    }
}

// parseFloat accepts only the given locale's own plain spelling of a finite float. The C point
// under German, grouping, values beyond float range such as 1e39, nan, inf, trailing text and a
// lone separator all fail. parseInteger allows a minus sign and surrounding blanks, but no
// fraction, suffix or hex prefix.
TEST(NumberText, RejectsWhatIsNotAFiniteFloat) {
    const QLocale de(QLocale::German, QLocale::Germany);
    for (const char* text : {"", "abc", "5.64", "1.234,5", "1e39", "nan", "inf", "0,6x", ","})
        EXPECT_FALSE(parseFloat(text, de).has_value()) << text;
    EXPECT_FALSE(parseFloat("0,6", QLocale::c()).has_value());
    for (const char* text : {"", "x", "1.5", "12a", "0x10"}) EXPECT_FALSE(parseInteger(text).has_value()) << text;
    EXPECT_EQ(parseInteger(" 1024 "), 1024);
    EXPECT_EQ(parseInteger("-7"), -7);
}

TEST(NumberText, EveryFloatRoundTrips) {
    // Random bit patterns cover the shortest-digits path far from the defaults too.
    const QLocale locales[] = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::French, QLocale::France)};
    // The fixed seed keeps any failing bit pattern reproducible.
    std::mt19937 rng(12345);
    int checked = 0;
    while (checked < 60000) {
        float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        // Non-finite patterns are skipped without counting, so exactly 60000 finite values are
        // checked, 20000 per locale through checked % 3.
        if (!std::isfinite(f)) continue;
        const QLocale& loc = locales[checked % 3];
        std::optional<float> back = parseFloat(floatText(f, loc), loc);
        ASSERT_TRUE(back.has_value()) << floatText(f, loc).toStdString();
        // Comparing bits rather than floats also tells -0 from +0, which == would treat as equal.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(f))
            << floatText(f, loc).toStdString();
        ++checked;
    }
}

// readIntSetting falls back to its default for text that is not a number and for 99999999999,
// which is larger than a 32-bit int holds. readFloatSetting parses only in the locale it is given.
TEST_F(SettingsStore, IntAndFloatReaders) {
    const QLocale de(QLocale::German, QLocale::Germany);
    storeValue("GameSettings.ini", "jump key", "70");
    storeValue("GameSettings.ini", "tackle key", "A");
    storeValue("GameSettings.ini", "resolution width", "99999999999");
    storeValue("GameSettings.ini", "fov1", "0,75");
    storeValue("GameSettings.ini", "fov2", "0.75");
    EXPECT_EQ(readIntSetting("jump key", 81), 70);
    EXPECT_EQ(readIntSetting("tackle key", 65), 65);
    EXPECT_EQ(readIntSetting("resolution width", 1024), 1024);
    EXPECT_EQ(readFloatSetting("fov1", 0.6f, de), 0.75f);
    EXPECT_EQ(readFloatSetting("fov2", 0.6f, de), 0.6f);  // another locale's text: default, not 75
    auto ini = iniValues("GameSettings.ini");
    // A failed parse returns the default without rewriting the stored text.
    EXPECT_EQ(ini["tackle key"], "A");  // not rewritten
    EXPECT_EQ(ini["fov2"], "0.75");
    writeFloatSetting("fov3", 5.944f, de);
    // writeFloatSetting stores the locale's floatText spelling, hence the comma.
    EXPECT_EQ(iniValues("GameSettings.ini")["fov3"], "5,944");
}
