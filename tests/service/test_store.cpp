/*
 * Tests how TStore opens its SQLite file in a data folder: it creates the newest schema, migrates
 * an older version forward, and refuses files it cannot use while leaving their bytes alone. The
 * helpers writeRaw and readRaw bypass TStore through separately named Qt SQL connections, so a
 * test can prepare or inspect a file the way another writer would. Later tests share one file
 * between several stores in a process and call a store that was never opened.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>

#include "service/store/schema.h"
#include "service/store/store.h"
#include "storefixture.h"

using namespace kf;

namespace {

// Runs statements on the file through a plain connection of its own, the way
// another program (or an older service) would have written it.
void writeRaw(const QString& path, const QStringList& statements) {
    // Qt keeps connections in a process-wide registry by name. The counter gives raw_1, raw_2 and
    // so on, so calls never collide.
    static int counter = 0;
    const QString name = QStringLiteral("raw_%1").arg(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // An ASSERT failure returns only from this helper, but it still marks the test as failed.
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        for (const QString& sql : statements) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QVariant readRaw(const QString& path, const QString& sql) {
    static int counter = 0;
    const QString name = QStringLiteral("read_%1").arg(++counter);
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // A read-only open cannot create or alter the file being inspected.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            // Yields the first column of the first row, or an invalid QVariant if opening, running
            // the query or fetching a row fails.
            if (q.exec(sql) && q.next()) value = q.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // An unreadable file gives an empty array, which the refusal test rejects as a failed setup.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Gathers the statements of the step whose version matches, so a test can build a file as that
// step left it. An unknown version yields an empty list.
QStringList migrationStatements(int version) {
    QStringList list;
    for (const TMigration& step : schemaMigrations())
        if (step.version == version)
            for (const char* s : step.statements) list << QString::fromLatin1(s);
    return list;
}

}  // namespace

// The data folder sits two levels below the temporary folder, so open must create the folders on
// the way. The journal mode and application id are checked through a separate connection.
TEST(StoreOpen, CreatesTheNewestSchemaInWriteAheadLogMode) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("nested/data"));
    TStore store;
    ASSERT_TRUE(store.open(data)) << store.lastError().toStdString();
    EXPECT_EQ(store.schemaVersion(), latestSchemaVersion());
    EXPECT_GE(latestSchemaVersion(), 2);
    const QString path = TStore::databasePath(data);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(readRaw(path, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(readRaw(path, QStringLiteral("PRAGMA application_id")).toInt(), kStoreApplicationId);
}

TEST(StoreOpen, KeepsDataAcrossReopening) {
    QTemporaryDir dir;
    std::int32_t id = 0;
    {
        TStore store;
        ASSERT_TRUE(store.open(dir.path()));
        id = store.createAccount(QStringLiteral("Keeper"), QStringLiteral("k@example.com"), kSomeHash).value;
        ASSERT_GT(id, 0);
    }
    TStore again;
    ASSERT_TRUE(again.open(dir.path())) << again.lastError().toStdString();
    const std::optional<TAccount> account = again.findAccount(QStringLiteral("keeper"));
    ASSERT_TRUE(account);
    EXPECT_EQ(account->id, id);
    EXPECT_EQ(account->email, QStringLiteral("k@example.com"));
}

TEST(StoreOpen, MigratesAVersionOneDatabaseToTheNewest) {
    QTemporaryDir dir;
    const QString path = TStore::databasePath(dir.path());
    // Builds version 1 by hand: the step-1 statements, one account, user_version 1 and the store's
    // application id. Opening must then bring user_version up to latestSchemaVersion.
    QStringList v1 = migrationStatements(1);
    ASSERT_FALSE(v1.isEmpty());
    v1 << QStringLiteral("INSERT INTO accounts (name, email, password_hash, nation, created)"
                         " VALUES ('Veteran', 'v@example.com', '%1', 10, 1000)")
              .arg(QString::fromLatin1(kSomeHash))
       << QStringLiteral("PRAGMA user_version = 1")
       << QStringLiteral("PRAGMA application_id = %1").arg(kStoreApplicationId);
    writeRaw(path, v1);

    TStore store;
    ASSERT_TRUE(store.open(dir.path())) << store.lastError().toStdString();
    EXPECT_EQ(store.schemaVersion(), latestSchemaVersion());
    EXPECT_EQ(readRaw(path, QStringLiteral("PRAGMA user_version")).toInt(), latestSchemaVersion());

    // "VETERAN" finds "Veteran", so account lookup ignores case.
    const std::optional<TAccount> veteran = store.findAccount(QStringLiteral("VETERAN"));
    ASSERT_TRUE(veteran);
    EXPECT_EQ(veteran->nation, 10);
    EXPECT_EQ(veteran->created, 1000);
    // The tables of the later steps work with the old account.
    const TStoreResult<std::int32_t> team = store.createTeam(QStringLiteral("Old Boys"), true, veteran->id);
    ASSERT_TRUE(team.ok()) << statusText(team.status).toStdString();
    ASSERT_EQ(store.careers(veteran->id).size(), 1u);
    EXPECT_TRUE(store.careers(veteran->id)[0].current);
}

// Every file the store cannot use is refused with a message naming the
// reason, and its bytes stay as they were.
TEST(StoreOpen, RefusesFilesItCannotUseAndLeavesThemUnchanged) {
    struct Case {
        const char* what;
        std::function<void(const QString& path)> make;
        const char* reason;
    };
    // One past the newest version this store knows.
    const int newer = latestSchemaVersion() + 1;
    // Each case pairs a way to make the file with the text expected in the refusal message. The
    // cases cover plain text, a bare 16-byte header, a newer user_version, and foreign tables with
    // or without their own application id.
    const Case cases[] = {
        {"a text file",
         [](const QString& p) { writeBytes(p, QByteArray("player;team;goals\n").repeated(40)); },
         "not an SQLite database"},
        {"a file shorter than a header",
         [](const QString& p) { writeBytes(p, QByteArray("SQLite format 3\0", 16)); },
         "not an SQLite database"},
        {"a newer schema version",
         [newer](const QString& p) {
             writeRaw(p, {QStringLiteral("CREATE TABLE future (x)"), QStringLiteral("PRAGMA user_version = %1").arg(newer),
                          QStringLiteral("PRAGMA application_id = %1").arg(kStoreApplicationId)});
         },
         "newer version"},
        {"another program's database without a version",
         [](const QString& p) { writeRaw(p, {QStringLiteral("CREATE TABLE accounts (who TEXT)")}); },
         "another program"},
        {"another program's database with a version of its own",
         [](const QString& p) {
             writeRaw(p, {QStringLiteral("CREATE TABLE notes (t TEXT)"), QStringLiteral("PRAGMA user_version = 1"),
                          QStringLiteral("PRAGMA application_id = 1234")});
         },
         "another program"},
        {"a damaged database",
         [](const QString& p) {
             // A real store with 200 accounts makes the file longer than four pages, so the damage
             // below lands inside data and not past the end.
             QTemporaryDir source;
             {
                 TStore store;
                 ASSERT_TRUE(store.open(source.path()));
                 for (int i = 0; i < 200; ++i)
                     store.createAccount(QStringLiteral("Player%1").arg(i), QStringLiteral("p%1@example.com").arg(i),
                                         kSomeHash);
             }
             QByteArray bytes = fileBytes(TStore::databasePath(source.path()));
             // SQLite stores the page size as a big-endian 16-bit value at byte offset 16, so
             // bytes 0x10 0x00 give 4096.
             const int pageSize = (uchar(bytes[16]) << 8) | uchar(bytes[17]);
             ASSERT_GT(bytes.size(), 4 * pageSize);
             // Scribble over the middle of the accounts table's pages.
             for (int i = 2 * pageSize + 8; i < 3 * pageSize; ++i) bytes[i] = char(0xA5);
             writeBytes(p, bytes);
         },
         "left unchanged"},
    };
    // For each case the file must exist and be non-empty. Open must fail with a message naming the
    // reason and the database file name. A second open must fail the same way, with the bytes
    // still unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = TStore::databasePath(dir.path());
        c.make(path);
        const QByteArray before = fileBytes(path);
        ASSERT_FALSE(before.isEmpty());

        TStore store;
        EXPECT_FALSE(store.open(dir.path()));
        EXPECT_FALSE(store.isOpen());
        EXPECT_TRUE(store.lastError().contains(QLatin1String(c.reason))) << store.lastError().toStdString();
        EXPECT_TRUE(store.lastError().contains(TStore::databaseFileName())) << store.lastError().toStdString();
        EXPECT_EQ(fileBytes(path), before);
        // Refusing changed nothing that would let a second attempt through.
        EXPECT_FALSE(store.open(dir.path()));
        EXPECT_EQ(fileBytes(path), before);
    }
}

// A zero-byte file is treated as new and gets the newest schema, whereas a bare header is refused.
TEST(StoreOpen, TakesAnEmptyFileAsANewDatabase) {
    QTemporaryDir dir;
    writeBytes(TStore::databasePath(dir.path()), {});
    TStore store;
    ASSERT_TRUE(store.open(dir.path())) << store.lastError().toStdString();
    EXPECT_EQ(store.schemaVersion(), latestSchemaVersion());
}

// A regular file stands where the data folder's parent should be, so the folder cannot be created
// and the message mentions the data folder.
TEST(StoreOpen, FailsWhenTheDataFolderCannotBeMade) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("file"));
    writeBytes(blocker, "x");
    TStore store;
    EXPECT_FALSE(store.open(blocker + QStringLiteral("/data")));
    EXPECT_TRUE(store.lastError().contains(QLatin1String("data folder"))) << store.lastError().toStdString();
}

// Two stores on one folder see each other's accounts, and "SHARED" clashes with "Shared". A store
// on another folder sees neither. Closing the first leaves the second working.
TEST(StoreOpen, SeveralStoresShareOneProcessAndOneFile) {
    QTemporaryDir dir;
    TStore first, second, elsewhere;
    QTemporaryDir other;
    ASSERT_TRUE(first.open(dir.path()));
    ASSERT_TRUE(second.open(dir.path()));
    ASSERT_TRUE(elsewhere.open(other.path()));
    ASSERT_TRUE(first.createAccount(QStringLiteral("Shared"), QStringLiteral("s@example.com"), kSomeHash).ok());
    EXPECT_TRUE(second.findAccount(QStringLiteral("shared")));
    EXPECT_FALSE(elsewhere.findAccount(QStringLiteral("shared")));
    EXPECT_EQ(second.createAccount(QStringLiteral("SHARED"), QStringLiteral("t@example.com"), kSomeHash).status,
              TStoreStatus::NameTaken);
    first.close();
    EXPECT_FALSE(first.isOpen());
    EXPECT_TRUE(second.findAccount(QStringLiteral("Shared")));
}

// A store that was never opened answers with DatabaseError or an empty result and sets lastError.
TEST(StoreOpen, OperationsOnAClosedStoreFailWithoutCrashing) {
    TStore store;
    EXPECT_EQ(store.createAccount(QStringLiteral("Nobody"), QStringLiteral("n@example.com"), kSomeHash).status,
              TStoreStatus::DatabaseError);
    EXPECT_FALSE(store.findAccount(QStringLiteral("Nobody")));
    EXPECT_FALSE(store.lastError().isEmpty());
    EXPECT_EQ(store.setBanned(1, true), TStoreStatus::DatabaseError);
}
