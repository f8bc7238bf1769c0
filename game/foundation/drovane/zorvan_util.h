#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"

namespace Drovane {

// Small helpers shared by many screens: the compact number text of the coin counter, digests and Base64
// for the host bridge and the HTTP cache, and alpha setters.
class ZorvanUtil {
public:
    // Up to 9999 (and every negative value) in plain decimal; above, the thousands followed by "K":
    // 12345 → "12K".
    static std::string FormatString(int value);
    // The fraction is dropped first (toward zero); values beyond the int range are clamped, NaN counts as 0.
    static std::string FormatString(float value);

    // 32 lower-case hexadecimal digits of the MD5 of the text's bytes (UTF-8).
    static std::string Md5Sum(std::string_view text);
    static std::string Base64Encode(std::string_view text);
    // Throws std::invalid_argument when `text` is not Base64 (surrounding whitespace is ignored).
    static std::string Base64Decode(std::string_view text);
    // Nothing when `text` is not Base64.
    static std::optional<std::string> TryBase64Decode(std::string_view text);

    // A coloured target (sprite renderer, image, raw image, text): the colour is kept, its alpha replaced.
    // A target with an alpha of its own (a canvas group): that alpha. Nothing when the target is absent.
    template <class T>
    requires engine::HasColor<T> || engine::HasAlpha<T>
    static void SetAlpha(T* target, float alpha) {
        if (target) engine::TweenTargets::SetAlpha(*target, alpha);
    }
    template <class T>
    requires engine::HasColor<T> || engine::HasAlpha<T>
    static void SetAlpha(const engine::Ref<T>& target, float alpha) { SetAlpha(target.get(), alpha); }

    // Fades the particles' colour over their lifetime: the module is switched on with a white gradient
    // whose alpha is x at both ends, and x tweens from 1 to `alpha` over `duration` (unscaled time, bound to
    // the system). A dead tween when the system is absent.
    static engine::Tweener DoFade(engine::ParticleSystem* particleSystem, float alpha, float duration);
};

}  // namespace Drovane
