#pragma once
// Password hashes of the accounts: Argon2id strings as libsodium's
// crypto_pwhash_str writes them (algorithm, cost and salt included), and a
// hasher that computes them on worker threads so that one login never holds
// up the service's event loop.

#include <QByteArray>
#include <QThreadPool>

#include <cstddef>
#include <functional>

class QObject;

namespace kf {

// Argon2id's work factors. standard() (3 passes over 64 MiB) takes 70-85 ms
// of processor time for one hash on the service's two-core machine
// (bench_password); cheapest() is the smallest cost libsodium accepts, for
// tests that hash many passwords.
struct TPasswordCost {
    unsigned long long opsLimit = 0;
    std::size_t memLimit = 0;  // bytes
    static TPasswordCost standard();
    static TPasswordCost cheapest();
};

// An empty result when the hash could not be computed (out of memory).
QByteArray hashPassword(const QByteArray& password, TPasswordCost cost);
// True when the hash was made from the password. The comparison takes the
// same time wherever the two differ; a malformed hash gives false.
bool verifyPassword(const QByteArray& password, const QByteArray& hash);
// True when the hash was made with another algorithm or cost than `cost`,
// so that the next successful login should store a new one.
bool hashNeedsRehash(const QByteArray& hash, TPasswordCost cost);

// Runs hashes and verifications on its own thread pool. Each result is
// handed to `done` on the thread of `context`, through its event loop; when
// `context` is destroyed first, `done` is not called. `context` must live in
// the calling thread. The destructor waits for the work under way.
class TPasswordHasher {
public:
    explicit TPasswordHasher(TPasswordCost cost = TPasswordCost::standard(), int threads = 2);
    ~TPasswordHasher();
    TPasswordHasher(const TPasswordHasher&) = delete;
    TPasswordHasher& operator=(const TPasswordHasher&) = delete;

    TPasswordCost cost() const { return cost_; }

    // An empty hash when it could not be computed (out of memory).
    void hash(const QByteArray& password, QObject* context, std::function<void(QByteArray hash)> done);
    void verify(const QByteArray& password, const QByteArray& hash, QObject* context,
                std::function<void(bool matches)> done);
    // Does the work of one verification at this hasher's cost and reports
    // nothing: a login with an unknown name is answered as late as one with
    // a wrong password, so that timing does not tell which names exist.
    void verifyUnknown(const QByteArray& password, QObject* context, std::function<void()> done);

    // For orderly shutdown: waits until no work is queued or running.
    bool waitForDone(int msecs = -1);

private:
    TPasswordCost cost_;
    QThreadPool pool_;
};

}  // namespace kf
