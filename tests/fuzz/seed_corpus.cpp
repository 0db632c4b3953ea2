// Writes the seed corpus of the stream fuzz targets: every record of the
// direction each target receives, encoded by the real encoders, alone and all
// in one stream, plus the framing's corner cases; for the service's stream
// also chat lines and questions of a logged-in session that reach its
// routing. Usage: fuzz_seed_corpus <dir>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "proto/master.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Plausible, non-zero field values: the fuzzer mutates from here.
struct SampleFill {
    int n = 0;
    void operator()(std::size_t, std::uint8_t& v) { v = static_cast<std::uint8_t>(++n); }
    void operator()(std::size_t, bool& v) { v = true; }
    void operator()(std::size_t, std::int16_t& v) { v = static_cast<std::int16_t>(++n); }
    void operator()(std::size_t, std::int32_t& v) { v = ++n; }
    template <std::size_t N>
    void operator()(std::size_t, kf::TStr<N>& v) {
        v = std::string("seed") + std::to_string(++n);
    }
    template <class T, std::size_t K>
    void operator()(std::size_t off, std::array<T, K>& a) {
        for (T& e : a) (*this)(off, e);
    }
};

template <class M>
Bytes sampleRecord() {
    M m;
    SampleFill fill;
    M::fields(fill, m);
    return kf::encodeRecord(m);
}

template <class... M>
std::vector<Bytes> sampleRecords(std::type_identity<std::variant<M...>>) {
    return {sampleRecord<M>()...};
}

void write(const std::filesystem::path& file, std::uint8_t deliveries, const Bytes& stream) {
    std::ofstream out(file, std::ios::binary);
    out.put(static_cast<char>(deliveries));
    out.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
}

void writeSeeds(const std::filesystem::path& dir, const std::vector<Bytes>& records) {
    std::filesystem::create_directories(dir);
    Bytes all;
    for (std::size_t i = 0; i < records.size(); ++i) {
        write(dir / ("record" + std::to_string(i)), 0, records[i]);
        all.insert(all.end(), records[i].begin(), records[i].end());
    }
    write(dir / "all-at-once", 0, all);
    write(dir / "all-in-small-pieces", 3, all);
    Bytes skipped{0xFF, 0xFF, 0, 0};
    skipped.insert(skipped.end(), records.front().begin(), records.front().end());
    write(dir / "skipped-types", 0, skipped);
    Bytes unknown{11, 0};
    unknown.insert(unknown.end(), records.back().begin(), records.back().end());
    write(dir / "unknown-type", 1, unknown);
}

kf::TChatToServer chat(std::uint8_t kind, std::string_view addressee, std::string_view text) {
    kf::TChatToServer m;
    m.kind = kind;
    m.addressee = addressee;
    m.text = text;
    return m;
}

kf::TInfoToServer info(std::uint8_t what, std::string_view subject) {
    kf::TInfoToServer m;
    m.what = what;
    m.subject = subject;
    return m;
}

// The service target starts its session logged in as "fuzz" when the first
// byte's top bit is set: lines to itself, to nobody, to teams, in public,
// and the "/info" and "/team" questions, alone and in one stream (where the
// flood limit lets the first lines through).
void writeChatSeeds(const std::filesystem::path& dir) {
    kf::TPublicChatToServer publicLine;
    publicLine.text = "hello all \xe9";
    const std::vector<Bytes> records = {
        kf::encodeRecord(kf::TJoinRegionTeamToServer{}),  // a team for the team lines
        kf::encodeRecord(chat(1, "fuzz", "to myself")),
        kf::encodeRecord(chat(1, "nobody", "to nobody")),
        kf::encodeRecord(chat(2, "Europe", "to a team")),
        kf::encodeRecord(chat(3, "", "to the own team")),
        kf::encodeRecord(chat(1, "fuzz", "bad\tline")),
        kf::encodeRecord(publicLine),
        kf::encodeRecord(info(1, "fuzz")),
        kf::encodeRecord(info(1, "nobody")),
        kf::encodeRecord(info(2, "Europe")),
    };
    Bytes all;
    for (std::size_t i = 0; i < records.size(); ++i) {
        write(dir / ("chat" + std::to_string(i)), 0x80, records[i]);
        all.insert(all.end(), records[i].begin(), records[i].end());
    }
    write(dir / "chat-all-at-once", 0x80, all);
    write(dir / "chat-in-small-pieces", 0x83, all);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus dir>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    writeSeeds(root / "fuzz_master_client_stream", sampleRecords(std::type_identity<kf::TMasterToClient>{}));
    writeSeeds(root / "fuzz_master_service_stream", sampleRecords(std::type_identity<kf::TMasterToServer>{}));
    writeChatSeeds(root / "fuzz_master_service_stream");
    return 0;
}
