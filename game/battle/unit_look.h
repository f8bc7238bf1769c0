#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"

// What a unit template's figure looks like, for the code that draws figures: the family's body and weapon,
// the kind's tier and colours. The drawn sprite is `sprite` in `atlas`; figures are drawn facing screen
// right.
class UnitLook : public engine::Component {
public:
    // "Blades", "Bows", "Alchemy" for soldiers; "Land", "Air", "Sea", "Bosses" for enemies.
    std::string family;
    std::string body;    // "Knight", "Archer", "Mage", "Beast", "Flyer", "Swimmer", "Giant"
    std::string weapon;  // "Sword", "Axe", "Bow", "Staff", "Bomb", "Claws", "Club", ... or "" for none
    int tier = 1;        // 1..4 for soldiers; 1 for enemies
    engine::Color primary = engine::Color::white();
    engine::Color secondary = engine::Color::white();
    engine::Color trim = engine::Color::white();
    std::string atlas;
    std::string sprite;

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
};
