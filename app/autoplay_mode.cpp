#include "app/autoplay_mode.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <tuple>
#include <nlohmann/json.hpp>

#include "app/stop_signals.h"
#include "engine/backend/backend.h"
#include "engine/core/random.h"
#include "game/config/db/database.h"
#include "game/play/autoplay.h"
#include "game/play/game_session.h"

namespace {
// A fixed day, so that the trusted time (and with it the idle chest) is the same on every run.
constexpr std::int64_t kAutoplayClock = 1767225600;

void PrintHeader() {
    std::printf("%5s  %-7s %5s %10s %12s %11s %6s\n", "level", "outcome", "tries", "battle s", "coins before",
                "coins after", "army");
}

void PrintRow(const Autoplay::LevelResult& r) {
    std::printf("%5d  %-7s %5d %10.1f %12d %11d %6d\n", r.level, r.outcome.c_str(), r.tries, r.battleSeconds,
                r.coinsBefore, r.coinsAfter, r.armyValue);
    std::fflush(stdout);
}

void PrintJson(const Autoplay::LevelResult& r) {
    nlohmann::ordered_json line;
    line["level"] = r.level;
    line["outcome"] = r.outcome;
    line["tries"] = r.tries;
    line["battleSeconds"] = std::round(r.battleSeconds * 10) / 10;
    line["coinsBefore"] = r.coinsBefore;
    line["coinsAfter"] = r.coinsAfter;
    line["armyValue"] = r.armyValue;
    std::printf("%s\n", line.dump().c_str());
    std::fflush(stdout);
}
}  // namespace

int RunAutoplayMode(const CommandLine& options) {
    Autoplay::Options play;
    if (options.levels) std::tie(play.firstLevel, play.lastLevel) = *options.levels;
    if (options.strategy) play.strategy = *options.strategy;

    // Recruits are drawn at random: the same seed plays the same campaign (1 unless --seed says).
    engine::Random::InitState(options.seed.value_or(1));
    std::unique_ptr<engine::Backend> backend = engine::CreateNullBackend();
    GameSession session([&](engine::Engine& engine) { backend->Attach(engine); });
    session.SetClock(kAutoplayClock);
    session.Start();
    if (!session.RunToMain()) {
        // A start that stopped is told, with what to do, once the run is over.
        if (!Database::HasFailed()) std::fprintf(stderr, "mergefront: the game did not reach the home screen\n");
        return 1;
    }
    Autoplay autoplay(session);
    if (!options.json) PrintHeader();
    bool allWon = true;
    const bool driven = autoplay.Run(play, [&](const Autoplay::LevelResult& r) {
        allWon = allWon && r.outcome == "win";
        options.json ? PrintJson(r) : PrintRow(r);
    });
    // A stop signal ends the battle under way: the run's only words are that it was stopped (StoppedOr).
    if (!driven && StopSignals::Received()) return 1;
    if (!driven) {
        std::fprintf(stderr, "mergefront: autoplay: %s\n", autoplay.error().c_str());
        return autoplay.error().rfind("unknown strategy", 0) == 0 ? 2 : 1;
    }
    return allWon ? 0 : 1;
}
