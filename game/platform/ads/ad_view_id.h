#pragma once

#include <cstdint>

// The rewarded-video views: one video slot each. The screens that offer a video name theirs.
enum class AdViewId : std::int32_t {
    TripleCoins = 1,  // the level end's extra coins
    FreeCoins = 3,    // the shop's free coins
};

// Every view, in ascending order.
inline constexpr AdViewId AllAdViewIds[] = {AdViewId::TripleCoins, AdViewId::FreeCoins};

// A second numbering of views that no game flow uses.
struct AdViewIDConstants {
    static constexpr int Hint = 1;
    static constexpr int WinPage = 2;
    static constexpr int Revive = 3;
};
