/*
 * Checks TRecordSplitter, which rebuilds whole records from a byte stream cut anywhere. Each
 * record opens with a two-byte type, low byte first, and a size function gives its full length;
 * makeMasterSplitter takes sizes from the master catalogue for one direction. feed passes complete
 * records to a sink in order and keeps a partial tail, counted by pending(). Types of zero and
 * below are skipped; an unknown type or an impossible size leaves it out of step until reset().
 * stop() or reset() called from the sink ends the current delivery.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "proto/framing.h"
#include "proto/master.h"

using namespace kf;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes the left side by value and appends the right, so stream building reads as a sum.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes usersOnline(std::int32_t n) {
    TUsersOnlineToClient m;
    m.usersOnline = n;
    return encodeRecord(m);
}

Bytes loginReply() {
    TLoginReplyToClient m;
    m.playerId = 7;
    m.username = "ann";
    m.token = "0123456789abcdef0123456789abcdef";
    return encodeRecord(m);
}

// A client's receiving end: the real master catalogue, records collected in order.
struct ClientStream {
    // Each ClientStream owns a fresh to-client splitter, so rows and cuts never share state.
    TRecordSplitter splitter = makeMasterSplitter(TDirection::toClient);
    std::vector<Bytes> records;

    TSplitState feed(const Bytes& bytes) {
        return splitter.feed(bytes, [this](std::span<const std::uint8_t> r) {
            records.emplace_back(r.begin(), r.end());
        });
    }
    // Feeds the bytes in pieces cut at the given offsets.
    void feedCut(const Bytes& bytes, std::vector<std::size_t> cuts) {
        // The total size is added as the last cut so the final piece runs to the end. For example,
        // cuts {50, 180} feed bytes 0 to 49, 50 to 179, then 180 to the end. A cut of 0 or at the
        // end feeds an empty piece.
        cuts.push_back(bytes.size());
        std::size_t from = 0;
        for (std::size_t to : cuts) {
            feed(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                       bytes.begin() + static_cast<std::ptrdiff_t>(to)));
            from = to;
        }
    }
};

}  // namespace

TEST(RecordSplitter, ARecordCutAcrossDeliveriesWaitsForItsLastByte) {
    const Bytes reply = loginReply();
    // The row "cut before the last byte" at 215 implies the login reply is 216 bytes long. After
    // every cut pattern, exactly one record must come out, with nothing pending and the splitter
    // in step.
    struct Row { const char* what; std::vector<std::size_t> cuts; } rows[] = {
        {"two pieces", {100}},
        {"three pieces", {50, 180}},
        {"cut inside the type", {1}},
        {"cut right after the type", {2}},
        {"cut before the last byte", {215}},
        {"type alone, then the rest in two", {1, 2, 3}},
    };
    for (const Row& row : rows) {
        ClientStream s;
        s.feedCut(reply, row.cuts);
        ASSERT_EQ(s.records.size(), 1u) << row.what;
        EXPECT_EQ(s.records[0], reply) << row.what;
        EXPECT_EQ(s.splitter.pending(), 0u) << row.what;
        EXPECT_EQ(s.splitter.state(), TSplitState::inStep) << row.what;
    }
}

TEST(RecordSplitter, NothingIsHandedOnBeforeTheRecordIsWhole) {
    ClientStream s;
    const Bytes reply = loginReply();
    // All but the last byte are held back as pending and nothing reaches the sink.
    s.feed(Bytes(reply.begin(), reply.end() - 1));
    EXPECT_TRUE(s.records.empty());
    EXPECT_EQ(s.splitter.pending(), reply.size() - 1);
}

TEST(RecordSplitter, SeveralRecordsInOneDeliveryComeOutInOrder) {
    ClientStream s;
    const Bytes stream = usersOnline(1) + loginReply() + usersOnline(2);
    EXPECT_EQ(s.feed(stream), TSplitState::inStep);
    ASSERT_EQ(s.records.size(), 3u);
    EXPECT_EQ(s.records[0], usersOnline(1));
    EXPECT_EQ(s.records[1], loginReply());
    EXPECT_EQ(s.records[2], usersOnline(2));
}

TEST(RecordSplitter, EveryCutOfAStreamGivesTheSameRecords) {
    const Bytes stream = usersOnline(1) + loginReply() + encodeRecord(TReservedToClient{}) + usersOnline(2);
    // Cuts run from 0 to the full size inclusive, so empty first and last pieces are also tried.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        ClientStream s;
        s.feedCut(stream, {cut});
        ASSERT_EQ(s.records.size(), 4u) << "cut at " << cut;
        EXPECT_EQ(s.records[1], loginReply()) << "cut at " << cut;
        EXPECT_EQ(s.records[3], usersOnline(2)) << "cut at " << cut;
    }
}

TEST(RecordSplitter, EveryRecordOfBothDirectionsFedByteByByte) {
    for (TDirection dir : {TDirection::toClient, TDirection::toServer}) {
        // Every record of the direction: its type, zeros, a marker in its last byte.
        Bytes stream;
        std::vector<Bytes> want;
        // Every type from 1 to 99 with a nonzero size gets one record: zeros, the type in byte 0
        // and a marker in the last byte. The stream is fed one byte at a time, and records split
        // at the wrong place would not compare equal.
        for (int type = 1; type < 100; ++type) {
            const int size = masterRecordSize(dir, type);
            if (size == 0) continue;
            Bytes r(static_cast<std::size_t>(size), 0);
            r[0] = static_cast<std::uint8_t>(type);
            r.back() = 0xEE;
            want.push_back(r);
            stream = stream + r;
        }
        TRecordSplitter splitter = makeMasterSplitter(dir);
        std::vector<Bytes> got;
        for (std::uint8_t byte : stream) {
            splitter.feed(Bytes{byte}, [&](std::span<const std::uint8_t> r) { got.emplace_back(r.begin(), r.end()); });
        }
        EXPECT_EQ(got, want) << (dir == TDirection::toClient ? "to client" : "to service");
        // The record counts per direction are fixed at 25 to the client and 34 to the service.
        EXPECT_EQ(want.size(), dir == TDirection::toClient ? 25u : 34u);
    }
}

TEST(RecordSplitter, ReservedType74ConsumesExactlyTenBytes) {
    ClientStream s;
    const Bytes reserved = {74, 0, 0, 0, 1, 2, 3, 4, 5, 6};
    s.feed(reserved + usersOnline(42));
    ASSERT_EQ(s.records.size(), 2u);
    EXPECT_EQ(s.records[0], reserved);
    EXPECT_EQ(s.records[1], usersOnline(42));
    EXPECT_EQ(s.splitter.state(), TSplitState::inStep);
}

// Each prefix is made of two-byte types of zero or below; 0xFE 0xFF is -2. The prefix is repeated
// after the record to show that skipping also clears the tail.
TEST(RecordSplitter, TypesOfZeroAndBelowAreSkippedTwoBytesAtATime) {
    struct Row { const char* what; Bytes prefix; } rows[] = {
        {"65535 (-1)", {0xFF, 0xFF}},
        {"0", {0, 0}},
        {"-32768", {0x00, 0x80}},
        {"several in a row", {0xFF, 0xFF, 0, 0, 0xFE, 0xFF}},
    };
    for (const Row& row : rows) {
        ClientStream s;
        EXPECT_EQ(s.feed(row.prefix + usersOnline(5) + row.prefix), TSplitState::inStep) << row.what;
        ASSERT_EQ(s.records.size(), 1u) << row.what;
        EXPECT_EQ(s.records[0], usersOnline(5)) << row.what;
        EXPECT_EQ(s.splitter.pending(), 0u) << row.what;
        EXPECT_EQ(s.splitter.outOfStepType(), 0) << row.what;
    }
}

TEST(RecordSplitter, AnUnknownTypeLeavesTheStreamOutOfStepUntilReset) {
    ClientStream s;
    const Bytes hello = encodeRecord(THelloToClient{});
    // Feeding continues to report out of step and hands on nothing more until reset() clears the
    // stored type.
    EXPECT_EQ(s.feed(hello + Bytes{11, 0} + usersOnline(1)), TSplitState::outOfStep);
    ASSERT_EQ(s.records.size(), 1u);  // what came before the unknown type is handed on
    EXPECT_EQ(s.records[0], hello);
    EXPECT_EQ(s.splitter.outOfStepType(), 11);
    EXPECT_EQ(s.splitter.pending(), 0u);

    EXPECT_EQ(s.feed(usersOnline(2)), TSplitState::outOfStep);
    EXPECT_EQ(s.records.size(), 1u);

    s.splitter.reset();
    EXPECT_EQ(s.splitter.outOfStepType(), 0);
    EXPECT_EQ(s.feed(usersOnline(3)), TSplitState::inStep);
    ASSERT_EQ(s.records.size(), 2u);
    EXPECT_EQ(s.records[1], usersOnline(3));
}

TEST(RecordSplitter, EachSideKnowsOnlyWhatItReceives) {
    // The service receives keepAlive (63); usersOnline (67) only ever goes to a client.
    TRecordSplitter service = makeMasterSplitter(TDirection::toServer);
    int records = 0;
    auto count = [&](std::span<const std::uint8_t>) { ++records; };
    EXPECT_EQ(service.feed(encodeRecord(TKeepAliveToServer{}), count), TSplitState::inStep);
    EXPECT_EQ(records, 1);
    // The same bytes are in step on one side and out of step on the other, because each
    // direction's catalogue sizes only the types that side receives.
    EXPECT_EQ(service.feed(usersOnline(1), count), TSplitState::outOfStep);
    EXPECT_EQ(service.outOfStepType(), 67);

    ClientStream client;
    EXPECT_EQ(client.feed(encodeRecord(TKeepAliveToServer{})), TSplitState::outOfStep);
    EXPECT_EQ(client.splitter.outOfStepType(), 63);
}

TEST(RecordSplitter, SizesBeyondTheBufferOrBelowTwoAreOutOfStep) {
    // Another link's catalogue: type 61 is 636 bytes, type 16 is the type alone.
    auto sizeOf = [](int type) { return type == 61 ? 636 : type == 16 ? 2 : type == 9 ? 1 : 0; };
    struct Row {
        const char* what;
        std::size_t maxSize;
        Bytes stream;
        TSplitState want;
        std::size_t records;
    } rows[] = {
        {"636 bytes with room for 636", 636, Bytes{61, 0} + Bytes(634, 1), TSplitState::inStep, 1},
        {"636 bytes with room for 500", 500, Bytes{61, 0} + Bytes(634, 1), TSplitState::outOfStep, 0},
        {"a record of the type alone", 500, Bytes{16, 0, 16, 0}, TSplitState::inStep, 2},
        {"a size below the type's own two bytes", 500, Bytes{9, 0, 1}, TSplitState::outOfStep, 0},
    };
    for (const Row& row : rows) {
        TRecordSplitter splitter(sizeOf, row.maxSize);
        std::size_t records = 0;
        EXPECT_EQ(splitter.feed(row.stream, [&](std::span<const std::uint8_t>) { ++records; }), row.want) << row.what;
        EXPECT_EQ(records, row.records) << row.what;
        EXPECT_LE(splitter.pending(), row.maxSize) << row.what;
    }
}

TEST(RecordSplitter, StopOrResetFromTheSinkDropsTheRestOfTheDelivery) {
    const Bytes stream = encodeRecord(THelloToClient{}) + usersOnline(1) + usersOnline(2);
    for (bool stop : {true, false}) {
        TRecordSplitter splitter = makeMasterSplitter(TDirection::toClient);
        int records = 0;
        // The sink stops or resets on the first of three records. Either way the rest of that
        // delivery is dropped, but only a reset splitter accepts the next feed.
        splitter.feed(stream, [&](std::span<const std::uint8_t>) {
            ++records;
            stop ? splitter.stop() : splitter.reset();
        });
        EXPECT_EQ(records, 1) << (stop ? "stop" : "reset");
        EXPECT_EQ(splitter.pending(), 0u);
        EXPECT_EQ(splitter.state(), stop ? TSplitState::stopped : TSplitState::inStep);
        // A stopped splitter ignores further deliveries; a reset one starts afresh.
        splitter.feed(usersOnline(3), [&](std::span<const std::uint8_t>) { ++records; });
        EXPECT_EQ(records, stop ? 1 : 2);
    }
}

TEST(RecordSplitter, ResetDropsAHalfReceivedRecord) {
    ClientStream s;
    const Bytes reply = loginReply();
    // The first 100 bytes of the reply are held as pending until reset() discards them, so the
    // next record is read from its own first byte.
    s.feed(Bytes(reply.begin(), reply.begin() + 100));
    s.splitter.reset();
    s.feed(usersOnline(9));
    ASSERT_EQ(s.records.size(), 1u);
    EXPECT_EQ(s.records[0], usersOnline(9));
}
