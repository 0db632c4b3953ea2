// Who hears of a login: everyone while the announcement budget lasts, then
// only the newcomer's team mates.

#include "masterfixture.h"

using namespace kf;
using namespace kf::test;

namespace {

class AnnouncerTest : public MasterTest {
protected:
    // Accounts made directly, members of "Crew" when asked.
    void account(const QString& name, bool crew) {
        const std::int32_t id =
            store.createAccount(name, name + "@example.com", hashPassword("secret", TPasswordCost::cheapest())).value;
        ASSERT_GT(id, 0);
        if (crew) {
            ASSERT_EQ(store.addMember(crewId, id, TTeamRole::Player), TStoreStatus::Ok);
        }
    }

    int heard(TRawClient& c) {
        c.send(TKeepAliveToServer{});
        EXPECT_TRUE(c.next<TUsersOnlineToClient>().has_value());
        return c.inbox.count<TUserConnectedToClient>();
    }

    // Logs the observers in, then five crew members at once.
    std::pair<int, int> storm(double rate, int burst) {
        TMasterSettings s = testSettings();
        s.announceRate = rate;
        s.announceBurst = burst;
        start(s);
        auto [mate, r1] = loginNew("Mate");
        auto [stranger, r2] = loginNew("Stranger");
        EXPECT_TRUE(mate->next<TUserConnectedToClient>().has_value()) << "the mate hears of the stranger";
        mate->inbox.clear();
        stranger->inbox.clear();
        std::vector<TRawClient*> newcomers;
        for (int i = 0; i < 5; ++i) {
            newcomers.push_back(&connect());
            newcomers.back()->send(loginRecord(QStringLiteral("Crew%1").arg(i).toStdString(), "secret"));
        }
        for (TRawClient* c : newcomers) EXPECT_TRUE(c->next<TLoginReplyToClient>().has_value());
        return {heard(*mate), heard(*stranger)};
    }

    void SetUp() override {
        MasterTest::SetUp();
        crewId = store.createTeam("Crew", true).value;
        account("Mate", true);
        account("Stranger", false);
        for (int i = 0; i < 5; ++i) account(QStringLiteral("Crew%1").arg(i), true);
    }

    std::int32_t crewId = 0;
};

}  // namespace

TEST_F(AnnouncerTest, TeamMatesHearEveryLoginOthersOnlyWhileTheBudgetLasts) {
    // A budget of 4 with almost no refill: the two observers' own logins take
    // two, so two of the five crew logins reach everyone.
    const auto [mate, stranger] = storm(0.0001, 4);
    EXPECT_EQ(mate, 5);
    EXPECT_EQ(stranger, 2);
}

TEST_F(AnnouncerTest, WithoutBoundEveryoneHearsEveryLogin) {
    const auto [mate, stranger] = storm(0, 1);
    EXPECT_EQ(mate, 5);
    EXPECT_EQ(stranger, 5);
}

TEST_F(AnnouncerTest, NobodyHearsOfTheirOwnLogin) {
    auto [c, r] = loginNew("Stranger");
    EXPECT_EQ(heard(*c), 0);
    EXPECT_EQ(hub->announcer().counts().logins, 1);
    EXPECT_EQ(hub->announcer().counts().records, 0);
}
