/*
 * Finds an upload's content type by cutting the directories off its path and looking up the last
 * extension in lower case, so "a/pic.old.PNG" gives "image/png".
 */
#include "game/net/content_type_util.h"

#include <algorithm>
#include <cctype>

const std::map<std::string, std::string> ContentTypeUtil::MimeTypes = {
    {"jpe", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"jpg", "image/jpeg"},
    {"png", "image/png"},
};

std::string ContentTypeUtil::GetFileContentType(const std::string& path) {
    // Cut first, so that a dot in a directory is not taken for the extension's: "a.b/photo" has
    // none.
    const std::size_t nameStart = path.find_last_of("/\\");
    const std::string name = nameStart == std::string::npos ? path : path.substr(nameStart + 1);
    const std::size_t dot = name.rfind('.');
    // "notes." has no extension either.
    if (dot == std::string::npos || dot + 1 == name.size()) return {};
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto found = MimeTypes.find(extension);
    return found == MimeTypes.end() ? UnknownType : found->second;
}
