#pragma once

#include <functional>
#include <string>
#include <utility>

#include "game/config/records/config_enums.h"
#include "game/platform/analytics/virtual_origins.h"

struct FireBaseEventName {
    static constexpr const char* LevelStart = "level_start";
    static constexpr const char* LevelSuccess = "level_up";
    static constexpr const char* LevelFail = "level_fail";
    // A battle the player left from the pause: neither won nor lost, so that every "level_start" has its end.
    static constexpr const char* LevelRetreat = "level_retreat";
    static constexpr const char* LevelClear = "level_clear";
    static constexpr const char* EarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* SpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* Func_BallReturn = "func_ball_return";
    static constexpr const char* Func_Withdraw = "func_withdraw";
    static constexpr const char* Prop_ = "prop_";
    static constexpr const char* Coins_Revive = "coins_revive";
};

struct FireBaseParamsName {
    static constexpr const char* PARAMS_INFO = "info";
    static constexpr const char* PARAMS_EXT = "ext";
    static constexpr const char* VirtualCurrency = "virtual_currency_name";
    static constexpr const char* VirtualCurrencyItemName = "item_name";
    static constexpr const char* VirtualCurrencyItemValue = "value";
};

// Level progress and every coin movement, reported through the platform bridge as named events with a
// compact JSON object of string parameters. Without a host the bridge drops them. An event made during a
// player action is sent once the action is stored (Db::SaveTransaction), never for one that rolled back.
class FirebaseAnalyticsUtil {
public:
    // "<level>@<coins>", from the run's AnalyticsBasicInfo (0@0 without it).
    static std::string GetBasicInfo();
    // "<origin / 100>_<origin % 100>".
    static std::string GetEarnCurrencyOrigin(VirtualEarnOrigin origin);

    static void SendEventForLevel(const std::string& eventName);
    static void SendEventForLevelClear();
    static void LogEarnVirtualCurrency(VirtualEarnOrigin origin, CurrencyType currencyType, int num);
    static void LogSpendVirtualCurrency(VirtualSpendOrigin origin, CurrencyType currencyType, int num);
    static void SendCustomEvent(const std::string& eventName, const std::string& additional);
    static void SendEvent(const std::string& eventName, const std::string& json);
    static void SendEvent(const std::string& eventName);

    // A number padded with zeros to four digits ("0007"; longer numbers keep every digit).
    static std::string Pad4(int number);
};
