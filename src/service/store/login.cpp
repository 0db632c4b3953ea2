#include "service/store/login.h"

#include "service/store/password.h"
#include "service/store/store.h"

namespace kf {

void checkLogin(TStore& store, TPasswordHasher& hasher, const QString& name, const QByteArray& password,
                QObject* context, std::function<void(TLoginCheck)> done) {
    const std::optional<TAccount> account = store.findAccount(name);
    if (!account) {
        hasher.verifyUnknown(password, context,
                             [done = std::move(done)] { done({TLoginOutcome::UnknownName, 0, false}); });
        return;
    }
    const std::int32_t id = account->id;
    const bool rehash = hashNeedsRehash(account->passwordHash, hasher.cost());
    hasher.verify(password, account->passwordHash, context, [done = std::move(done), id, rehash](bool matches) {
        if (matches)
            done({TLoginOutcome::Accepted, id, rehash});
        else
            done({TLoginOutcome::WrongPassword, 0, false});
    });
}

}  // namespace kf
