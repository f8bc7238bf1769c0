/*
 * A backend without window, drawing or input, for headless runs. Its event pump always reports
 * that the run goes on, so something else has to end it.
 */
#include "engine/backend/backend.h"

namespace engine {
namespace {
class NullBackend : public Backend {
public:
    void Attach(Engine&) override {}
    bool PumpEvents() override { return true; }
    // Fails at once: the error is set here and no screenshot ever becomes pending.
    void RequestScreenshot(std::filesystem::path) override {
        error_ = "a headless run draws nothing to take a screenshot of";
    }
    bool screenshotPending() const override { return false; }
    const std::string& screenshotError() const override { return error_; }
    std::string rendererName() const override { return "none"; }
    const BackendStats& stats() const override { return stats_; }

private:
    std::string error_;
    BackendStats stats_;
};
}  // namespace

std::unique_ptr<Backend> CreateNullBackend() {
    return std::make_unique<NullBackend>();
}

}  // namespace engine
