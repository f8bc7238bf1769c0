/*
 * Finds the ground under the pointer by a ray from the camera, and tests whether one unit has
 * another within its attack range.
 */
#include "game/board/game_helper.h"

#include <vector>

#include "engine/input/input.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/battle/battle_soldier.h"
#include "game/board/map_templates.h"
#include "game/core/camera_controller.h"
#include "game/core/run_local.h"

namespace Game {

bool GameHelper::TryGetMouseRayPosition(engine::Vector3& position) {
    position = engine::Vector3::zero();
    CameraController* cameras = CameraController::InstanceIfAlive();
    // The controller's main camera is preferred; the engine's main camera serves when there is no
    // controller or it holds no camera.
    engine::Camera* camera =
        cameras && cameras->mainCamera ? cameras->mainCamera.get() : engine::Camera::main();
    if (!camera) return false;
    const int ground = engine::LayerMask::NameToLayer(::MapTemplates::GroundLayer);
    // Without a number for the ground layer no hit could be recognised, so the ray is not cast.
    if (ground < 0) return false;
    const engine::Vector2 pointer = engine::Input::mousePosition();
    // Kept between calls: the pointer is read every frame while a stack is held.
    static Core::RunLocal<std::vector<engine::RaycastHit>> hits;
    engine::Physics::RaycastAll(camera->ScreenPointToRay({pointer.x, pointer.y, 0}), *hits);
    for (const engine::RaycastHit& hit : *hits) {
        if (hit.collider && hit.collider->gameObject().layer() == ground) {
            position = hit.point;
            break;
        }
    }
    return position != engine::Vector3::zero();
}

// Only the first unit's range counts, so swapping the two arguments can change the answer.
bool GameHelper::TargetInAtkRange(const BattleSoldier& battleSoldier, const BattleSoldier& atkTarget) {
    return JudgePointInRange(battleSoldier.position(), atkTarget.position(),
                             battleSoldier.battleUnitData().atkRange);
}

}  // namespace Game
