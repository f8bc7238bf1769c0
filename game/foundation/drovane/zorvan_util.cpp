/*
 * Collects stateless helpers for short number text, MD5 and Base64 text, and particle fading. The
 * float formatter reduces its input to an int and reuses the int formatter; the two Base64
 * decoders share one engine call and differ in how they report bad input.
 */
#include "game/foundation/drovane/zorvan_util.h"

#include <openssl/evp.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/base64.h"

namespace Drovane {

std::string ZorvanUtil::FormatString(int value) {
    if (value <= 9999) return std::to_string(value);
    // Integer division drops the remainder, so 10000 gives "10K" and 12999 gives "12K".
    return std::to_string(value / 1000) + "K";
}

std::string ZorvanUtil::FormatString(float value) {
    // A float cast to int outside the int range is undefined; clamp first.
    if (std::isnan(value)) return FormatString(0);
    const float truncated = std::trunc(value);
    // The largest int, 2147483647, has no exact float, so the upper test uses the next power of
    // two with >=. The lower limit is exact and itself a valid int, hence the strict comparison
    // below.
    if (truncated >= 2147483648.0f) return FormatString(std::numeric_limits<int>::max());
    if (truncated < -2147483648.0f) return FormatString(std::numeric_limits<int>::min());
    return FormatString(static_cast<int>(truncated));
}

std::string ZorvanUtil::Md5Sum(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The length is passed explicitly, so zero bytes inside the text are hashed too.
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("Md5Sum: the MD5 digest is not available");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half of the byte first, so 0x3A becomes "3a"; the 16 bytes of MD5 give 32 digits.
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0xF]);
    }
    return out;
}

std::string ZorvanUtil::Base64Encode(std::string_view text) {
    return engine::Base64::Encode(text);
}

std::string ZorvanUtil::Base64Decode(std::string_view text) {
    std::optional<std::string> bytes = engine::Base64::Decode(text);
    if (!bytes) throw std::invalid_argument("Base64Decode: the text is not Base64");
    return std::move(*bytes);
}

std::optional<std::string> ZorvanUtil::TryBase64Decode(std::string_view text) {
    return engine::Base64::Decode(text);
}

engine::Tweener ZorvanUtil::DoFade(engine::ParticleSystem* particleSystem, float alpha, float duration) {
    if (!particleSystem) return {};
    engine::ParticleSystem* ps = particleSystem;
    // Setting the same alpha at both ends of the lifetime gives particles of every age the same
    // fade. The keys replace the gradient's previous colours.
    auto apply = [ps](float x) {
        ps->colorOverLifetime.color.SetKeys({{engine::Color::white(), 0}, {engine::Color::white(), 1}},
                                            {{x, 0}, {x, 1}});
    };
    ps->colorOverLifetime.enabled = true;
    // Puts the starting gradient in place at once instead of leaving the old one visible until the
    // tween's first step.
    apply(1);
    // The getter is a constant 1, so the fade starts from full alpha whatever the system showed
    // before.
    return engine::Tweens::To([] { return 1.0f; }, apply, alpha, duration).SetUpdate(true).SetTarget(ps);
}

}  // namespace Drovane
