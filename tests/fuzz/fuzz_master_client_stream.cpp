// The master link as a client receives it: bytes from the service, split into
// records and decoded. The client's dispatcher goes into the sink.
#include "fuzz_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kf::TRecordSplitter splitter = kf::makeMasterSplitter(kf::TDirection::toClient);
    kf::fuzz::feedStream(splitter, kf::TDirection::toClient, {data, size}, [](std::span<const std::uint8_t> record) {
        kf::fuzz::checkRecord(record, kf::decodeMasterToClient);
    });
    return 0;
}
