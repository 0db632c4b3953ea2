// Master sessions driven by bytes alone, without sockets.

#include "masterfixture.h"

#include "proto/resultcodes.h"
#include "proto/wirevalues.h"

using namespace kf;
using namespace kf::test;

namespace {

// The tests drive TMasterSession through a TCaptureLink instead of a socket. The link's inbox
// holds the records the session sends, closed tells whether the session closed it, and writes
// counts how many writes went out.
class SessionTest : public MasterTest {
protected:
    struct TClient {
        TCaptureLink link;
        std::unique_ptr<TMasterSession> session;
    };

    // Each session is held in its own heap-allocated TClient, so references returned earlier stay
    // valid as the vector grows. start() sends the greeting at once, and GreetsFirst expects it to
    // be the only record.
    TClient& open(const QString& address = "10.0.0.1") {
        auto c = std::make_unique<TClient>();
        c->session = std::make_unique<TMasterSession>(*hub, c->link, address);
        c->session->start();
        sessions.push_back(std::move(c));
        return *sessions.back();
    }

    // The records are encoded and joined into one buffer and handed over in a single receive call.
    // The session sees them as bytes that arrived together, which is how the one-at-a-time and
    // drop-the-rest rules are reached.
    template <class... M>
    static void feed(TClient& c, const M&... records) {
        std::vector<std::uint8_t> bytes;
        (
            [&] {
                const std::vector<std::uint8_t> r = encodeRecord(records);
                bytes.insert(bytes.end(), r.begin(), r.end());
            }(),
            ...);
        c.session->receive(bytes);
    }

    // Waits until a record of type M can be taken out of the inbox. An empty optional means the
    // wait gave up.
    template <class M>
    static std::optional<M> next(TClient& c) {
        std::optional<M> m;
        waitUntil([&] { return (m = c.link.inbox.take<M>()).has_value(); });
        return m;
    }

    // The sessions are destroyed before the fixture's own teardown, so none outlives the hub it
    // was built with.
    void TearDown() override {
        sessions.clear();
        MasterTest::TearDown();
    }

    std::vector<std::unique_ptr<TClient>> sessions;
};

}  // namespace

TEST_F(SessionTest, GreetsFirst) {
    TClient& c = open();
    ASSERT_EQ(c.link.inbox.size(), 1u);
    EXPECT_TRUE(c.link.inbox.take<THelloToClient>().has_value());
}

// Of the three records sent together, only the first registration is acted on. The second
// registration and the login arrive while its check is pending and are dropped, so "Alicia" is
// never created. The later login on the same session, which is already logged in, also draws
// neither a reply nor a result.
TEST_F(SessionTest, OneLoginCheckAtATime) {
    TClient& c = open();
    feed(c, registerRecord("Alice", "secret"), registerRecord("Alicia", "secret"), loginRecord("Alice", "secret"));
    ASSERT_TRUE(next<TLoginReplyToClient>(c).has_value());
    feed(c, loginRecord("Alice", "secret"), TKeepAliveToServer{});
    ASSERT_TRUE(next<TUsersOnlineToClient>(c).has_value());
    settle();
    EXPECT_EQ(c.link.inbox.count<TLoginReplyToClient>() + c.link.inbox.count<TResultToClient>(), 0);
    EXPECT_FALSE(store.findAccount("Alicia").has_value());
    EXPECT_FALSE(c.link.closed);
}

// Neither registration finds the name taken at first. Once the hashes are done, the store lets one
// of them through and answers the other with kResultUsernameTaken.
TEST_F(SessionTest, TwoRegistrationsOfOneNameMeetInTheStore) {
    TClient& a = open("10.0.0.1");
    TClient& b = open("10.0.0.2");
    a.link.inbox.clear();
    b.link.inbox.clear();
    // Both pass the early check; the store decides when the hashes are done.
    feed(a, registerRecord("Same", "one"));
    feed(b, registerRecord("same", "two"));
    ASSERT_TRUE(waitUntil([&] { return a.link.inbox.size() + b.link.inbox.size() >= 2; }));
    settle();
    EXPECT_EQ(a.link.inbox.count<TLoginReplyToClient>() + b.link.inbox.count<TLoginReplyToClient>(), 1);
    const std::optional<TResultToClient> taken =
        a.link.inbox.count<TResultToClient>() ? a.link.inbox.take<TResultToClient>() : b.link.inbox.take<TResultToClient>();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->code, kResultUsernameTaken);
}

// Closing twice does no harm. The first close logs the player out, and bytes arriving afterwards
// are not answered.
TEST_F(SessionTest, ClosingLogsOutAndSilencesTheSession) {
    TClient& c = open();
    feed(c, registerRecord("Bob", "secret"));
    const std::optional<TLoginReplyToClient> reply = next<TLoginReplyToClient>(c);
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(hub->isOnline(reply->playerId));
    c.link.inbox.clear();
    c.session->close("test");
    c.session->close("again");
    EXPECT_TRUE(c.link.closed);
    EXPECT_FALSE(hub->isOnline(reply->playerId));
    EXPECT_EQ(hub->usersOnline(), 0);
    feed(c, TKeepAliveToServer{});
    settle();
    EXPECT_EQ(c.link.inbox.size(), 0u);
}

