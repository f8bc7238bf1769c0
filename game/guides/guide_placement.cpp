/*
 * Moves a guide's words and hand onto the thing the guide points at, and removes them afterwards.
 * The placing functions reparent a piece before they set its position and scale, since local
 * values count from the new parent. KeepBoardInSight corrects the world position that PlaceTextBox
 * leaves, so it has to run after it.
 */
#include "game/guides/guide_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/board/battlefield.h"
#include "game/board/soldier_place_holder.h"
#include "game/core/camera_controller.h"

namespace Guides::GuidePlacement {

void PlaceTextBox(engine::RectTransform& box, engine::Transform& target, float offsetY, bool shown) {
    engine::Transform& t = box.transform();
    t.SetParent(&target, false);
    // In front of the target's other children, whatever they are.
    t.SetLocalPosition({0, offsetY, -1000});
    engine::Vector3 world = t.position();
    world.x = 0;
    t.SetPosition(world);
    t.SetLocalScale(engine::Vector3::one());
    box.gameObject().SetActive(shown);
}

void KeepBoardInSight(engine::RectTransform& box) {
    if (box.pivot().y < 1) return;
    Game::Battle::Battlefield* field = Game::Battle::Battlefield::InstanceIfAlive();
    CameraController* cameras = CameraController::InstanceIfAlive();
    if (!field || !cameras) return;
    // Infinity stands for no cell found: with an empty board or only null entries it survives the
    // loop, and the box stays put.
    float lowest = std::numeric_limits<float>::infinity();
    for (const Game::SoldierPlaceHolder* cell : field->GetPlaceHolders()) {
        if (!cell) continue;
        const engine::Vector3 front = cell->transform().position() + engine::Vector3{0, 0, -CellFrontReach};
        lowest = std::min(lowest, cameras->MainToInterfaceWorld(front).y);
    }
    if (!std::isfinite(lowest)) return;
    engine::Transform& t = box.transform();
    engine::Vector3 top = t.position();
    // The lossy scale turns the margin from interface units into world units. With a lowest point
    // of -300 and a scale of 1 the limit is -310: a box at -280 drops to -310, one at -350 stays.
    const float clear = lowest - BoardMargin * t.lossyScale().y;
    if (top.y > clear) {
        top.y = clear;
        t.SetPosition(top);
    }
}

void PlaceHand(engine::RectTransform& hand, engine::Transform& target, float angleY, float angleZ) {
    engine::Transform& t = hand.transform();
    t.SetParent(&target, false);
    t.SetLocalPosition(engine::Vector3::zero());
    t.SetLocalEulerAngles({0, angleY, angleZ});
    t.SetLocalScale(engine::Vector3::one());
    hand.gameObject().SetActive(true);
}

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

void Drop(engine::Ref<engine::RectTransform>& piece) {
    // An object already due for destruction is not destroyed a second time, yet the reference is
    // cleared either way.
    if (engine::RectTransform* p = piece.get())
        if (!p->gameObject().destroyPending()) engine::Destroy(&p->gameObject());
    piece = nullptr;
}

}  // namespace Guides::GuidePlacement
