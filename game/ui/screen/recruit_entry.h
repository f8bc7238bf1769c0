#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The home screen's recruit button: it shows the next price and a shaking red dot while the player can
// pay it; a click pays and flies the new soldier to the first free board cell, or says why it cannot.
class RecruitEntry : public engine::Component {
public:
    engine::Ref<engine::Text> recruitPriceText;
    engine::Ref<engine::Image> redDot;
    // The red dot's shake while it runs.
    engine::Sequence redDotTween;

    void Refresh();
    int CalculatePrice() const;
    bool CanRecruit() const;
    void OnClickEvent();
    // The recruit and its flight to the board; part of the click's action, which it fails (throws) when
    // the soldier cannot be placed.
    void OnRecruit();
    static void GridIsFull();
    static void CoinsNotEnough();

    // The game screen asks for "Refresh" whenever it gets ready.
    bool ReceiveMessage(const std::string& method, const std::string& argument) override;

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::Start; }
    void Start() override { Refresh(); }
};
