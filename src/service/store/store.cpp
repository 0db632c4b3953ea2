/*
 * Opens the SQLite file behind TStore and holds the plumbing its operations share. open() first
 * reads the raw file header, then inspects the file through a separate read-only connection, and
 * only then opens the store's named read-write connection, sets foreign keys, WAL and synchronous
 * mode, and runs the missing migration steps. TQuery reuses prepared statements cached per SQL
 * text in TImpl, and TWriteTransaction wraps BEGIN IMMEDIATE with a rollback when it is destroyed
 * uncommitted. Every failure passes through TImpl::fail, which sets lastError() and logs it.
 */
#include "service/store/store.h"

#include "service/store/schema.h"
#include "service/store/storeimpl.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QtEndian>

#include "core/cp1252.h"
#include "core/reftables.h"

#include <atomic>

namespace kf {

namespace {

// The first 100 bytes of every SQLite file.
constexpr int kHeaderSize = 100;
// Compared including its NUL, so all 16 bytes at the start of the header must match.
constexpr char kHeaderMagic[] = "SQLite format 3";  // 16 bytes with its NUL
constexpr int kUserVersionOffset = 60;
constexpr int kApplicationIdOffset = 68;
constexpr int kBusyTimeoutMs = 5000;

QString nextConnectionName() {
    // Each TStore gets a distinct Qt connection name such as kf_store_1, kf_store_2; the counter
    // is atomic so stores made on different threads still get different names.
    static std::atomic<int> counter{0};
    return QStringLiteral("kf_store_%1").arg(++counter);
}

QString newerVersionMessage(const QString& path, qint64 version) {
    return QStringLiteral("%1 was written by a newer version of the service (schema version %2; "
                          "this one knows up to %3); it was left unchanged")
        .arg(QDir::toNativeSeparators(path)).arg(version).arg(latestSchemaVersion());
}

QString foreignMessage(const QString& path) {
    return QStringLiteral("%1 is the database of another program; it was left unchanged")
        .arg(QDir::toNativeSeparators(path));
}

// Checks what can be known from the file itself before SQLite touches it.
// An empty file is taken as a new database, as SQLite does.
QString checkFile(const QString& path, bool* isNew) {
    QFileInfo info(path);
    *isNew = !info.exists();
    if (*isNew) return {};
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.isFile()) return QStringLiteral("%1 is not a file").arg(shown);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(shown, file.errorString());
    // Permissions are checked before the empty-file case, so an empty file that cannot be written
    // is refused rather than taken as new.
    if (!info.isWritable()) return QStringLiteral("no permission to write %1").arg(shown);
    if (!QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("no permission to write in the folder of %1").arg(shown);
    if (file.size() == 0) {
        *isNew = true;
        return {};
    }
    const QByteArray header = file.read(kHeaderSize);
    // A file shorter than the header or lacking the magic is refused before anything is written to
    // it.
    if (header.size() < kHeaderSize || !header.startsWith(QByteArray(kHeaderMagic, sizeof kHeaderMagic)))
        return QStringLiteral("%1 is not an SQLite database; it was left unchanged").arg(shown);
    const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
    const qint32 userVersion = qFromBigEndian<qint32>(bytes + kUserVersionOffset);
    const qint32 applicationId = qFromBigEndian<qint32>(bytes + kApplicationIdOffset);
    // The version is checked before the owner, so a newer file of ours gets the newer-version
    // message. An application_id of 0 passes here; inspectReadOnly then decides by the file's
    // tables.
    if (userVersion > latestSchemaVersion()) return newerVersionMessage(path, userVersion);
    if (userVersion < 0 || (applicationId != 0 && applicationId != kStoreApplicationId)) return foreignMessage(path);
    return {};
}

// quick_check lists problems one a line under a "*** in database main ***" heading.
QString firstProblem(const QString& report) {
    // Returns the first line that is not a heading; a report made only of headings comes back
    // whole.
    for (const QString& line : report.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.startsWith(QLatin1String("***"))) return line;
    return report;
}

// Reads the database through a read-only connection: its integrity, and the
// version and owner as SQLite sees them (the write-ahead log included).
QString inspectReadOnly(const QString& path, const QString& connection) {
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // Read-only so that the inspection never writes; the busy timeout lets a file another
        // connection is writing still be read.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        const QString shown = QDir::toNativeSeparators(path);
        // Runs one statement and stores the first column of its first row; a failure sets error
        // and returns false, which stops the && chain below at that step.
        auto pragma = [&](const char* sql, QVariant* value) {
            QSqlQuery q(db);
            if (!q.exec(QString::fromLatin1(sql)) || !q.next()) {
                error = QStringLiteral("cannot read %1 (%2); it was left unchanged").arg(shown, q.lastError().text());
                return false;
            }
            *value = q.value(0);
            return true;
        };
        QVariant check, version, applicationId, tables;
        if (!db.open()) {
            error = QStringLiteral("cannot open %1: %2").arg(shown, db.lastError().text());
        } else if (pragma("PRAGMA quick_check", &check) && pragma("PRAGMA user_version", &version) &&
                   pragma("PRAGMA application_id", &applicationId) &&
                   pragma("SELECT COUNT(*) FROM sqlite_master", &tables)) {
            // quick_check answers the single row "ok" when it finds nothing wrong. A file at
            // user_version 0 counts as ours only while it has no tables; at any other version its
            // application_id must be ours, so version 1 with application_id 0 is refused as
            // foreign.
            if (check.toString() != QLatin1String("ok"))
                error = QStringLiteral("%1 is damaged (%2); it was left unchanged").arg(shown, firstProblem(check.toString()));
            else if (version.toLongLong() > latestSchemaVersion())
                error = newerVersionMessage(path, version.toLongLong());
            else if (version.toLongLong() == 0 ? tables.toLongLong() > 0
                                               : applicationId.toLongLong() != kStoreApplicationId)
                error = foreignMessage(path);
        }
        db.close();
    }
    // Called only after db has gone out of scope at the closing brace, so no QSqlDatabase handle
    // of this connection remains.
    QSqlDatabase::removeDatabase(connection);
    return error;
}

// Runs through the statement cache; value gets the first column of the first row, or an invalid
// QVariant when no row came back.
bool runPragma(TStore::TImpl& d, const QString& sql, QVariant* value = nullptr) {
    TQuery q(d);
    if (!q.run(sql, {})) return false;
    if (value) *value = q.next() ? q.value(0) : QVariant();
    return true;
}

// Runs every step above from, each in its own write transaction that also sets user_version and
// application_id, so an interrupted step leaves the file at the previous version. From 0 both
// steps run; from 1 only step 2.
bool migrate(TStore::TImpl& d, int from) {
    for (const TMigration& step : schemaMigrations()) {
        if (step.version <= from) continue;
        TWriteTransaction transaction(d);
        if (!transaction.begun()) return false;
        for (const char* statement : step.statements) {
            // A plain QSqlQuery, so the one-off schema statements do not enter the statement
            // cache.
            QSqlQuery q(d.db());
            // Returning destroys transaction, whose destructor rolls back while keeping this
            // message as the error.
            if (!q.exec(QString::fromLatin1(statement)))
                return d.fail(QStringLiteral("schema step %1 (%2) failed: %3")
                                  .arg(step.version).arg(QLatin1String(step.summary), q.lastError().text()));
        }
        if (!runPragma(d, QStringLiteral("PRAGMA user_version = %1").arg(step.version)) ||
            !runPragma(d, QStringLiteral("PRAGMA application_id = %1").arg(kStoreApplicationId)) ||
            !transaction.commit())
            return false;
        // Advanced only after the commit, so it matches what the file holds.
        d.version = step.version;
    }
    return true;
}

}  // namespace

