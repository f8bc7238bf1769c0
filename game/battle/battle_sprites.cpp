#include "game/battle/battle_sprites.h"

#include <algorithm>
#include <memory>

#include "engine/core/resources.h"
#include "engine/render/sprite.h"

namespace BattleSprites {
namespace {

struct Entry {
    std::string name;
    int width, height;
    engine::Vector2 pivot;
    float pixelsPerUnit;
};

struct FigureNames {
    std::vector<std::string> soldiers, enemies;
};
FigureNames& Figures() {
    static FigureNames names;  // registration data, kept across restarts
    return names;
}

const engine::Vector2 kCentre{0.5f, 0.5f};

// The same sizes as the art kit draws: a figure is 0.5 × 0.6 world units standing on its feet, a road tile
// one unit square, a cell 0.8 units (the board's cell size), the range circle 2 / 1.58 units across so that
// its radius at the battle's scale equals the attack range. Bars are centred on their pivot.
std::vector<Entry> EntriesOf(std::string_view path) {
    std::vector<Entry> e;
    const engine::Vector2 feet{0.5f, 8.0f / 120.0f};
    if (path == World) {
        for (const auto& n : Figures().soldiers) e.push_back({n, 120, 144, feet, 240});
        for (const auto& n : Figures().enemies) e.push_back({n, 120, 144, feet, 240});
        e.push_back({"Shadow", 64, 24, kCentre, 240});
        e.push_back({"Arrow", 72, 20, kCentre, 240});
        e.push_back({"BombBall", 40, 40, {0.45f, 0.4f}, 240});
        e.push_back({"FireBall", 52, 40, {0.75f, 0.5f}, 240});
        e.push_back({"IceBall", 48, 48, {0.6f, 0.5f}, 240});
        for (const char* n : {"HitSpark"}) e.push_back({n, 96, 96, kCentre, 200});
        e.push_back({"Explosion", 160, 160, kCentre, 200});
        e.push_back({"LandingPuff", 128, 80, {0.5f, 0.2f}, 200});
        e.push_back({"CollectGlow", 128, 128, kCentre, 200});
        e.push_back({"FireBurst", 128, 120, {0.5f, 0.15f}, 200});
        e.push_back({"IceBurst", 128, 120, {0.5f, 0.15f}, 200});
        for (const char* n : {"Spark", "Snowflake"}) e.push_back({n, 32, 32, kCentre, 200});
        e.push_back({"Sparkle", 48, 48, kCentre, 200});
        for (const char* n : {"Flare", "Smoke"}) e.push_back({n, 64, 64, kCentre, 200});
        e.push_back({"Ember", 24, 24, kCentre, 200});
        e.push_back({"Ring", 128, 128, kCentre, 200});
        e.push_back({"BarBg", 64, 14, kCentre, 120});
        for (const char* n : {"BarFill", "BarFillEnemy", "BarTrail"}) e.push_back({n, 60, 10, kCentre, 120});
        e.push_back({"Coin", 64, 64, kCentre, 200});
        e.push_back({"Gem", 64, 64, kCentre, 200});
        e.push_back({"Gate", 192, 192, {0.5f, 10.0f / 192}, 160});
        e.push_back({"GateDoor", 100, 132, {0.5f, 1}, 160});
        for (const auto& arena : ArenaNames()) {
            e.push_back({arena + "_Tree", 128, 168, {0.5f, 10.0f / 168}, 160});
            e.push_back({arena + "_Rock", 96, 72, {0.5f, 6.0f / 72}, 160});
            e.push_back({arena + "_Bush", 96, 72, {0.5f, 6.0f / 72}, 160});
            e.push_back({arena + "_Decor", 80, 76, {0.5f, 6.0f / 76}, 160});
        }
    } else if (path == Ground) {
        for (const auto& arena : ArenaNames()) {
            e.push_back({arena + "_Ground", 256, 256, kCentre, 128});
            for (const auto& piece : RoadPieces()) e.push_back({arena + "_" + piece, 128, 128, kCentre, 128});
        }
        e.push_back({"Cell", 128, 128, kCentre, 160});
        e.push_back({"CellHighlight", 128, 128, kCentre, 160});
        e.push_back({"RangeCircle", 256, 256, kCentre, 256 / (2.0f / 1.58f)});
    } else if (path == Heads) {
        for (const auto& n : Figures().soldiers) e.push_back({n, 160, 160, kCentre, 100});
    } else if (path == Stars) {
        for (const char* n : {"1", "2", "3", "4"}) e.push_back({n, 64, 64, kCentre, 100});
    } else if (path == Shared) {
        for (const char* n : {"Coins", "Gems"}) e.push_back({n, 128, 128, kCentre, 100});
    }
    return e;
}

// Shelves of sprites on a texture 2048 pixels wide.
std::unique_ptr<engine::ScriptableObject> MakeStandIn(std::string_view path) {
    std::vector<Entry> entries = EntriesOf(path);
    constexpr int kWidth = 2048;
    int x = 0, y = 0, shelf = 0;
    struct Placed {
        const Entry* entry;
        int x, y;
    };
    std::vector<Placed> placed;
    for (const Entry& e : entries) {
        if (x + e.width > kWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        placed.push_back({&e, x, y});
        x += e.width;
        shelf = std::max(shelf, e.height);
    }
    const int height = std::max(1, y + shelf);
    const std::string name(path.substr(path.find_last_of('/') + 1));
    auto atlas = std::make_unique<engine::SpriteAtlas>(name, kWidth, height);
    for (const Placed& p : placed)
        atlas->AddSprite(p.entry->name,
                         engine::Rect(static_cast<float>(p.x), static_cast<float>(p.y),
                                      static_cast<float>(p.entry->width), static_cast<float>(p.entry->height)),
                         p.entry->pivot, p.entry->pixelsPerUnit);
    return atlas;
}

}  // namespace

const std::vector<std::string>& ArenaNames() {
    static const std::vector<std::string> names{"PlainOfWar", "FrostGarden", "Desert"};
    return names;
}
const std::vector<std::string>& RoadPieces() {
    static const std::vector<std::string> names{"Straight", "Corner", "Tile", "End"};
    return names;
}
const std::vector<std::string>& SceneryPieces() {
    static const std::vector<std::string> names{"Tree", "Rock", "Bush", "Decor"};
    return names;
}

void SetFigureNames(std::vector<std::string> soldiers, std::vector<std::string> enemies) {
    Figures().soldiers = std::move(soldiers);
    Figures().enemies = std::move(enemies);
}

engine::SpriteAtlas* Atlas(std::string_view path) {
    if (auto* atlas = engine::Resources::LoadAsset<engine::SpriteAtlas>(path)) return atlas;
    if (EntriesOf(path).empty()) return nullptr;
    const std::string key(path);
    engine::Resources::RegisterAsset(key, [key] { return MakeStandIn(key); });
    return engine::Resources::LoadAsset<engine::SpriteAtlas>(path);
}

engine::Sprite* Find(std::string_view path, std::string_view name) {
    engine::SpriteAtlas* atlas = Atlas(path);
    return atlas ? atlas->GetSprite(name) : nullptr;
}

}  // namespace BattleSprites
