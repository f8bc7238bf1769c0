/*
 * Keeps the counter's text in step with the stored balance. Awake reads the balance and subscribes
 * to UPDATE_CURRENCY; an event then starts a tween from the last known amount to the balance read
 * from the store, so the event carries a delay and not an amount. curAmount takes the new balance
 * at once, while the text follows through the tween.
 */
#include "game/economy/coins/currency_canvas.h"

#include <cmath>
#include <cstdlib>

#include "engine/tween/tweens.h"
#include "game/core/reg.h"
#include "game/core/services.h"
#include "game/economy/coins/coin_screen.h"
#include "game/foundation/zorvan_util.h"
#include "game/state/user_data_store.h"

void CurrencyCanvas::Awake() {
    curAmount = UserDataStore::Instance()->GetCurrencyBalance(currencyType);
    SetNumberText(curAmount);
    Core::Reg::EventDispatcher().AddEventListener(Core::Events::AppEventType::UPDATE_CURRENCY,
                                                  {this, &CurrencyCanvas::UpdateCurrency});
}

void CurrencyCanvas::OnDestroy() {
    Core::Reg::EventDispatcher().RemoveEventListener(Core::Events::AppEventType::UPDATE_CURRENCY,
                                                     {this, &CurrencyCanvas::UpdateCurrency});
    // The tween's setter captures this, so it must not outlive the component.
    mainTween.Kill();
}

float CurrencyCanvas::CountUpDuration(int difference) {
    const int d = std::abs(difference);
    // A change of 9 takes 0.2 s, 10 takes 1 s and 100 takes 2 s; a loss counts like a gain.
    return d < 10 ? 0.2f : d < 100 ? 1.0f : 2.0f;
}

void CurrencyCanvas::UpdateCurrency(Core::Events::AppEvent& evt) {
    float delay = 0;
    // The pointer form of any_cast gives null for a value of another type, even an int, and the
    // count then starts without delay.
    if (const float* v = std::any_cast<float>(&evt.value)) delay = *v;
    const int start = curAmount;
    const int end = UserDataStore::Instance()->GetCurrencyBalance(currencyType);
    if (mainTween.IsActive()) mainTween.Complete();
    mainTween.Kill();
    auto shown = std::make_shared<float>(static_cast<float>(start));
    mainTween = engine::Tweens::To([shown] { return *shown; },
                                   [this, shown](float v) {
                                       *shown = v;
                                       SetNumberText(static_cast<int>(std::nearbyint(v)));
                                   },
                                   static_cast<float>(end), CountUpDuration(end - start))
                    .SetDelay(delay)
                    .SetUpdate(true)
                    .SetTarget(this);
    // Already the target while the text is still moving: if a count from 100 to 150 is interrupted
    // at 120, the next one starts from 150.
    curAmount = end;
}

void CurrencyCanvas::SetNumberText(int count) {
    if (engine::Text* t = uiText.get()) t->text = GetFormatString(count);
}

std::string CurrencyCanvas::GetFormatString(int count) { return ZorvanUtil::FormatString(count); }

void CurrencyCanvas::OnClickEvent() {
    if (CoinScreen* screen = Core::Services::Get<CoinScreen>()) screen->OpenShop();
}
