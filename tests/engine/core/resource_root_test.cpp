#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/resources.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The tests run with MF_RESOURCES set to the source's folder; these cases need it gone.
class ResourceRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* env = std::getenv("MF_RESOURCES")) savedEnv_ = env;
        unsetenv("MF_RESOURCES");
    }
    void TearDown() override {
        if (savedEnv_) setenv("MF_RESOURCES", savedEnv_->c_str(), 1);
    }
    fs::path MakeRoot(const fs::path& folder) {
        fs::create_directories(dir_.path() / folder / "CSV");
        return fs::canonical(dir_.path() / folder);
    }
    fs::path Binary(const fs::path& file) {
        fs::create_directories((dir_.path() / file).parent_path());
        std::ofstream(dir_.path() / file) << "";
        return dir_.path() / file;
    }
    mf::test::TempDir dir_;
    std::optional<std::string> savedEnv_;
};

TEST_F(ResourceRootTest, TheInstalledLayoutTheBuildTreeAndTheEnvironmentAreFound) {
    using engine::Resources;
    // An installed prefix: bin/mergefront and share/mergefront/resources.
    const fs::path installed = MakeRoot("prefix/share/mergefront/resources");
    const fs::path game = Binary("prefix/bin/mergefront");
    EXPECT_EQ(Resources::FindDefaultRoot(game), installed);

    // The build tree: the source's resources/, folders above the binary.
    const fs::path source = MakeRoot("source/resources");
    EXPECT_EQ(Resources::FindDefaultRoot(Binary("source/build/release/app/mergefront")), source);

    // Beside the binary comes first, even in an installed layout.
    const fs::path beside = MakeRoot("prefix/bin/resources");
    EXPECT_EQ(Resources::FindDefaultRoot(game), beside);

    setenv("MF_RESOURCES", "/elsewhere", 1);
    EXPECT_EQ(Resources::FindDefaultRoot(game), fs::path("/elsewhere"));
    unsetenv("MF_RESOURCES");

    // Nowhere: the plain name, which the start checks then report as missing.
    EXPECT_EQ(Resources::FindDefaultRoot(Binary("empty/bin/mergefront")), fs::path("resources"));
}

}  // namespace
