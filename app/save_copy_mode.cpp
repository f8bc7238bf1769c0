#include "app/save_copy_mode.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/backend/backend.h"
#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/file_reader.h"
#include "game/config/db/database.h"
#include "game/config/db/save_files.h"
#include "game/flow/save_archive.h"
#include "game/play/game_session.h"

namespace fs = std::filesystem;

namespace {
// The game brought to its home screen without a window; false when its start stopped (the reason is told
// once the run is over).
bool Started(GameSession& session) {
    session.Start();
    if (session.RunToMain()) return true;
    if (!Database::HasFailed()) std::fprintf(stderr, "mergefront: the game did not reach the home screen\n");
    return false;
}

// The export reads the save, and starting the game on it writes (the log emptied, a repair, the data
// version): so the game starts on a copy of the save's files in a private folder of its own, and the data
// folder itself is only read, even when it cannot be written at all. Only regular files are copied (what
// is not one cannot be read without blocking); the start on the copy then refuses as it would in place.
class PrivateCopyOfSave {
public:
    PrivateCopyOfSave() : data_(engine::Application::persistentDataPath()) {
        std::string pattern = (fs::temp_directory_path() / "mergefront-export-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            error_ = std::string("no private folder for a copy of the save: ") + std::strerror(errno);
            return;
        }
        folder_ = pattern;
        std::error_code ec;
        for (const fs::path& file : Db::SaveFiles::Present()) {
            if (!fs::is_regular_file(fs::status(file, ec))) continue;
            fs::copy_file(file, folder_ / file.filename(), ec);
            if (ec) {
                error_ = "the save's file " + file.string() + " cannot be read: " + ec.message();
                return;
            }
        }
        engine::Application::SetPersistentDataPath(folder_);
    }
    ~PrivateCopyOfSave() {
        // Whatever a failed start says names the player's own folder, not this one.
        engine::Application::SetPersistentDataPath(data_);
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }
    PrivateCopyOfSave(const PrivateCopyOfSave&) = delete;
    PrivateCopyOfSave& operator=(const PrivateCopyOfSave&) = delete;

    const std::string& error() const { return error_; }

private:
    fs::path data_, folder_;
    std::string error_;
};

std::string Summary(const SaveCopy& a) {
    return "level " + std::to_string(a.level) + ", " + std::to_string(a.coins) + " coins, " +
           std::to_string(a.stacks.size()) + " stacks";
}
}  // namespace

int RunExportMode(const CommandLine& options) {
    const PrivateCopyOfSave save;
    if (!save.error().empty()) {
        std::fprintf(stderr, "mergefront: %s\n", save.error().c_str());
        return 1;
    }
    std::unique_ptr<engine::Backend> backend = engine::CreateNullBackend();
    SaveCopy archive;
    {
        GameSession session([&](engine::Engine& engine) { backend->Attach(engine); });
        if (!Started(session)) return 1;
        archive = SaveArchive::Take();
    }
    std::string error;
    if (!engine::AtomicFile::Write(*options.exportSave, archive.ToText(), &error, /*ownerOnly=*/true)) {
        std::fprintf(stderr, "mergefront: the copy could not be written: %s\n", error.c_str());
        return 1;
    }
    std::printf("exported %s to %s\n", Summary(archive).c_str(), options.exportSave->c_str());
    return 0;
}

int RunImportMode(const CommandLine& options) {
    const fs::path file = *options.importSave;
    const SaveArchive::Staged staged =
        SaveArchive::Stage(file, "replaced-save", "They were replaced by the saved copy " + file.string() + ".");
    using Outcome = SaveArchive::Staged::Outcome;
    if (staged.outcome != Outcome::Waiting) {
        std::fprintf(stderr, "mergefront: %s cannot be brought back: %s; nothing was changed\n", file.c_str(),
                     staged.problem.c_str());
        return staged.outcome == Outcome::BadCopy ? 2 : 1;
    }
    // The start brings the waiting copy in, as after the recovery screen.
    bool done = false;
    std::optional<SaveCopy> expected;
    {
        std::string ignored;
        if (const auto text =
                engine::FileReader::Read(SaveArchive::PendingPath(), engine::FileLimit::SaveCopy).bytes)
            expected = SaveArchive::Read(*text, ignored);
        std::unique_ptr<engine::Backend> backend = engine::CreateNullBackend();
        GameSession session([&](engine::Engine& engine) { backend->Attach(engine); });
        done = Started(session) && expected && SaveArchive::Take() == *expected;
    }
    if (!done) {
        // The save begun for the copy goes aside in turn, and the one it was to replace comes back.
        try {
            Db::SaveFiles::KeepAside("failed-import", "A saved copy could not be brought back into these.");
            if (!staged.kept.empty()) Db::SaveFiles::Return(staged.kept);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "mergefront: the earlier save is in %s (%s)\n", staged.kept.c_str(), e.what());
        }
        std::fprintf(stderr, "mergefront: %s could not be brought back\n", file.c_str());
        return 1;
    }
    std::printf("brought back %s from %s%s\n", Summary(*expected).c_str(), file.c_str(),
                staged.kept.empty() ? "" : ("; the save it replaced is kept in " + staged.kept.string()).c_str());
    return 0;
}
