#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The native host of the desktop build: one host class for every class the bridge binds, registered in
// PlatformHosts under its full name, so that every bridge call reaches something real.
//
//   analytics            every analytics call becomes one JSON line in the data folder
//   (Desktop::AnalyticsLog):
//                        {"time":"<ISO 8601 UTC>","method":"sendEvent","name":...,"params":"<text as sent>"}
//   remote configuration "remote_config.json" in the data folder (Desktop::RemoteConfigFile)
//   notification switch  the preference "host.notification_on" (1 or 0, on by default)
//   store and contact    "rateUs" opens the setting "store.url", "sendFeedback" "contact.url",
//                        "openInMarket" "store.app_url" with {0} = the package name (Desktop::UrlOpener)
//   "getHttpHeader"      BasicInfo() below
//   "EUD" / "EUDD"       EUD takes Base64 and answers the text it carries; EUDD answers the Base64 of its
//                        text. Responses of the game's own server reach EUD as plain JSON, and the desktop
//                        has no scrambling of its own, so the text passes unchanged: eudd(eud(s)) == s.
//   server time          "syncTimestamp" and "requestServerTime" are answered by host messages on a later
//                        frame (SyncData / ServerTimeManager), from Desktop::HostClock ("host.clock")
//   rewarded videos      simulated by the ad class Desktop::VideoAds (a countdown over the game, settings
//                        in the remote configuration, Desktop::VideoSettings); no interstitials, no banners
//   splash and banners   no-ops, logged at debug level
// Every other method answers the bridge's fallback (false, 0, empty text or nothing). Arguments of host
// calls are never written to the engine log; only the analytics file keeps them.
class DesktopHost {
public:
    // Registers every host class. Call once at start, before the bridge is initialised (and again after a
    // restart that forgot the process's state).
    static void Register();
    // Scripted runs and tests: the host's time answers start at `unixSeconds` from now on.
    static void SetClock(std::int64_t unixSeconds);

    // The "Basic-Info" header text: a compact JSON object with the application's identity,
    //   {"app":"com.mergefront.game","name":"Mergefront","version":"0.1.0","platform":"linux"}
    static std::string BasicInfo();
    // The addresses the store and contact actions accepted, in order (whether or not they were launched).
    static const std::vector<std::string>& OpenedUrls();

    static constexpr const char* NotificationPrefKey = "host.notification_on";
    static constexpr const char* DefaultStoreUrl = "https://mergefront.example/store";
    static constexpr const char* DefaultContactUrl = "mailto:support@mergefront.example";
    static constexpr const char* DefaultAppUrl = "https://mergefront.example/apps/{0}";
};
