#pragma once

#include <map>
#include <string>

// Content types of uploaded files, by file extension.
class ContentTypeUtil {
public:
    static const std::map<std::string, std::string> MimeTypes;
    static constexpr const char* UnknownType = "application/octet-stream";

    // Empty for an empty path or a file name without an extension; else the type of the lower-cased
    // extension (the text after its dot), UnknownType for one the table does not list.
    static std::string GetFileContentType(const std::string& path);
};
