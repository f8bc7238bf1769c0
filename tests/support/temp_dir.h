#pragma once

#include <filesystem>
#include <string>

namespace mf::test {

// A fresh folder under the system's temporary directory, removed with everything in it at the end.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "mf-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace mf::test