bool TStore::TImpl::fail(const QSqlQuery& q) {
    return fail(q.lastError().text());
}

// The message becomes lastError() and is logged; returning false lets callers write return
// d.fail(...).
bool TStore::TImpl::fail(const QString& message) {
    error = message;
    qWarning("store: %s", qUtf8Printable(message));
    return false;
}

TQuery::~TQuery() {
    // Finishing releases the result set, so the cached statement can run again; clearing inUse
    // hands it back to the cache.
    if (query_) query_->finish();
    if (prepared_) prepared_->inUse = false;
}

bool TQuery::run(const QString& sql, const QVariantList& values) {
    // Cleared first, so lastError() is empty after an operation that succeeds.
    d_.error.clear();
    if (!d_.open) return d_.fail(QStringLiteral("the store is not open"));
    // A second run() on the same TQuery skips the lookup and re-executes its statement with the
    // new values, whatever sql it is given.
    if (!query_) {
        // operator[] inserts an empty entry the first time a SQL text is seen.
        TStore::TImpl::TPrepared& cached = d_.statements[sql];
        // An idle cached statement is reused; with none cached, the freshly prepared one is
        // stored; while the cached one is in use, for example by an enclosing TQuery with the same
        // text, the fresh one belongs to this TQuery alone.
        if (cached.query && !cached.inUse) {
            prepared_ = &cached;
            query_ = cached.query.get();
        } else {
            auto fresh = std::make_unique<QSqlQuery>(d_.db());
            if (!fresh->prepare(sql)) return d_.fail(*fresh);
            query_ = fresh.get();
            if (!cached.query) {
                cached.query = std::move(fresh);
                prepared_ = &cached;
            } else {
                own_ = std::move(fresh);
            }
        }
        if (prepared_) prepared_->inUse = true;
    }
    // Values bind by position, the first to the first placeholder.
    for (int i = 0; i < values.size(); ++i) query_->bindValue(i, values[i]);
    if (!query_->exec()) return d_.fail(*query_);
    return true;
}

