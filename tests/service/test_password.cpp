/*
 * These tests cover argon2id hashing: what verification accepts, the per-hash salt, the cost
 * written into each hash, and when a hash needs redoing. TPasswordHasher does its work away from
 * the caller and hands each answer back later on the caller's thread, and only while the given
 * context object still exists. checkLogin puts a store lookup together with that verification.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

#include "service/store/login.h"
#include "service/store/storeworker.h"
#include "service/store/password.h"
#include "storefixture.h"

using namespace kf;

namespace {

// The cheapest cost keeps the many hashes made in these tests fast.
const TPasswordCost kCheap = TPasswordCost::cheapest();

// Spins the event loop until `done` holds; the timer only keeps a broken
// build from hanging the run.
template <class Pred>
bool waitFor(Pred done) {
    // QEventLoop::WaitForMoreEvents with a 50 ms limit sleeps until an event arrives or the time
    // runs out. The predicate is therefore checked again at least that often.
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(60000);
    while (!done() && guard.isActive()) loop.processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// The application comes first and goes last: queued answers need its event
// loop, and the store its SQL driver.
class AsyncTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.open(dir.path())) << store.lastError().toStdString(); }

    // QCoreApplication takes argc by reference and keeps argv, so both are declared before app.
    // Members are built in declaration order, which means they exist first and outlive it.
    int argc = 1;
    char arg0[8] = "test";
    char* argv[1] = {arg0};
    QCoreApplication app{argc, argv};
    QTemporaryDir dir;
    TStore store;
};

}  // namespace

TEST(PasswordHash, VerifiesOnlyTheRightPassword) {
    const QByteArray hash = hashPassword("secret pw", kCheap);
    ASSERT_TRUE(hash.startsWith("$argon2id$")) << hash.toStdString();
    struct Case {
        QByteArray password;
        QByteArray hash;
        bool expected;
    };
    // A changed letter, changed case, a trailing space, an empty password, a truncated hash, an
    // empty hash and a non-hash all fail. The empty password does match a hash made from itself.
    const Case cases[] = {
        {"secret pw", hash, true},
        {"secret pX", hash, false},
        {"Secret pw", hash, false},
        {"secret pw ", hash, false},
        {"", hash, false},
        {"secret pw", hash.left(hash.size() - 4), false},
        {"secret pw", QByteArray(), false},
        {"secret pw", "not a hash", false},
        {"", hashPassword("", kCheap), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.toStdString() + " against " + c.hash.toStdString());
        EXPECT_EQ(verifyPassword(c.password, c.hash), c.expected);
    }
}

// Two hashes of the same password differ, because each one gets its own random salt.
TEST(PasswordHash, SaltsEveryHash) {
    EXPECT_NE(hashPassword("same", kCheap), hashPassword("same", kCheap));
}

TEST(PasswordHash, StandardCostIsWrittenIntoTheHash) {
    const TPasswordCost standard = TPasswordCost::standard();
    const QByteArray hash = hashPassword("pw", standard);
    // The encoded hash names the memory in KiB (memLimit / 1024) after "$m=" and the pass count
    // after "t=". That is how a stored hash records the cost it was made with.
    EXPECT_TRUE(hash.contains(QByteArray("$m=") + QByteArray::number(qulonglong(standard.memLimit / 1024)) +
                              ",t=" + QByteArray::number(standard.opsLimit)))
        << hash.toStdString();
    EXPECT_TRUE(verifyPassword("pw", hash));
    // A hash needs redoing when its cost differs from the one asked for, or when it cannot be read
    // as a hash at all.
    EXPECT_FALSE(hashNeedsRehash(hash, standard));
    EXPECT_TRUE(hashNeedsRehash(hash, kCheap));
    EXPECT_TRUE(hashNeedsRehash("garbage", standard));
}

// The callbacks run neither inside hash() nor inside verify(). They run later, on the thread that
// is spinning the event loop.
TEST_F(AsyncTest, DeliversResultsOnTheCallersThreadLater) {
    TPasswordHasher hasher(kCheap);
    QObject context;
    QByteArray hash;
    QThread* hashedOn = nullptr;
    hasher.hash("pw1", &context, [&](QByteArray h) {
        hash = h;
        hashedOn = QThread::currentThread();
    });
    // Never within the call: the caller goes on with its other clients.
    EXPECT_EQ(hashedOn, nullptr);
    ASSERT_TRUE(waitFor([&] { return hashedOn != nullptr; }));
    EXPECT_EQ(hashedOn, QThread::currentThread());
    EXPECT_TRUE(verifyPassword("pw1", hash));

    int answers = 0;
    bool right = false, wrong = true;
    hasher.verify("pw1", hash, &context, [&](bool ok) {
        right = ok;
        EXPECT_EQ(QThread::currentThread(), app.thread());
        ++answers;
    });
    hasher.verify("pw2", hash, &context, [&](bool ok) {
        wrong = ok;
        ++answers;
    });
    EXPECT_EQ(answers, 0);
    ASSERT_TRUE(waitFor([&] { return answers == 2; }));
    EXPECT_TRUE(right);
    EXPECT_FALSE(wrong);
}

// Twenty requests are spread over two threads, and each must be answered exactly once. Waiting for
// the pool and running the event loop once more would expose any late second answer.
TEST_F(AsyncTest, ManyRequestsAllAnswerOnce) {
    TPasswordHasher hasher(kCheap, 2);
    QObject context;
    std::vector<int> calls(20, 0);
    for (int i = 0; i < 20; ++i)
        hasher.hash(QByteArray::number(i), &context, [&calls, i](QByteArray h) {
            if (verifyPassword(QByteArray::number(i), h)) ++calls[i];
        });
    ASSERT_TRUE(waitFor([&] { return std::count(calls.begin(), calls.end(), 1) == 20; }));
    hasher.waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 1), 20);
}

// The context is destroyed before the answer arrives, so the callback is dropped. Two rounds of
// events give a queued delivery every chance to appear.
TEST_F(AsyncTest, NoAnswerWhenTheContextIsGone) {
    TPasswordHasher hasher(kCheap);
    bool called = false;
    auto context = std::make_unique<QObject>();
    hasher.hash("pw", context.get(), [&](QByteArray) { called = true; });
    context.reset();
    hasher.waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

// A different-case name still finds the account. Failures report account id 0. Only Oldtimer,
// whose hash was made at a cost other than kCheap, is flagged for rehash.
TEST_F(AsyncTest, ChecksLoginsAgainstTheStore) {
    TPasswordHasher hasher(kCheap);
    TStoreWorker worker;
    ASSERT_TRUE(worker.start(dir.path()));
    const std::int32_t id =
        store.createAccount(QStringLiteral("Walker"), QStringLiteral("w@example.com"), hashPassword("right", kCheap))
            .value;
    ASSERT_GT(id, 0);
    const std::int32_t old =
        store.createAccount(QStringLiteral("Oldtimer"), QStringLiteral("o@example.com"),
                            hashPassword("older", {2, 16u << 10}))
            .value;
    ASSERT_GT(old, 0);

    struct Case {
        QString name;
        QByteArray password;
        TLoginOutcome outcome;
        std::int32_t id;
        bool rehash;
    };
    const Case cases[] = {
        {QStringLiteral("Walker"), "right", TLoginOutcome::Accepted, id, false},
        {QStringLiteral("wALKER"), "right", TLoginOutcome::Accepted, id, false},
        {QStringLiteral("Walker"), "wrong", TLoginOutcome::WrongPassword, 0, false},
        {QStringLiteral("Walker"), "", TLoginOutcome::WrongPassword, 0, false},
        {QStringLiteral("Stranger"), "right", TLoginOutcome::UnknownName, 0, false},
        {QStringLiteral("Oldtimer"), "older", TLoginOutcome::Accepted, old, true},
    };
    QObject context;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " / " + c.password.toStdString());
        std::optional<TLoginCheck> result;
        checkLogin(worker, hasher, c.name, c.password, &context, [&](TLoginCheck r) { result = r; });
        // The result is never set within the checkLogin call itself.
        EXPECT_FALSE(result);
        ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
        EXPECT_EQ(result->outcome, c.outcome);
        EXPECT_EQ(result->accountId, c.id);
        EXPECT_EQ(result->needsRehash, c.rehash);
    }
}
