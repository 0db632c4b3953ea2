#include "service/store/password.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <sodium.h>

#include <memory>

namespace kf {

namespace {

// Measured on the service's two-core machine, best of five, idle: 3 passes
// over 64 MiB 72 ms; 2 over 64 MiB 52 ms; 2 over 128 MiB 130 ms.
constexpr unsigned long long kStandardOps = 3;
constexpr std::size_t kStandardMem = 64u << 20;

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// A copy of the password that is wiped when the work is done with it.
struct TSecret {
    QByteArray bytes;
    explicit TSecret(const QByteArray& b) : bytes(b) { bytes.detach(); }
    ~TSecret() { sodium_memzero(bytes.data(), std::size_t(bytes.size())); }
    TSecret(const TSecret&) = delete;
    TSecret& operator=(const TSecret&) = delete;
};

// Runs work() on the pool and hands its result to done() on context's
// thread. The watcher belongs to context, so it dies with it and then no
// longer reports.
template <class R>
void runOnPool(QThreadPool& pool, std::function<R()> work, QObject* context, std::function<void(R)> done) {
    auto promise = std::make_shared<QPromise<R>>();
    auto* watcher = new QFutureWatcher<R>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        done(watcher->result());
    });
    watcher->setFuture(promise->future());
    promise->start();
    pool.start([promise, work = std::move(work)] {
        promise->addResult(work());
        promise->finish();
    });
}

}  // namespace

TPasswordCost TPasswordCost::standard() { return {kStandardOps, kStandardMem}; }

TPasswordCost TPasswordCost::cheapest() {
    return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
}

QByteArray hashPassword(const QByteArray& password, TPasswordCost cost) {
    if (!sodiumReady()) return {};
    char out[crypto_pwhash_argon2id_STRBYTES];
    if (crypto_pwhash_argon2id_str(out, password.constData(), std::size_t(password.size()), cost.opsLimit,
                                   cost.memLimit) != 0)
        return {};
    return QByteArray(out);
}

bool verifyPassword(const QByteArray& password, const QByteArray& hash) {
    if (!sodiumReady() || hash.isEmpty() || hash.size() >= crypto_pwhash_argon2id_STRBYTES) return false;
    // The stored string must be NUL-terminated; QByteArray's data() always is.
    return crypto_pwhash_argon2id_str_verify(hash.constData(), password.constData(),
                                             std::size_t(password.size())) == 0;
}

bool hashNeedsRehash(const QByteArray& hash, TPasswordCost cost) {
    if (!sodiumReady() || hash.size() >= crypto_pwhash_argon2id_STRBYTES) return true;
    return crypto_pwhash_argon2id_str_needs_rehash(hash.constData(), cost.opsLimit, cost.memLimit) != 0;
}

TPasswordHasher::TPasswordHasher(TPasswordCost cost, int threads) : cost_(cost) {
    pool_.setMaxThreadCount(threads > 0 ? threads : 1);
}

TPasswordHasher::~TPasswordHasher() { pool_.waitForDone(); }

void TPasswordHasher::hash(const QByteArray& password, QObject* context, std::function<void(QByteArray)> done) {
    auto secret = std::make_shared<TSecret>(password);
    const TPasswordCost cost = cost_;
    runOnPool<QByteArray>(
        pool_, [secret, cost] { return hashPassword(secret->bytes, cost); }, context, std::move(done));
}

void TPasswordHasher::verify(const QByteArray& password, const QByteArray& hash, QObject* context,
                             std::function<void(bool)> done) {
    auto secret = std::make_shared<TSecret>(password);
    runOnPool<bool>(
        pool_, [secret, hash] { return verifyPassword(secret->bytes, hash); }, context, std::move(done));
}

void TPasswordHasher::verifyUnknown(const QByteArray& password, QObject* context, std::function<void()> done) {
    auto secret = std::make_shared<TSecret>(password);
    const TPasswordCost cost = cost_;
    runOnPool<bool>(
        pool_, [secret, cost] { return !hashPassword(secret->bytes, cost).isEmpty(); }, context,
        [done = std::move(done)](bool) { done(); });
}

bool TPasswordHasher::waitForDone(int msecs) { return pool_.waitForDone(msecs); }

}  // namespace kf
