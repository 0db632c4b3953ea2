// Worlds stepped by reference: two worlds on different pitches do not touch
// each other or the client's globals, and a world stepped through the
// reference API ends every frame in exactly the state the client's world
// reaches through the entry points without a world.
#include <bit>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "match/ballphysics.h"
#include "match/goalkeeper.h"
#include "match/tutorial.h"
#include "practice_fixture.h"

using namespace kf;

namespace {

// A world with its own records, as a server room holds one.
struct OwnWorld {
    TPracticeWorld state;
    TPitchGeometry pitch;
    TIngamedata shown;
    TMatchWorld world{state, pitch, tuning, shown};
    explicit OwnWorld(int size) : pitch(pitchOfSize(size)) {}
};

// Every number a frame can change, doubles by their bits: the world's state,
// what the hand-over shows and the keepers' forecast.
class Snapshot {
public:
    std::vector<std::uint64_t> bits;

    explicit Snapshot(const TMatchWorld& m) {
        const TPracticeWorld& w = m.state;
        add(w.stage, w.stageTarget, w.stageDone, w.ballLive, w.target, w.holdLeft, w.holdRight, w.holdTackle,
            w.holdJump, w.power, w.ballResetFrames, w.cornerSide, w.playerPos, w.playerSpeed, w.targetBearing,
            w.playerTurn, w.playerDir, w.slideFrames, w.jumpFrames, w.touchCooldown, w.ballPos, w.ballDir,
            w.ballSpeed, w.ballHeight, w.ballClimb, w.keeperRunning, w.keeperRunTo, w.keeperWaitFrames,
            w.keeperReactFrames);
        for (int k = 1; k <= 2; ++k)
            add(w.keeperPos[k], w.keeperSpeed[k], w.keeperDir[k], w.keeperAction[k], w.keeperDiveFrames[k],
                w.keeperCooldown[k], w.keeperPickup[k], w.keeperCatch[k]);
        const TIngamedata& g = m.shown;
        add(g.playerPos(1, 1), g.playerSpeed(1, 1), g.playerDir(1, 1), g.playerTurn(1, 1), g.playerMotion(1, 1),
            g.playerThrowIn(1, 1), g.ballPos, g.ballDir, g.ballSpeed, g.ballHeight, g.keeperWithBall, g.practice,
            g.teamSize, g.phase, g.shirtColour[1].r, g.shirtPattern[1]);
        for (int a = 0; a < kAnimKinds; ++a) add(g.playerAnimStarted(1, 1)[a], g.playerAnimClock(1, 1)[a]);
        for (int k = 1; k <= 2; ++k) {
            add(g.keeperPos[k], g.keeperDir[k], g.keeperSpeed[k], g.keeperAction[k]);
            for (int a = 0; a < kAnimKinds; ++a) add(g.keeperAnimStarted[k][a], g.keeperAnimClock[k][a]);
        }
        const TShotForecast& f = m.forecast;
        add(f.pos, f.dir, f.speed, f.height, f.climb, f.keeperLine, f.nearKeeper);
    }

    // FNV-1a over the bits, to keep a whole run of frames small.
    std::uint64_t hash() const {
        std::uint64_t h = 14695981039346656037ull;
        for (std::uint64_t v : bits) h = (h ^ v) * 1099511628211ull;
        return h;
    }

private:
    void add() {}
    template <class T, class... Rest>
    void add(const T& v, const Rest&... rest) {
        one(v);
        add(rest...);
    }
    void one(double v) { bits.push_back(std::bit_cast<std::uint64_t>(v)); }
    void one(const TVec2& v) {
        one(v.x);
        one(v.y);
    }
    template <class Int>
    void one(Int v) { bits.push_back(static_cast<std::uint64_t>(v)); }
};

// The same script played through either API.
class Api {
public:
    virtual ~Api() = default;
    virtual TMatchWorld& world() = 0;
    virtual void beginLocal(int stage) = 0;
    virtual void step() = 0;
    virtual void key(int k) = 0;
    virtual void stage(int s) = 0;
    virtual void retry() = 0;
    virtual void next() = 0;
};

class ReferenceApi : public Api {
public:
    explicit ReferenceApi(TMatchWorld& w) : w_(w) {}
    TMatchWorld& world() override { return w_; }
    void beginLocal(int stage) override { beginLocalMatch(w_, stage, "tester"); }
    void step() override { practiceStep(w_); }
    void key(int k) override { practiceKey(w_, k); }
    void stage(int s) override { setStage(w_, s); }
    void retry() override { tutorialRetry(w_); }
    void next() override { tutorialNext(w_); }

private:
    TMatchWorld& w_;
};

// The client's world on pitch size 3 plays exactly as the client does; on
// another size it starts through the reference API (the client's own start
// always takes the large pitch) and is then stepped like the client.
class ClientApi : public Api {
public:
    explicit ClientApi(int size) : size_(size) {}
    TMatchWorld& world() override { return clientWorld(); }
    void beginLocal(int stage) override {
        if (size_ == 3) {
            beginLocalMatch(stage, "tester");
        } else {
            setPitchSize(size_);
            beginLocalMatch(clientWorld(), stage, "tester");
        }
    }
    void step() override { practiceStep(); }
    void key(int k) override { practiceKey(k); }
    void stage(int s) override { setStage(s); }
    void retry() override { tutorialRetry(); }
    void next() override { tutorialNext(); }

private:
    int size_;
};

// What the script saw happen, so a script that stops reaching the interesting
// frames is noticed.
struct Events {
    int goals = 0, saves = 0, corners = 0;
    std::set<int> stepsDone;
};

// A scripted practice: shots at both goals from set spots (a keeper now and
// then stepped aside so some go in), corners, recalls, jumps and slides, then
// the tutorial steps with retry and next. The random source is reseeded
// before every frame from the frame number alone, so the script draws the
// same numbers however worlds are interleaved.
class Script {
public:
    Script(Api& api, std::uint64_t seed) : api_(api), seed_(seed) {}

