#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace mf::test {

// A file's bytes, exactly; empty for a file that cannot be read.
inline std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace mf::test
