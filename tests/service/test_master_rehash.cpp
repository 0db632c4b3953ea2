// The password hash stored for an account is replaced at login when the
// service hashes at another cost, and that work waits its turn in the
// password queue like every other.

#include "masterfixture.h"

using namespace kf;
using namespace kf::test;

namespace {

class RehashTest : public MasterTest {
protected:
    std::int32_t account(const char* name, TPasswordCost cost) {
        const TStoreResult<std::int32_t> made =
            store.createAccount(name, QString(name) + "@example.com", hashPassword("secret", cost));
        EXPECT_TRUE(made.ok()) << name;
        return made.value;
    }

    // Logs in on a new connection without waiting for the answer.
    TRawClient& sendLogin(const char* name) {
        TRawClient& c = connect();
        c.send(loginRecord(name, "secret"));
        return c;
    }
};

// An account hashed at a smaller cost than the service's gets a hash of the
// service's cost, which the next login accepts.
TEST_F(RehashTest, ALoginStoresAHashOfTheServicesCost) {
    const TPasswordCost older{2, 16u << 10};
    const std::int32_t id = account("Olga", older);
    TMasterSettings s = testSettings();
    s.rehashOnLogin = true;
    start(s);

    auto [c, reply] = loginNew("Olga");
    EXPECT_EQ(reply.playerId, id);
    ASSERT_TRUE(waitUntil([&] { return !hashNeedsRehash(store.account(id)->passwordHash, s.passwordCost); }));
    EXPECT_TRUE(verifyPassword("secret", store.account(id)->passwordHash));
    auto [again, second] = loginNew("Olga");
    EXPECT_EQ(second.playerId, id);
}

// The new hash waits in the queue behind the checks of other logins; a
// client that has left by its turn costs no hash, and its old hash stays.
TEST_F(RehashTest, AClientThatLeftBeforeItsTurnCostsNoHash) {
    const TPasswordCost standard = TPasswordCost::standard();
    account("Slow", standard);
    account("Slower", standard);
    const std::int32_t leaver = account("Leaver", TPasswordCost::cheapest());
    const QByteArray oldHash = store.account(leaver)->passwordHash;
    TMasterSettings s = testSettings();
    s.passwordCost = standard;
    s.rehashOnLogin = true;
    s.hashThreads = 1;
    start(s);

    // One check at a time: Slow's, then Leaver's (quick: its hash is cheap),
    // then Slower's, and only then Leaver's new hash.
    TRawClient& slow = sendLogin("Slow");
    settle(20);
    TRawClient& leaving = sendLogin("Leaver");
    settle(20);
    TRawClient& slower = sendLogin("Slower");
    ASSERT_TRUE(leaving.next<TLoginReplyToClient>().has_value());
    leaving.socket().abort();
    ASSERT_TRUE(waitUntil([&] { return !hub->isOnline(leaver); }));

    ASSERT_TRUE(slow.next<TLoginReplyToClient>().has_value());
    ASSERT_TRUE(slower.next<TLoginReplyToClient>().has_value());
    settle(300);
    EXPECT_EQ(hub->authQueue().waiting() + hub->authQueue().running(), 0);
    EXPECT_EQ(hub->authQueue().skipped(), 1) << "the new hash was not left out";
    EXPECT_EQ(store.account(leaver)->passwordHash, oldHash);
}

}  // namespace
