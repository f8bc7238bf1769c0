#pragma once

#include <concepts>
#include <type_traits>

#include "engine/math/color.h"

namespace engine {

// Anything with an opacity that a fade can drive. Components need not implement it: the fades also take
// any type with a colour or an alpha, as accessors (`color()`/`SetColor`, `alpha()`/`SetAlpha`) or as a
// public field (`color`, `alpha`), the way the render and interface components keep theirs.
class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

namespace TweenTargets {

template <class T>
concept ColorAccessors = requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
template <class T>
concept ColorField = requires(T& t) {
    { t.color } -> std::same_as<Color&>;
};
template <class T>
concept AlphaAccessors = requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};
template <class T>
concept AlphaField = requires(T& t) {
    { t.alpha } -> std::same_as<float&>;
};
template <class T>
concept VolumeAccessors = requires(T& t, float v) {
    { t.volume() } -> std::convertible_to<float>;
    t.SetVolume(v);
};
template <class T>
concept VolumeField = requires(T& t) {
    { t.volume } -> std::same_as<float&>;
};

}  // namespace TweenTargets

template <class T>
concept HasColor = TweenTargets::ColorAccessors<T> || TweenTargets::ColorField<T>;
template <class T>
concept HasAlpha = TweenTargets::AlphaAccessors<T> || TweenTargets::AlphaField<T>;
template <class T>
concept HasVolume = TweenTargets::VolumeAccessors<T> || TweenTargets::VolumeField<T>;

namespace TweenTargets {

template <HasColor T>
Color GetColor(const T& t) {
    if constexpr (ColorAccessors<T>)
        return static_cast<Color>(t.color());
    else
        return t.color;
}
template <HasColor T>
void SetColor(T& t, Color c) {
    if constexpr (ColorAccessors<T>)
        t.SetColor(c);
    else
        t.color = c;
}
// A target's own alpha, or else its colour's.
template <class T>
requires HasAlpha<T> || HasColor<T>
float GetAlpha(const T& t) {
    if constexpr (AlphaAccessors<T>)
        return static_cast<float>(t.alpha());
    else if constexpr (AlphaField<T>)
        return t.alpha;
    else
        return GetColor(t).a;
}
template <class T>
requires HasAlpha<T> || HasColor<T>
void SetAlpha(T& t, float a) {
    if constexpr (AlphaAccessors<T>)
        t.SetAlpha(a);
    else if constexpr (AlphaField<T>)
        t.alpha = a;
    else
        SetColor(t, GetColor(t).WithAlpha(a));
}
template <HasVolume T>
float GetVolume(const T& t) {
    if constexpr (VolumeAccessors<T>)
        return static_cast<float>(t.volume());
    else
        return t.volume;
}
template <HasVolume T>
void SetVolume(T& t, float v) {
    if constexpr (VolumeAccessors<T>)
        t.SetVolume(v);
    else
        t.volume = v;
}

}  // namespace TweenTargets
}  // namespace engine
