#include "engine/core/error_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

namespace {

using ErrorLogTest = mf::test::EngineTest;

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The released game runs with the log off: a hook that throws must still leave its trace in the data
// folder, owner-only, and the frame goes on.
TEST_F(ErrorLogTest, ACaughtExceptionReachesTheDataFolderWithTheLogOff) {
    AllowCaughtExceptions();
    engine::Log::SetEnabled(false);
    struct Faulty : engine::Component {
        void Update() override { throw std::runtime_error("the cell has no soldier"); }
    };
    engine::GameObject::Create("bad")->AddComponent<Faulty>();
    Step();
    engine::ErrorLog::Refused("the action \"recruit\" was not saved");

    const std::filesystem::path file = dataDir() / engine::ErrorLog::FileName;
    const std::string text = Read(file);
    EXPECT_NE(text.find(" caught: exception in "), std::string::npos) << text;
    EXPECT_NE(text.find("on 'bad': the cell has no soldier"), std::string::npos) << text;
    EXPECT_NE(text.find(" refused: the action \"recruit\" was not saved"), std::string::npos) << text;
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A fault repeated every frame must not fill the disk: past the cap the file moves to ".1" (replacing
// the one before) and a new one starts, so at most about twice the cap is ever kept.
TEST_F(ErrorLogTest, TheFileStaysShort) {
    const std::string line(1000, 'x');
    const int reports = static_cast<int>(3 * engine::ErrorLog::kCap / line.size());
    for (int i = 0; i < reports; ++i) engine::ErrorLog::Refused(line + std::to_string(i));

    const std::filesystem::path file = dataDir() / engine::ErrorLog::FileName;
    std::filesystem::path older = file;
    older += ".1";
    EXPECT_LE(std::filesystem::file_size(file), engine::ErrorLog::kCap + 2000);
    EXPECT_LE(std::filesystem::file_size(older), engine::ErrorLog::kCap + 2000);
    EXPECT_NE(Read(file).find(line + std::to_string(reports - 1)), std::string::npos) << "the newest report is kept";
    EXPECT_EQ(errorReports().size(), static_cast<std::size_t>(reports));
}

}  // namespace
