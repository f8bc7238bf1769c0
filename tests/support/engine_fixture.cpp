/*
 * Gives each test an engine and services of its own, records what they log and report, and clears
 * the process-wide state afterwards. The constructor installs the log sink and error listener
 * first, so that reports made while the engine is built are caught too. Restart replaces only the
 * services and the engine; the collected lines stay, so they run on across restarts.
 */
#include "tests/support/engine_fixture.h"

#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/error_log.h"
#include "engine/core/process_state.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"

namespace mf::test {
namespace {
const char* LevelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Debug: return "debug";
        case engine::LogLevel::Info: return "info";
        case engine::LogLevel::Warning: return "warning";
        case engine::LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

EngineTest::EngineTest() {
    engine::Log::SetEnabled(true);
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        logLines_.push_back(std::string(LevelName(level)) + ": " + std::string(text));
    });
    // The flag is read when a report arrives, so a test can allow caught exceptions from its own
    // body, after this constructor has run.
    engine::ErrorLog::SetListener([this](engine::ErrorLog::Kind kind, std::string_view text) {
        errorReports_.emplace_back(text);
        if (kind == engine::ErrorLog::Kind::Caught && !allowCaught_) ADD_FAILURE() << "caught and went on: " << text;
    });
    // A process seeds its dice from the clock; a test that fights a battle must see the same one on every
    // run, or a close fight fails one run in ten.
    engine::Random::InitState(1);
    engine::Application::SetPersistentDataPath(dataDir_.path());
    if (const char* res = std::getenv("MF_RESOURCES")) engine::Resources::SetRoot(res);
    services_ = std::make_unique<Core::Services>();
    engine_ = std::make_unique<engine::Engine>();
}

EngineTest::~EngineTest() {
    // The sink and listener capture this fixture, so they stay until the teardown has been
    // recorded and must go before its members do.
    engine_.reset();
    services_.reset();
    engine::ProcessState::ResetAll();
    engine::ErrorLog::SetListener({});
    engine::Log::SetSink({});
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}

void EngineTest::Restart() {
    engine_.reset();
    services_.reset();
    // Runs while neither engine exists; later, it would wipe state the new one had set up.
    engine::ProcessState::ResetAll();
    services_ = std::make_unique<Core::Services>();
    engine_ = std::make_unique<engine::Engine>();
}

void EngineTest::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) engine_->Step(dt);
}

void EngineTest::StepSeconds(double seconds, double dt) {
    // Adding 0.5 rounds to the nearest frame: 0.02 s at 1/60 is 1.2 frames, so one runs. Less than
    // half a frame runs none.
    int frames = static_cast<int>(seconds / dt + 0.5);
    Step(frames, dt);
}

bool EngineTest::Logged(const std::string& fragment) const {
    for (const auto& line : logLines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace mf::test
