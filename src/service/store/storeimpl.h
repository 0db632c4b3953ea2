#pragma once
// Internals shared by the files of TStore: the connection, error keeping,
// statements with bound values, write transactions and the name rules.

#include "service/store/store.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <initializer_list>

namespace kf {

struct TStore::TImpl {
    QString connection;  // unique per TStore
    QString error;
    int version = 0;
    bool open = false;

    QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }
    // Records the failure of q (or of the connection) and returns false.
    bool fail(const QSqlQuery& q);
    bool fail(const QString& message);
};

// Prepares sql, binds values in order and runs it; a failure is recorded.
bool runQuery(TStore::TImpl& d, QSqlQuery& q, const QString& sql,
              std::initializer_list<QVariant> values = {});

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
