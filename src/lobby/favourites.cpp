/*
 * Keeps the player and team favourites as text files in the configuration folder, one name per
 * line. Every public call first makes sure both files exist, copying an older copy from the data
 * folder once or creating an empty one, then reads the whole file. Changes rewrite the whole file
 * through a save-and-rename. Every failure to create, read or write throws TFavouritesError with
 * the path and reason.
 */
#include "lobby/favourites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include "config/settings.h"
#include "config/settingsstore.h"

namespace kf {

namespace {

// Any kind other than teams maps to the players' file.
QString fileName(int kind) {
    return kind == favouriteKind::teams ? QStringLiteral("teamFriends.txt") : QStringLiteral("friends.txt");
}

[[noreturn]] void fail(const char* what, const QString& path, const QString& reason) {
    throw TFavouritesError(QStringLiteral("Cannot %1 the favourites file \"%2\": %3")
                               .arg(QLatin1String(what), QDir::toNativeSeparators(path), reason)
                               .toStdString());
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) fail("read", path, f.errorString());
    const QByteArray bytes = f.readAll();
    // A failed read can still return bytes, so the device error is checked after readAll.
    if (f.error() != QFileDevice::NoError) fail("read", path, f.errorString());
    return bytes;
}

// Written to a temporary file and renamed over the old one: a failure midway
// leaves the old list whole.
void writeAll(const QString& path, const QByteArray& bytes, const char* what = "write") {
    // Nothing replaces the target until commit succeeds.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) fail(what, path, f.errorString());
    // A short write or a failed commit throws with the file's own error text.
    if (f.write(bytes) != bytes.size() || !f.commit()) fail(what, path, f.errorString());
}

// Splits on LF and drops one CR before it: "a\r\nb\n" gives "a" and "b". A final newline adds no
// empty name, but a blank line in the middle stays as an empty entry, and an empty file gives
// none.
std::vector<std::string> splitLines(const QByteArray& bytes) {
    std::vector<std::string> lines;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0) end = bytes.size();
        qsizetype stop = end;
        if (stop > from && bytes.at(stop - 1) == '\r') --stop;
        lines.emplace_back(bytes.constData() + from, std::size_t(stop - from));
        from = end + 1;
    }
    return lines;
}

QByteArray joinLines(const std::vector<std::string>& lines) {
    QByteArray bytes;
    // Every line, the last included, ends with CR LF.
    for (const std::string& l : lines) bytes += QByteArray(l.data(), qsizetype(l.size())) + "\r\n";
    return bytes;
}

// Only an absent file is created, so the legacy copy is taken just once.
void ensureFile(int kind) {
    const QString path = favouritesFile(kind);
    if (QFileInfo::exists(path)) return;
    const QString legacy = legacyFavouritesFile(kind);
    writeAll(path, QFileInfo::exists(legacy) ? readAll(legacy) : QByteArray(), "create");
}

}  // namespace

QString favouritesFile(int kind) { return QDir(configDir()).filePath(fileName(kind)); }

QString legacyFavouritesFile(int kind) { return QDir(dataDir()).filePath(fileName(kind)); }

void ensureFriendFiles() {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(configDir())) fail("create", favouritesFile(favouriteKind::players), QStringLiteral("no folder"));
    ensureFile(favouriteKind::players);
    ensureFile(favouriteKind::teams);
}

std::vector<std::string> readFriends(int kind) {
    // Runs on every read, so a file deleted while the program runs is created again.
    ensureFriendFiles();
    return splitLines(readAll(favouritesFile(kind)));
}

bool isFriend(int kind, const std::string& name) {
    const std::vector<std::string> lines = readFriends(kind);
    return std::find(lines.begin(), lines.end(), name) != lines.end();
}

// Only the first equal name is removed; any later duplicates remain in the file.
bool toggleFriend(int kind, const std::string& name) {
    std::vector<std::string> lines = readFriends(kind);
    const auto found = std::find(lines.begin(), lines.end(), name);
    const bool adding = found == lines.end();
    if (adding) lines.push_back(name);
    else lines.erase(found);
    writeAll(favouritesFile(kind), joinLines(lines));
    return adding;
}

}  // namespace kf
