/*
 * Builds tables of named handlers and registers them as the host classes that bridge calls reach.
 * A call arrives at TableHost::CallStatic, which looks the method name up and runs its handler.
 * The handler answers with a HostValue, from a fixed value or after handing work to the analytics
 * log, remote configuration, address opener, clock or preferences. A time request returns an empty
 * value, and its answer travels separately as a host message. Register also starts the clock, so a
 * time set with SetClock must come after it or be replaced.
 */
#include "game/desktop/desktop_host.h"

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/base64.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/settings.h"
#include "game/desktop/analytics_log.h"
#include "game/desktop/host_clock.h"
#include "game/desktop/remote_config_file.h"
#include "game/desktop/url_opener.h"
#include "game/desktop/video_ads.h"
#include "game/foundation/drovane/date_time.h"
#include "game/foundation/drovane/platform/server_time_manager.h"
#include "game/net/sync_data.h"
#include "game/platform/android_api.h"
#include "game/platform/host_messages.h"
#include "game/platform/platform_hosts.h"

namespace {
using Args = std::vector<HostValue>;
using Handler = std::function<HostValue(const Args&)>;
using MethodTable = std::map<std::string, Handler>;

// A host class answering from a table of methods.
class TableHost : public HostClass {
public:
    TableHost(std::string name, MethodTable methods) : name_(std::move(name)), methods_(std::move(methods)) {}
    // Names are matched exactly, including case. An unknown method answers with a default
    // HostValue instead of throwing, and the warning names the class and method but leaves the
    // arguments out, since those belong only in the analytics file.
    HostValue CallStatic(const std::string& method, const Args& args) override {
        auto it = methods_.find(method);
        if (it == methods_.end()) {
            engine::Log::Warning("desktop host: " + name_ + " has no method " + method);
            return {};
        }
        return it->second(args);
    }

private:
    std::string name_;
    MethodTable methods_;
};

const HostValue& Arg(const Args& args, std::size_t i) {
    static const HostValue none;
    return i < args.size() ? args[i] : none;
}

std::string TextArg(const Args& args, std::size_t i) {
    return HostValues::ToString(Arg(args, i));
}

// The fallback answers, spelled out per method.
Handler Answer(HostValue value) {
    // The value is moved into the handler once and copied out on each call, so repeated calls get
    // the same answer. The C++ type given here decides what the HostValue holds: false, 0 and 0.0f
    // are different answers to the bridge.
    return [value = std::move(value)](const Args&) { return value; };
}
Handler False() {
    return Answer(false);
}
Handler Zero() {
    return Answer(0);
}
Handler EmptyText() {
    return Answer(std::string());
}
// A call the desktop has nothing to do for, noted at debug level.
Handler NoOp(const char* method) {
    // Only the pointer to the method name is captured, so it must outlive the handler; the tables
    // pass string literals. The same holds for the names and keys captured by Analytics,
    // OpenSetting and TimeAnswer.
    return [method](const Args&) {
        engine::Log::Debug(std::string("desktop host: ") + method + " (nothing to do on the desktop)");
        return HostValue{};
    };
}

nlohmann::ordered_json ToJson(const HostValue& v) {
    // An empty HostValue becomes JSON null. The other alternatives convert through the JSON
    // library's own constructors, so a new alternative in HostValue must be convertible too or
    // this stops compiling.
    return std::visit(
        [](const auto& x) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else
                return x;
        },
        v);
}

