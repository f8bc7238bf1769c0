#pragma once

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// The battle's earned-coins bar: it adds up the coins of the kills of one battle (shown only: they are
// paid with the level's reward) and pulses at each kill.
class BattleEarnCoinsBar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> container;
    engine::Ref<engine::Text> coinsText;
    int earnCoins = 0;
    engine::Sequence mainTween;

    void Ready();
    // A "+num" popup at the kill's world position, the pulse, and the sum.
    void EarnCoins(engine::Vector3 position, int num);
    void PlayAnimation(int addNum);

protected:
    void OnDestroy() override;
};
