/*
 * Reads a WAV file's play time from its RIFF header without decoding any samples. wavDuration
 * loads the whole file, and wavDurationFromBytes walks the chunk list, takes the byte rate from
 * the "fmt " chunk and divides the "data" chunk's length by it.
 */
#include "engine/wav_info.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace kf {

namespace {

// Little-endian 32-bit read; the top byte is widened first so that shifting it by 24 does not go
// through a signed int.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

}  // namespace

// offset 0      4     8      12
//        "RIFF" size  "WAVE" chunks: id(4) size(4) body, padded to even
// "fmt " body: format(2) channels(2) sampleRate(4) byteRate(4) ...
bool wavDurationFromBytes(const uint8_t* b, size_t size, double* seconds) {
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return false;
    uint32_t byteRate = 0;
    size_t pos = 12;
    // Each chunk needs its 8-byte header inside the buffer. A fmt chunk that comes after data is
    // never reached, so such a file fails.
    while (pos + 8 <= size) {
        const uint8_t* id = b + pos;
        const uint32_t len = le32(b + pos + 4);
        const size_t body = pos + 8;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (len < 16 || body + 16 > size) return false;
            // byteRate lies 8 bytes into the fmt body, after format, channels and sampleRate.
            byteRate = le32(b + body + 8);
        } else if (std::memcmp(id, "data", 4) == 0) {
            // Without a fmt chunk before data there is no rate to divide by. For example, 88200
            // data bytes at 44100 bytes per second give 2.0 seconds.
            if (byteRate == 0) return false;
            // A truncated file plays what it has.
            const size_t have = std::min<size_t>(len, size - body);
            *seconds = double(have) / byteRate;
            return true;
        }
        // An odd length skips one pad byte.
        pos = body + len + (len & 1);
    }
    return false;
}

bool wavDuration(const std::string& file, double* seconds) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return wavDurationFromBytes(bytes.data(), bytes.size(), seconds);
}

}  // namespace kf
