#include "game/board/stack_level_badge.h"

#include <algorithm>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "game/battle/battle_sprites.h"
#include "game/board/soldier_place_holder.h"
#include "game/state/prefs/game_options.h"

namespace Game {
namespace {
// At the cell's front edge and a little above the ground, so that the stack's feet stay in view; drawn
// over the figures and the hit-point bars.
constexpr engine::Vector3 kPlace{0, 0.05f, -0.36f};
// Large enough to count the stars at a glance in a 540 × 960 window.
constexpr float kScale = 1.3f;
constexpr int kSortingOrder = 20;

std::string SpriteName(int tier, int level) { return "LevelBadge" + std::to_string(tier) + "_" + std::to_string(level); }
}  // namespace

StackLevelBadge* StackLevelBadge::Build(engine::GameObject& cell) {
    engine::GameObject* object = engine::GameObject::Create("LevelBadge", &cell.transform());
    object->transform().SetLocalPosition(kPlace);
    object->transform().SetLocalScale(engine::Vector3::one() * kScale);
    auto* badge = object->AddComponent<StackLevelBadge>();
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->facing = engine::Facing::Billboard;
    renderer->sortingOrder = kSortingOrder;
    badge->plate = renderer;
    object->SetActive(false);
    return badge;
}

void StackLevelBadge::Refresh() {
    const auto* cell = GetComponentInParent<SoldierPlaceHolder>();
    const ::SoldierData* stack = cell ? cell->SoldierData.get() : nullptr;
    const ::Soldier* kind = stack ? stack->Soldier() : nullptr;
    const bool shown = kind && GameOptions::Instance()->IsShowStackLevels();
    if (shown && plate) {
        const int tier = std::clamp(kind->AscensionLv, 1, 4);
        const int level = std::clamp(stack->Lv, 1, 3);
        plate->SetSprite(BattleSprites::Find(BattleSprites::World, SpriteName(tier, level)));
    }
    gameObject().SetActive(shown);
}

void StackLevelBadge::RefreshAll() {
    for (StackLevelBadge* badge : engine::SceneManager::FindObjectsOfType<StackLevelBadge>(true)) badge->Refresh();
}

}  // namespace Game
