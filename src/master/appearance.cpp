/*
 * Maps each body type to its three rating texts and colours, and turns list indexes into shirt
 * number texts. Both lookups turn any index outside their range into a default.
 */
#include "master/appearance.h"

namespace kf {

namespace {

constexpr TRGB kGreen{0, 128, 0};
constexpr TRGB kRed{255, 0, 0};
constexpr TRGB kYellow{255, 255, 0};

constexpr std::array<TBodyTypeTexts, kBodyTypes> kBodyTypeTexts{{
    {"Body type: Small", {{{"Good", kGreen}, {"Poor", kRed}, {"Poor", kRed}}}},
    {"Body type: Normal", {{{"Normal", kYellow}, {"Normal", kYellow}, {"Normal", kYellow}}}},
    {"Body type: Large", {{{"Poor", kRed}, {"Good", kGreen}, {"Good", kGreen}}}},
}};

}  // namespace

TBodyTypeTexts bodyTypeTexts(int body) {
    // For example, -1 or 5 reads as Normal.
    if (body < 0 || body >= kBodyTypes) body = 1;
    return kBodyTypeTexts[static_cast<std::size_t>(body)];
}

std::string shirtNumberText(int index) {
    // Index 0 and out-of-range indexes give "-"; index 7 gives "7".
    if (index <= 0 || index >= kShirtNumberItems) return "-";
    return std::to_string(index);
}

}  // namespace kf
