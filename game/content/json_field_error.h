#pragma once

#include <string>

#include "game/config/db/json_object_serializer.h"
#include "game/content/content_error.h"

namespace Content {

// An error at the value `field` of a JSON file, with its line and column looked up in `text`.
ContentError FieldError(const std::string& file, const std::string& text, const std::string& field,
                        std::string message);
// An error a JSON reader threw: at the field it names, or where reading stopped for text that is not JSON.
ContentError ReaderError(const std::string& file, const std::string& text, const JsonException& e);

}  // namespace Content
