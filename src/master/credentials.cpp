#include "master/credentials.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <functional>

#include "config/settingsstore.h"
#include "core/cp1252.h"
#include "core/log.h"

namespace kf {

namespace {

// The store keeps text; the session keeps bytes of the game's code page.
std::string fromStore(const QString& text) { return utf8ToCp1252(text.toStdString()); }
QString toStore(const std::string& bytes) { return QString::fromStdString(cp1252ToUtf8(bytes)); }

const QString kUsername = QStringLiteral("username");
const QString kPassword = QStringLiteral("password");
const QString kBan = QStringLiteral("gre");
// The keyring entry: one saved password per user of this machine.
const QString kKeyringService = QStringLiteral("Kickfield");
const QString kKeyringKey = QStringLiteral("saved login password");

struct TKeyring {
    TPasswordStore store = TPasswordStore::File;
    bool asked = false;
    std::string password;  // while the store is not the file
    bool written = false;  // a password was written after the keyring was asked
    int pending = 0;       // keyring jobs not finished
    bool fallbackLogged = false;
};

TKeyring& keyring() {
    static TKeyring k;
    return k;
}

std::string filePassword() { return fromStore(readSetting(kPassword, {}, TSettingsKey::Credentials)); }
void writeFilePassword(const std::string& password) {
    writeSetting(kPassword, toStore(password), TSettingsKey::Credentials);
}

// The keyring is absent or failed: the password goes back to the file.
void fallBack(const QString& why) {
    TKeyring& k = keyring();
    // What was last written for the keyring is what the file must hold now;
    // with nothing written the file already holds the saved password.
    if (k.store != TPasswordStore::File && k.written) writeFilePassword(k.password);
    k.store = TPasswordStore::File;
    if (k.fallbackLogged) return;
    k.fallbackLogged = true;
    logLine(utf8ToCp1252(
        QStringLiteral("No keyring (%1): the saved password is kept in Kickfield.ini").arg(why).toStdString()));
}

void track(QKeychain::Job* job, std::function<void(QKeychain::Job&)> done) {
    job->setKey(kKeyringKey);
    ++keyring().pending;
    QObject::connect(job, &QKeychain::Job::finished, job, [done = std::move(done)](QKeychain::Job* j) {
        --keyring().pending;
        done(*j);
    });
    job->start();
}

// Writes (or, for an empty password, deletes) the keyring entry in the background.
void storeInKeyring(const std::string& password) {
    QKeychain::Job* job = nullptr;
    if (password.empty()) {
        job = new QKeychain::DeletePasswordJob(kKeyringService);
    } else {
        auto* write = new QKeychain::WritePasswordJob(kKeyringService);
        write->setTextData(toStore(password));
        job = write;
    }
    const bool deleting = password.empty();
    track(job, [deleting](QKeychain::Job& j) {
        if (j.error() == QKeychain::NoError || (deleting && j.error() == QKeychain::EntryNotFound)) return;
        if (keyring().store != TPasswordStore::File) fallBack(j.errorString());
    });
}

// The keyring's answer to the start-up question. A password written while it
// was asked is newer than the answer. A password left in the file (an older
// build, or a keyring that failed on an earlier run) moves into the keyring.
void keyringAnswered(QKeychain::ReadPasswordJob& job) {
    TKeyring& k = keyring();
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound) {
        fallBack(job.errorString());
        return;
    }
    k.store = TPasswordStore::Keyring;
    if (!k.written) k.password = job.error() == QKeychain::NoError ? fromStore(job.textData()) : std::string();
    if (const std::string inFile = filePassword(); !inFile.empty()) {
        if (k.password.empty() && !k.written) {
            k.password = inFile;
            storeInKeyring(inFile);
        }
        writeFilePassword({});
    }
    logLine("Saved password: kept in the desktop keyring");
}

// Runs the event loop until `done` holds or `waitMs` have passed.
void waitUntil(const std::function<bool()>& done, int waitMs) {
    if (done()) return;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() >= waitMs) loop.quit();
    });
    poll.start(10);
    loop.exec();
}

}  // namespace

void loadSavedLogin(int waitMs) {
    TKeyring& k = keyring();
    if (k.asked) return;  // once per run
    k.asked = true;
    k.store = TPasswordStore::Asking;
    auto* job = new QKeychain::ReadPasswordJob(kKeyringService);
    track(job, [](QKeychain::Job& j) { keyringAnswered(static_cast<QKeychain::ReadPasswordJob&>(j)); });
    waitUntil([&k] { return k.store != TPasswordStore::Asking; }, waitMs);
}

void finishSavedLoginWrites(int waitMs) {
    waitUntil([] { return keyring().pending == 0; }, waitMs);
}

TPasswordStore passwordStore() { return keyring().store; }

TSavedLogin readSavedLogin() {
    TSettingsBatch batch(TSettingsKey::Credentials);
    const std::string user = fromStore(readSetting(kUsername, {}, TSettingsKey::Credentials));
    const TKeyring& k = keyring();
    // Until the keyring answers, a password an older build left in the file still counts.
    const bool fromFile = k.store == TPasswordStore::File || (k.store == TPasswordStore::Asking && !k.written);
    return {user, fromFile ? filePassword() : k.password};
}

void writeSavedLogin(const TSavedLogin& login) {
    TSettingsBatch batch(TSettingsKey::Credentials);
    writeSetting(kUsername, toStore(login.username), TSettingsKey::Credentials);
    TKeyring& k = keyring();
    if (k.store == TPasswordStore::File) {
        writeFilePassword(login.password);
        return;
    }
    writeFilePassword({});  // the keyring holds it
    k.password = login.password;
    k.written = true;
    storeInKeyring(login.password);
}

bool banMarkerSet() { return readSetting(kBan, {}, TSettingsKey::BanMarker) == QLatin1String("1"); }

void writeBanMarker() { writeSetting(kBan, QStringLiteral("1"), TSettingsKey::BanMarker); }

}  // namespace kf
