/*
 * Sorts and stores the colour and alpha keys in SetKeys, so that Evaluate can find the pair around
 * a time by binary search and blend between them.
 */
#include "engine/render/gradient.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace engine {
namespace {
// The keys around t: the index of the first key later than t (keys.size() when none).
template <class Key>
std::size_t Upper(const std::vector<Key>& keys, float t) {
    return static_cast<std::size_t>(
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; }) -
        keys.begin());
}

template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    const std::size_t hi = Upper(keys, t);
    if (hi == 0) return get(keys.front());
    if (hi == keys.size()) return get(keys.back());
    const Key& a = keys[hi - 1];
    const Key& b = keys[hi];
    const float span = b.time - a.time;
    // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25. Where two keys share a time, Upper passes
    // both, so the later one holds from exactly that time on: a hard step.
    const float f = span > 0 ? (t - a.time) / span : 1.0f;
    return get(a) + (get(b) - get(a)) * f;
}
}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    // Clamp before sorting: keys given at 1.5 and 1.2 both become 1 and so keep that order.
    for (auto& k : colorKeys)
        k.time = Mathf::Clamp01(k.time);
    for (auto& k : alphaKeys)
        k.time = Mathf::Clamp01(k.time);
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    const float t = Mathf::Clamp01(time);
    Color c = Sample(colorKeys_, t, Color::white(), [](const GradientColorKey& k) { return k.color; });
    // Replaces whatever alpha the colour keys carried.
    c.a = Sample(alphaKeys_, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace engine
