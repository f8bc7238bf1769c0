#pragma once

#include <string>

// The game's only door to the native host: ads, analytics, remote configuration, notifications, server
// time and store pages live there. Every call returns at once; when the host is missing it answers the
// fallback noted below (false, 0, empty text or nothing), so the game stays playable without it.
class IPlatformAPI {
public:
    virtual ~IPlatformAPI() = default;

    // On the game's main road.
    virtual void Initialize() = 0;
    virtual void HidePlatformSplash() = 0;
    virtual std::string GetHttpHeader() = 0;             // the "Basic-Info" header value; empty
    virtual std::string GetConfigString(bool force) = 0;  // the whole remote configuration as JSON; empty
    virtual void ReportEventByFireBase(const std::string& eventName, const std::string& paramsJson) = 0;
    virtual void ReportEvent(const std::string& category, const std::string& action, const std::string& label) = 0;
    virtual void RequestServerTime() = 0;  // answered later by a message
    virtual void SyncTime() = 0;           // answered later by a message
    virtual std::string eud(const std::string& text) = 0;   // empty
    virtual std::string eudd(const std::string& text) = 0;  // empty
    virtual bool IsNotificationOn() = 0;                    // true
    virtual void SetIsNotificationOn(bool on) = 0;
    virtual void HideBanner() = 0;
    virtual void RateUs() = 0;
    virtual void ContactUs() = 0;

    // Declared for the host's other roles; no game screen calls them.
    virtual std::string GetReferKeyword() = 0;
    virtual std::string GetVersionName() = 0;
    virtual void ShowToast(const std::string& text) = 0;
    virtual void PerformHapticFeedback(int type) = 0;
    virtual std::string GetViewConfig(const std::string& viewId) = 0;
    virtual void ShareGame(const std::string& text) = 0;
    virtual bool IsAppInstalled(const std::string& packageName) = 0;
    virtual void OpenInMarket(const std::string& packageName) = 0;
    virtual std::string GetLaunchUrlString() = 0;
    virtual void ReportRealTimeEvent(const std::string& eventName, const std::string& paramsJson) = 0;
    virtual bool IsUserBehaviorLogEnable() = 0;
    virtual void RecordFbAppEvent(const std::string& eventName) = 0;
    virtual void RecordFbAppEvent(const std::string& eventName, const std::string& paramsJson) = 0;
    virtual bool IsFucEnableByRemoteKey(const std::string& key) = 0;
    virtual int GetValueByRemoteKey(const std::string& key) = 0;
    virtual std::string GetStringByRemoteKey(const std::string& key) = 0;
    virtual bool IsLaunchFromNotification() = 0;
    virtual void RecordCurrentStatus(const std::string& status) = 0;
    virtual void RecordMaxPassedLevel(int level) = 0;
    virtual void RecordMissionProgress(int progress) = 0;
    virtual void RecordMissionFuncEnable(bool enabled) = 0;
    virtual void RecordLevelFinish(int level) = 0;
    virtual void UpdateCoinValue(int coins) = 0;
    virtual bool IsFromDailyChallengeNotify() = 0;
    virtual bool IsFromMissionNotify() = 0;
    virtual bool IsFromInstantWakeNotify() = 0;
    virtual bool IsLevelFinish() = 0;
    virtual int GetAdLimitTestType() = 0;
    virtual int GetAdLimitCount() = 0;
    virtual int GetAdLimitTime() = 0;
    virtual int GetAdChestTestType() = 0;
    virtual std::string GetLevelConfig() = 0;
    virtual bool IsLevelDiffInterferenceFucEnable() = 0;
    virtual float GetAvgUsedPropRatio() = 0;
    virtual std::string GetTestConfig() = 0;
    virtual int GetTestGroup() = 0;
    virtual std::string QureyUserGroup() = 0;
    virtual void PrintLog(const std::string& text) = 0;
    virtual void ShowBanner() = 0;
    virtual void RequestNotification() = 0;
    virtual void ShowFAQ() = 0;
};
