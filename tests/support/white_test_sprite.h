#pragma once

#include <memory>
#include <vector>

#include "engine/core/resources.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"

namespace mf::test {

// A plain white 4 × 4 sprite, "white" of "Atlas/TestWhite" (texture "TestWhite"), for drawing tests that
// tint it: a picture made of it shows exactly the colours the test asked for.
inline void RegisterWhiteTestSprite() {
    engine::Resources::RegisterAsset("Atlas/TestWhite", [] {
        auto atlas = std::make_unique<engine::SpriteAtlas>("TestWhite", 4, 4);
        atlas->AddSprite("white", {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
        return atlas;
    });
    engine::Resources::RegisterAsset("Textures/TestWhite", [] {
        auto t = std::make_unique<engine::Texture2D>("TestWhite", 4, 4);
        t->SetPixels(std::vector<engine::Color32>(16, engine::Color32(255, 255, 255, 255)));
        return t;
    });
}

}  // namespace mf::test
