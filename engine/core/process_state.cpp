#include "engine/core/process_state.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void ProcessState::OnReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ProcessState::ResetAll() {
    // A reset may register new state while it runs (it touches another singleton); those wait for the next round.
    std::vector<std::function<void()>> pending;
    pending.swap(Resets());
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) (*it)();
}

}  // namespace engine
