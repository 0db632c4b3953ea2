/*
 * Matrix and geometry helpers for a left-handed camera: building world, view and projection
 * matrices, moving points and boxes between spaces, culling boxes against the view frustum, and
 * picking through the screen. rayFromScreen and projectToScreen take the same view and projection
 * and map in opposite directions between pixel coordinates (y down) and world space, and
 * rayTriangle tests a picking ray against one triangle. Frustum computes its six planes once in
 * its constructor from a view-projection matrix, so a moved camera needs a new Frustum.
 */
#include "engine/transforms.h"

#include <glm/gtc/matrix_transform.hpp>
#include <algorithm>
#include <cmath>

namespace kf {

// The product is applied right to left: scale first, then rotation about X, then about Z, then
// translation, so the object turns about its own origin before it is moved.
Mat4 worldMatrix(const Vec3& scale, float rotX, float rotZ, const Vec3& translation) {
    const Mat4 s = glm::scale(Mat4(1.0f), scale);
    const Mat4 rx = glm::rotate(Mat4(1.0f), rotX, Vec3(1, 0, 0));
    const Mat4 rz = glm::rotate(Mat4(1.0f), rotZ, Vec3(0, 0, 1));
    const Mat4 t = glm::translate(Mat4(1.0f), translation);
    return t * rz * rx * s;
}

Vec3 transformPoint(const Mat4& m, const Vec3& p) {
    const Vec4 r = m * Vec4(p, 1.0f);
    // Dividing by w lets projective matrices, such as an inverse view-projection, give a real
    // point; for affine matrices w stays 1 and the divide changes nothing.
    return Vec3(r) / r.w;
}

void Box::add(const Vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

Box transformBox(const Box& b, const Mat4& m) {
    Box out;
    // An empty input gives the default-constructed box instead of transforming its corners.
    if (b.empty()) return out;
    // Bits 0, 1 and 2 of i choose max or min for x, y and z, so the eight values cover every
    // corner; for example, i = 5 gives (max.x, min.y, max.z). The result is the axis-aligned box
    // around the moved corners, which can be larger than the rotated box itself.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                          (i & 4) ? b.max.z : b.min.z);
        // The w component is dropped here, not divided by.
        out.add(Vec3(m * Vec4(corner, 1.0f)));
    }
    return out;
}

// Gribb–Hartmann extraction for clip space -w <= x, y, z <= w.
Frustum::Frustum(const Mat4& vp) {
    const Mat4 t = glm::transpose(vp);  // rows of vp as columns
    const Vec4 r0 = t[0], r1 = t[1], r2 = t[2], r3 = t[3];
    planes_[0] = r3 + r0;
    planes_[1] = r3 - r0;
    planes_[2] = r3 + r1;
    planes_[3] = r3 - r1;
    planes_[4] = r3 + r2;
    planes_[5] = r3 - r2;
    // Normalizing by the length of the xyz part makes dot(normal, point) + w a true signed
    // distance to each plane.
    for (Vec4& p : planes_) p /= glm::length(Vec3(p));
}

bool Frustum::intersects(const Box& b) const {
    if (b.empty()) return false;
    for (const Vec4& p : planes_) {
        // The corner furthest along the plane normal.
        const Vec3 v(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y,
                     p.z >= 0 ? b.max.z : b.min.z);
        // If even the corner furthest along the normal lies behind a plane, the whole box is
        // outside. A box that passes all six planes counts as intersecting, which can include some
        // boxes near the frustum's edges that are actually outside.
        if (glm::dot(Vec3(p), v) + p.w < 0) return false;
    }
    return true;
}

Mat4 lookAtLH(const Vec3& eye, const Vec3& target, const Vec3& up) {
    return glm::lookAtLH(eye, target, up);
}

Mat4 perspectiveLH(float fovY, float aspect, float zNear, float zFar) {
    // The NO variant maps depth to -1..1, the clip convention that the Frustum planes and
    // rayFromScreen's z = -1 and z = 1 assume.
    return glm::perspectiveLH_NO(fovY, aspect, zNear, zFar);
}

Ray rayFromScreen(float px, float py, float width, float height, const Mat4& view,
                  const Mat4& projection) {
    const Mat4 inv = glm::inverse(projection * view);
    // Pixel to normalized device coordinates with y flipped: px = 0 gives -1 and px = width gives
    // 1, while py = 0 (the top row) gives 1.
    const float nx = 2.0f * px / width - 1.0f;
    const float ny = 1.0f - 2.0f * py / height;
    // The same pixel is unprojected at the near (z = -1) and far (z = 1) planes, and the ray runs
    // from the near point toward the far one.
    const Vec3 nearPt = transformPoint(inv, Vec3(nx, ny, -1.0f));
    const Vec3 farPt = transformPoint(inv, Vec3(nx, ny, 1.0f));
    return Ray{nearPt, glm::normalize(farPt - nearPt)};
}

bool projectToScreen(const Vec3& world, float width, float height, const Mat4& view,
                     const Mat4& projection, Vec2f* pixel) {
    const Vec4 clip = projection * view * Vec4(world, 1.0f);
    // Points on or behind the camera plane have w <= 0 and no meaningful screen position, so the
    // pixel is left untouched.
    if (clip.w <= 0) return false;
    const Vec3 ndc = Vec3(clip) / clip.w;
    *pixel = Vec2f((ndc.x + 1.0f) * 0.5f * width, (1.0f - ndc.y) * 0.5f * height);
    return true;
}

// Solves for the barycentric u and v and the distance with cross products; a det near zero means
// the ray runs parallel to the triangle's plane. Because only the size of det is checked, both
// faces are hit.
bool rayTriangle(const Ray& r, const Vec3& a, const Vec3& b, const Vec3& c, float* t) {
    const Vec3 e1 = b - a, e2 = c - a;
    const Vec3 p = glm::cross(r.dir, e2);
    const float det = glm::dot(e1, p);
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    const Vec3 s = r.origin - a;
    const float u = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    const Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(r.dir, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    const float dist = glm::dot(e2, q) * inv;
    // Hits behind the origin are rejected. The distance is in units of dir's length, which
    // rayFromScreen makes 1.
    if (dist < 0.0f) return false;
    *t = dist;
    return true;
}

}  // namespace kf
