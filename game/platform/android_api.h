/*
 * Declares the Android implementation of the platform interface, a thin layer whose only state is
 * a set of host class handles. An override passes one handle and a method name to the static Call,
 * and the HostValue that comes back is converted to the declared return type or dropped.
 * Initialize is the only method that writes the handles, so it belongs before the other
 * operations, which merely read them.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "game/platform/iplatform_api.h"
#include "game/platform/platform_hosts.h"

// The bridge implemented by static calls on host classes, found by full class name in PlatformHosts.
// An operation whose class is unbound makes no call and answers its fallback.
//
// Host methods by class (short names; each is "<application identifier>." + short name):
//   "ZorvanPlayerActivity"                  hideAndroidSplash, getConfigString(force "True"/"False"),
//                                           requestServerTime, syncTimestamp, rateUs, sendFeedback,
//                                           getReferKeyword, getLaunchUrlString, isLaunchFromNotification,
//                                           getViewConfig, shareGame
//   "util.Utility"                          getHttpHeader, EUD, EUDD, getVersionName, showToast,
//                                           performHapticFeedback, isAppInstalled, openInMarket, printLog,
//                                           showFAQ
//   "analytics.AnalyticsHelper"             sendEvents(category, action, label), reportRealTimeEvent,
//                                           isUserBehaviorLogEnable, recordCurrentStatus,
//                                           recordMaxPassedLevel, recordMissionProgress,
//                                           recordMissionFuncEnable, recordLevelFinish, updateCoinValue
//   "analytics.FirebaseAnalyticsHelper"     sendEvent(name, json), recordFbAppEvent
//   "notification.UserNotificationManager" isNotificationOn, setIsNotificationOn(1/0), requestNotification
//   "config.RemoteConfigHelper"             isFucEnableByRemoteKey, getValueByRemoteKey,
//                                           getStringByRemoteKey, getAdLimitTestType, getAdLimitCount,
//                                           getAdLimitTime, getAdChestTestType, getLevelConfig,
//                                           isLevelDiffInterferenceFucEnable, getAvgUsedPropRatio,
//                                           getTestConfig, getTestGroup, queryUserGroup
//   "adbridge.ZorvanAdBridge"               hideBanner, showBanner (its rewarded-video literals: AndroidAdBridge)
//   "notification.NotificationUtil"         isFromDailyChallengeNotify, isFromMissionNotify,
//                                           isFromInstantWakeNotify, isLevelFinish
class AndroidAPI : public IPlatformAPI {
public:
    // These short names are matched as text at run time, so they must follow the host's class
    // names exactly, subpackage included. With the application identifier com.example.app,
    // "util.Utility" is looked up as com.example.app.util.Utility. A name that no longer matches
    // also cuts off the classes bound after it.
    static constexpr const char* ActivityClassName = "ZorvanPlayerActivity";
    static constexpr const char* UtilityClassName = "util.Utility";
    static constexpr const char* AnalyticsHelperClassName = "analytics.AnalyticsHelper";
    static constexpr const char* FirebaseAnalyticsHelperClassName = "analytics.FirebaseAnalyticsHelper";
    static constexpr const char* UserNotificationManagerClassName = "notification.UserNotificationManager";
    static constexpr const char* RemoteConfigHelperClassName = "config.RemoteConfigHelper";
    static constexpr const char* AdBridgeClassName = "adbridge.ZorvanAdBridge";
    static constexpr const char* NotificationUtilClassName = "notification.NotificationUtil";

    // Returns normally even when a class is missing; the log warning is the only sign of it. On a
    // repeated call the classes found replace the earlier handles, and those after a gap keep what
    // they had.
    void Initialize() override;
    void HidePlatformSplash() override;
    std::string GetHttpHeader() override;
    std::string GetConfigString(bool force) override;
    // The parameters travel as ready-made text and are not checked here, so the caller must
    // serialise them first.
    void ReportEventByFireBase(const std::string& eventName, const std::string& paramsJson) override;
    void ReportEvent(const std::string& category, const std::string& action, const std::string& label) override;
    // Gives no time back: whatever the host call returns is dropped.
    void RequestServerTime() override;
    void SyncTime() override;
    // Callers pass raw text, since the Base64 encoding is done inside.
    std::string eud(const std::string& text) override;
    // Callers pass the text in the form the host expects, since nothing is encoded on the way out.
    std::string eudd(const std::string& text) override;
    // True does not prove that the host said so, because it is also the answer without a host
    // class.
    bool IsNotificationOn() override;
    void SetIsNotificationOn(bool on) override;
    void HideBanner() override;
    void RateUs() override;
    void ContactUs() override;

    std::string GetReferKeyword() override;
    std::string GetVersionName() override;
    void ShowToast(const std::string& text) override;
    void PerformHapticFeedback(int type) override;
    std::string GetViewConfig(const std::string& viewId) override;
    void ShareGame(const std::string& text) override;
    // False covers both a package that is not installed and a host that did not answer.
    bool IsAppInstalled(const std::string& packageName) override;
    void OpenInMarket(const std::string& packageName) override;
    std::string GetLaunchUrlString() override;
    void ReportRealTimeEvent(const std::string& eventName, const std::string& paramsJson) override;
    bool IsUserBehaviorLogEnable() override;
    void RecordFbAppEvent(const std::string& eventName) override;
    void RecordFbAppEvent(const std::string& eventName, const std::string& paramsJson) override;
    bool IsFucEnableByRemoteKey(const std::string& key) override;
    // Callers that need to tell a missing value from a real 0 have to use another query, such as
    // the string form.
    int GetValueByRemoteKey(const std::string& key) override;
    std::string GetStringByRemoteKey(const std::string& key) override;
    bool IsLaunchFromNotification() override;
    // From here to UpdateCoinValue the calls are one-way reports: nothing is returned, so a report
    // that never reached the host goes unnoticed by the caller.
    void RecordCurrentStatus(const std::string& status) override;
    void RecordMaxPassedLevel(int level) override;
    void RecordMissionProgress(int progress) override;
    void RecordMissionFuncEnable(bool enabled) override;
    void RecordLevelFinish(int level) override;
    void UpdateCoinValue(int coins) override;
    bool IsFromDailyChallengeNotify() override;
    bool IsFromMissionNotify() override;
    bool IsFromInstantWakeNotify() override;
    bool IsLevelFinish() override;
    // These numeric settings read 0 when the host is silent, so code using them must treat 0 as a
    // normal value.
    int GetAdLimitTestType() override;
    int GetAdLimitCount() override;
    int GetAdLimitTime() override;
    int GetAdChestTestType() override;
    std::string GetLevelConfig() override;
    bool IsLevelDiffInterferenceFucEnable() override;
    float GetAvgUsedPropRatio() override;
    std::string GetTestConfig() override;
    int GetTestGroup() override;
    // The spelling has to match the interface's virtual method, or override stops the build; the
    // host method name is a separate string.
    std::string QureyUserGroup() override;
    void PrintLog(const std::string& text) override;
    void ShowBanner() override;
    void RequestNotification() override;
    void ShowFAQ() override;

private:
    // Static, with the handle passed in, so it depends on no member and the same code serves each
    // class. The empty default for args lets host methods without parameters be called by name
    // alone.
    static HostValue Call(const std::shared_ptr<HostClass>& klass, const char* method,
                          std::initializer_list<HostValue> args = {});
    static float ToFloat(const HostValue& v);

    // Null means unbound, and that is the only test made before a call. The handles down to
    // notificationUtil are declared in binding order, so after a first Initialize a null one means
    // those below it are null too. Being shared_ptrs, they keep the host classes alive for as long
    // as this object holds them.
    std::shared_ptr<HostClass> activityClass;
    std::shared_ptr<HostClass> androidUtility;
    std::shared_ptr<HostClass> analyticsHelperClass;
    std::shared_ptr<HostClass> firebaseAnalyticsHelperClass;
    std::shared_ptr<HostClass> userNotificationManagerClass;
    std::shared_ptr<HostClass> remoteConfigHelper;
    std::shared_ptr<HostClass> adBridgeClass;
    std::shared_ptr<HostClass> notificationUtil;
    std::shared_ptr<HostClass> testingConfig;  // never bound
};
