/*
 * Tests verifyAnswer, which derives four 32-bit words from a four-byte challenge and a version
 * string. The tests pin one known answer and expect every word to change for any single flipped
 * challenge bit. They also expect distinct answers for distinct versions and no shared answer
 * across 65536 challenges.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "proto/verify.h"

using namespace kf;

namespace {
const TVerifyChallenge kChallenge{0x12, 0x34, 0x56, 0x78};
}

// Client and service built at different times must still agree: the
// derivation is pinned by one known answer.
TEST(VerifyAnswer, KnownAnswer) {
    const TVerifyAnswer expected{996488304, -1474638705, 1200005324, -44616662};
    EXPECT_EQ(verifyAnswer(kChallenge, "0092"), expected);
}

TEST(VerifyAnswer, EveryChallengeBitChangesEveryWord) {
    const TVerifyAnswer base = verifyAnswer(kChallenge, "0092");
    for (int bit = 0; bit < 32; ++bit) {
        TVerifyChallenge c = kChallenge;
        // bit / 8 picks the byte and bit % 8 the bit within it; for example bit 13 flips bit 5 of
        // byte 1.
        c[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        const TVerifyAnswer other = verifyAnswer(c, "0092");
        for (std::size_t w = 0; w < base.size(); ++w) EXPECT_NE(other[w], base[w]) << "bit " << bit << " word " << w;
    }
}

TEST(VerifyAnswer, TheVersionTakesPart) {
    // The empty string and the five-character "0092" with a trailing NUL must both answer
    // differently from "0092", so the whole string, length included, takes part.
    const std::string versions[] = {"0092", "0093", "092", "00920", "", std::string("0092\0", 5), "9200"};
    std::set<TVerifyAnswer> answers;
    for (const std::string& v : versions) answers.insert(verifyAnswer(kChallenge, v));
    EXPECT_EQ(answers.size(), std::size(versions));
}

TEST(VerifyAnswer, NoTwoChallengesShareAnAnswer) {
    std::set<TVerifyAnswer> answers;
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            answers.insert(verifyAnswer({std::uint8_t(a), std::uint8_t(b), 0, 0}, "0092"));
    EXPECT_EQ(answers.size(), 65536u);
}
