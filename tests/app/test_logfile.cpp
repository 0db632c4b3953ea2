// The log file: time-stamped lines, rotation by size, the oldest dropped.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/logfile.h"

using namespace kf;

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(LogFile, LinesCarryTheTimeAndTheTextInUtf8) {
    QTemporaryDir dir;
    const QString path = dir.filePath("state/Kickfield/client.log");  // folders made as needed
    {
        TLogFile log(path);
        log.write("Reconnected to masterserver");
        log.write("Ren\xe9");
    }
    const QList<QByteArray> lines = contents(path).split('\n');
    ASSERT_EQ(lines.size(), 3);  // two lines and the empty rest
    EXPECT_TRUE(lines[0].endsWith(" Reconnected to masterserver"));
    EXPECT_EQ(lines[0].indexOf(' '), 10);  // yyyy-MM-dd hh:mm:ss.zzz
    EXPECT_TRUE(lines[1].endsWith(QString::fromUtf8(" René").toUtf8()));
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions{});
}

TEST(LogFile, RotatesBySizeAndKeepsTheNewestFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("client.log");
    const std::string line(40, 'x');  // 24 bytes of time + 40 + newline = 65 per line
    TLogFile log(path, 200, 2);       // three lines fit, the fourth starts a new file
    for (int i = 0; i < 3; ++i) log.write(line);
    EXPECT_FALSE(QFile::exists(path + ".1"));
    EXPECT_EQ(contents(path).count('\n'), 3);

    for (int i = 0; i < 9; ++i) log.write(line + std::to_string(i));
    // Twelve lines in files of three: client.log holds the last three, .1 and
    // .2 the three before each, older ones are gone.
    EXPECT_TRUE(contents(path).contains("x8"));
    EXPECT_TRUE(contents(path + ".1").contains("x5"));
    EXPECT_TRUE(contents(path + ".2").contains("x2"));
    EXPECT_FALSE(QFile::exists(path + ".3"));
    for (const QString& f : {path, path + ".1", path + ".2"}) EXPECT_LE(contents(f).size(), 200) << f.toStdString();
}

TEST(LogFile, DefaultPathFollowsTheStateFolder) {
    qputenv("XDG_STATE_HOME", "/somewhere/state");
    EXPECT_EQ(defaultLogPath(), "/somewhere/state/Kickfield/client.log");
    qputenv("XDG_STATE_HOME", "relative/ignored");
    EXPECT_EQ(defaultLogPath(), QDir::homePath() + "/.local/state/Kickfield/client.log");
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(defaultLogPath(), QDir::homePath() + "/.local/state/Kickfield/client.log");
}

}  // namespace
