/*
 * Builds the "+n" popup and plays it. RegisterTemplate assembles the prefab in code and gives the
 * component references to its text and icon. Play resets what an earlier run left behind and
 * starts one sequence, whose completion pushes the object to SimpleObjectPool. Since instances are
 * reused, whatever Play animates has to be set again at its start.
 */
#include "game/economy/coins/earn_reward_coins.h"

#include <string>

#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/foundation/drovane/simple_object_pool.h"

void EarnRewardCoins::RegisterTemplate() {
    engine::Resources::RegisterPrefab(Template, [](engine::GameObject& root) {
        auto* popup = root.AddComponent<EarnRewardCoins>();
        engine::GameObject* text = engine::GameObject::Create("Amount", &root.transform());
        text->transform().SetLocalPosition({0.12f, 0, 0});
        auto* mesh = text->AddComponent<engine::TextMesh>();
        mesh->fontSize = 44;
        mesh->characterSize = 0.06f;
        mesh->font = "Bold";
        mesh->color = engine::Color(1, 0.9f, 0.3f, 1);
        mesh->anchor = engine::TextAnchor::MiddleLeft;
        mesh->alignment = engine::TextAlignment::Left;
        mesh->sortingOrder = 20;
        engine::GameObject* icon = engine::GameObject::Create("Icon", &root.transform());
        icon->transform().SetLocalPosition({-0.08f, 0, 0});
        auto* sprite = icon->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite("Atlas/World", "Coin");
        sprite->SetSize({0.32f, 0.32f});
        sprite->sortingOrder = 20;
        popup->amountText = mesh;
        popup->spriteRenderer = sprite;
    });
}

void EarnRewardCoins::Awake() {
    // Copied once, so a popup does not follow a camera that turns later.
    if (engine::Camera* camera = engine::Camera::main()) transform().SetRotation(camera->transform().rotation());
}

void EarnRewardCoins::Play(engine::Vector3 position, int num) {
    engine::TextMesh* text = amountText.get();
    engine::SpriteRenderer* icon = spriteRenderer.get();
    if (text) {
        text->text = "+" + std::to_string(num);
        // The previous run faded the alpha to 0; without this a reused popup would show no number.
        text->color.a = 1;
    }
    if (icon) icon->color.a = 1;
    engine::Transform& t = transform();
    t.SetPosition(position + engine::Vector3(0, 0.2f, 0));
    t.SetLocalScale(engine::Vector3::one() * 0.4f);
    // A sequence still running would go on moving this object and could push it to the pool in the
    // middle of the new run.
    mainTween.Kill();
    mainTween = engine::Tweens::NewSequence();
    // The height is read after SetPosition, so the popup climbs from 0.2 to 1.2 above the given
    // position.
    mainTween.Insert(0, engine::Tweens::DOMoveY(t, t.position().y + 1, 1.2f).SetEase(engine::Ease::Linear));
    mainTween.Insert(0, engine::Tweens::DOScale(t, 1.0f, 1.0f).SetEase(engine::Ease::OutBack));
    // The last tween to end, at 0.2 + 1.5 = 1.7 s, which equals Lifetime. The icon is gone at 0.8
    // s and the climb stops at 1.2 s, which is when the sequence ends if there is no text.
    if (text) mainTween.Insert(0.2f, engine::Tweens::DOFade(*text, 0.0f, 1.5f));
    if (icon) mainTween.Insert(0, engine::Tweens::DOFade(*icon, 0.0f, 0.8f).SetEase(engine::Ease::InBack));
    mainTween.SetLink(this).OnComplete([this] { Drovane::SimpleObjectPool<EarnRewardCoins>::PushObject(this); });
}

void EarnRewardCoins::OnDestroy() { mainTween.Kill(); }
