// Battlefield maps: the reader of a map file with its bounds, as the start-up check and the map templates
// use it.
#include <cstdint>
#include <string>

#include "game/board/map_recipe.h"
#include "game/board/map_templates.h"
#include "game/config/db/json_object_serializer.h"
#include "game/content/map_check.h"
#include "tools/fuzz/fuzz_support.h"

// Holds the check, the recipe reader and the templates to one verdict: a map that CheckMap()
// accepts must read within the limits and pass Validate().
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    const std::string text = Fuzz::Text(data, size);
    const int lines = Fuzz::LineCount(text);

    Content::ContentErrors errors;
    // An empty result means a rejected map, which is never handed to the recipe reader here.
    if (const auto roads = Content::CheckMap("Maps/map_1.json", text, errors)) {
        const MapRecipe recipe = ReadMapRecipe("map_1", text);
        Fuzz::Require(*roads == recipe.roads.size() && recipe.roads.size() <= MapLimits::MaxRoads,
                      "roads within bounds");
        Fuzz::Require(recipe.CellCount() >= 1 && recipe.CellCount() <= MapLimits::MaxCells,
                      "cells within bounds");
        Fuzz::Require(MapTemplates::Validate("map_1", text).empty(),
                      "the templates accept what the check accepts");
    }
    // Checked for accepted and rejected maps alike. Lines count from 1, so a text with one line
    // break allows 1 and 2.
    for (const auto& e : errors)
        Fuzz::Require(e.line >= 1 && e.line <= lines, "an error's line lies in the text");
    return 0;
}
