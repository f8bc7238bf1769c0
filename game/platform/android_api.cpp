/*
 * Carries out the platform operations as static calls on host classes. Initialize looks the
 * classes up and keeps them in members; an operation then names one of them, a host method and its
 * arguments to Call, and a converter turns the answer into the C++ type. Initialize has to run
 * first: while a member is null, Call gives back an empty value and the operation falls back.
 * Failures are logged or absorbed here, so callers need no error handling for a missing class.
 */
#include "game/platform/android_api.h"

#include <vector>

#include "engine/core/application.h"
#include "engine/core/base64.h"
#include "engine/core/log.h"
#include "game/platform/host_messages.h"

void AndroidAPI::Initialize() {
    engine::Application::SetTargetFrameRate(60);
    HostMessages::Install();
    // Bound in this order; the first class that cannot be found stops the binding and leaves the rest unbound.
    const std::pair<std::shared_ptr<HostClass>*, const char*> classes[] = {
        {&activityClass, ActivityClassName},
        {&androidUtility, UtilityClassName},
        {&analyticsHelperClass, AnalyticsHelperClassName},
        {&firebaseAnalyticsHelperClass, FirebaseAnalyticsHelperClassName},
        {&userNotificationManagerClass, UserNotificationManagerClassName},
        {&remoteConfigHelper, RemoteConfigHelperClassName},
        {&adBridgeClass, AdBridgeClassName},
        {&notificationUtil, NotificationUtilClassName},
    };
    // On a first run, a missing analytics helper leaves the activity and utility classes bound and
    // the other six members null. Splash and toast calls then reach the host, while notification,
    // remote config and banner calls do not. Moving an entry in the table therefore changes what
    // survives a gap.
    for (const auto& [slot, shortName] : classes) {
        std::shared_ptr<HostClass> found = PlatformHosts::Find(PlatformHosts::FullClassName(shortName));
        if (!found) {
            engine::Log::Warning("API initialize failed!");
            return;
        }
        *slot = std::move(found);
    }
}

// The one way from the operations to the host. A null class and a host method that throws both end
// in an empty value, so the converters treat the two alike; only the throw leaves a log entry. The
// catch covers std::exception and its descendants, and anything else thrown passes on to the
// caller.
HostValue AndroidAPI::Call(const std::shared_ptr<HostClass>& klass, const char* method, std::initializer_list<HostValue> args) {
    if (!klass) return {};
    try {
        // The elements of an initializer_list are const, so the arguments are copied into the
        // vector, not moved.
        return klass->CallStatic(method, std::vector<HostValue>(args));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("host call ") + method + " failed: " + e.what());
        return {};
    }
}

// A float is taken as it is and a double is narrowed; other answers go through ToInt with 0 as the
// fallback, so a whole 2 becomes 2.0. The two fractional types must be tried first, because a
// ratio such as 0.75 would not survive a trip through an int.
float AndroidAPI::ToFloat(const HostValue& v) {
    if (const float* f = std::get_if<float>(&v)) return *f;
    if (const double* d = std::get_if<double>(&v)) return static_cast<float>(*d);
    return static_cast<float>(HostValues::ToInt(v, 0));
}

using HostValues::ToBool;
using HostValues::ToInt;
using HostValues::ToString;

// Host method names are plain strings that the compiler cannot check, and several differ from the
// C++ name: SyncTime calls syncTimestamp, ContactUs calls sendFeedback. Renaming a method here
// must leave its string alone.
void AndroidAPI::HidePlatformSplash() { Call(activityClass, "hideAndroidSplash"); }
std::string AndroidAPI::GetHttpHeader() { return ToString(Call(androidUtility, "getHttpHeader")); }
std::string AndroidAPI::GetConfigString(bool force) {
    // The flag crosses as the text "True" or "False", not as a bool, and is wrapped in std::string
    // so that the variant holds a string.
    return ToString(Call(activityClass, "getConfigString", {std::string(force ? "True" : "False")}));
}
void AndroidAPI::ReportEventByFireBase(const std::string& eventName, const std::string& paramsJson) {
    Call(firebaseAnalyticsHelperClass, "sendEvent", {eventName, paramsJson});
}
void AndroidAPI::ReportEvent(const std::string& category, const std::string& action, const std::string& label) {
    Call(analyticsHelperClass, "sendEvents", {category, action, label});
}
void AndroidAPI::RequestServerTime() { Call(activityClass, "requestServerTime"); }
void AndroidAPI::SyncTime() { Call(activityClass, "syncTimestamp"); }

