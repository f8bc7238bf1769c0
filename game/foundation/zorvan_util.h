/*
 * Passes formatting, hashing, Base64 and transparency calls on to the utility library and keeps no
 * state of its own.
 */
#pragma once

#include "game/foundation/drovane/zorvan_util.h"

// The application's copy of the utility library's helpers; the library does the work.
class ZorvanUtil {
public:
    static std::string FormatString(int value) { return Drovane::ZorvanUtil::FormatString(value); }
    static std::string FormatString(float value) { return Drovane::ZorvanUtil::FormatString(value); }
    static std::string Md5Sum(std::string_view text) { return Drovane::ZorvanUtil::Md5Sum(text); }
    static std::string Base64Encode(std::string_view text) { return Drovane::ZorvanUtil::Base64Encode(text); }
    static std::string Base64Decode(std::string_view text) { return Drovane::ZorvanUtil::Base64Decode(text); }
    // The optional lets a caller tell "no result" from text that decodes to an empty string.
    static std::optional<std::string> TryBase64Decode(std::string_view text) {
        return Drovane::ZorvanUtil::TryBase64Decode(text);
    }
    template <class T>
    static void SetAlpha(T* target, float alpha) {
        Drovane::ZorvanUtil::SetAlpha(target, alpha);
    }
    // Needed beside the pointer version because a template cannot deduce T* from a Ref, so passing
    // one would not compile.
    template <class T>
    static void SetAlpha(const engine::Ref<T>& target, float alpha) {
        Drovane::ZorvanUtil::SetAlpha(target, alpha);
    }
};
