#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/config/records/config_enums.h"
#include "game/core/events/app_event.h"

// The coin counter: shows the balance and counts up to the new one whenever it changes, after the delay
// the paying code asked for (so reward coins arrive before the number moves).
class CurrencyCanvas : public engine::Component {
public:
    engine::Ref<engine::Text> uiText;
    CurrencyType currencyType = CurrencyType::Coins;
    int curAmount = 0;
    engine::Tweener mainTween;

    void UpdateCurrency(Core::Events::AppEvent& evt);
    void SetNumberText(int count);
    static std::string GetFormatString(int count);
    // A count-up over this many seconds for a change of `difference`.
    static float CountUpDuration(int difference);
    // The run's CoinScreen opens the shop.
    void OnClickEvent();

protected:
    void Awake() override;
    void OnDestroy() override;
};
