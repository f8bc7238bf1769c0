#pragma once

#include <vector>

#include "engine/math/vector3.h"

namespace Drovane {

// Points on a quadratic curve through a start and an end point with one control point (the name says
// cubic, but the curve is quadratic).
class Bezier {
public:
    // (1 − t)² × p0 + 2 × (1 − t) × t × p1 + t² × p2.
    static engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                     engine::Vector3 p2);
    // `segmentNum` points at t = 1/segmentNum, 2/segmentNum, …, 1: the start point is left out, the last
    // point is the end point. Empty for a count of 0 or less.
    static std::vector<engine::Vector3> GetBezierList(engine::Vector3 startPoint,
                                                      engine::Vector3 controlPoint, engine::Vector3 endPoint,
                                                      int segmentNum);
};

// A cubic curve from `p0` to `p3`: `p1` is the start handle relative to `p0`, `p2` the end handle relative
// to `p3`, so the control points are p0, p0 + p1, p3 + p2, p3. The polynomial coefficients are worked out
// again whenever a point has changed since they were last computed.
class GetBezierPoint {
public:
    engine::Vector3 p0, p1, p2, p3;
    // The points as they were at the last coefficient computation.
    engine::Vector3 b0, b1, b2, b3;
    float Ax = 0, Ay = 0, Az = 0, Bx = 0, By = 0, Bz = 0, Cx = 0, Cy = 0, Cz = 0;

    GetBezierPoint() = default;
    GetBezierPoint(engine::Vector3 v0, engine::Vector3 v1, engine::Vector3 v2, engine::Vector3 v3);
    void ChangePoint(engine::Vector3 v0, engine::Vector3 v1, engine::Vector3 v2, engine::Vector3 v3);
    engine::Vector3 GetPoint(float t);

private:
    void SetConstant();
};

}  // namespace Drovane
