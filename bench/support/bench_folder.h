#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace mf::bench {

// A fresh data folder under the temporary directory, removed afterwards.
class Folder {
public:
    Folder() {
        path_ = std::filesystem::temp_directory_path() /
                ("mf-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(path_);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

// The game's resources ($MF_RESOURCES, else beside the benchmark), with the log off.
inline void UseShippedResources() {
    engine::Log::SetEnabled(false);
    if (const char* res = std::getenv("MF_RESOURCES"))
        engine::Resources::SetRoot(res);
    else
        engine::Resources::SetRoot(engine::Resources::FindDefaultRoot(std::filesystem::read_symlink("/proc/self/exe")));
}

}  // namespace mf::bench
