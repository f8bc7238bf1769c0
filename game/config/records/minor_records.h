#pragma once

#include <cstdint>
#include <string>

#include "game/config/reflection/reflection.h"

// Record shapes kept for completeness of the configuration module; no operation of the game reads them.

// Idle coin coefficients per chapter.
struct IdleRewards {
    std::int32_t Id = 0;  // a chapter number
    float CoinCoefficient = 0;

    bool CheckConformRewards(int chapter) const { return chapter == Id; }
};
MF_RECORD(IdleRewards, MF_FIELD(Id, PrimaryKey), MF_FIELD(CoinCoefficient));

// A level in CSV form; the JSON level layout is the one in use.
struct LevelConfig {
    std::int32_t Level = 0;
    std::int32_t Map = 0;
    std::int32_t SpawnPosition = 0;
    std::string Wave1, Wave2, Wave3, Wave4, Wave5, Wave6, Wave7, Wave8, Wave9, Wave10;
};
MF_RECORD(LevelConfig, MF_FIELD(Level), MF_FIELD(Map), MF_FIELD(SpawnPosition), MF_FIELD(Wave1),
          MF_FIELD(Wave2), MF_FIELD(Wave3), MF_FIELD(Wave4), MF_FIELD(Wave5), MF_FIELD(Wave6),
          MF_FIELD(Wave7), MF_FIELD(Wave8), MF_FIELD(Wave9), MF_FIELD(Wave10));

// Board layout constants; the board's real layout comes from the battlefield map.
struct CommonDefaults {
    static constexpr float ITEM_WIDTH = 0.8f;
    static constexpr float ITEM_HEIGHT = 0.8f;
    static constexpr float SOLIDER_GAP = 0.0f;
    static constexpr std::int32_t SELF_ROW_NUM = 3;
    static constexpr std::int32_t SELF_COLUMN_NUM = 3;
};
