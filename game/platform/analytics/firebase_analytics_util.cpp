/*
 * Builds analytics events and hands them to the platform bridge. The methods that assemble
 * parameters put the basic info first in an ordered JSON object, which keeps its keys in insertion
 * order, and dump it to text. That text goes to Report, which ties the sending to the save
 * transaction: the content is fixed at the call, the delivery follows the commit.
 */
#include "game/platform/analytics/firebase_analytics_util.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/player_prefs.h"
#include "game/config/db/save_transaction.h"
#include "game/core/services.h"
#include "game/platform/analytics/analytics_basic_info.h"
#include "game/platform/platform_bridge.h"

namespace {
std::pair<int, int> LevelAndCoins() {
    AnalyticsBasicInfo* info = Core::Services::Get<AnalyticsBasicInfo>();
    return info ? info->LevelAndCoins() : std::pair<int, int>{0, 0};
}

std::string Name(CurrencyType type) {
    // The null pointer carries only its type, which selects the description of this enum. A value
    // without a name there is reported as its number, so an unknown 7 is sent as "7" and not as an
    // empty string.
    std::string_view name =
        MfDescribeEnum(static_cast<CurrencyType*>(nullptr)).NameOf(static_cast<std::int64_t>(type));
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

std::string Name(VirtualSpendOrigin origin) {
    std::string_view name =
        MfDescribeEnum(static_cast<VirtualSpendOrigin*>(nullptr)).NameOf(static_cast<std::int64_t>(origin));
    return name.empty() ? std::to_string(static_cast<int>(origin)) : std::string(name);
}

// An event is built when it happens (its basic info is the moment's) and sent once the action it belongs
// to is stored: a change that rolls back is never reported.
void Report(const std::string& eventName, const std::string& params) {
    // The lambda copies both strings because it can run after the caller's own strings are gone.
    Db::SaveTransaction::AfterCommit(
        [eventName, params] { PlatformBridge::Instance().ReportEventByFireBase(eventName, params); });
}
}  // namespace

// The sign stands outside the four digits: 42 gives "0042" and -42 gives "-0042". Widening to long
// long before taking the absolute value keeps the lowest int in range, where a plain int abs would
// overflow.
std::string FirebaseAnalyticsUtil::Pad4(int number) {
    std::string digits = std::to_string(std::abs(static_cast<long long>(number)));
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return number < 0 ? "-" + digits : digits;
}

std::string FirebaseAnalyticsUtil::GetBasicInfo() {
    auto [level, coins] = LevelAndCoins();
    return std::to_string(level) + "@" + std::to_string(coins);
}

// KillCoinMonster is 202, so 202 / 100 and 202 % 100 give "2_2". The second part is not padded
// with zeros, and None gives "0_0".
std::string FirebaseAnalyticsUtil::GetEarnCurrencyOrigin(VirtualEarnOrigin origin) {
    int value = static_cast<int>(origin);
    return std::to_string(value / 100) + "_" + std::to_string(value % 100);
}

void FirebaseAnalyticsUtil::SendEventForLevel(const std::string& eventName) {
    int level = LevelAndCoins().first;
    nlohmann::ordered_json params;
    params[FireBaseParamsName::PARAMS_INFO] = GetBasicInfo();
    // The level is written twice, so level 12 gives "0012_0012".
    params[FireBaseParamsName::PARAMS_EXT] = Pad4(level) + "_" + Pad4(level);
    Report(eventName, params.dump());
}

void FirebaseAnalyticsUtil::SendEventForLevelClear() {
    // Holds the clears counted before this one. A missing key reads as 0, so the first clear is
    // reported with 1.
    int count = engine::PlayerPrefs::GetInt("lvl_clear_count", 0);
    int level = LevelAndCoins().first;
    nlohmann::ordered_json params;
    params[FireBaseParamsName::PARAMS_INFO] = GetBasicInfo();
    std::string ext = "L";
    // With level 12 and three earlier clears this gives "L0012_0012@4".
    ext.append(Pad4(level)).append("_").append(Pad4(level)).append("@").append(std::to_string(count + 1));
    params[FireBaseParamsName::PARAMS_EXT] = ext;
    Report(FireBaseEventName::LevelClear, params.dump());
    engine::PlayerPrefs::SetInt("lvl_clear_count", count + 1);
    engine::PlayerPrefs::Save();
}

void FirebaseAnalyticsUtil::LogEarnVirtualCurrency(VirtualEarnOrigin origin, CurrencyType currencyType,
                                                   int num) {
    nlohmann::ordered_json params;
    params[FireBaseParamsName::PARAMS_INFO] = GetBasicInfo();
    params[FireBaseParamsName::PARAMS_EXT] = GetEarnCurrencyOrigin(origin);
    params[FireBaseParamsName::VirtualCurrency] = Name(currencyType);
    // The amount is sent as text, so 50 becomes the JSON string "50" and not a number.
    params[FireBaseParamsName::VirtualCurrencyItemValue] = std::to_string(num);
    Report(FireBaseEventName::EarnVirtualCurrency, params.dump());
}

void FirebaseAnalyticsUtil::LogSpendVirtualCurrency(VirtualSpendOrigin origin, CurrencyType currencyType,
                                                    int num) {
    nlohmann::ordered_json params;
    params[FireBaseParamsName::PARAMS_INFO] = GetBasicInfo();
    params[FireBaseParamsName::VirtualCurrency] = Name(currencyType);
    params[FireBaseParamsName::VirtualCurrencyItemName] = Name(origin);
    params[FireBaseParamsName::VirtualCurrencyItemValue] = std::to_string(num);
    Report(FireBaseEventName::SpendVirtualCurrency, params.dump());
}

void FirebaseAnalyticsUtil::SendCustomEvent(const std::string& eventName, const std::string& additional) {
    nlohmann::ordered_json params;
    params[FireBaseParamsName::PARAMS_INFO] = GetBasicInfo();
    // Without an addition the key is left out altogether, so the receiver sees no empty string.
    if (!additional.empty()) params[FireBaseParamsName::PARAMS_EXT] = additional;
    Report(eventName, params.dump());
}

// The text passes through unparsed and no basic info is added, so the caller supplies the complete
// parameters.
void FirebaseAnalyticsUtil::SendEvent(const std::string& eventName, const std::string& json) {
    Report(eventName, json);
}

void FirebaseAnalyticsUtil::SendEvent(const std::string& eventName) {
    Report(eventName, GetBasicInfo());
}
