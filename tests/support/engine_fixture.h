#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/services.h"
#include "tests/support/temp_dir.h"

namespace mf::test {

// A running engine on a fresh data folder, with the run's services as GameSession builds them (empty: a
// test provides what it needs, or wires the whole game through GameSession::Boot); everything
// process-wide is forgotten afterwards, so each test starts as a new process would.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Runs `frames` frames of `dt` seconds each.
    void Step(int frames = 1, double dt = 1.0 / 60.0);
    // Runs frames of `dt` until `seconds` of real time have passed.
    void StepSeconds(double seconds, double dt = 1.0 / 60.0);

    // Log lines written since the test started, as "level: text".
    const std::vector<std::string>& logLines() const { return logLines_; }
    bool Logged(const std::string& fragment) const;

    engine::Engine& engine() { return *engine_; }
    Core::Services& services() { return *services_; }
    const std::filesystem::path& dataDir() const { return dataDir_.path(); }

    // The test provokes exceptions on purpose (a throwing hook, routine or tween): they are logged and
    // written to the error log as always, but do not fail it. Otherwise every caught exception does.
    void AllowCaughtExceptions() { allowCaught_ = true; }
    // Error-log reports since the test started.
    const std::vector<std::string>& errorReports() const { return errorReports_; }

    // Tears the world down (the engine and the run's services) and starts it again on the same data
    // folder, as a restarted process would.
    void Restart();

private:
    TempDir dataDir_;
    // Made before the engine and destroyed after it, as GameSession does.
    std::unique_ptr<Core::Services> services_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> logLines_;
    std::vector<std::string> errorReports_;
    bool allowCaught_ = false;
};

}  // namespace mf::test