// The text is Base64-encoded on the way out, so the host receives ASCII whatever bytes it holds:
// "Hi" crosses as "SGk=". The answer is returned without decoding.
std::string AndroidAPI::eud(const std::string& text) {
    return ToString(Call(androidUtility, "EUD", {engine::Base64::Encode(text)}));
}

// The Base64 step is on the other side from eud: the text goes out unchanged and the answer is
// decoded, so an answer of "SGk=" returns "Hi". An empty result can mean no answer, an undecodable
// one or decoded text that is itself empty.
std::string AndroidAPI::eudd(const std::string& text) {
    HostValue answer = Call(androidUtility, "EUDD", {text});
    // Kept apart from the decoding failure below: with no class bound or a failed call there is
    // nothing to decode, so it is not logged as bad Base64.
    if (HostValues::IsEmpty(answer)) return {};
    std::optional<std::string> decoded = engine::Base64::Decode(ToString(answer));
    if (!decoded) {
        engine::Log::Warning("the host's EUDD answer is not Base64");
        return {};
    }
    return *decoded;
}

// The only flag here that falls back to true: with no answer from the host, notifications count as
// on.
bool AndroidAPI::IsNotificationOn() { return ToBool(Call(userNotificationManagerClass, "isNotificationOn"), true); }
// Sends the integer 1 or 0, unlike RecordMissionFuncEnable, which passes its bool as it is.
void AndroidAPI::SetIsNotificationOn(bool on) { Call(userNotificationManagerClass, "setIsNotificationOn", {on ? 1 : 0}); }
void AndroidAPI::HideBanner() { Call(adBridgeClass, "hideBanner"); }
void AndroidAPI::RateUs() { Call(activityClass, "rateUs"); }
void AndroidAPI::ContactUs() { Call(activityClass, "sendFeedback"); }