TWriteTransaction::TWriteTransaction(TStore::TImpl& d) : d_(d) {
    if (!d_.open) {
        d_.error = QStringLiteral("the store is not open");
        return;
    }
    TQuery q(d_);
    // IMMEDIATE takes the write lock at once, so a file held by another writer fails here, after
    // the busy timeout, rather than at a later write.
    begun_ = q.run(QStringLiteral("BEGIN IMMEDIATE"), {});
}

TWriteTransaction::~TWriteTransaction() {
    if (begun_ && !done_) {
        // Running ROLLBACK clears the error, so the message of the failure that led here is saved
        // and put back.
        const QString error = d_.error;  // what made the transaction fail
        TQuery q(d_);
        q.run(QStringLiteral("ROLLBACK"), {});
        d_.error = error;
    }
}

bool TWriteTransaction::commit() {
    TQuery q(d_);
    // When COMMIT fails, done_ stays false and the destructor rolls back.
    if (!q.run(QStringLiteral("COMMIT"), {})) return false;
    done_ = true;
    return true;
}

TStore::TStore() : d_(new TImpl) { d_->connection = nextConnectionName(); }

TStore::~TStore() {
    close();
    delete d_;
}

QString TStore::databaseFileName() { return QStringLiteral("kickfield.sqlite"); }

QString TStore::databasePath(const QString& dataDir) {
    return QDir(dataDir).filePath(databaseFileName());
}

bool TStore::open(const QString& dataDir) {
    // Closing first makes a second open() a reopen on the same connection name.
    close();
    if (!QDir().mkpath(dataDir))
        return d_->fail(QStringLiteral("cannot create the data folder %1").arg(QDir::toNativeSeparators(dataDir)));
    const QString path = databasePath(dataDir);
    bool isNew = false;
    QString error = checkFile(path, &isNew);
    // The inspection uses its own connection name, so it never clashes with the store's
    // connection.
    if (error.isEmpty() && !isNew) error = inspectReadOnly(path, d_->connection + QStringLiteral("_check"));
    if (!error.isEmpty()) return d_->fail(error);

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d_->connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        if (!db.open()) {
            error = QStringLiteral("cannot open %1: %2").arg(QDir::toNativeSeparators(path), db.lastError().text());
        }
    }
    // The connection was added even when opening failed, so it is removed before returning.
    if (!error.isEmpty()) {
        QSqlDatabase::removeDatabase(d_->connection);
        return d_->fail(error);
    }
    d_->open = true;
    QVariant journal, version;
    const bool ready = runPragma(*d_, QStringLiteral("PRAGMA foreign_keys = ON")) &&
                       runPragma(*d_, QStringLiteral("PRAGMA journal_mode = WAL"), &journal) &&
                       runPragma(*d_, QStringLiteral("PRAGMA synchronous = NORMAL")) &&
                       runPragma(*d_, QStringLiteral("PRAGMA user_version"), &version);
    // journal_mode answers the mode now in effect; anything other than wal means the switch did
    // not happen and the open fails.
    if (ready && journal.toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        d_->fail(QStringLiteral("cannot switch %1 to write-ahead logging").arg(QDir::toNativeSeparators(path)));
    } else if (ready) {
        d_->version = version.toInt();
        if (migrate(*d_, d_->version)) return true;
    }
    // Saved across close() so that lastError() still tells why open() failed.
    error = d_->error;
    close();
    d_->error = error;
    return false;
}

