#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "tests/app/game_binary.h"
#include "tests/support/temp_dir.h"

namespace {

// Every spelling of the same request reads the same, and a word the game cannot use says which.
TEST(CommandLineTest, OptionsTheirValuesAndTheirEnd) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: understood
    };
    const Case cases[] = {
        {{"--data-dir=/tmp/d", "--frames=0", "--headless"}, ""},
        {{"--data-dir", "/tmp/d", "--frames", "0", "--headless"}, ""},
        {{"--data-dir=/tmp/d", "--frames", "0", "--headless", "--"}, ""},
        {{"--api-url=http://127.0.0.1:8080/a=b", "--headless"}, ""},  // only the first '=' splits
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--data-dir="}, "--data-dir needs a folder name"},
        {{"--frames=-1"}, "--frames needs a non-negative whole number, not '-1'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--", "--headless"}, "unexpected argument '--headless'"},
        {{"save.mfsave"}, "unexpected argument 'save.mfsave'"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        const ParseResult parsed = ParseCommandLine(c.args);
        EXPECT_EQ(parsed.error, c.error);
        if (!c.error.empty()) continue;
        EXPECT_TRUE(parsed.options.headless);
        if (c.args[0].starts_with("--data-dir")) {
            EXPECT_EQ(parsed.options.dataDir, "/tmp/d");
            EXPECT_EQ(parsed.options.frames, 0);
        } else {
            EXPECT_EQ(parsed.options.apiUrl, "http://127.0.0.1:8080/a=b");
        }
    }
    EXPECT_TRUE(ParseCommandLine({"-V"}).options.version);
    EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
}

// What a player sees: one line and exit 2 for a mistake, the version for -V, and a help that ends with
// what the game reads besides its options.
TEST(CommandLineTest, TheBinaryTellsMistakesInOneLine) {
    mf::test::TempDir dir;
    const mf::test::GameRun bogus = mf::test::RunGameBinary(dir.path(), "--bogus");
    EXPECT_EQ(bogus.status, 2);
    EXPECT_EQ(bogus.err, "mergefront: unknown option '--bogus' (try --help)\n");
    EXPECT_TRUE(bogus.lines.empty());

    const mf::test::GameRun version = mf::test::RunGameBinary(dir.path(), "-V");
    EXPECT_EQ(version.status, 0);
    ASSERT_EQ(version.lines.size(), 1u);
    EXPECT_EQ(version.lines[0], std::string("mergefront ") + MF_VERSION);

    const mf::test::GameRun help = mf::test::RunGameBinary(dir.path(), "--help");
    EXPECT_EQ(help.status, 0);
    std::string text;
    for (const std::string& line : help.lines) text += line + "\n";
    const std::size_t environment = text.find("\nEnvironment:\n");
    ASSERT_NE(environment, std::string::npos) << text;
    for (const char* name : {"XDG_DATA_HOME", "MF_RESOURCES", "MERGEFRONT_SAVE_COPY_FOLDER", "settings.conf"})
        EXPECT_NE(text.find(name, environment), std::string::npos) << name;
    EXPECT_EQ(text.find("Options:"), text.rfind("Options:")) << "the help is printed once";
}

}  // namespace

namespace {

// The man page is read where --help is not: every option of the one is in the other.
TEST(CommandLineTest, TheManPageNamesEveryOption) {
    const std::string page = mf::test::ReadAll(std::string(MF_SOURCE_DIR) + "/docs/man/mergefront.6");
    ASSERT_FALSE(page.empty());
    std::istringstream usage(UsageText());
    int options = 0;
    for (std::string line; std::getline(usage, line);) {
        const std::size_t at = line.find("--");
        // An option's own line: "  --name ..." or "  -h, --name ...".
        if (at == std::string::npos || at < 2 || at > 6 || line.find_first_not_of(" -hV,") < at) continue;
        const std::string name = line.substr(at, line.find(' ', at) - at);
        ++options;
        // roff writes a dash as \-
        std::string roff;
        for (char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(page.find(roff), std::string::npos) << name << " is not in docs/man/mergefront.6";
    }
    EXPECT_GT(options, 15);
}

}  // namespace
