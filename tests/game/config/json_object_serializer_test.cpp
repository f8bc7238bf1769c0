/*
 * Checks how JSON text, files and resources become records, and how records become JSON again.
 * Parsing has two separate outcomes when no record comes back: a null pointer when there is
 * nothing to read, and a JsonException when the content is bad. The nested LevelData record drives
 * the parsing and error cases, while a small local record goes through memory and disk and must
 * come back equal in its JSON fields.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/resources.h"
#include "game/config/db/json_object_serializer.h"
#include "game/config/records/config_enums.h"
#include "game/config/records/level_data.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/resource_root.h"

namespace {

// The round trip fills this by position, so the field order matters. A key that the JSON lacks
// leaves the initializer in place.
struct Knobs {
    float Rate = 0;
    double Precise = 0;
    std::string Label;
    bool On = false;
    MoveType Move = MoveType::Land;
    std::vector<int> Steps;
    int Hidden = 3;
};
// ConvertToJson writes the keys in the order given here, and the expected text below relies on it.
MF_RECORD(Knobs, MF_FIELD(Rate), MF_FIELD(Precise), MF_FIELD(Label), MF_FIELD(On), MF_FIELD(Move),
          MF_FIELD(Steps), MF_FIELD(Hidden, NotJson));

class JsonObjectSerializerTest : public mf::test::EngineTest {};

TEST_F(JsonObjectSerializerTest, ALevelLayoutFillsNestedRecordsAndMissingKeysKeepDefaults) {
    // The key "Unknown" matches no field and must be skipped without an error.
    auto level = JsonObjectSerializer::ParseJsonText<LevelData>(R"({
        "BattlefieldId": 2, "Unknown": [1, 2],
        "Spawnings": [
            {"Position": 1, "Waves": [{"Interval": 5, "IntervalTime": 99.5, "Enemies": [{"EnemyId": 3, "Lv": 2}, {"EnemyId": 1}]}]},
            {"Position": 2}
        ]})");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->BattlefieldId, 2);
    ASSERT_EQ(level->Spawnings.size(), 2u);
    // at() throws if the waves were lost, so the test fails cleanly instead of reading past the
    // end.
    const EnemyWave& wave = level->Spawnings[0].Waves.at(0);
    EXPECT_EQ(wave.Interval, 5);
    EXPECT_FLOAT_EQ(wave.IntervalTime, 99.5f);
    ASSERT_EQ(wave.Enemies.size(), 2u);
    EXPECT_EQ(wave.Enemies[0].EnemyId, 3);
    EXPECT_EQ(wave.Enemies[0].Lv, 2);
    // The second enemy has no "Lv", so it keeps the default 0 and does not take over the 2 of the
    // enemy before it.
    EXPECT_EQ(wave.Enemies[1].Lv, 0);
    EXPECT_EQ(level->Spawnings[1].Position, 2);
    EXPECT_TRUE(level->Spawnings[1].Waves.empty());
}

TEST_F(JsonObjectSerializerTest, NothingForEmptyTextAndClearErrorsForBadText) {
    EXPECT_EQ(JsonObjectSerializer::ParseJsonText<LevelData>(""), nullptr);
    EXPECT_EQ(JsonObjectSerializer::ParseJsonText<LevelData>(" \n"), nullptr);
    EXPECT_EQ(JsonObjectSerializer::ParseJsonText<LevelData>("null"), nullptr);

    // The message is a fragment that may stand anywhere in the exception's text.
    struct Case {
        const char* text;
        const char* message;
    };
    // A nested error carries the full path with zero-based indexes. Integer fields refuse
    // fractions such as 1.5 as well as values past their range: 5000000000 exceeds the Int32
    // maximum of 2147483647.
    const Case cases[] = {
        {R"({"BattlefieldId": 1,)", "not valid JSON"},
        {R"([1, 2])", "the document: expected an object, found an array"},
        {R"({"BattlefieldId": "one"})", "BattlefieldId: expected an integer, found a string"},
        {R"({"Spawnings": [{"Waves": [{"Enemies": [{"Lv": 1.5}]}]}]})",
         "Spawnings[0].Waves[0].Enemies[0].Lv: expected an integer, found a number"},
        {R"({"BattlefieldId": 5000000000})", "BattlefieldId: 5000000000 does not fit Int32"},
        // Beyond 64 bits and beyond a float: refused before any conversion.
        {R"({"BattlefieldId": 3e29})", "BattlefieldId: 3e+29 does not fit Int32"},
        {R"({"BattlefieldId": -1e300})", "BattlefieldId: -1e+300 does not fit Int32"},
        {R"({"Spawnings": [{"Waves": [{"IntervalTime": 1e39}]}]})",
         "Spawnings[0].Waves[0].IntervalTime: 1e+39 does not fit Single"},
        {R"({"Spawnings": {"Position": 1}})", "Spawnings: expected an array, found an object"},
    };
    for (const auto& c : cases) {
        try {
            JsonObjectSerializer::ParseJsonText<LevelData>(c.text);
            // ADD_FAILURE does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const JsonException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(JsonObjectSerializerTest, WritingAndReadingBackGiveTheSameRecord) {
    Knobs knobs{0.6f, 0.1, "a \"quoted\" label", true, MoveType::Sea, {1, 2}, 9};
    std::string compact = JsonObjectSerializer::ConvertToJson(knobs);
    // Comparing the whole text pins several rules at once: 0.6f is written as 0.6 and not as its
    // widened double value, the enumeration goes out as a number, and Hidden is absent.
    EXPECT_EQ(compact,
              R"({"Rate":0.6,"Precise":0.1,"Label":"a \"quoted\" label","On":true,"Move":2,"Steps":[1,2]})");
    EXPECT_NE(JsonObjectSerializer::ConvertToJson(knobs, false).find("\n    \"Rate\": 0.6"),
              std::string::npos);

    mf::test::TempDir dir;
    std::string saved = JsonObjectSerializer::SaveJsonFile(dir.path() / "knobs.json", knobs);
    EXPECT_EQ(saved, compact);
    auto back = JsonObjectSerializer::ParseJsonFile<Knobs>(dir.path() / "knobs.json");
    ASSERT_NE(back, nullptr);
    // Exact equality is intended: the short text 0.6 must read back as the very same float.
    EXPECT_EQ(back->Rate, 0.6f);
    EXPECT_EQ(back->Label, knobs.Label);
    EXPECT_EQ(back->Move, MoveType::Sea);
    EXPECT_EQ(back->Steps, knobs.Steps);
    EXPECT_EQ(back->Hidden, 3);  // NotJson: neither written nor read
    EXPECT_EQ(JsonObjectSerializer::ParseJsonFile<Knobs>(dir.path() / "missing.json"), nullptr);
    // Enumerations also read by name.
    EXPECT_EQ(JsonObjectSerializer::ParseJsonText<Knobs>(R"({"Move":"air"})")->Move, MoveType::Air);
}

TEST_F(JsonObjectSerializerTest, AResourceErrorNamesTheResource) {
    EXPECT_EQ(JsonObjectSerializer::ParseJsonFromRes<LevelData>("Levels/does-not-exist"), nullptr);
    mf::test::TempDir resources;
    std::filesystem::create_directories(resources.path() / "Levels");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // parser opens the file.
    std::ofstream(resources.path() / "Levels" / "7.json") << R"({"BattlefieldId": [}")";
    mf::test::ScopedResourceRoot root(resources.path());
    try {
        JsonObjectSerializer::ParseJsonFromRes<LevelData>("Levels/7");
        FAIL() << "expected an error";
    } catch (const JsonException& e) {
        // rfind from position 0 can only match at the start, so this demands that the message
        // begins with the resource name.
        EXPECT_EQ(std::string(e.what()).rfind("Levels/7: not valid JSON", 0), 0u) << e.what();
    }
}

}  // namespace
