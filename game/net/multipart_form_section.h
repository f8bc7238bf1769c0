#pragma once

#include <string>

// One part of a multipart form body: a named field, or a file when it has a file name.
struct MultipartFormSection {
    std::string name;
    std::string data;         // the part's bytes
    std::string fileName;     // empty for a plain field
    std::string contentType;  // empty: the transport's default for the part
};
