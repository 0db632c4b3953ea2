#pragma once
// The rules behind the head-up display that do not need a window: texts,
// the virtual 1024 x 768 screen, hit tests, the radar mapping and the rows of
// the waiting screen.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/vec2.h"

namespace kf {

constexpr double kVirtualWidth = 1024;
constexpr double kVirtualHeight = 768;

// Button positions on the virtual screen, shared by the waiting screen, the
// menu and the completion screen, and the chat boxes under the history.
constexpr double kLeaveX = 125, kChangeX = 219, kReadyX = 313, kButtonY = 586;
constexpr double kTargetBoxX = 10, kTargetBoxY = 710, kTextBoxX = 10, kTextBoxY = 736;

// Virtual sizes of the click rectangles (the textures' own sizes once loaded).
struct TClickSizes {
    double buttonW = 90, buttonH = 36;          // "ready"
    double targetBoxW = 150, targetBoxH = 22;   // "editSmall"
    double textBoxW = 500, textBoxH = 22;       // "editBig"
};
extern TClickSizes clickSizes;

// "45+" / "90+" in stoppage time, else the minute.
std::string clockText(int matchMinute, int half);
// The first three characters that are not blanks, upper-cased.
std::string shortNameText(std::string_view shortName);
// Shares in percent of the two teams' summed counters, rounded half to even.
std::array<int, 2> possessionShare(long long sum1, long long sum2);

// Strict on all sides, in virtual units against the cursor.
bool hitTest(double x, double y, double w, double h, double mouseX, double mouseY);

// Where drawText puts a virtual point on a W x H back buffer: each coordinate
// taken to the nearest whole pixel, halves to even.
struct TPixel {
    int x = 0;
    int y = 0;
};
TPixel textPixel(double x, double y, int width, int height);

// Cursor pixel position in the window to virtual units.
int virtualMouseX(int x, int clientWidth);
int virtualMouseY(int y, int clientHeight);

// Radar: a pitch point to the virtual screen for the selected camera preset.
TVec2 radarPoint(const TVec2& pitchPoint, int selectedCamera, bool reversedAngle);
// The radar's centre (where the centre spot maps) for the selected preset.
TVec2 radarCentre(int selectedCamera);
// The top left corner of an image of w x h units centred on a point. Radar
// dots and the radar's background are placed this way, so a dot marks its
// point with its middle and the background's drawn lines lie where the
// mapping puts the touchlines and goal lines.
TVec2 centredCorner(const TVec2& centre, double w, double h);

// A rectangle of the virtual screen.
struct TScreenRect {
    double x = 0, y = 0, w = 0, h = 0;
};
// True when the two rectangles share more than an edge.
bool overlaps(const TScreenRect& a, const TScreenRect& b);

// Tutorial instructions as the player reads them: the tackle key's mark
// replaced by the name of the key configured for tackling (a virtual-key
// code); without a key the text names the middle button alone.
std::vector<std::string> withTackleKeyName(std::vector<std::string> lines, int tackleKey);

// Waiting screen: the used slots 1 .. teamSize of a team, packed into rows.
std::vector<int> rosterRows(int team);

}  // namespace kf
