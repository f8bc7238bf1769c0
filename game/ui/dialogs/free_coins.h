#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"

// The shop's free-coins offer: a rewarded video (view FreeCoins) that pays coins each time it is watched,
// as many as the next recruit's price suggests. The amount is fixed when the offer starts.
class FreeCoins : public engine::Component {
public:
    static constexpr const char* AmountFormat = "x{0}";

    // What the offer pays; worked out again whenever an offer starts.
    static std::int32_t& FreeCoinsNum();

    engine::Ref<engine::Text> coinsNumTxt;
    // Where the paid coins fly (the coin counter's corner).
    engine::Ref<engine::Transform> coinTarget;

    // The offer for a next recruit price: 50 below 50, 100 up to 99, else the price down to a multiple of 10.
    static int CoinsForPrice(int nextRecruitPrice);
    // Sets FreeCoinsNum from the next recruit's price.
    static void CalculateCoinsNum();
    // After a watched video: pays FreeCoinsNum as one action and, once stored, flies them to the counter.
    void OnRewarded();

protected:
    void Start() override;
    unsigned FrameHooks() const override { return engine::FrameHook::Start; }
};
