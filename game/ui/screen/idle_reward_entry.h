#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

// The home screen's idle-coin chest: plain, or full (and ticking) once a claim is advised. A click opens the
// idle reward dialog, full or not. It answers the screen's "Refresh" message, and looks again once a second
// while shown, so that it fills when the trusted time arrives after start-up or the wait passes while the
// player is on the home screen.
class IdleRewardEntry : public engine::Component {
public:
    static constexpr float RecheckInterval = 1.0f;

    engine::Ref<engine::Image> chestImage;
    engine::Ref<engine::Transform> chest;
    // 0: the plain chest, 1: the full one.
    std::array<engine::Ref<engine::Sprite>, 2> chestSprites;
    engine::Sequence mainTween;

    void Refresh();
    void Full();
    void Close();
    void OnClickEvent();
    bool isFull() const { return full_; }

    bool ReceiveMessage(const std::string& method, const std::string& argument) override;

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::Update; }
    void Update() override;
    void OnDestroy() override;

private:
    void ShowSprite(int index);
    bool full_ = false;
    float sinceCheck_ = 0;
    // The chest's pose before its tick started: the endless tick has no end to jump to, so a close puts the
    // chest back here.
    engine::Vector3 restScale_ = engine::Vector3::one(), restPosition_, restEuler_;
};
