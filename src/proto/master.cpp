/*
 * Serves the master-server catalogue to the framing and decoding code, built from the two
 * direction variants. Compile-time checks make sure each direction's rows fit the record limit and
 * have unique positive types. A lookup by direction and type gives each record's size and name.
 * Decoding reads the type from bytes 0-1 and hands the record to the one struct with that type.
 * The splitter factory wraps the size lookup for one direction.
 */
#include "proto/master.h"

#include <algorithm>
#include <utility>

namespace kf {

namespace {

template <class V>
constexpr const auto& catalogue() {
    return TCatalogueOf<V>::rows;
}

// The catalogue's rules, checked once at compile time for every record of a
// direction: sound layout, the right direction, within the largest size, and
// each type only once (the type alone must decide the size).
template <class V, TDirection dir>
constexpr bool catalogueIsSound() {
    bool sound = [&]<std::size_t... I>(std::index_sequence<I...>) {
        return ((layoutIsSound<std::variant_alternative_t<I, V>>() &&
                 std::variant_alternative_t<I, V>::direction == dir &&
                 std::variant_alternative_t<I, V>::size <= kMaxMasterRecordSize) && ...);
    }(std::make_index_sequence<std::variant_size_v<V>>{});
    const auto& rows = catalogue<V>();
    // Pairwise scan: a type of 0 or below, or a repeated type, fails the check. The splitter skips
    // types of 0 or below, so such a row could never arrive.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].type <= 0) sound = false;
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            if (rows[i].type == rows[j].type) sound = false;
        }
    }
    return sound;
}

static_assert(catalogueIsSound<TMasterToClient, TDirection::toClient>());
static_assert(catalogueIsSound<TMasterToServer, TDirection::toServer>());

const TRecordInfo* findRecord(TDirection dir, int type) {
    // Linear search of one direction's rows; nullptr when no row has the type.
    auto find = [type](const auto& rows) -> const TRecordInfo* {
        auto it = std::find_if(rows.begin(), rows.end(), [type](const TRecordInfo& r) { return r.type == type; });
        return it == rows.end() ? nullptr : &*it;
    };
    return dir == TDirection::toClient ? find(catalogue<TMasterToClient>()) : find(catalogue<TMasterToServer>());
}

template <class M, class V>
void decodeAs(std::span<const std::uint8_t> record, std::optional<V>& out) {
    M m;
    // out is left empty unless decodeRecord succeeds.
    if (decodeRecord(record, m)) out.emplace(std::in_place_type<M>, std::move(m));
}

template <class V>
std::optional<V> decodeAny(std::span<const std::uint8_t> record) {
    std::optional<V> out;
    // Under two bytes there is no type to read.
    if (record.size() < 2) return out;
    const std::int16_t type = TWireReader(record).i16(0);
    // Tries each alternative whose type matches. The static_asserts keep types unique, so at most
    // one decodes; type 24 toClient gives TChatToClient.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((std::variant_alternative_t<I, V>::type == type ? decodeAs<std::variant_alternative_t<I, V>>(record, out)
                                                         : void()),
         ...);
    }(std::make_index_sequence<std::variant_size_v<V>>{});
    return out;
}

}  // namespace

int masterRecordSize(TDirection dir, int type) {
    const TRecordInfo* r = findRecord(dir, type);
    // 0 marks the type as unknown, which puts the splitter out of step.
    return r ? static_cast<int>(r->size) : 0;
}

std::string_view masterRecordName(TDirection dir, int type) {
    const TRecordInfo* r = findRecord(dir, type);
    return r ? r->name : std::string_view{};
}

std::optional<TMasterToClient> decodeMasterToClient(std::span<const std::uint8_t> record) {
    return decodeAny<TMasterToClient>(record);
}

std::optional<TMasterToServer> decodeMasterToServer(std::span<const std::uint8_t> record) {
    return decodeAny<TMasterToServer>(record);
}

TRecordSplitter makeMasterSplitter(TDirection incoming) {
    return TRecordSplitter([incoming](int type) { return masterRecordSize(incoming, type); }, kMaxMasterRecordSize);
}

}  // namespace kf
