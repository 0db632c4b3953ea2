// The texts of the appearance editor.

#include <gtest/gtest.h>

#include "master/appearance.h"

using namespace kf;

namespace {

// Each rating's colour follows its word in every row below: Good is green, Normal yellow and Poor
// red.
constexpr TRGB kGreen{0, 128, 0}, kRed{255, 0, 0}, kYellow{255, 255, 0};

TEST(Appearance, BodyTypeSetsTheHeadingAndThreeRatings) {
    const struct {
        int body;
        const char* heading;
        // The trailing underscore keeps this apart from the heading text field in the same row.
        TRating speed, tackling, heading_;
    } rows[] = {
        {0, "Body type: Small", {"Good", kGreen}, {"Poor", kRed}, {"Poor", kRed}},
        {1, "Body type: Normal", {"Normal", kYellow}, {"Normal", kYellow}, {"Normal", kYellow}},
        {2, "Body type: Large", {"Poor", kRed}, {"Good", kGreen}, {"Good", kGreen}},
        {7, "Body type: Normal", {"Normal", kYellow}, {"Normal", kYellow}, {"Normal", kYellow}},
    };
    // Body 7 lies outside 0 to 2 and is expected to read exactly like body 1, the Normal type.
    for (const auto& row : rows) {
        const TBodyTypeTexts t = bodyTypeTexts(row.body);
        EXPECT_EQ(t.heading, row.heading) << row.body;
        // The three ratings are compared in the order speed, tackling, heading.
        const TRating expected[3] = {row.speed, row.tackling, row.heading_};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(t.ratings[std::size_t(i)].text, expected[i].text) << row.body << " rating " << i;
            EXPECT_EQ(t.ratings[std::size_t(i)].colour, expected[i].colour) << row.body << " rating " << i;
        }
    }
}

TEST(Appearance, ShirtNumbersRunFromDashToNinetyNine) {
    EXPECT_EQ(shirtNumberText(0), "-");
    EXPECT_EQ(shirtNumberText(1), "1");
    EXPECT_EQ(shirtNumberText(99), "99");
    // The item count itself is expected to fall back to the dash, just as 0 does.
    EXPECT_EQ(shirtNumberText(kShirtNumberItems), "-");
}

}  // namespace
