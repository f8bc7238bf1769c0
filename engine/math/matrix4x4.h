#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

// A 4 × 4 matrix acting on column vectors (p' = M · p), stored column by column. Projection matrices
// follow the usual clip-space convention: the camera looks down its −z axis and clip z runs from −w at the
// near plane to +w at the far plane.
struct Matrix4x4 {
    float m[16] = {0};  // m[column * 4 + row]

    constexpr Matrix4x4() = default;

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    // From four columns.
    static constexpr Matrix4x4 FromColumns(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3) {
        Matrix4x4 r;
        r.SetColumn(0, c0);
        r.SetColumn(1, c1);
        r.SetColumn(2, c2);
        r.SetColumn(3, c3);
        return r;
    }

    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    constexpr Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    constexpr void SetColumn(int c, Vector4 v) {
        m[c * 4] = v.x;
        m[c * 4 + 1] = v.y;
        m[c * 4 + 2] = v.z;
        m[c * 4 + 3] = v.w;
    }
    constexpr void SetRow(int r, Vector4 v) {
        m[r] = v.x;
        m[4 + r] = v.y;
        m[8 + r] = v.z;
        m[12 + r] = v.w;
    }
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // Translation, rotation and scale: scales first, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    static Matrix4x4 Scale(Vector3 s) { return TRS(Vector3::zero(), Quaternion::identity(), s); }

    // Perspective projection with a vertical field of view in degrees and aspect = width / height.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    // Orthographic projection of the box [left, right] × [bottom, top] × [−zNear, −zFar] (in view space).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Places an object at `from` with its forward (+z) pointing at `to`: the object-to-world matrix.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    Matrix4x4 operator*(const Matrix4x4& r) const;
    Vector4 operator*(Vector4 v) const;
    bool operator==(const Matrix4x4& o) const;

    Matrix4x4 transpose() const;
    float determinant() const;
    // The inverse, or the zero matrix when the matrix is singular.
    Matrix4x4 inverse() const;
    bool isIdentity() const { return *this == identity(); }

    // Transforms a point with the full matrix, dividing by the resulting w (projections).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Transforms a point by the affine part only (no projective divide); faster for TRS matrices.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Transforms a direction (no translation).
    Vector3 MultiplyVector(Vector3 v) const;
};

}  // namespace engine
