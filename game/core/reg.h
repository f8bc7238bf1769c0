#pragma once

#include <string>

#include "game/core/events/event_dispatcher.h"
#include "game/platform/iplatform_api.h"

namespace Core {

// The static registry of the game's shared services: the application event bus and the native bridge,
// plus a few process-wide flags. Made on first use; lives for the process.
class Reg {
public:
    static Events::EventDispatcher& EventDispatcher();
    static IPlatformAPI& PlatformAPI();

    static constexpr const char* AppId = "236";
    // Base URLs of the API server (deployment settings "api.domain" and "api.ios_domain", see
    // engine::Settings; environment MERGEFRONT_API_DOMAIN overrides).
    static std::string Domain();
    static std::string IOSDomain();

    // "<application identifier>.<className>": the full name of a native host class.
    static std::string GetJavaClassName(const std::string& className);
    // The API server base URL followed by `path`.
    static std::string GetUrl(const std::string& path);

    struct Flags {
        bool IsGuideHeroDetail = false;
        bool IsGuideUpgrade2 = false;
        bool IsGuideMerge = false;
        bool IsWin = true;
        bool IsGuideStartBtn = false;
        bool IsPassChapter = false;
    };
    static Flags& flags();
};

}  // namespace Core
