/*
 * Reads a map with the game's own ReadMapRecipe and keeps only its road count, turning a
 * JsonException into a content error.
 */
#include "game/content/map_check.h"

#include "game/board/map_recipe.h"
#include "game/content/json_field_error.h"

namespace Content {

std::optional<std::size_t> CheckMap(const std::string& file, const std::string& text, ContentErrors& errors) {
    try {
        return ReadMapRecipe(file, text).roads.size();
    } catch (const JsonException& e) {
        errors.push_back(ReaderError(file, text, e));
        return std::nullopt;
    }
}

}  // namespace Content
