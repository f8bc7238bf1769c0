#pragma once

#include <cmath>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// Every tweened value travels as four floats; the traits pack and unpack the value types the facility
// animates. Integers are tweened as floats and set to the nearest integer (halves away from zero).
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};

template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static TweenValue Pack(float f) { return {{f, 0, 0, 0}}; }
    static float Unpack(const TweenValue& t) { return t.v[0]; }
};
template <>
struct TweenValueTraits<int> {
    static TweenValue Pack(int i) { return {{static_cast<float>(i), 0, 0, 0}}; }
    static int Unpack(const TweenValue& t) { return static_cast<int>(std::lround(t.v[0])); }
};
template <>
struct TweenValueTraits<Vector2> {
    static TweenValue Pack(Vector2 p) { return {{p.x, p.y, 0, 0}}; }
    static Vector2 Unpack(const TweenValue& t) { return {t.v[0], t.v[1]}; }
};
template <>
struct TweenValueTraits<Vector3> {
    static TweenValue Pack(Vector3 p) { return {{p.x, p.y, p.z, 0}}; }
    static Vector3 Unpack(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2]}; }
};
template <>
struct TweenValueTraits<Quaternion> {
    static TweenValue Pack(Quaternion q) { return {{q.x, q.y, q.z, q.w}}; }
    static Quaternion Unpack(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2], t.v[3]}; }
};
template <>
struct TweenValueTraits<Color> {
    static TweenValue Pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }
    static Color Unpack(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2], t.v[3]}; }
};

}  // namespace engine
