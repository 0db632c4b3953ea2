#pragma once
// The fixed texts of the appearance editor ("Modify player"): what a body
// type means for the three ratings, and the items of its lists, in the order
// of the indexes the service stores.

#include <array>
#include <string>
#include <string_view>

#include "core/rgb.h"

namespace kf {

inline constexpr int kBodyTypes = 3;  // 0 Small, 1 Normal, 2 Large

struct TRating {
    std::string_view text;  // "Good", "Normal", "Poor"
    TRGB colour;
};

struct TBodyTypeTexts {
    std::string_view heading;       // "Body type: Small"
    std::array<TRating, 3> ratings; // Speed, Tackling, Heading
};

inline constexpr std::array<std::string_view, 3> kRatingNames{"Speed", "Tackling", "Heading"};

// A body type outside 0..2 reads as Normal (1).
TBodyTypeTexts bodyTypeTexts(int body);

inline constexpr std::array<std::string_view, 3> kSkinNames{"Light", "Medium", "Dark"};
inline constexpr std::array<std::string_view, 6> kHairNames{"Black", "Dark brown", "Brown", "Ligth brown", "Blonde",
                                                            "Bald"};
// Shirt numbers: index 0 "-" (none), then "1" ... "99".
inline constexpr int kShirtNumberItems = 100;
std::string shirtNumberText(int index);

}  // namespace kf
