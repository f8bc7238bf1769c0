#include "game/config/db/save_files.h"

#include <ctime>
#include <fstream>

#include "engine/core/application.h"

namespace fs = std::filesystem;

namespace Db {
namespace {
// Names, or name prefixes for the files set aside under a time ("kvstore.dat.damaged-…").
const char* const kNames[] = {"Config", "Config-wal", "Config-shm", "kvstore.dat", "kvstore.dat.bak",
                              "mergefront.keys", "mergefront.keys.bak", "kvstore.key"};
const char* const kPrefixes[] = {"kvstore.dat.damaged-", "kvstore.dat.bak.damaged-", "Config.damaged-",
                                 "Config.unreadable-"};
}  // namespace

std::string SaveFiles::Stamp() {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

std::vector<fs::path> SaveFiles::Present() {
    const fs::path& data = engine::Application::persistentDataPath();
    std::vector<fs::path> files;
    for (const char* name : kNames)
        if (fs::exists(data / name)) files.push_back(data / name);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data, ec)) {
        const std::string name = entry.path().filename().string();
        for (const char* prefix : kPrefixes)
            if (name.rfind(prefix, 0) == 0) files.push_back(entry.path());
    }
    return files;
}

fs::path SaveFiles::KeepAside(const std::string& label, const std::string& why) {
    const fs::path& data = engine::Application::persistentDataPath();
    fs::path folder = data / (label + "-" + Stamp());
    for (int n = 2; fs::exists(folder); ++n) folder = data / (label + "-" + Stamp() + "-" + std::to_string(n));
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    std::ofstream(folder / "README.txt")
        << "These are the files of a Mergefront save, kept here exactly as they were.\n" << why << "\n";
    for (const fs::path& file : Present()) fs::rename(file, folder / file.filename());
    return folder;
}

}  // namespace Db
