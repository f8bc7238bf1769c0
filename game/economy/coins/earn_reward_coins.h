#pragma once

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween.h"

// The "+n" that rises from a killed enemy, with a coin beside it; it goes back to its pool when done.
class EarnRewardCoins : public engine::Component {
public:
    static constexpr const char* Template = "UI/EarnRewardCoins";
    static constexpr float Lifetime = 1.7f;

    engine::Ref<engine::TextMesh> amountText;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Sequence mainTween;

    void Play(engine::Vector3 position, int num);

    static void RegisterTemplate();

protected:
    // Faces the same way as the main camera.
    void Awake() override;
    void OnDestroy() override;
};
