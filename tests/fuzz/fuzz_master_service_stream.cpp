// The master link as the service receives it: bytes from a client, split into
// records and decoded. The service's dispatcher goes into the sink.
#include "fuzz_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kf::TRecordSplitter splitter = kf::makeMasterSplitter(kf::TDirection::toServer);
    kf::fuzz::feedStream(splitter, kf::TDirection::toServer, {data, size}, [](std::span<const std::uint8_t> record) {
        kf::fuzz::checkRecord(record, kf::decodeMasterToServer);
    });
    return 0;
}
