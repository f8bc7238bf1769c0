/*
 * Turns a field path or a reader's exception into a content error with its place in the JSON text.
 */
#include "game/content/json_field_error.h"

#include "game/content/json_locator.h"

namespace Content {

ContentError FieldError(const std::string& file, const std::string& text, const std::string& field,
                        std::string message) {
    const TextPosition at = LocateJsonField(text, field);
    return {file, at.line, at.column, field, std::move(message)};
}

ContentError ReaderError(const std::string& file, const std::string& text, const JsonException& e) {
    if (e.offset() > 0) {
        // The exception's offset counts from 1, with 0 for none; PositionOfOffset counts from 0.
        const TextPosition at = PositionOfOffset(text, e.offset() - 1);
        return {file, at.line, at.column, "", e.reason()};
    }
    return FieldError(file, text, e.field(), e.reason());
}

}  // namespace Content
