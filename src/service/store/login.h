#pragma once
// The password check of a login: the account is looked up on the store's
// thread, the Argon2id verification runs on the hasher's threads, and the
// outcome comes back on the caller's thread.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

class QObject;

namespace kf {

class TPasswordHasher;
class TStoreWorker;

enum class TLoginOutcome {
    Accepted,
    UnknownName,    // answered after the same work as a wrong password
    WrongPassword,
};

struct TLoginCheck {
    TLoginOutcome outcome = TLoginOutcome::WrongPassword;
    std::int32_t accountId = 0;  // when Accepted
    // When Accepted: the stored hash has another cost than the hasher's; the
    // caller may store hasher.hash(password) with TStore::setPasswordHash.
    bool needsRehash = false;
};

// `done` runs on context's thread (not when context is gone first). The
// caller reads the account again by id when it needs its current state.
void checkLogin(TStoreWorker& store, TPasswordHasher& hasher, const QString& name, const QByteArray& password,
                QObject* context, std::function<void(TLoginCheck)> done);

}  // namespace kf