void TStore::close() {
    if (!d_->open) return;
    // Cached statements are dropped before their connection closes.
    d_->statements.clear();
    {
        QSqlDatabase db = d_->db();
        db.close();
    }
    QSqlDatabase::removeDatabase(d_->connection);
    d_->open = false;
    d_->version = 0;
}

bool TStore::isOpen() const { return d_->open; }
int TStore::schemaVersion() const { return d_->version; }
QString TStore::lastError() const { return d_->error; }

std::int64_t TStore::dataVersion() {
    QVariant version;
    // An invalid value means no row came back; like a failed query it gives -1.
    if (!runPragma(*d_, QStringLiteral("PRAGMA data_version"), &version) || !version.isValid()) return -1;
    return version.toLongLong();
}

bool validName(const QString& name, int maxLength) {
    if (name.isEmpty() || name.size() > maxLength) return false;
    // Characters above 127 and a blank at either end are refused before the name-set check, so "
    // Bob" fails at its leading blank.
    if (name.front() == QLatin1Char(' ') || name.back() == QLatin1Char(' ')) return false;
    for (QChar c : name)
        if (c.unicode() > 127) return false;  // only ASCII letters belong to the name set
    return allowedName(name.toLatin1().toStdString());
}

bool validEmailAddress(const QString& email) {
    if (email.isEmpty() || email.size() > int(kEmailChars)) return false;
    const std::string utf8 = email.toStdString();
    const std::string bytes = utf8ToCp1252(utf8);
    // The address counts only if conversion to code page 1252 and back gives the same text;
    // validEmail then checks the converted bytes.
    if (cp1252ToUtf8(bytes) != utf8) return false;  // a character the code page lacks
    return validEmail(bytes);
}

std::int64_t TStore::currentTime() { return QDateTime::currentSecsSinceEpoch(); }

QString statusText(TStoreStatus status) {
    switch (status) {
    case TStoreStatus::Ok: return QStringLiteral("done");
    case TStoreStatus::NotFound: return QStringLiteral("not found");
    case TStoreStatus::NameTaken: return QStringLiteral("the name is taken");
    case TStoreStatus::InvalidName: return QStringLiteral("the name is not allowed");
    case TStoreStatus::InvalidEmail: return QStringLiteral("the e-mail address is not valid");
    case TStoreStatus::InvalidValue: return QStringLiteral("a value is out of range");
    case TStoreStatus::CurrentCareer: return QStringLiteral("the current career cannot be deleted");
    case TStoreStatus::AlreadyInTeam: return QStringLiteral("the player is in a team already");
    case TStoreStatus::AlreadyInvited: return QStringLiteral("the player is invited already");
    case TStoreStatus::NotInvited: return QStringLiteral("there is no such invitation");
    case TStoreStatus::TeamFull: return QStringLiteral("the team has the most members it may have");
    case TStoreStatus::NotInTeam: return QStringLiteral("the player is not a member of the team");
    case TStoreStatus::DatabaseError: return QStringLiteral("database error");
    }
    // A value outside the cases above gives an empty text.
    return {};
}

}  // namespace kf
