/*
 * Words a content error as one line of text, leaving out the line, column or field when it is not
 * known.
 */
#include "game/content/content_error.h"

namespace Content {

std::string ContentError::ToString() const {
    std::string text = file;
    if (line > 0) text += ", line " + std::to_string(line);
    if (column > 0) text += ", column " + std::to_string(column);
    if (!field.empty()) text += " (" + field + ")";
    return text + ": " + message;
}

}  // namespace Content
