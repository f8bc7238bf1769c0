#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "game/config/db/database.h"
#include "game/config/db/database_helper.h"
#include "tests/support/engine_fixture.h"

namespace mf::test {

// An engine on a fresh data folder with the game's database start-up at hand. Header-only: it is for the
// test folders that link the configuration library.
class DatabaseTest : public EngineTest {
protected:
    // Puts the Database component into the scene and runs frames until it has loaded or failed.
    bool StartDatabase(int maxFrames = 30) {
        engine::GameObject::Create("Database")->AddComponent<Database>();
        for (int i = 0; i < maxFrames && !Database::IsLoaded() && !Database::HasFailed(); ++i)
            Step();
        return Database::IsLoaded();
    }
    // A restart of the process on the same data folder, with the database started again.
    bool RestartWithDatabase() {
        Restart();
        return StartDatabase();
    }
    // Whether a line containing `fragment` was logged after the first `mark` lines.
    bool LoggedSince(std::size_t mark, const std::string& fragment) const {
        for (std::size_t i = mark; i < logLines().size(); ++i)
            if (logLines()[i].find(fragment) != std::string::npos) return true;
        return false;
    }
    std::filesystem::path DatabaseFile() const { return dataDir() / Database::DB_Name; }
    DatabaseHelper& Db() { return *DatabaseHelper::Instance(); }
};

}  // namespace mf::test
