/*
 * Builds the event bus, flags and native bridge on first use, and looks up the server's base URLs
 * in the settings on each call.
 */
#include "game/core/reg.h"

#include <memory>

#include "engine/core/process_state.h"
#include "engine/core/settings.h"
#include "game/platform/platform_bridge.h"
#include "game/platform/platform_hosts.h"

namespace Core {
namespace {
// The default points at the reference API server a developer runs on this machine.
constexpr const char* kDefaultDomain = "http://127.0.0.1:8787/";

struct RegState {
    Events::EventDispatcher bus;
    Reg::Flags flags;
};

RegState& State() {
    static std::unique_ptr<RegState> state;
    if (!state) {
        // Stored before the bridge is made, so a call back into Reg from there finds the bus and
        // flags ready.
        state = std::make_unique<RegState>();
        engine::ProcessState::OnReset([] { state.reset(); });
        PlatformBridge::Instance();  // made after the bus and the flags
    }
    return *state;
}
}  // namespace

Events::EventDispatcher& Reg::EventDispatcher() { return State().bus; }
IPlatformAPI& Reg::PlatformAPI() {
    // Builds the bus and flags first, even when the bridge is the first service asked for.
    State();
    return PlatformBridge::Instance();
}
Reg::Flags& Reg::flags() { return State().flags; }

std::string Reg::Domain() { return engine::Settings::Get("api.domain", kDefaultDomain); }
std::string Reg::IOSDomain() { return engine::Settings::Get("api.ios_domain", Domain()); }
std::string Reg::GetJavaClassName(const std::string& className) { return PlatformHosts::FullClassName(className); }
// Joined as is: the default base already ends in a slash, so path should start without one.
std::string Reg::GetUrl(const std::string& path) { return Domain() + path; }

}  // namespace Core
