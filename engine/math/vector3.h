/*
 * Supplies the three-component float arithmetic that the transforms, quaternions, planes and rays
 * compute with. Operators and static functions return new values; just the compound assignments
 * and the non-const index write in place. Functions that divide by a length they have measured
 * test it first, so a zero vector gives a defined result rather than NaN.
 */
#pragma once

#include <cmath>

#include "engine/math/vector2.h"

namespace engine {

// Left-handed, y up, as the world and its cameras are laid out.
struct Vector3 {
    // Transform compares vectors byte by byte, so the members must stay plain floats with no
    // padding between them.
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the 2D/3D conversions of the design
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // Exact, per component: 0 equals -0 and a NaN equals nothing, unlike the bitwise test in
    // Transform.
    constexpr bool operator==(const Vector3&) const = default;
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        // A length of 1e-5 or less gives the zero vector, so callers can't count on a unit result.
        // (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
        return m > 1e-5f ? *this / m : zero();
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters, as swapping the arguments flips the sign: right × up gives (0, 0, 1),
    // which is forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Landing on the target exactly prevents overshoot. The zero test matters when maxDistance
        // is negative, where d / m would be 0 / 0.
        if (m <= maxDistance || m == 0.0f) return target;
        return current + d / m * maxDistance;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float m = v.magnitude();
        return m > maxLength && m > 0 ? v / m * maxLength : v;
    }
    // Angle in degrees between two directions.
    static float Angle(Vector3 from, Vector3 to) {
        float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (d < 1e-15f) return 0.0f;
        float c = Dot(from, to) / d;
        // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        return std::acos(c) * 57.29577951308232f;
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float s = Dot(onNormal, onNormal);
        // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto
        // (0, 2, 0) gives 8 / 4 = 2, hence (0, 4, 0).
        return s < 1e-15f ? zero() : onNormal * (Dot(v, onNormal) / s);
    }
    // A near-zero normal projects to zero, so v comes back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
