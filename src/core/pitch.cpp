/*
 * Builds pitch geometry from a table of three size rows and mirrors each half-extent into a
 * negative and a positive bound. The current geometry lives in the global `pitch`, which
 * setPitchSize replaces as a whole.
 */
#include "core/pitch.h"

namespace kf {

TPitchGeometry pitch;

namespace {
struct SizeRow {
    double grassWidth, grassLength, goalLine, sideLine, boxLine, boxSide, boardHalf;
};
constexpr SizeRow kSizes[3] = {
    {8.0, 12.0, 4.89, 2.895, 3.43, 1.5, 2.3},
    {10.0, 14.0, 5.71, 3.62, 4.0, 1.9, 3.6},
    {12.0, 16.0, 6.52, 4.345, 4.57, 2.3, 4.6},
};
}  // namespace

TPitchGeometry pitchOfSize(int size) {
    // Any size outside 1..3 becomes 3, so the row index below is always 0, 1 or 2.
    if (size < 1 || size > 3) size = 3;
    const SizeRow& r = kSizes[size - 1];
    TPitchGeometry p;
    p.pitchSize = static_cast<std::uint8_t>(size);
    p.grassWidth = r.grassWidth;
    p.grassLength = r.grassLength;
    p.goalLineNeg = -r.goalLine;
    p.goalLinePos = r.goalLine;
    p.sideLineNeg = -r.sideLine;
    p.sideLinePos = r.sideLine;
    p.boxLineNeg = -r.boxLine;
    p.boxLinePos = r.boxLine;
    p.boxSideNeg = -r.boxSide;
    p.boxSidePos = r.boxSide;
    // The net's back lies 0.21 beyond each goal line, and the posts, crossbar and ball are the
    // same on every size.
    p.netBackNeg = p.goalLineNeg - 0.21;
    p.netBackPos = p.goalLinePos + 0.21;
    p.postNeg = -0.42;
    p.postPos = 0.42;
    p.crossbarHeight = 0.267;
    p.ballRadius = 0.016;
    return p;
}

void setPitchSize(int size) { pitch = pitchOfSize(size); }

double boardHalfWidth(const TPitchGeometry& p) {
    // Same fallback as pitchOfSize, so a geometry with a bad pitchSize reads the large row.
    return kSizes[(p.pitchSize >= 1 && p.pitchSize <= 3 ? p.pitchSize : 3) - 1].boardHalf;
}

double boardHalfWidth() { return boardHalfWidth(pitch); }

}  // namespace kf