    // Plays one frame; false when the script is over.
    bool frame() {
        if (frame_ == 0) api_.beginLocal(0);
        if (frame_ == kShotFrames) api_.beginLocal(1);
        if (frame_ >= kShotFrames + kTutorialFrames) return false;
        seedRandom(seed_ * 100003 + frame_);
        if (frame_ < kShotFrames) shootingFrame(frame_);
        else tutorialFrame(frame_ - kShotFrames);
        api_.step();
        note();
        ++frame_;
        return true;
    }

    Events events;

private:
    static constexpr int kShotLength = 120, kShots = 24;
    static constexpr int kShotFrames = kShotLength * kShots;
    static constexpr int kStageFrames = 1300, kTutorialFrames = 7 * kStageFrames;

    Api& api_;
    std::uint64_t seed_;
    int frame_ = 0;

    TPracticeWorld& w() { return api_.world().state; }
    TIngamedata& input() { return api_.world().shown; }
    const TPitchGeometry& pitch() { return api_.world().pitch; }

    void shootingFrame(int f) {
        const int n = f / kShotLength, t = f % kShotLength;
        const bool plusGoal = n % 2 == 0;
        const double goalY = plusGoal ? pitch().goalLinePos : pitch().goalLineNeg;
        const double towards = plusGoal ? 1 : -1;
        if (t == 0) {
            // The ball at the player's feet, 1.5 .. 4 in front of the goal.
            w().playerPos = {(n % 5 - 2) * 0.3, goalY - towards * (1.5 + (n % 6) * 0.5)};
            w().playerSpeed = 0;
            w().ballPos = w().playerPos;
            w().ballSpeed = w().ballHeight = w().ballClimb = 0;
            if (n % 3 == 0) w().keeperPos[plusGoal ? 2 : 1] = {2.5, goalY};
        }
        const int charge = n % 4 == 3 ? 0 : 12 + (n * 7) % 27;  // 0: a ground pass
        TIngamedata& g = input();
        g.mouseTarget = t < charge + 3 ? TVec2{(n % 3 - 1) * 0.25, goalY} : w().playerPos;
        g.inputLeft = charge > 0 && t < charge;
        g.inputRight = charge == 0 && t == 1;
        g.inputJump = t == 70 && n % 5 == 1;
        g.inputTackle = t == 90 && n % 5 == 2;
        if (t == 100 && n % 6 == 5) api_.key('C');
        if (t == 110 && n % 7 == 3) api_.key('R');
    }

    void tutorialFrame(int f) {
        const int stage = f / kStageFrames + 1, t = f % kStageFrames;
        if (t == 0 && stage > 1) {
            if (w().stage == stage - 1) api_.next();
            else api_.stage(stage);
        }
        if (t == 200 && stage % 3 == 0) api_.retry();
        const TVec2 area = tutorialTarget(w().stageTarget);
        TIngamedata& g = input();
        g.mouseTarget = area;
        g.inputLeft = (stage == 2 || stage == 4) && t % 90 < 10 + (t / 90) * 8;
        g.inputRight = (stage == 3 || stage == 5) && t % 60 == 30;
        g.inputTackle = stage == 6 && distance(w().playerPos, area) < 0.5;
        if (stage == 7) {
            // Lobs over the wall into an open goal: charge and aim distance vary per attempt.
            const int attempt = t / 150;
            if (t % 150 == 0) w().keeperPos[1] = {2.5, pitch().goalLineNeg};
            g.mouseTarget = {-0.03, w().playerPos.y - 0.6 - 0.3 * (attempt / 3)};
            g.inputLeft = t % 150 < 16 + 6 * (attempt % 3);
        }
        g.inputJump = false;
    }

    void note() {
        const TPracticeWorld& s = w();
        if (s.ballResetFrames == 99) ++events.goals;
        for (int k = 1; k <= 2; ++k)
            if (s.keeperDiveFrames[k] != 0 && s.keeperAction[k] >= kaLowDiveRight) ++events.saves;
        if (s.keeperWaitFrames == 119) ++events.corners;
        if (s.stageDone) events.stepsDone.insert(s.stage);
    }
};

// The hash of every frame of a script played alone on a fresh world.
std::vector<std::uint64_t> playAlone(int size, std::uint64_t seed) {
    auto own = std::make_unique<OwnWorld>(size);
    ReferenceApi api(own->world);
    Script script(api, seed);
    std::vector<std::uint64_t> frames;
    while (script.frame()) frames.push_back(Snapshot(own->world).hash());
    return frames;
}

}  // namespace