// Writes the call and its arguments, under the given field names, as one analytics line.
Handler Analytics(const char* method, std::vector<const char*> fields) {
    return [method, fields = std::move(fields)](const Args& args) {
        // The ordered variant keeps members in insertion order, so each line starts with the time
        // and the method, followed by the arguments in the order of the call.
        nlohmann::ordered_json line;
        line["time"] = Drovane::DateTime::UtcNow().ToString();
        line["method"] = method;
        // Fields and arguments pair up by position and the shorter list ends the loop. With fields
        // category, action and label and two arguments, the label is left out; a fourth argument
        // would not be written.
        for (std::size_t i = 0; i < fields.size() && i < args.size(); ++i)
            line[fields[i]] = ToJson(args[i]);
        // Indent -1 keeps the object on one line, and line breaks inside strings come out escaped,
        // which meets Append's rule of one line per event. The replace handler turns invalid UTF-8
        // into the replacement character, where the default handler would throw on it.
        Desktop::AnalyticsLog::Append(
            line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        return HostValue{};
    };
}

Handler OpenSetting(const char* key, const char* fallback) {
    // The setting is read at each call, not when the table is built, so a changed address takes
    // effect without registering again.
    return [key, fallback](const Args&) {
        Desktop::UrlOpener::Open(engine::Settings::Get(key, fallback));
        return HostValue{};
    };
}

// Keeps ASCII letters, digits and - . _ ~ and writes any other byte as % and two hex digits. It
// works on bytes, so one UTF-8 character can give several groups: é is C3 A9 and becomes %C3%A9.
std::string PercentEncode(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // A plain char may be negative, which std::isalnum does not accept and which would index
        // outside the hex table after the shift.
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            // The high four bits come first: for C3 the shift gives 12, hence C, and the mask
            // gives 3.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Without a package name the call opens the game's own store page. Otherwise the name goes into
// the address template from the settings, and UrlOpener decides whether the result may be opened.
HostValue OpenInMarket(const Args& args) {
    const std::string packageName = TextArg(args, 0);
    if (packageName.empty()) {
        Desktop::UrlOpener::Open(engine::Settings::Get("store.url", DesktopHost::DefaultStoreUrl));
        return {};
    }
    std::string url = engine::Settings::Get("store.app_url", DesktopHost::DefaultAppUrl);
    // Only the first {0} is replaced, and a template without one is opened as it stands. The name
    // is encoded first because UrlOpener refuses spaces and non-ASCII bytes: "a b" goes in as
    // a%20b.
    if (const std::size_t at = url.find("{0}"); at != std::string::npos)
        url.replace(at, 3, PercentEncode(packageName));
    Desktop::UrlOpener::Open(url);
    return {};
}

// Answers a time request with a message to `target` once the clock has the time.
Handler TimeAnswer(const char* target, const char* method) {
    // The inner callback captures target and method by value because a time source may answer long
    // after this handler has returned. The call itself always returns an empty value.
    return [target, method](const Args&) {
        Desktop::HostClock::Fetch([target, method](std::optional<std::int64_t> seconds) {
            // When the source has no time nothing is posted, so the receiver gets no message at
            // all, not a zero it could take for a real time.
            if (!seconds) {
                engine::Log::Warning(std::string("desktop host: no time to answer ") + method + " with");
                return;
            }
            // The message carries the Unix seconds as decimal text, for example "1700000000".
            HostMessages::Post(target, method, std::to_string(*seconds));
        });
        return HostValue{};
    };
}

HostValue Eud(const Args& args) {
    std::optional<std::string> text = engine::Base64::Decode(TextArg(args, 0));
    // Text that does not decode answers with an empty HostValue, not an empty string.
    if (!text) return {};
    return *text;
}

HostValue Eudd(const Args& args) {
    return engine::Base64::Encode(TextArg(args, 0));
}

MethodTable ActivityMethods() {
    return {
        {"hideAndroidSplash", NoOp("hideAndroidSplash")},
        {"getConfigString",
         [](const Args& args) -> HostValue {
             // Only the exact text "True" forces a re-read of the file; with "true" or other text
             // the loaded configuration is used while the file is unchanged.
             return Desktop::RemoteConfigFile::Text(TextArg(args, 0) == "True");
         }},
        {"requestServerTime", TimeAnswer(Drovane::Platform::ServerTimeManager::ObjectName,
                                         Drovane::Platform::ServerTimeManager::AnswerMethod)},
        {"syncTimestamp", TimeAnswer(SyncData::ObjectName, SyncData::AnswerMethod)},
        {"rateUs", OpenSetting("store.url", DesktopHost::DefaultStoreUrl)},
        {"sendFeedback", OpenSetting("contact.url", DesktopHost::DefaultContactUrl)},
        {"getReferKeyword", EmptyText()},
        {"getLaunchUrlString", EmptyText()},
        {"isLaunchFromNotification", False()},
        {"getViewConfig", EmptyText()},
        {"shareGame", NoOp("shareGame")},
    };
}

MethodTable UtilityMethods() {
    return {
        {"getHttpHeader", [](const Args&) -> HostValue { return DesktopHost::BasicInfo(); }},
        {"EUD", Eud},
        {"EUDD", Eudd},
        {"getVersionName", [](const Args&) -> HostValue { return engine::Application::version(); }},
        {"showToast", NoOp("showToast")},
        {"performHapticFeedback", NoOp("performHapticFeedback")},
        {"isAppInstalled", False()},
        {"openInMarket", OpenInMarket},
        {"printLog",
         [](const Args& args) -> HostValue {
             engine::Log::Debug("game: " + TextArg(args, 0));  // the game asked for this line to be logged
             return {};
         }},
        {"showFAQ", NoOp("showFAQ")},
    };
}

MethodTable AnalyticsMethods() {
    return {
        {"sendEvents", Analytics("sendEvents", {"category", "action", "label"})},
        {"reportRealTimeEvent", Analytics("reportRealTimeEvent", {"name", "params"})},
        {"isUserBehaviorLogEnable", False()},
        {"recordCurrentStatus", Analytics("recordCurrentStatus", {"status"})},
        {"recordMaxPassedLevel", Analytics("recordMaxPassedLevel", {"level"})},
        {"recordMissionProgress", Analytics("recordMissionProgress", {"progress"})},
        {"recordMissionFuncEnable", Analytics("recordMissionFuncEnable", {"enabled"})},
        {"recordLevelFinish", Analytics("recordLevelFinish", {"level"})},
        {"updateCoinValue", Analytics("updateCoinValue", {"coins"})},
    };
}

MethodTable FirebaseMethods() {
    return {
        {"sendEvent", Analytics("sendEvent", {"name", "params"})},
        {"recordFbAppEvent", Analytics("recordFbAppEvent", {"name", "params"})},
    };
}

MethodTable UserNotificationMethods() {
    return {
        {"isNotificationOn",
         [](const Args&) -> HostValue {
             // A preference never written reads as 1, so notifications start switched on; a stored
             // value other than 0 also counts as on.
             return engine::PlayerPrefs::GetInt(DesktopHost::NotificationPrefKey, 1) != 0;
         }},
        {"setIsNotificationOn",
         [](const Args& args) -> HostValue {
             const bool on = HostValues::ToBool(Arg(args, 0), true);
             // Written under the same key isNotificationOn reads, and always as 1 or 0.
             engine::PlayerPrefs::SetInt(DesktopHost::NotificationPrefKey, on ? 1 : 0);
             return {};
         }},
        {"requestNotification", NoOp("requestNotification")},
    };
}

MethodTable RemoteConfigMethods() {
    return {
        {"isFucEnableByRemoteKey",
         [](const Args& a) -> HostValue { return Desktop::RemoteConfigFile::IsEnabled(TextArg(a, 0)); }},
        {"getValueByRemoteKey",
         [](const Args& a) -> HostValue { return Desktop::RemoteConfigFile::IntValue(TextArg(a, 0)); }},
        {"getStringByRemoteKey",
         [](const Args& a) -> HostValue { return Desktop::RemoteConfigFile::StringValue(TextArg(a, 0)); }},
        {"getAdLimitTestType", Zero()},
        {"getAdLimitCount", Zero()},
        {"getAdLimitTime", Zero()},
        {"getAdChestTestType", Zero()},
        {"getLevelConfig", EmptyText()},
        {"isLevelDiffInterferenceFucEnable", False()},
        {"getAvgUsedPropRatio", Answer(0.0f)},
        {"getTestConfig", EmptyText()},
        {"getTestGroup", Zero()},
        {"queryUserGroup", EmptyText()},
    };
}

MethodTable NotificationUtilMethods() {
    return {
        {"isFromDailyChallengeNotify", False()},
        {"isFromMissionNotify", False()},
        {"isFromInstantWakeNotify", False()},
        {"isLevelFinish", False()},
    };
}
}  // namespace

void DesktopHost::Register() {
    Desktop::HostClock::Start();
    // Pairs each short class name with its table. A method added to a table above needs nothing
    // here; a new host class needs a row, or calls to it find no host from this function.
    const std::pair<const char*, MethodTable> classes[] = {
        {AndroidAPI::ActivityClassName, ActivityMethods()},
        {AndroidAPI::UtilityClassName, UtilityMethods()},
        {AndroidAPI::AnalyticsHelperClassName, AnalyticsMethods()},
        {AndroidAPI::FirebaseAnalyticsHelperClassName, FirebaseMethods()},
        {AndroidAPI::UserNotificationManagerClassName, UserNotificationMethods()},
        {AndroidAPI::RemoteConfigHelperClassName, RemoteConfigMethods()},
        {AndroidAPI::NotificationUtilClassName, NotificationUtilMethods()},
    };
    // The array is const, so each TableHost takes its own copy of the table and stays valid after
    // the array goes. The short name serves the log messages, while PlatformHosts is keyed by the
    // full one.
    for (const auto& [shortName, methods] : classes)
        PlatformHosts::Register(PlatformHosts::FullClassName(shortName),
                                std::make_shared<TableHost>(shortName, methods));
    // The ad bridge is served by its own HostClass object, not by a method table.
    PlatformHosts::Register(PlatformHosts::FullClassName(AndroidAPI::AdBridgeClassName),
                            std::make_shared<Desktop::VideoAds>());
}

void DesktopHost::SetClock(std::int64_t unixSeconds) {
    Desktop::HostClock::Set(unixSeconds);
}

std::string DesktopHost::BasicInfo() {
    nlohmann::ordered_json info;
    info["app"] = engine::Application::identifier();
    info["name"] = engine::Application::productName();
    info["version"] = engine::Application::version();
    info["platform"] = "linux";
    return info.dump(-1, ' ', true);
}

// Refers to the live list, which grows with later openings; copy it to compare before and after.
const std::vector<std::string>& DesktopHost::OpenedUrls() {
    return Desktop::UrlOpener::Opened();
}
