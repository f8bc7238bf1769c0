/*
 * Request methods for the builder; HttpClient::Describe sends anything but Post and Put as GET.
 */
#pragma once

#include <cstdint>

enum class HttpMethod : std::int32_t { Get = 0, Post = 1, Put = 2 };
