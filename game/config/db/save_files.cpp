/*
 * Gathers the files of one save and moves or copies them as a set into a folder of their own.
 * Present decides by fixed names and name prefixes what belongs to the set; KeepAside and
 * CopyAside work through its list once NewFolder has made the destination, and Return moves the
 * files back.
 */
#include "game/config/db/save_files.h"

#include <fstream>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"

namespace fs = std::filesystem;

namespace Db {
namespace {
// Names, or name prefixes for the files set aside under a time ("kvstore.dat.damaged-…").
const char* const kNames[] = {"Config",          "Config-wal",          "Config-shm",  "kvstore.dat",
                              "kvstore.dat.bak", "mergefront.keys",     "mergefront.keys.bak",
                              "kvstore.key",     "mergefront.generation", "Config-wal.before-start"};
const char* const kPrefixes[] = {
    "kvstore.dat.damaged-",     "kvstore.dat.bak.damaged-",     "Config.damaged-",   "Config.unreadable-",
    "mergefront.keys.damaged-", "mergefront.keys.bak.damaged-", "Config-wal.unused-"};

// Anything at the path, a link to nothing or to a device included.
bool Exists(const fs::path& file) {
    // A path that cannot be examined does not throw here; only a plain "not found" counts as
    // absent.
    std::error_code ec;
    return fs::symlink_status(file, ec).type() != fs::file_type::not_found;
}

fs::path NewFolder(const std::string& label, const std::string& why) {
    const fs::path& data = engine::Application::persistentDataPath();
    const std::string stem = (data / (label + "-" + engine::AtomicFile::TimeStamp())).string();
    fs::path folder = stem;
    for (int n = 2; fs::exists(folder); ++n)
        folder = stem + "-" + std::to_string(n);
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    std::ofstream(folder / "README.txt")
        << "These are the files of a Mergefront save, kept here exactly as they were.\n"
        << why << "\n";
    return folder;
}
}  // namespace

// No name fits two entries of these lists, so a file is listed once; a second rename of it would
// fail.
std::vector<fs::path> SaveFiles::Present() {
    const fs::path& data = engine::Application::persistentDataPath();
    std::vector<fs::path> files;
    for (const char* name : kNames)
        if (Exists(data / name)) files.push_back(data / name);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data, ec)) {
        const std::string name = entry.path().filename().string();
        for (const char* prefix : kPrefixes)
            if (name.rfind(prefix, 0) == 0) files.push_back(entry.path());
    }
    return files;
}

// The folder exists before Present looks, so the label must not give it a listed prefix:
// "Config.damaged" would make "Config.damaged-…", which Present would list and the rename would
// try to move into itself.
fs::path SaveFiles::KeepAside(const std::string& label, const std::string& why) {
    const fs::path folder = NewFolder(label, why);
    for (const fs::path& file : Present()) fs::rename(file, folder / file.filename());
    return folder;
}

fs::path SaveFiles::CopyAside(const std::string& label, const std::string& why) {
    const fs::path folder = NewFolder(label, why);
    for (const fs::path& file : Present()) {
        // Links are not followed, so even a link to a regular file is moved, not copied.
        if (fs::symlink_status(file).type() == fs::file_type::regular)
            fs::copy_file(file, folder / file.filename());
        else
            fs::rename(file, folder / file.filename());
    }
    return folder;
}

void SaveFiles::Return(const fs::path& folder) {
    const fs::path& data = engine::Application::persistentDataPath();
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "README.txt") fs::rename(entry.path(), data / entry.path().filename());
    // Reached only when every rename went through, since a failing one throws; otherwise files
    // still inside would be deleted with the note.
    fs::remove_all(folder);
}

}  // namespace Db
