#pragma once

// The item keys of reward lines.
struct StoreItemKeys {
    static constexpr int Coins = 1;
    static constexpr int Gems = 2;
};
