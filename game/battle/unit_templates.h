#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

// The unit templates, read from the data files "Units/<family>" (one per family): each unit of a file
// becomes the template "Prefabs/Units/<name>" (soldiers) or "Prefabs/Units/<name>Enemy" (enemies), built
// with the family's body, clips, collider and bar and the unit's own tier and colours.
namespace UnitTemplates {

inline constexpr const char* PrefabFolder = "Prefabs/Units/";
inline constexpr const char* UnitLayer = "Unit";

struct UnitRecipe {
    std::string templateName;  // the pool name: the soldier's name, or the enemy's name + "Enemy"
    std::string kindName;      // the table's Name; also the figure's sprite
    bool enemy = false;
    std::string family, body, weapon;
    int tier = 1;
    engine::Color primary, secondary, trim;
    float figureScale = 1;
    // The figure sprite carries its own ground shadow.
    engine::Vector3 figureOffset;
    // Enemies carry a collider for the area attacks; own figures, which nothing hits, need none.
    bool hasCollider = false;
    engine::Vector3 colliderCenter;
    float colliderRadius = 0.5f;
    std::optional<engine::Vector3> attackPoint;
    // The hit-point bar's height over the unit's feet; absent: no bar.
    std::optional<float> barHeight;
    std::string barFill;
    // Where in the attack clip the blow lands, normalised.
    float attackPeak = 0.5f;
    std::shared_ptr<const engine::AnimatorController> controller;
};

// Reads every family file under the resource folder "Units" and registers the templates and the loader
// asset "Asset/BattleSoldierLoader". Returns the problems found (each also logged); a bad file is skipped
// as a whole.
std::vector<std::string> Register();
// The units read by the last Register, soldiers first in file order.
const std::vector<std::shared_ptr<const UnitRecipe>>& Units();

// Parses one family file; `error` names the problem when it returns nothing.
std::vector<std::shared_ptr<const UnitRecipe>> ParseFamily(const std::string& fileName,
                                                           const std::string& text, std::string& error);

}  // namespace UnitTemplates
