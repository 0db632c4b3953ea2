/*
 * Checks a login in two asynchronous hops: the store worker looks the name up and hands back only
 * the account's id and hash, then the hasher verifies the password on its pool, and the outcome
 * reaches done on context's thread.
 */
#include "service/store/login.h"

#include "service/store/password.h"
#include "service/store/storeworker.h"

#include <QPointer>

#include <optional>

namespace kf {

namespace {

// What crosses from the store's thread to the hasher; the rest of the account is not needed for
// the check.
struct TStoredLogin {
    std::int32_t id = 0;
    QByteArray hash;
};

}  // namespace

void checkLogin(TStoreWorker& store, TPasswordHasher& hasher, const QString& name, const QByteArray& password,
                QObject* context, std::function<void(TLoginCheck)> done) {
    store.run<std::optional<TStoredLogin>>(
        context,
        [name](TStore& s) -> std::optional<TStoredLogin> {
            std::optional<TAccount> account = s.findAccount(name);
            if (!account) return std::nullopt;
            return TStoredLogin{account->id, account->passwordHash};
        },
        [&hasher, password, context, done](std::optional<TStoredLogin> account) {
            if (!account) {
                // An unknown name still costs one hash at the hasher's cost, so it is answered as
                // late as a wrong password.
                hasher.verifyUnknown(password, context, [done] { done({TLoginOutcome::UnknownName, 0, false}); });
                return;
            }
            const std::int32_t id = account->id;
            const bool rehash = hashNeedsRehash(account->hash, hasher.cost());
            hasher.verify(password, account->hash, context, [done, id, rehash](bool matches) {
                if (matches)
                    done({TLoginOutcome::Accepted, id, rehash});
                else
                    done({TLoginOutcome::WrongPassword, 0, false});
            });
        });
}

}  // namespace kf
