/*
 * Runs the game's platform API against the desktop host and checks what comes out the other end.
 * Calls go from IPlatformAPI through the bridge to DesktopHost, and the tests watch the effects:
 * return values, engine log lines, analytics files, recorded or launched addresses, and the synced
 * time. Settings and files in the data folder steer the host, and some are changed in the middle
 * of a test. The host has to be registered before the API is initialized, and time answers need
 * further frames before they can be seen.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/settings.h"
#include "game/core/reg.h"
#include "game/desktop/analytics_log.h"
#include "game/desktop/desktop_host.h"
#include "game/desktop/url_opener.h"
#include "game/foundation/drovane/platform/server_time_manager.h"
#include "game/net/sync_data.h"
#include "game/platform/android_api.h"
#include "game/platform/config_controller.h"
#include "game/platform/platform_hosts.h"
#include "tests/support/engine_fixture.h"

namespace {
namespace fs = std::filesystem;

// A file that is missing or cannot be opened gives an empty list, so callers check the number of
// lines before they index into it. Line ends are dropped.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Replaces the whole content. The stream closes on return, so the host sees the full text on its
// next read.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

class DesktopHostTest : public mf::test::EngineTest {
protected:
    // Each test begins with a registered host and an initialized API; a test that restarts the
    // engine must call Start() again itself.
    DesktopHostTest() { Start(); }
    void Start() {
        // Keeps tests from launching a real browser or mail program. Addresses are still checked
        // and recorded, which is what DesktopHost::OpenedUrls() reports.
        engine::Settings::Set("host.open_urls", "0");
        DesktopHost::Register();
        api().Initialize();
    }
    static IPlatformAPI& api() { return Core::Reg::PlatformAPI(); }
    // Goes by the prefix of each log line, so it notices errors as well as warnings, whatever
    // their text.
    bool LoggedWarning() const {
        for (const auto& line : logLines())
            if (line.starts_with("warning:") || line.starts_with("error:")) return true;
        return false;
    }
};

// Most calls have no check of their own. A method the host does not know leaves a warning in the
// log, and the check at the end catches that for the whole list, so a new API method should be
// called here too.
TEST_F(DesktopHostTest, EveryBridgeCallReachesAMethodOfTheHost) {
    EXPECT_FALSE(Logged("API initialize failed!"));
    IPlatformAPI& a = api();
    a.HidePlatformSplash();
    a.GetHttpHeader();
    a.GetConfigString(true);
    a.ReportEventByFireBase("level_start", "{}");
    a.ReportEvent("api", "parse error", "");
    a.RequestServerTime();
    a.SyncTime();
    a.eudd(a.eud("x"));
    a.SetIsNotificationOn(a.IsNotificationOn());
    a.HideBanner();
    a.RateUs();
    a.ContactUs();
    EXPECT_TRUE(a.GetReferKeyword().empty());
    EXPECT_EQ(a.GetVersionName(), engine::Application::version());
    a.ShowToast("hello");
    a.PerformHapticFeedback(1);
    EXPECT_TRUE(a.GetViewConfig("v").empty());
    a.ShareGame("share");
    EXPECT_FALSE(a.IsAppInstalled("com.other"));
    a.OpenInMarket("com.other");
    EXPECT_TRUE(a.GetLaunchUrlString().empty());
    a.ReportRealTimeEvent("rt", "{}");
    EXPECT_FALSE(a.IsUserBehaviorLogEnable());
    a.RecordFbAppEvent("fb");
    a.RecordFbAppEvent("fb", "{}");
    EXPECT_FALSE(a.IsFucEnableByRemoteKey("k"));
    EXPECT_EQ(a.GetValueByRemoteKey("k"), 0);
    EXPECT_TRUE(a.GetStringByRemoteKey("k").empty());
    EXPECT_FALSE(a.IsLaunchFromNotification());
    a.RecordCurrentStatus("s");
    a.RecordMaxPassedLevel(3);
    a.RecordMissionProgress(1);
    a.RecordMissionFuncEnable(true);
    a.RecordLevelFinish(3);
    a.UpdateCoinValue(10);
    EXPECT_FALSE(a.IsFromDailyChallengeNotify());
    EXPECT_FALSE(a.IsFromMissionNotify());
    EXPECT_FALSE(a.IsFromInstantWakeNotify());
    EXPECT_FALSE(a.IsLevelFinish());
    EXPECT_EQ(a.GetAdLimitTestType() + a.GetAdLimitCount() + a.GetAdLimitTime() + a.GetAdChestTestType(), 0);
    EXPECT_TRUE(a.GetLevelConfig().empty());
    EXPECT_FALSE(a.IsLevelDiffInterferenceFucEnable());
    EXPECT_EQ(a.GetAvgUsedPropRatio(), 0.0f);
    EXPECT_TRUE(a.GetTestConfig().empty());
    EXPECT_EQ(a.GetTestGroup(), 0);
    EXPECT_TRUE(a.QureyUserGroup().empty());
    a.PrintLog("line");
    a.ShowBanner();
    a.RequestNotification();
    a.ShowFAQ();
    // The rewarded-video literals the ad bridge sends to the same class.
    auto ads = PlatformHosts::Find(Core::Reg::GetJavaClassName(AndroidAPI::AdBridgeClassName));
    // Stops the test here if no host is registered under that class name, as the pointer is used
    // right below.
    ASSERT_TRUE(ads);
    for (const char* m : {"isAdLoaded", "isAdLoadedWhenShow", "isShowLoading"})
        EXPECT_EQ(ads->CallStatic(m, {HostValue(1)}), HostValue(false)) << m << ": nothing is loaded yet";
    EXPECT_EQ(ads->CallStatic("isLoadAdOnVideoClose", {HostValue(1)}), HostValue(true));
    // These two give no result, which the bridge reports as an empty HostValue.
    for (const char* m : {"loadAd", "showAd"})
        EXPECT_EQ(ads->CallStatic(m, {HostValue(1)}), HostValue()) << m;
    // An empty string is expected here, not an empty HostValue.
    EXPECT_EQ(ads->CallStatic("getTransferFlowAds", {}), HostValue(std::string()));

    EXPECT_FALSE(LoggedWarning()) << "a call fell through to no method";
    EXPECT_FALSE(Logged("hello")) << "arguments of host calls stay out of the engine log";
}

TEST_F(DesktopHostTest, AnalyticsEventsLandAsJsonLinesWithTheExactParameterText) {
    // The parameters are JSON themselves but are logged as one string, so the check below compares
    // the exact text and not a parsed object.
    const std::string params = R"({"info":"12@340","ext":"0012_0012"})";
    const std::string awkward =
        "line one\nline \"two\" \\ \xff";  // a newline, quotes and a byte that is not UTF-8
    api().ReportEventByFireBase("level_start", params);
    api().ReportEventByFireBase("odd", awkward);
    api().ReportEvent("api", "parse error", "");

    const std::vector<std::string> lines = ReadLines(Desktop::AnalyticsLog::Path());
    // Three events must give three lines: the newline inside the second one has to be escaped, or
    // it would split the record. The indexing below depends on this count.
    ASSERT_EQ(lines.size(), 3u);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["method"], "sendEvent");
    EXPECT_EQ(first["name"], "level_start");
    EXPECT_EQ(first["params"], params);
    EXPECT_TRUE(Drovane::DateTime::Parse(first["time"].get<std::string>())) << lines[0];
    const auto odd = nlohmann::json::parse(lines[1]);
    // The first 21 characters end with the backslash: 9 for the first line with its newline, and
    // 12 from there on. The invalid byte comes after them, so the test leaves open how it is
    // written.
    EXPECT_EQ(odd["params"].get<std::string>().substr(0, 21), awkward.substr(0, 21));
    const auto report = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(report["method"], "sendEvents");
    EXPECT_EQ(report["category"], "api");
    EXPECT_EQ(report["action"], "parse error");
    EXPECT_EQ(report["label"], "");
}

TEST_F(DesktopHostTest, TheAnalyticsLogIsCappedWithOnePreviousGeneration) {
    // The cap applies to each of the two files. Sixty events need several times that much, so the
    // log has to change files repeatedly and drop the oldest ones.
    engine::Settings::Set("host.analytics_log_cap", "1000");
    for (int i = 0; i < 60; ++i)
        api().ReportEventByFireBase("event_" + std::to_string(i), R"({"info":"1@1"})");
    // This event alone is larger than the cap. It must be refused with a log line and must not
    // push out earlier events, so event_59 stays the last one on file.
    api().ReportEventByFireBase("too_big", std::string(2000, 'x'));
    EXPECT_TRUE(Logged("larger than the log cap"));

    const fs::path current = Desktop::AnalyticsLog::Path(), previous = Desktop::AnalyticsLog::PreviousPath();
    EXPECT_LE(fs::file_size(current), 1000u);
    EXPECT_LE(fs::file_size(previous), 1000u);
    // The previous file holds the older events, so it is read first to get the lines in the order
    // they were sent.
    std::vector<std::string> lines = ReadLines(previous);
    const std::vector<std::string> newer = ReadLines(current);
    lines.insert(lines.end(), newer.begin(), newer.end());
    ASSERT_FALSE(lines.empty());
    // The two generations hold the latest events, in order, without a gap.
    int expected = 60 - static_cast<int>(lines.size());
    // The number of surviving lines fixes where they must start: 15 lines, for example, would have
    // to run from event_45 to event_59. A gap or a swap breaks the count at that line.
    for (const auto& line : lines)
        EXPECT_EQ(nlohmann::json::parse(line)["name"], "event_" + std::to_string(expected++));
    EXPECT_EQ(expected, 60);
}

TEST_F(DesktopHostTest, RemoteConfigurationComesFromTheDataFolder) {
    const nlohmann::json defaults = nlohmann::json::parse(api().GetConfigString(false));
    EXPECT_EQ(defaults["interstial"]["interval"], 60);
    EXPECT_FALSE(ConfigController::IsDebugMode());

    const fs::path file = dataDir() / "remote_config.json";
    // The file appears after the host was registered, and the new values must show without a
    // restart.
    WriteFile(file,
              R"({"is_debug_mode":1,"interstial":{"interval":30,"interval_enable":0},"title":"Spring"})");
    EXPECT_TRUE(ConfigController::IsDebugMode());
    EXPECT_EQ(ConfigController::GetInterstialInterval(), 30);
    EXPECT_EQ(ConfigController::GetInterstialIntervalEnable(), 0);
    EXPECT_TRUE(api().IsFucEnableByRemoteKey("is_debug_mode"));
    EXPECT_EQ(api().GetValueByRemoteKey("is_debug_mode"), 1);
    EXPECT_EQ(api().GetStringByRemoteKey("title"), "Spring");

    // One text is cut off and the other is valid JSON but no object. The interval was 30 just
    // before, so getting 60 shows that a bad file brings back the defaults and not the last good
    // values.
    for (const char* bad : {R"({"is_debug_mode":1,)", "[1,2,3]"}) {
        WriteFile(file, bad);
        EXPECT_FALSE(ConfigController::IsDebugMode()) << bad;
        EXPECT_EQ(ConfigController::GetInterstialInterval(), 60) << bad;
        EXPECT_EQ(nlohmann::json::parse(api().GetConfigString(false)), defaults) << bad;
    }
    EXPECT_TRUE(Logged("remote_config.json is not valid JSON; using the default configuration"));
    EXPECT_TRUE(Logged("remote_config.json is not a JSON object; using the default configuration"));
    // Each bad version is read several times in the loop above, so a warning per read would give
    // more than two lines.
    const auto warnings = std::count_if(logLines().begin(), logLines().end(), [](const std::string& l) {
        return l.find("remote_config.json") != std::string::npos;
    });
    EXPECT_EQ(warnings, 2) << "each bad version of the file is reported once";
}

TEST_F(DesktopHostTest, ARemoteConfigurationThatIsNotAFileItCanReadIsRefusedByNameAndTheDefaultsStay) {
    const auto defaults = nlohmann::json::parse(api().GetConfigString(false));
    const fs::path file = dataDir() / "remote_config.json";
    // Opening a FIFO for reading normally blocks until someone opens it for writing, so a host
    // that did not look at the file type first would hang here instead of failing.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(nlohmann::json::parse(api().GetConfigString(false)), defaults) << "a FIFO nobody writes";
    EXPECT_TRUE(Logged(file.string() + " is a FIFO, not a file"));
    fs::remove(file);
    // The device never reports an end of file, so reading it whole would not finish. The message
    // names the type of the link's target, not the link.
    fs::create_symlink("/dev/zero", file);
    EXPECT_EQ(nlohmann::json::parse(api().GetConfigString(false)), defaults) << "a link to an endless device";
    EXPECT_TRUE(Logged(file.string() + " is a character device, not a file"));
    fs::remove(file);
    // The link had to be removed first, or this would open the device behind it. Growing the empty
    // file to 2 MiB gives it the size without writing the data.
    std::ofstream(file).close();
    fs::resize_file(file, 2 * 1024 * 1024);
    EXPECT_EQ(nlohmann::json::parse(api().GetConfigString(false)), defaults) << "a sparse file past the limit";
    EXPECT_TRUE(Logged(file.string() + " is 2.0 MiB, more than the 1.0 MiB"));
}

TEST_F(DesktopHostTest, TheNotificationSwitchIsKeptByTheHost) {
    EXPECT_TRUE(api().IsNotificationOn());
    api().SetIsNotificationOn(false);
    EXPECT_FALSE(api().IsNotificationOn());
    Step();  // preferences are saved at the end of the frame
    Restart();
    // The constructor set up only the first run. The switch is on by default, so reading false
    // after this shows that the saved value was used.
    Start();
    EXPECT_FALSE(api().IsNotificationOn());
}

TEST_F(DesktopHostTest, StoreAndContactActionsOpenOnlyWebAndMailAddresses) {
    api().RateUs();
    api().ContactUs();
    // The space and the ampersand must arrive as %20 and %26, or the name would not stay one piece
    // of the address.
    api().OpenInMarket("com.other game&x");
    engine::Settings::Set("store.url", "https://store.mergefront.example/app?id=1");
    api().RateUs();
    EXPECT_EQ(DesktopHost::OpenedUrls(),
              (std::vector<std::string>{DesktopHost::DefaultStoreUrl, DesktopHost::DefaultContactUrl,
                                        "https://mergefront.example/apps/com.other%20game%26x",
                                        "https://store.mergefront.example/app?id=1"}));

    // The list covers other schemes, a missing host or recipient, spaces and control characters, a
    // leading dash, non-ASCII bytes and a bare word. Four addresses were recorded before the loop,
    // and that count must not grow.
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "ftp://mergefront.example/",
                            "http://", "https:///path", "https://a b.example/", "https://x.example/\n",
                            "mailto:", "-https://x.example/", "https://caf\xc3\xa9.example/", "xdg-open"}) {
        engine::Settings::Set("store.url", bad);
        api().RateUs();
        EXPECT_FALSE(Desktop::UrlOpener::IsAllowed(bad)) << bad;
    }
    EXPECT_EQ(DesktopHost::OpenedUrls().size(), 4u) << "refused addresses are neither opened nor recorded";
    EXPECT_TRUE(Logged("refused to open an address"));
    // The scheme is matched without regard to case, and a port, a fragment or a mail subject is
    // allowed.
    for (const char* good :
         {"HTTPS://Mergefront.example", "http://127.0.0.1:8787/x#y", "mailto:a@b.example?subject=Hi"})
        EXPECT_TRUE(Desktop::UrlOpener::IsAllowed(good)) << good;
}

TEST_F(DesktopHostTest, TheOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    const fs::path opener = dataDir() / "opener";
    WriteFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/opened.txt\"\n");
    fs::permissions(opener, fs::perms::owner_all);
    const std::string witness = (dataDir() / "pwned").string();
    // Each part would create the witness file if a shell ever read the address. The ${IFS} takes
    // the place of a space, because an address with a real space would be refused before it
    // reached the opener.
    const std::string url = "https://mergefront.example/?a=$(touch${IFS}" + witness + ")&b=`touch${IFS}" +
                            witness + "`;touch${IFS}" + witness + "|touch${IFS}" + witness;
    engine::Settings::Set("host.open_urls", "1");
    engine::Settings::Set("host.url_opener", opener.string());
    engine::Settings::Set("contact.url", url);

    const auto before = std::chrono::steady_clock::now();
    api().ContactUs();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2))
        << "the call does not wait for the opener";
    // The opener runs on its own after ContactUs() returns, so opened.txt may not be there until
    // this wait is over.
    Desktop::UrlOpener::WaitForLaunched();
    EXPECT_EQ(ReadLines(dataDir() / "opened.txt"), (std::vector<std::string>{"1", url}));
    EXPECT_FALSE(fs::exists(witness)) << "nothing in the address was run";
}

TEST_F(DesktopHostTest, EudAndEuddRoundTripThroughTheBridge) {
    // The last text is built with an explicit length of 3, so that its zero byte counts as content
    // and does not end the string.
    const std::vector<std::string> texts = {
        "", "hello", "ünïcödé ✓", R"({"code":0,"data":{"ts":"1767225600"}})", std::string("\x01\x00\x7f", 3)};
    for (const std::string& s : texts)
        EXPECT_EQ(api().eudd(api().eud(s)), s);
    EXPECT_EQ(api().eud(R"({"data":{"ts":"5"}})"), R"({"data":{"ts":"5"}})")
        << "the server's JSON passes as it is";
}

TEST_F(DesktopHostTest, TheHttpHeaderCarriesTheApplicationIdentity) {
    const auto header = nlohmann::json::parse(api().GetHttpHeader());
    // Comparing whole objects makes an extra field fail as well as a wrong or missing one; the
    // order of the keys does not matter.
    EXPECT_EQ(header, (nlohmann::json{{"app", engine::Application::identifier()},
                                      {"name", engine::Application::productName()},
                                      {"version", engine::Application::version()},
                                      {"platform", "linux"}}));
}

TEST_F(DesktopHostTest, TimeAnswersArriveOnALaterFrameThroughHostMessages) {
    DesktopHost::SetClock(1767225600);
    // Both objects are fetched before the first frame, so that they start and send their requests
    // in it.
    SyncData& sync = *SyncData::Instance();
    auto& manager = *Drovane::Platform::ServerTimeManager::Instance();
    Step(1, 0.5);  // both start and ask the host
    EXPECT_EQ(SyncData::syncedTimestamp(), 0) << "no answer inside the frame that asked";
    EXPECT_TRUE(manager.isRequestingNow());
    Step(1, 0.5);
    EXPECT_EQ(SyncData::syncedTimestamp(), 1767225600);
    EXPECT_FALSE(manager.isRequestingNow());
    EXPECT_EQ(sync.GetServerTimestamp(), 1767225600);

    // The host's clock runs on the engine's real time; the device clock does not move it.
    engine::DeviceClock::Pin(5);
    Step(1, 10.0);
    sync.SyncServerTime();
    Step();
    // The frames so far add up to 0.5 + 0.5 + 10 = 11 seconds on top of 1767225600. The device
    // clock pinned at 5 must have no effect.
    EXPECT_EQ(SyncData::syncedTimestamp(), 1767225611);

    engine::Settings::Set("host.clock", "device");
    // The host is registered again after the change of setting, so that it takes up the new clock
    // source.
    DesktopHost::Register();
    engine::DeviceClock::Pin(5);
    sync.SyncServerTime();
    Step();
    EXPECT_EQ(SyncData::syncedTimestamp(), 5) << "the device source follows the pinned device clock";
}

TEST_F(DesktopHostTest, TheSystemClockIsReadOnceAtStart) {
    // With the device clock pinned at 5, an answer close to the real time can come only from the
    // system clock. The first of the two frames asks and the second delivers the answer.
    engine::DeviceClock::Pin(5);
    SyncData::Instance();
    Step();
    Step();
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    EXPECT_NEAR(static_cast<double>(SyncData::syncedTimestamp()), static_cast<double>(now), 5.0);
}

}  // namespace
