// Level layouts: the JSON reader of the records and the start-up check of a level (its kinds, roads,
// waves and numbers), with the lookup of the line of a field.
#include <cstdint>
#include <string>

#include "game/config/db/json_object_serializer.h"
#include "game/config/records/level_data.h"
#include "game/content/json_locator.h"
#include "game/content/level_check.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    const std::string text = Fuzz::Text(data, size);
    const int lines = Fuzz::LineCount(text);

    try {
        JsonObjectSerializer::ParseJsonText<LevelData>(text);
    } catch (const JsonException& e) {
        Fuzz::Require(e.offset() <= text.size() + 1, "a syntax error lies in the text");
    }

    static const Content::LevelContext context = [] {
        Content::LevelContext c;
        c.enemyIds = std::set<int>{1, 2, 3, 20};
        c.roadsOfMap = {{1, 1}, {2, 2}, {3, 3}};
        c.unreadableMaps = {4};
        return c;
    }();
    Content::ContentErrors errors;
    Content::CheckLevel("Levels/1.json", text, context, errors);
    for (const auto& e : errors)
        Fuzz::Require(e.line >= 0 && e.line <= lines, "an error's line lies in the text");

    const Content::TextPosition at = Content::LocateJsonField(text, "Spawnings[1].Waves[0].Enemies[2].Lv");
    Fuzz::Require(at.line >= 1 && at.line <= lines, "a located field lies in the text");
    return 0;
}