using MatchWorld = PracticeTest;

TEST_F(MatchWorld, ReferenceApiMatchesTheClientsEntryPoints) {
    // Frame by frame, the own world through the reference API and the
    // client's world through its entry points, on the same pitch size. While
    // the own world steps the client's pitch has another size, so a rule that
    // read the client's pitch instead of the world's would part them.
    for (int size = 1; size <= 3; ++size) {
        SetUp();
        SCOPED_TRACE("pitch size " + std::to_string(size));
        auto own = std::make_unique<OwnWorld>(size);
        ReferenceApi byReference(own->world);
        ClientApi client(size);
        Script ownScript(byReference, 7), clientScript(client, 7);
        for (int frame = 0;; ++frame) {
            setPitchSize(size % 3 + 1);
            const bool more = ownScript.frame();
            setPitchSize(size);
            ASSERT_EQ(clientScript.frame(), more);
            if (!more) break;
            ASSERT_EQ(Snapshot(own->world).bits, Snapshot(clientWorld()).bits)
                << "first difference in frame " << frame;
        }
        // The script reaches the frames worth comparing.
        EXPECT_GT(ownScript.events.goals, 0);
        EXPECT_GT(ownScript.events.saves, 0);
        EXPECT_GT(ownScript.events.corners, 0);
        EXPECT_TRUE(ownScript.events.stepsDone.contains(1));
        EXPECT_TRUE(ownScript.events.stepsDone.contains(7));
    }
}

TEST_F(MatchWorld, InterleavedWorldsOnTheirOwnPitchesStayApart) {
    // Each world alone first; the same script, so only the pitch tells them apart.
    const std::vector<std::uint64_t> alone[2] = {playAlone(1, 11), playAlone(2, 11)};
    ASSERT_EQ(alone[0].size(), alone[1].size());
    EXPECT_NE(alone[0], alone[1]) << "the two pitches play alike";

    // Then frame by frame, one after the other, beside the client's world.
    const Snapshot clientBefore(clientWorld());
    auto small = std::make_unique<OwnWorld>(1);
    auto normal = std::make_unique<OwnWorld>(2);
    ReferenceApi smallApi(small->world), normalApi(normal->world);
    Script smallScript(smallApi, 11), normalScript(normalApi, 11);
    std::size_t frame = 0;
    for (; frame < alone[0].size(); ++frame) {
        const Snapshot normalBefore(normal->world);
        ASSERT_TRUE(smallScript.frame());
        ASSERT_EQ(Snapshot(normal->world).bits, normalBefore.bits) << "the small world's frame " << frame
                                                                    << " changed the normal one";
        ASSERT_EQ(Snapshot(small->world).hash(), alone[0][frame]) << "small pitch, frame " << frame;

        const Snapshot smallBefore(small->world);
        ASSERT_TRUE(normalScript.frame());
        ASSERT_EQ(Snapshot(small->world).bits, smallBefore.bits) << "the normal world's frame " << frame
                                                                  << " changed the small one";
        ASSERT_EQ(Snapshot(normal->world).hash(), alone[1][frame]) << "normal pitch, frame " << frame;
    }
    EXPECT_FALSE(smallScript.frame());
    EXPECT_EQ(Snapshot(clientWorld()).bits, clientBefore.bits) << "own worlds touched the client's world";
    EXPECT_EQ(pitch.pitchSize, 3);
}

TEST_F(MatchWorld, GoalAndBoardsFollowTheWorldsPitch) {
    // The client's pitch stays large; each own world scores on its own goal line.
    struct Row { int size; double goalLine; } rows[] = {{1, 4.89}, {2, 5.71}, {3, 6.52}};
    for (const Row& r : rows) {
        OwnWorld own(r.size);
        own.state.ballPos = {0.1, -r.goalLine + 0.02};
        own.state.ballDir = 270;
        own.state.ballSpeed = 0.05;
        for (int i = 0; i < 10; ++i) ballStep(own.world);
        EXPECT_EQ(own.state.ballResetFrames, 100) << "size " << r.size;
        EXPECT_NEAR(own.state.ballPos.y, own.pitch.netBackNeg + own.pitch.ballRadius + 0.001, 1e-9)
            << "size " << r.size;
    }
    // Board contact at x = 4.0: inside the large pitch's boards, outside the small one's.
    for (int size : {1, 3}) {
        OwnWorld own(size);
        TBallState b{{4.0, own.pitch.goalLinePos + 0.48}, 80, 0.04, 0, 0};
        ballContacts(own.world, b);
        EXPECT_EQ(b.speed, size == 3 ? 0.02 : 0.04) << "size " << size;
    }
    EXPECT_EQ(w().ballResetFrames, 0);
    EXPECT_EQ(pitch.pitchSize, 3);
}
