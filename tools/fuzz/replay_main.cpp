// Runs a fuzz target's entry point on every file named, and on every file of every folder named: the
// committed corpus, replayed by the tests under the sanitizers of the build in use. libFuzzer supplies its
// own main instead when the targets are built for fuzzing (tools/fuzz/run).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path given(argv[i]);
        if (fs::is_directory(given)) {
            for (const auto& entry : fs::directory_iterator(given))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else {
            inputs.push_back(given);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
        // Inputs are of the size of what the targets read: the game's content files.
        const engine::FileRead read = engine::FileReader::Read(input, engine::FileLimit::Content);
        if (!read) {
            std::fprintf(stderr, "cannot read %s: %s\n", input.c_str(), read.Problem().c_str());
            return 1;
        }
        const std::string& bytes = *read.bytes;
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    // A replay that ran nothing would pass without having tried anything.
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 1;
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    return 0;
}