// The bytes inserted between two keepalives end the session. The keepalive before them is answered
// and the one after is not, which makes the count 1.
TEST_F(SessionTest, AnUnknownTypeClosesAndTheRestIsDropped) {
    TClient& c = open();
    c.link.inbox.clear();
    std::vector<std::uint8_t> bytes = encodeRecord(TKeepAliveToServer{});
    bytes.insert(bytes.end(), {11, 0});
    const std::vector<std::uint8_t> after = encodeRecord(TKeepAliveToServer{});
    bytes.insert(bytes.end(), after.begin(), after.end());
    c.session->receive(bytes);
    EXPECT_TRUE(c.link.closed);
    EXPECT_EQ(c.link.inbox.count<TUsersOnlineToClient>(), 1);
}

// Five sessions queue a login check and are destroyed before the checks finish. A later login for
// the same account is still answered, and nothing is left waiting in the queue.
TEST_F(SessionTest, ASessionGoneDuringItsLoginCheckHarmsNoOne) {
    registerNew("Carol");
    for (int i = 0; i < 5; ++i) {
        TClient& leaving = open(QStringLiteral("10.0.1.%1").arg(i));
        feed(leaving, loginRecord("Carol", "secret"));
    }
    sessions.clear();
    TClient& staying = open();
    feed(staying, loginRecord("Carol", "secret"));
    EXPECT_TRUE(next<TLoginReplyToClient>(staying).has_value());
    EXPECT_EQ(hub->authQueue().waiting(), 0);
}

// The store is closed on its worker thread, so the appearance request and the save fail. The
// keepalive after them is still answered, and the session stays open.
TEST_F(SessionTest, AStoreThatFailsLeavesTheSessionAlive) {
    TClient& c = open();
    feed(c, registerRecord("Dora", "secret"));
    ASSERT_TRUE(next<TLoginReplyToClient>(c).has_value());
    worker.post([](TStore& s) { s.close(); });
    feed(c, TAppearanceToServer{}, TSaveAppearanceToServer{1, 1, 1, 1, 0, 0, 0}, TKeepAliveToServer{});
    ASSERT_TRUE(next<TUsersOnlineToClient>(c).has_value());
    EXPECT_EQ(c.link.inbox.count<TAppearanceToClient>(), 0);
    EXPECT_FALSE(c.link.closed);
}

// Lines from others wait for the end of the loop's turn and go out in one
// write; an answer the receiver gets meanwhile follows them.
TEST_F(SessionTest, LinesOfOneTurnReachTheReceiverInOneWriteAheadOfItsOwnAnswers) {
    TClient& receiver = open("10.0.0.9");
    feed(receiver, registerRecord("Bea", "secret"));
    ASSERT_TRUE(next<TLoginReplyToClient>(receiver).has_value());
    std::vector<TClient*> senders;
    for (int i = 0; i < 3; ++i) {
        TClient& s = open(QStringLiteral("10.0.0.%1").arg(i + 1));
        feed(s, registerRecord("Sender" + std::to_string(i), "secret"));
        ASSERT_TRUE(next<TLoginReplyToClient>(s).has_value());
        senders.push_back(&s);
    }
    settle();
    receiver.link.inbox.clear();
    // The link's write count before the chat lines, so the test can show that the three lines and
    // the keepalive answer leave in exactly one write.
    const int writesBefore = receiver.link.writes;
    for (int i = 0; i < 3; ++i) {
        TChatToServer line;
        line.kind = chatUser;
        // The addressee is written in lower case and still reaches "Bea".
        line.addressee = "bea";
        line.text = "line " + std::to_string(i);
        feed(*senders[i], line);
    }
    feed(receiver, TKeepAliveToServer{});
    EXPECT_EQ(receiver.link.writes - writesBefore, 1);
    const std::deque<TMasterToClient>& got = receiver.link.inbox.records();
    ASSERT_EQ(got.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        const auto* line = std::get_if<TChatToClient>(&got[i]);
        ASSERT_NE(line, nullptr) << i;
        EXPECT_EQ(line->text.str(), "line " + std::to_string(i));
        EXPECT_EQ(line->sender.str(), "Sender" + std::to_string(i));
    }
    EXPECT_TRUE(std::holds_alternative<TUsersOnlineToClient>(got[3]));
    // After a further settle the count must not have risen, so the queued lines were sent only
    // once.
    settle();
    EXPECT_EQ(receiver.link.writes - writesBefore, 1) << "the lines went out again";
}
