/*
 * Evaluates two kinds of curve: quadratic ones as a direct weighted sum for each point, cubic ones
 * as a polynomial whose coefficients are cached between calls.
 */
#include "game/foundation/drovane/bezier.h"

namespace Drovane {

using engine::Vector3;

Vector3 Bezier::CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

std::vector<Vector3> Bezier::GetBezierList(Vector3 startPoint, Vector3 controlPoint, Vector3 endPoint,
                                           int segmentNum) {
    std::vector<Vector3> points;
    if (segmentNum <= 0) return points;
    points.reserve(static_cast<std::size_t>(segmentNum));
    for (int i = 1; i <= segmentNum; ++i) {
        // The last step divides segmentNum by itself, so t is exactly 1 and the start and control
        // weights vanish.
        const float t = static_cast<float>(i) / static_cast<float>(segmentNum);
        points.push_back(CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint));
    }
    return points;
}

GetBezierPoint::GetBezierPoint(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3)
    : p0(v0), p1(v1), p2(v2), p3(v3) {}

void GetBezierPoint::ChangePoint(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3) {
    p0 = v0;
    p1 = v1;
    p2 = v2;
    p3 = v3;
}

// The coefficients describe the offset from p0. On one axis with p0 = 0, p1 = 1, p2 = −1, p3 = 4
// the control points are 0, 1, 3, 4, giving C = 3, B = 3, A = −2; at t = 1 these add up to 4,
// which is p3.
void GetBezierPoint::SetConstant() {
    // Per axis, with the handles made absolute: C = 3 (P1 − P0), B = 3 (P2 − P1) − C, A = P3 − P0 − C − B.
    const Vector3 c1 = p0 + p1, c2 = p3 + p2;
    Cx = 3 * (c1.x - p0.x);
    Bx = 3 * (c2.x - c1.x) - Cx;
    Ax = p3.x - p0.x - Cx - Bx;
    Cy = 3 * (c1.y - p0.y);
    By = 3 * (c2.y - c1.y) - Cy;
    Ay = p3.y - p0.y - Cy - By;
    Cz = 3 * (c1.z - p0.z);
    Bz = 3 * (c2.z - c1.z) - Cz;
    Az = p3.z - p0.z - Cz - Bz;
    // These copies are what GetPoint compares against, so they must be taken together with the
    // coefficients.
    b0 = p0;
    b1 = p1;
    b2 = p2;
    b3 = p3;
}

Vector3 GetBezierPoint::GetPoint(float t) {
    if (p0 != b0 || p1 != b1 || p2 != b2 || p3 != b3) SetConstant();
    const float t2 = t * t;
    return {p0.x + (t2 * t * Ax + t2 * Bx + Cx * t), p0.y + (t2 * t * Ay + t2 * By + Cy * t),
            p0.z + (t2 * t * Az + t2 * Bz + Cz * t)};
}

}  // namespace Drovane
