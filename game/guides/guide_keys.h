#pragma once

namespace Guides {

// The guides' stored flags (booleans in the key-value storage, false until set). Each is set once in the
// player's life and never cleared, which is what makes a guide show at most once.
struct GuideKeys {
    static constexpr const char* FirstPlay = "first_play";
    static constexpr const char* FirstRecruit = "first_recruit";
    static constexpr const char* FirstMerge = "first_merge";
    static constexpr const char* FailGuide = "fail_guide";
};

}  // namespace Guides
