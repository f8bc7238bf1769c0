/*
 * Compares vectors with one EXPECT_NEAR per component, so a mismatch does not stop the test or
 * hide the other components; a difference of exactly eps passes.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace mf::test {

// Component-wise closeness of vectors, reported per component.
inline void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

inline void ExpectNear(engine::Vector2 a, engine::Vector2 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace mf::test