std::string AndroidAPI::GetReferKeyword() { return ToString(Call(activityClass, "getReferKeyword")); }
std::string AndroidAPI::GetVersionName() { return ToString(Call(androidUtility, "getVersionName")); }
void AndroidAPI::ShowToast(const std::string& text) { Call(androidUtility, "showToast", {text}); }
void AndroidAPI::PerformHapticFeedback(int type) { Call(androidUtility, "performHapticFeedback", {type}); }
std::string AndroidAPI::GetViewConfig(const std::string& viewId) { return ToString(Call(activityClass, "getViewConfig", {viewId})); }
void AndroidAPI::ShareGame(const std::string& text) { Call(activityClass, "shareGame", {text}); }
bool AndroidAPI::IsAppInstalled(const std::string& p) { return ToBool(Call(androidUtility, "isAppInstalled", {p}), false); }
void AndroidAPI::OpenInMarket(const std::string& p) { Call(androidUtility, "openInMarket", {p}); }
std::string AndroidAPI::GetLaunchUrlString() { return ToString(Call(activityClass, "getLaunchUrlString")); }
void AndroidAPI::ReportRealTimeEvent(const std::string& name, const std::string& json) {
    Call(analyticsHelperClass, "reportRealTimeEvent", {name, json});
}
bool AndroidAPI::IsUserBehaviorLogEnable() { return ToBool(Call(analyticsHelperClass, "isUserBehaviorLogEnable"), false); }
void AndroidAPI::RecordFbAppEvent(const std::string& name) { Call(firebaseAnalyticsHelperClass, "recordFbAppEvent", {name}); }
// Both overloads call the same host method name, so only the number of arguments tells the host
// which form is meant.
void AndroidAPI::RecordFbAppEvent(const std::string& name, const std::string& json) {
    Call(firebaseAnalyticsHelperClass, "recordFbAppEvent", {name, json});
}
// A feature behind a remote key stays off when the host gives no answer.
bool AndroidAPI::IsFucEnableByRemoteKey(const std::string& key) {
    return ToBool(Call(remoteConfigHelper, "isFucEnableByRemoteKey", {key}), false);
}
// A 0 can be the host's own value or the fallback, and the caller cannot tell which.
int AndroidAPI::GetValueByRemoteKey(const std::string& key) { return ToInt(Call(remoteConfigHelper, "getValueByRemoteKey", {key}), 0); }
std::string AndroidAPI::GetStringByRemoteKey(const std::string& key) {
    return ToString(Call(remoteConfigHelper, "getStringByRemoteKey", {key}));
}
bool AndroidAPI::IsLaunchFromNotification() { return ToBool(Call(activityClass, "isLaunchFromNotification"), false); }
void AndroidAPI::RecordCurrentStatus(const std::string& s) { Call(analyticsHelperClass, "recordCurrentStatus", {s}); }
void AndroidAPI::RecordMaxPassedLevel(int level) { Call(analyticsHelperClass, "recordMaxPassedLevel", {level}); }
void AndroidAPI::RecordMissionProgress(int progress) { Call(analyticsHelperClass, "recordMissionProgress", {progress}); }
void AndroidAPI::RecordMissionFuncEnable(bool enabled) { Call(analyticsHelperClass, "recordMissionFuncEnable", {enabled}); }
void AndroidAPI::RecordLevelFinish(int level) { Call(analyticsHelperClass, "recordLevelFinish", {level}); }
void AndroidAPI::UpdateCoinValue(int coins) { Call(analyticsHelperClass, "updateCoinValue", {coins}); }
// The class behind these four notification queries is bound last, so a gap anywhere in the binding
// order leaves them all false.
bool AndroidAPI::IsFromDailyChallengeNotify() { return ToBool(Call(notificationUtil, "isFromDailyChallengeNotify"), false); }
bool AndroidAPI::IsFromMissionNotify() { return ToBool(Call(notificationUtil, "isFromMissionNotify"), false); }
bool AndroidAPI::IsFromInstantWakeNotify() { return ToBool(Call(notificationUtil, "isFromInstantWakeNotify"), false); }
bool AndroidAPI::IsLevelFinish() { return ToBool(Call(notificationUtil, "isLevelFinish"), false); }
int AndroidAPI::GetAdLimitTestType() { return ToInt(Call(remoteConfigHelper, "getAdLimitTestType"), 0); }
int AndroidAPI::GetAdLimitCount() { return ToInt(Call(remoteConfigHelper, "getAdLimitCount"), 0); }
int AndroidAPI::GetAdLimitTime() { return ToInt(Call(remoteConfigHelper, "getAdLimitTime"), 0); }
int AndroidAPI::GetAdChestTestType() { return ToInt(Call(remoteConfigHelper, "getAdChestTestType"), 0); }
std::string AndroidAPI::GetLevelConfig() { return ToString(Call(remoteConfigHelper, "getLevelConfig")); }
bool AndroidAPI::IsLevelDiffInterferenceFucEnable() {
    return ToBool(Call(remoteConfigHelper, "isLevelDiffInterferenceFucEnable"), false);
}
// Goes through ToFloat to keep the fraction; without an answer the ratio reads 0.
float AndroidAPI::GetAvgUsedPropRatio() { return ToFloat(Call(remoteConfigHelper, "getAvgUsedPropRatio")); }
std::string AndroidAPI::GetTestConfig() { return ToString(Call(remoteConfigHelper, "getTestConfig")); }
int AndroidAPI::GetTestGroup() { return ToInt(Call(remoteConfigHelper, "getTestGroup"), 0); }
std::string AndroidAPI::QureyUserGroup() { return ToString(Call(remoteConfigHelper, "queryUserGroup")); }
void AndroidAPI::PrintLog(const std::string& text) { Call(androidUtility, "printLog", {text}); }
void AndroidAPI::ShowBanner() { Call(adBridgeClass, "showBanner"); }
void AndroidAPI::RequestNotification() { Call(userNotificationManagerClass, "requestNotification"); }
void AndroidAPI::ShowFAQ() { Call(androidUtility, "showFAQ"); }
