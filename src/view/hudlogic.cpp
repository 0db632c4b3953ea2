/*
 * Pure helpers for the head-up display: clock and name texts, possession percentages, conversion
 * between the 1024 x 768 virtual screen and real pixels, strict hit and overlap tests, the radar's
 * pitch-to-screen mapping, the tutorial's tackle-key substitution and the waiting screen's roster
 * rows. Each function works only from its arguments or from the shared pitch, camera-preset and
 * ingamedata state. None of them stores anything, and clickSizes is the file's one piece of state
 * of its own.
 */
#include "view/hudlogic.h"

#include <cctype>
#include <cmath>

#include "config/camerapresets.h"
#include "core/ingamedata.h"
#include "core/pitch.h"
#include "core/vkeys.h"
#include "match/tutorial.h"

namespace kf {

// Shared, writable sizes that the hit tests are measured against; they start from the struct's
// defaults.
TClickSizes clickSizes;

// Minute 46 in the first half gives "45+" and minute 91 in the second gives "90+". Minute 46 in
// the second half prints "46", and a half other than 1 or 2 always prints the number.
std::string clockText(int minute, int half) {
    if (minute > 45 && half == 1) return "45+";
    if (minute > 90 && half == 2) return "90+";
    return std::to_string(minute);
}

// Blanks are skipped before counting, so " a b cd" gives "ABC". Fewer than three non-blanks give a
// shorter string, and empty input gives an empty one. The cast to unsigned char keeps toupper
// defined for bytes above 127.
std::string shortNameText(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == ' ') continue;
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        if (out.size() == 3) break;
    }
    return out;
}

// Each share is rounded on its own: 1 and 7 give 12.5 and 87.5, which round to 12 and 88 with
// halves to even. A zero counter gives 0, and two zeros give 0 and 0 without dividing by zero.
std::array<int, 2> possessionShare(long long s1, long long s2) {
    const long long total = s1 + s2;
    auto share = [total](long long s) {
        return s == 0 || total == 0 ? 0 : static_cast<int>(std::nearbyint(100.0 / total * s));
    };
    return {share(s1), share(s2)};
}

// All comparisons are strict, so a cursor exactly on x or on x + w misses. A 90-wide button at x
// 125 takes cursors above 125 and below 215.
bool hitTest(double x, double y, double w, double h, double mx, double my) {
    return x < mx && mx < x + w && y < my && my < y + h;
}

// The virtual point is scaled to the buffer first and then rounded. On a 1280 x 720 buffer,
// virtual (512, 384) lands on pixel (640, 360).
TPixel textPixel(double x, double y, int width, int height) {
    return {static_cast<int>(std::nearbyint(x * width / kVirtualWidth)),
            static_cast<int>(std::nearbyint(y * height / kVirtualHeight))};
}

// A zero or negative client size gives 0 instead of a division by zero. The factor 1024 / w is
// formed first, so x 640 in a 1280-wide window gives 512.
int virtualMouseX(int x, int w) { return w > 0 ? static_cast<int>(std::nearbyint(kVirtualWidth / w * x)) : 0; }
int virtualMouseY(int y, int h) { return h > 0 ? static_cast<int>(std::nearbyint(kVirtualHeight / h * y)) : 0; }

// Side presets use the other radar background and so a different centre.
TVec2 radarCentre(int camera) { return sideCameraPreset(camera) ? TVec2{143, 171} : TVec2{116, 198}; }

TVec2 radarPoint(const TVec2& p, int camera, bool reversed) {
    const double s = reversed ? -1 : 1;
    const double g6 = pitch.sideLinePos, g4 = pitch.goalLinePos;
    const TVec2 c = radarCentre(camera);
    // In a side view the axes swap: pitch y runs along the radar's x, and pitch x runs up its y.
    // The goal line lands 128.5 units from the centre and the touchline 101.8. Reversed flips both
    // signs, which turns the picture round its centre.
    if (sideCameraPreset(camera)) return {c.x + s * 128.5 / g4 * p.y, c.y - s * 101.8 / g6 * p.x};
    // Along the pitch, a point on the touchline (x = sideLinePos) lies 102 units left or right of
    // the centre, and one on the goal line lies 128 units above or below it.
    return {c.x + s * 102 / g6 * p.x, c.y + s * 128 / g4 * p.y};
}

TVec2 centredCorner(const TVec2& c, double w, double h) { return {c.x - w / 2, c.y - h / 2}; }

// Comparisons are strict, so rectangles that only touch do not overlap: one ending at x 100 and
// one starting at 100 fail. A rectangle with zero width or height never overlaps anything.
bool overlaps(const TScreenRect& a, const TScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Only the first mark in each line is handled, and lines without the mark pass through unchanged.
std::vector<std::string> withTackleKeyName(std::vector<std::string> lines, int tackleKey) {
    const std::string name = vkName(tackleKey);
    for (std::string& line : lines) {
        const std::size_t at = line.find(kTackleKeyMark);
        if (at == std::string::npos) continue;
        if (!name.empty()) {
            line.replace(at, kTackleKeyMark.size(), name);
            continue;
        }
        // "... Button or [TackleButton] to ..." loses its "or" with the key.
        constexpr std::string_view kOr = " or ";
        // The at >= size test keeps the subtraction from wrapping when the mark starts the line.
        const bool joined = at >= kOr.size() && line.compare(at - kOr.size(), kOr.size(), kOr) == 0;
        const std::size_t from = joined ? at - kOr.size() : at;
        // The erase runs from the start of " or " (or of the mark alone) through the mark's end.
        // "... Button or <mark> to ..." thus becomes "... Button to ...".
        line.erase(from, at + kTackleKeyMark.size() - from);
    }
    return lines;
}

// Rows hold slot numbers 1 .. rosterSlots() in ascending order, with unused slots left out. The
// list is empty when no slot is used.
std::vector<int> rosterRows(int team) {
    std::vector<int> rows;
    const int n = rosterSlots();
    for (int slot = 1; slot <= n; ++slot)
        if (slotUsed(team, slot)) rows.push_back(slot);
    return rows;
}

}  // namespace kf
