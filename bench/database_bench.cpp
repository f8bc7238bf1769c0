// The database start-up: a first start (keys made, file created, tables imported), a warm start (keys
// read, file opened with its raw key and checked, no import), and the import alone into an encrypted and into a
// plain database made by the same library (no key), in the same run, with their ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/support/bench_folder.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/resources.h"
#include "game/config/db/database.h"
#include "game/config/db/database_helper.h"
#include "game/config/db/import_csv.h"

namespace fs = std::filesystem;

namespace {

using mf::bench::Folder;
using mf::bench::UseShippedResources;

// Runs the Database component to the end of its start-up; the seconds it took.
double StartDatabase(const fs::path& data) {
    engine::Application::SetPersistentDataPath(data);
    auto engine = std::make_unique<engine::Engine>();
    const auto begin = std::chrono::steady_clock::now();
    engine::GameObject::Create("Database")->AddComponent<Database>();
    while (!Database::IsLoaded()) {
        if (Database::HasFailed()) throw std::runtime_error(Database::LastError());
        engine->Step(1.0 / 60.0);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    engine.reset();
    engine::ProcessState::ResetAll();
    return seconds;
}

void BM_FirstStart(benchmark::State& state) {
    UseShippedResources();
    for (auto _ : state) {
        Folder data;
        state.SetIterationTime(StartDatabase(data.path()));
    }
}
BENCHMARK(BM_FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WarmStart(benchmark::State& state) {
    UseShippedResources();
    Folder data;
    StartDatabase(data.path());
    for (auto _ : state) state.SetIterationTime(StartDatabase(data.path()));
}
BENCHMARK(BM_WarmStart)->UseManualTime()->Unit(benchmark::kMillisecond);

// The game's import (ImportCsv::ImportDataFromCsv) into a connection opened beforehand, so that the key
// derivation of the encrypted file is not part of it.
double Import(const fs::path& file, const std::optional<std::string>& key) {
    auto connection = std::make_shared<Db::SQLiteConnection>(file, key);
    DatabaseHelper::Instance()->connection = connection;
    const auto begin = std::chrono::steady_clock::now();
    if (!ImportCsv::ImportDataFromCsv()) throw std::runtime_error("the import failed");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    engine::ProcessState::ResetAll();
    return seconds;
}

void BM_ImportEncryptedVersusPlain(benchmark::State& state) {
    UseShippedResources();
    Folder data;
    engine::Application::SetPersistentDataPath(data.path());
    double encrypted = 0, plain = 0;
    for (auto _ : state) {
        const double e = Import(data.path() / "encrypted.db", std::string("bench-key"));
        const double p = Import(data.path() / "plain.db", std::nullopt);
        encrypted += e;
        plain += p;
        state.SetIterationTime(e);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["encrypted_ms"] = encrypted / n * 1e3;
    state.counters["plain_ms"] = plain / n * 1e3;
    state.counters["encrypted_to_plain"] = plain > 0 ? encrypted / plain : 0;
}
BENCHMARK(BM_ImportEncryptedVersusPlain)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
