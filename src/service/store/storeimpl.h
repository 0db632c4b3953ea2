#pragma once
// Internals shared by the files of TStore: the connection, error keeping,
// prepared statements with bound values, write transactions and the name rules.

#include "service/store/store.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <unordered_map>

namespace kf {

struct TStore::TImpl {
    QString connection;  // unique per TStore
    QString error;
    int version = 0;
    bool open = false;

    // Each statement is prepared once per connection, keyed by its text.
    struct TPrepared {
        std::unique_ptr<QSqlQuery> query;
        bool inUse = false;
    };
    std::unordered_map<QString, TPrepared> statements;

    QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }
    // Records the failure of q (or of the connection) and returns false.
    bool fail(const QSqlQuery& q);
    bool fail(const QString& message);
};

// One run of a prepared statement. The statement is reset when the handle
// goes, so that no half-read result keeps a read transaction open on the
// connection (which would hide other connections' changes from it). A
// statement already in use further up the stack gets a fresh one.
class TQuery {
public:
    explicit TQuery(TStore::TImpl& d) : d_(d) {}
    ~TQuery();
    TQuery(const TQuery&) = delete;
    TQuery& operator=(const TQuery&) = delete;

    // Binds values in order and runs sql; a failure is recorded in d.
    bool run(const QString& sql, const QVariantList& values);

    bool next() { return query_ && query_->next(); }
    QVariant value(int i) const { return query_->value(i); }
    int numRowsAffected() const { return query_ ? query_->numRowsAffected() : 0; }
    QVariant lastInsertId() const { return query_ ? query_->lastInsertId() : QVariant(); }

private:
    TStore::TImpl& d_;
    QSqlQuery* query_ = nullptr;
    TStore::TImpl::TPrepared* prepared_ = nullptr;
    std::unique_ptr<QSqlQuery> own_;  // when the cached one is in use
};

// Runs sql with values bound in order through q; a failure is recorded.
inline bool runQuery(TStore::TImpl&, TQuery& q, const QString& sql, std::initializer_list<QVariant> values = {}) {
    return q.run(sql, QVariantList(values));
}

// A write transaction: BEGIN IMMEDIATE, so that a second connection to the
// same file waits for the lock instead of failing half-way. Rolled back
// unless commit() succeeded.
class TWriteTransaction {
public:
    explicit TWriteTransaction(TStore::TImpl& d);
    ~TWriteTransaction();
    TWriteTransaction(const TWriteTransaction&) = delete;
    TWriteTransaction& operator=(const TWriteTransaction&) = delete;
    bool begun() const { return begun_; }
    bool commit();

private:
    TStore::TImpl& d_;
    bool begun_ = false;
    bool done_ = false;
};

// 1..maxLength characters of the name set with no blank at either end.
bool validName(const QString& name, int maxLength);
// The registration check on the address as code-page bytes; at most 100 characters.
bool validEmailAddress(const QString& email);

}  // namespace kf
