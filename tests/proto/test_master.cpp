/*
 * Checks the master-protocol record structs against a hand-written table giving each record's
 * direction, type, byte size, name and field offsets, then checks how records encode and decode.
 * Each record type exposes static `direction`, `type`, `size` and `name`, and a static `fields(io,
 * m)` that calls a visitor with each field's offset and a reference to it. `FieldRecorder` uses
 * that hook to list offsets and kinds, and `PatternFill` uses it to give every field a value.
 * `forEachRecord` walks every alternative of `TMasterToClient` and `TMasterToServer` at compile
 * time, so each test runs once per record type. The trailing `static_assert`s probe
 * `layoutIsSound` with a two-field record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "proto/master.h"

using namespace kf;

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr TDirection S2C = TDirection::toClient;
constexpr TDirection C2S = TDirection::toServer;

// ---- The catalogue as published: type, size and every field's offset. ----

// `count` fields of one kind from `offset`, `stride` apart (0: back to back).
struct Group {
    // Byte offset of the group's first field within the whole record, header included.
    std::size_t offset;
    // A "str<n>" field takes n+1 bytes on the wire (see kindWidth).
    std::string kind;  // "u8", "bool", "i32", "str<n>"
    std::size_t count = 1;
    // With 0 the fields are packed at kindWidth apart; {48, "str20", 10, 42} puts ten 21-byte
    // strings at 48, 90, 132, … up to 426.
    std::size_t stride = 0;
};

// One published record; `layout` expands, through `expand`, to the sorted (offset, kind) list that
// the struct's `fields` must report exactly.
struct CatalogueRow {
    TDirection dir;
    int type;
    std::size_t size;
    std::string name;
    std::vector<Group> layout;
};

// Built once on first call and returned by reference; 25 rows go to the client and 34 to the
// server, which is the 59 the first test pins. A row with an empty layout, such as keepAlive, is a
// 4-byte header-only record.
const std::vector<CatalogueRow>& publishedCatalogue() {
    static const std::vector<CatalogueRow> rows = {
        {S2C, 3, 8, "verify", {{4, "u8", 4}}},
        {S2C, 4, 10, "hello", {{4, "str5"}}},
        {S2C, 6, 6, "result", {{4, "u8"}}},
        {S2C, 8, 216, "loginReply",
         {{4, "i32", 9}, {40, "i32", 20}, {120, "u8", 20}, {140, "u8"}, {141, "bool", 2}, {143, "u8"},
          {144, "str15"}, {160, "str20"}, {181, "str32"}}},
        {S2C, 9, 32, "createTeam", {{4, "i32"}, {8, "str20"}}},
        {S2C, 10, 248, "trainingServers",
         {{4, "i32"}, {8, "i32", 10}, {48, "u8", 20}, {68, "bool", 10}, {78, "u8", 10}, {88, "str15", 10}}},
        {S2C, 12, 352, "trainingServer",
         {{4, "i32"}, {9, "u8"}, {12, "bool"}, {13, "str15", 10}, {173, "str15", 10}, {333, "str15"}}},
        {S2C, 24, 164, "chat", {{4, "str15"}, {20, "str20"}, {41, "str120"}, {162, "u8"}}},
        {S2C, 32, 10, "appearance", {{4, "u8", 4}, {8, "i16", 1}}},
        {S2C, 36, 20, "changeUsername", {{4, "str15"}}},
        {S2C, 38, 500, "challengeMatches",
         {{4, "i32"}, {8, "i32", 10}, {48, "str20", 10, 42}, {69, "str20", 10, 42}, {468, "u8", 10},
          {478, "u8", 10, 2}, {479, "u8", 10, 2}}},
        {S2C, 44, 288, "teamsOnline",
         {{4, "i32"}, {8, "i32", 10}, {48, "u8", 20}, {68, "bool", 10}, {78, "str20", 10}}},
        {S2C, 45, 88, "challengeMatch",
         {{4, "i32"}, {9, "u8", 2}, {13, "str20"}, {34, "str20"}, {55, "str15"}, {71, "str15"}}},
        {S2C, 46, 36, "opponentInfo", {{4, "i32", 2}, {12, "str20"}}},
        {S2C, 47, 328, "challengeServers", {{4, "i32"}, {8, "str15", 10}, {168, "str15", 10}}},
        {S2C, 48, 56, "challenge", {{4, "u8", 4}, {8, "u8", 48}}},
        {S2C, 50, 46, "challengeStarted", {{4, "str20"}, {25, "str20"}}},
        {S2C, 56, 204, "membersOnline", {{4, "i32", 50}}},
        {S2C, 67, 8, "usersOnline", {{4, "i32"}}},
        {S2C, 71, 108, "info", {{4, "i32", 12}, {52, "str15"}, {68, "str15"}, {84, "str20"}}},
        {S2C, 72, 136, "teamInfo", {{4, "i32"}, {8, "str15", 8}}},
        {S2C, 74, 10, "reserved", {{4, "u8", 6}}},
        {S2C, 76, 20, "userConnected", {{4, "str15"}}},
        {S2C, 77, 142, "publicChat", {{4, "str120"}, {125, "str15"}}},
        {S2C, 80, 6, "onlineStatus", {{4, "bool"}}},

        {C2S, 3, 20, "verify", {{4, "i32", 4}}},
        {C2S, 5, 142, "register", {{4, "str15"}, {20, "str15"}, {36, "str100"}, {137, "str4"}}},
        {C2S, 7, 42, "login", {{4, "str15"}, {20, "str15"}, {36, "str4"}}},
        {C2S, 9, 26, "createTeam", {{4, "str20"}, {25, "bool"}}},
        {C2S, 10, 12, "trainingServers", {{4, "i32"}, {8, "u8", 4}}},
        {C2S, 12, 8, "trainingServer", {{4, "i32"}}},
        {C2S, 23, 4, "leaveTeam", {}},
        {C2S, 24, 148, "chat", {{4, "str20"}, {25, "str120"}, {146, "u8"}}},
        {C2S, 27, 20, "invitePlayer", {{4, "str15"}}},
        {C2S, 28, 26, "answerInvitation", {{4, "u8"}, {5, "str20"}}},
        {C2S, 29, 22, "setRole", {{4, "u8"}, {5, "str15"}}},
        {C2S, 32, 4, "appearance", {}},
        {C2S, 33, 12, "saveAppearance", {{4, "u8", 7}}},
        {C2S, 36, 20, "changeUsername", {{4, "str15"}}},
        {C2S, 37, 6, "lookingForTeam", {{4, "bool"}}},
        {C2S, 38, 8, "challengeMatches", {{4, "i32"}}},
        {C2S, 44, 12, "teamsOnline", {{4, "i32"}, {8, "bool"}}},
        {C2S, 45, 8, "challengeMatch", {{4, "i32"}}},
        {C2S, 46, 26, "opponentInfo", {{4, "str20"}}},
        {C2S, 47, 8, "challengeServers", {{4, "i32"}}},
        {C2S, 48, 26, "challenge", {{4, "str20"}}},
        {C2S, 49, 66, "startMatch", {{4, "u8", 4}, {8, "str15"}, {24, "str20"}, {45, "str20"}}},
        {C2S, 54, 20, "cancelInvitation", {{4, "str15"}}},
        {C2S, 55, 20, "kickMember", {{4, "str15"}}},
        {C2S, 56, 8, "membersOnline", {{4, "i32"}}},
        {C2S, 60, 8, "setNationality", {{4, "i32"}}},
        {C2S, 62, 48, "teamSettings", {{4, "i32", 3}, {16, "u8", 24}, {40, "str3"}, {44, "bool"}}},
        {C2S, 63, 4, "keepAlive", {}},
        {C2S, 71, 26, "info", {{4, "str20"}, {25, "u8"}}},
        {C2S, 75, 8, "joinRegionTeam", {{4, "i32"}}},
        {C2S, 77, 126, "publicChat", {{4, "str120"}}},
        {C2S, 78, 26, "joinTeam", {{4, "str20"}}},
        {C2S, 79, 8, "deleteCareer", {{4, "i32"}}},
        {C2S, 80, 8, "onlineStatus", {{4, "i32"}}},
    };
    return rows;
}

// Client records that repeat their type in bytes 2-3.
const std::set<int> kRepeatingTypes = {5, 7, 9, 24, 27, 36, 37, 49, 54, 55};

// Wire width of one field of a kind: "str120" gives 121, a length byte plus 120 characters. "u8",
// "bool" and any unrecognised kind fall through to 1.
std::size_t kindWidth(const std::string& kind) {
    if (kind == "i32") return 4;
    if (kind == "i16") return 2;
    if (kind.rfind("str", 0) == 0) return std::stoul(kind.substr(3)) + 1;
    return 1;
}

using FieldList = std::vector<std::pair<std::size_t, std::string>>;

// Turns groups into one (offset, kind) pair per field; {40, "i32", 20} yields 40, 44, … 116. The
// sort makes the result independent of group order, so it compares directly with `layoutOf`.
FieldList expand(const std::vector<Group>& groups) {
    FieldList out;
    for (const Group& g : groups) {
        const std::size_t stride = g.stride ? g.stride : kindWidth(g.kind);
        for (std::size_t i = 0; i < g.count; ++i) out.emplace_back(g.offset + i * stride, g.kind);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Lists the fields a record's layout function names, with their offsets.
struct FieldRecorder {
    FieldList fields;
    // One overload per wire kind maps the C++ field type to the catalogue's kind string.
    void operator()(std::size_t off, const std::uint8_t&) { fields.emplace_back(off, "u8"); }
    void operator()(std::size_t off, const bool&) { fields.emplace_back(off, "bool"); }
    void operator()(std::size_t off, const std::int16_t&) { fields.emplace_back(off, "i16"); }
    void operator()(std::size_t off, const std::int32_t&) { fields.emplace_back(off, "i32"); }
    template <std::size_t N>
    void operator()(std::size_t off, const TStr<N>&) {
        fields.emplace_back(off, "str" + std::to_string(N));
    }
    // Arrays are flattened so that each element is listed at its own offset, element i at off + i
    // * wireWidth<T>.
    template <class T, std::size_t K>
    void operator()(std::size_t off, const std::array<T, K>& a) {
        for (std::size_t i = 0; i < K; ++i) (*this)(off + i * wireWidth<T>, a[i]);
    }
};

// Runs the record's own `fields` over a value-initialised instance, so `M` must be
// default-constructible; the sort matches the order `expand` produces.
template <class M>
FieldList layoutOf() {
    FieldRecorder rec;
    const M m{};
    M::fields(rec, m);
    std::sort(rec.fields.begin(), rec.fields.end());
    return rec.fields;
}

// Gives every field a distinct, non-trivial value: negative and large
// integers, true and false, strings from empty up to their full capacity.
struct PatternFill {
    // Counts every visited field; each value is derived from it, so neighbouring fields get
    // different values.
    int n = 0;
    // Wraps modulo 256: n = 1 gives 237, n = 2 gives 274, stored as 18.
    void operator()(std::size_t, std::uint8_t& v) { v = static_cast<std::uint8_t>(37 * ++n + 200); }
    // Alternates, starting with true for the first field visited.
    void operator()(std::size_t, bool& v) { v = ++n % 2 == 1; }
    void operator()(std::size_t, std::int16_t& v) { v = static_cast<std::int16_t>(-1000 * ++n); }
    void operator()(std::size_t, std::int32_t& v) {
        ++n;
        // Odd counts are negative: n = 1 gives -(0x01020304 + 77777).
        v = (n % 2 ? -1 : 1) * (0x01020304 + 77777 * n);
    }
    template <std::size_t N>
    void operator()(std::size_t, TStr<N>& v) {
        ++n;
        std::string s;
        // Length is (7n) mod (N+1), so lengths vary from empty to N; n = 1 on a TStr<15> gives 7
        // characters, "BCDEFGH".
        for (std::size_t i = 0; i < (n * 7) % (N + 1); ++i) s += static_cast<char>('A' + (n + i) % 26);
        // Every fifth field is instead filled to capacity with a byte above 0x7F.
        if (n % 5 == 0) s = std::string(N, '\xE9');  // full capacity, a code-page letter
        v = s;
    }
    template <class T, std::size_t K>
    void operator()(std::size_t off, std::array<T, K>& a) {
        // All elements get the same offset; PatternFill ignores offsets, and the shared counter
        // still varies each element.
        for (T& e : a) (*this)(off, e);
    }
};

template <class M>
M patterned() {
    M m;
    PatternFill fill;
    M::fields(fill, m);
    return m;
}

template <class V, class F>
void forEachAlternative(F&& f) {
    // Expands one call of `f` per variant alternative, each with a `std::type_identity<M>` tag.
    // The walk itself never constructs an `M`.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(std::type_identity<std::variant_alternative_t<I, V>>{}), ...);
    }(std::make_index_sequence<std::variant_size_v<V>>{});
}

template <class F>
void forEachRecord(F&& f) {
    forEachAlternative<TMasterToClient>(f);
    forEachAlternative<TMasterToServer>(f);
}

// Linear search; returns null when the direction and type pair is not in the table.
const CatalogueRow* findRow(TDirection dir, int type) {
    for (const CatalogueRow& r : publishedCatalogue()) {
        if (r.dir == dir && r.type == type) return &r;
    }
    return nullptr;
}

std::string label(TDirection dir, int type) {
    return std::string(dir == S2C ? "S->C " : "C->S ") + std::to_string(type);
}

template <class M>
bool decodesThroughVariant(const Bytes& bytes, const M& want) {
    // The decoder is picked by the record's direction. Success means decoding worked, chose
    // exactly this alternative and gave an equal value.
    if constexpr (M::direction == S2C) {
        auto v = decodeMasterToClient(bytes);
        return v && std::holds_alternative<M>(*v) && std::get<M>(*v) == want;
    } else {
        auto v = decodeMasterToServer(bytes);
        return v && std::holds_alternative<M>(*v) && std::get<M>(*v) == want;
    }
}

}  // namespace

// Checks both ways: every struct is published and appears only once, and every published row has a
// struct.
TEST(MasterCatalogue, EveryPublishedRecordHasExactlyOneStruct) {
    std::set<std::pair<TDirection, int>> seen;
    forEachRecord([&]<class M>(std::type_identity<M>) {
        EXPECT_NE(findRow(M::direction, M::type), nullptr) << label(M::direction, M::type) << " is not published";
        EXPECT_TRUE(seen.emplace(M::direction, M::type).second) << label(M::direction, M::type) << " twice";
    });
    for (const CatalogueRow& r : publishedCatalogue()) {
        EXPECT_TRUE(seen.count({r.dir, r.type})) << label(r.dir, r.type) << " " << r.name << " has no struct";
    }
    EXPECT_EQ(publishedCatalogue().size(), 59u);
}

TEST(MasterCatalogue, SizesNamesAndFieldOffsetsMatchThePublishedLayouts) {
    forEachRecord([&]<class M>(std::type_identity<M>) {
        const CatalogueRow* row = findRow(M::direction, M::type);
        // An unpublished record has already failed the previous test; returning here avoids
        // dereferencing null.
        if (!row) return;
        SCOPED_TRACE(label(M::direction, M::type) + " " + row->name);
        EXPECT_EQ(M::size, row->size);
        // Both the default and the patterned value must encode to the fixed size, so string
        // contents never change the record length.
        EXPECT_EQ(encodeRecord(M{}).size(), row->size);
        EXPECT_EQ(encodeRecord(patterned<M>()).size(), row->size);
        EXPECT_EQ(masterRecordSize(M::direction, M::type), static_cast<int>(row->size));
        EXPECT_EQ(M::name, row->name);
        EXPECT_EQ(masterRecordName(M::direction, M::type), row->name);
        // Equal sorted lists mean every field has the published offset and kind, with none missing
        // or extra.
        EXPECT_EQ(layoutOf<M>(), expand(row->layout));
    });
}

TEST(MasterCatalogue, UnknownTypesHaveNoSizeAndNoName) {
    // Types absent in that direction, some used only by the other one: 63 is keepAlive to the
    // server, and 67 and 74 exist only towards the client.
    struct Row { TDirection dir; int type; } rows[] = {
        {S2C, 0}, {S2C, -1}, {S2C, 11}, {S2C, 63}, {S2C, 5}, {S2C, 81}, {S2C, 65535},
        {C2S, 0}, {C2S, 4}, {C2S, 67}, {C2S, 74}, {C2S, 76}, {C2S, 11},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(masterRecordSize(r.dir, r.type), 0) << label(r.dir, r.type);
        EXPECT_EQ(masterRecordName(r.dir, r.type), "") << label(r.dir, r.type);
    }
}

TEST(MasterRecords, TypeInBytes0To1AndRepeatedOnlyWhereTheClientDoes) {
    forEachRecord([&]<class M>(std::type_identity<M>) {
        SCOPED_TRACE(label(M::direction, M::type));
        const Bytes b = encodeRecord(patterned<M>());
        // The type is written low byte first with byte 1 zero; every catalogued type is below 256.
        EXPECT_EQ(b[0], M::type & 0xFF);
        EXPECT_EQ(b[1], 0);
        // Only server-bound types in `kRepeatingTypes` carry their type again in byte 2: login (7)
        // starts 07 00 07 00, keepAlive (63) starts 3F 00 00 00.
        const bool repeats = M::direction == C2S && kRepeatingTypes.count(M::type);
        EXPECT_EQ(b[2], repeats ? M::type : 0);
        EXPECT_EQ(b[3], 0);
    });
}

TEST(MasterRecords, EveryRecordSurvivesARoundTrip) {
    forEachRecord([&]<class M>(std::type_identity<M>) {
        SCOPED_TRACE(label(M::direction, M::type));
        const M sent = patterned<M>();
        const Bytes b = encodeRecord(sent);
        M got;
        // Inside the lambda, ASSERT_TRUE only returns from the lambda, so the remaining record
        // types are still checked.
        ASSERT_TRUE(decodeRecord(b, got));
        EXPECT_TRUE(got == sent);
        EXPECT_TRUE(decodesThroughVariant(b, sent));
    });
}

TEST(MasterRecords, DecodersIgnoreBytes2To3AndPadding) {
    forEachRecord([&]<class M>(std::type_identity<M>) {
        SCOPED_TRACE(label(M::direction, M::type));
        const M sent = patterned<M>();
        Bytes b = encodeRecord(sent);
        // Junk where the repeated type may sit must not affect decoding.
        b[2] = 0xAB;
        b[3] = 0xCD;
        // Padding: every byte no field names.
        std::vector<bool> named(b.size(), false);
        // A string's width covers its full capacity, so unused characters inside a string field
        // count as named and are left alone. Result (6 bytes, a u8 at 4) has one padding byte, at
        // 5.
        for (auto [off, kind] : layoutOf<M>()) {
            for (std::size_t i = 0; i < kindWidth(kind); ++i) named[off + i] = true;
        }
        for (std::size_t i = 4; i < b.size(); ++i) {
            if (!named[i]) b[i] = 0x5A;
        }
        M got;
        ASSERT_TRUE(decodeRecord(b, got));
        EXPECT_TRUE(got == sent);
    });
}

TEST(MasterRecords, ShortLongAndMistypedBuffersAreRefused) {
    forEachRecord([&]<class M>(std::type_identity<M>) {
        SCOPED_TRACE(label(M::direction, M::type));
        const M sent = patterned<M>();
        const Bytes whole = encodeRecord(sent);
        // `got` starts with a known value so that the final check shows that no refused decode
        // wrote into it.
        const M untouched = patterned<M>();
        M got = untouched;

        EXPECT_FALSE(decodeRecord(Bytes(whole.begin(), whole.end() - 1), got));
        // Two bytes is shorter than the 4-byte header.
        EXPECT_FALSE(decodeRecord(Bytes(whole.begin(), whole.begin() + 2), got));
        EXPECT_FALSE(decodeRecord(Bytes{}, got));
        Bytes longer = whole;
        longer.push_back(0);
        EXPECT_FALSE(decodeRecord(longer, got));
        Bytes mistyped = whole;
        // Flips one bit of the type byte: 3 becomes 67, 48 becomes 112.
        mistyped[0] ^= 0x40;
        EXPECT_FALSE(decodeRecord(mistyped, got));
        EXPECT_TRUE(got == untouched);

        EXPECT_FALSE(decodesThroughVariant(Bytes(whole.begin(), whole.end() - 1), sent));
        EXPECT_FALSE(decodesThroughVariant(longer, sent));
    });
}

TEST(MasterRecords, VariantDecodersRefuseTypesOfTheOtherDirectionOrNone) {
    // Type 63 is only a server-bound record, so the client-side decoder refuses it.
    const Bytes keepAlive = encodeRecord(TKeepAliveToServer{});
    EXPECT_FALSE(decodeMasterToClient(keepAlive));
    EXPECT_TRUE(decodeMasterToServer(keepAlive));
    const Bytes usersOnline = encodeRecord(TUsersOnlineToClient{});
    EXPECT_FALSE(decodeMasterToServer(usersOnline));
    // Same type, other direction's size: verify is 8 bytes to the client, 20 to the service.
    EXPECT_FALSE(decodeMasterToServer(encodeRecord(TVerifyToClient{})));
    EXPECT_FALSE(decodeMasterToClient(Bytes{}));
    // Brace initialisation makes a one-byte buffer holding the value 4, shorter than a header.
    EXPECT_FALSE(decodeMasterToClient(Bytes{4}));
    // Type 11 is defined in neither direction.
    EXPECT_FALSE(decodeMasterToClient(Bytes{11, 0, 0, 0}));
}

// The layout check refuses what the wire rules forbid.
namespace {
// Smallest record shape that `layoutIsSound` accepts as input: two fields whose offsets, types and
// total size are template arguments.
template <std::size_t Size, std::size_t A, class TA, std::size_t B, class TB>
struct TwoFields {
    static constexpr std::int16_t type = 1;
    static constexpr TDirection direction = S2C;
    static constexpr std::size_t size = Size;
    static constexpr std::string_view name = "probe";
    TA a{};
    TB b{};
    // Same hook shape as the real records: called with const or mutable `m`, it reports each
    // field's offset and reference.
    static constexpr void fields(auto& io, auto& m) {
        io(A, m.a);
        io(B, m.b);
    }
};
using I32 = std::int32_t;
using U8 = std::uint8_t;
// Baseline that passes: the int32 fills bytes 4-7, the u8 is at 8, and bytes 9-11 pad to 12.
static_assert(layoutIsSound<TwoFields<12, 4, I32, 8, U8>>());
static_assert(!layoutIsSound<TwoFields<12, 5, I32, 4, U8>>(), "int32 off its 4-byte boundary");
// The int32 covers bytes 4-7, so a u8 at 6 lands inside it.
static_assert(!layoutIsSound<TwoFields<12, 4, I32, 6, U8>>(), "two fields share a byte");
static_assert(!layoutIsSound<TwoFields<10, 4, I32, 8, U8>>(), "int32 record not a multiple of 4");
// TStr<3> takes bytes 4-7, and a u8 at 8 needs a ninth byte in an 8-byte record.
static_assert(!layoutIsSound<TwoFields<8, 4, TStr<3>, 8, U8>>(), "field past the end");
static_assert(!layoutIsSound<TwoFields<8, 2, U8, 4, U8>>(), "field over bytes 2-3");
static_assert(!layoutIsSound<TwoFields<7, 4, U8, 5, U8>>(), "odd size");
}  // namespace
