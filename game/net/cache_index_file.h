#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/net/insertion_ordered_map.h"

// The response cache's index file: the tree { "caches": { key: expiry, ... } } in a tagged byte form.
//   node    one kind byte, then its content: 2 = object, 4 = number
//   object  a little-endian int32 member count, then per member its name and its node
//   name    the byte length as an unsigned varint (7 bits a byte, least significant group first, a set top
//           bit for "more follows"), then the UTF-8 bytes
//   number  a little-endian IEEE 754 double
// Bytes after the root node are ignored.
namespace CacheIndexFile {

using Index = InsertionOrderedMap<std::int32_t>;

// The index the bytes hold: empty when the root is not an object or has no "caches" object. Nothing when
// the bytes are not a whole tree (truncated, an unknown kind, a negative count, a name longer than the
// bytes, nesting deeper than 64), when "caches" or one of its keys comes twice, or when an expiry is not a
// number that a 32-bit integer holds once its fraction is dropped.
std::optional<Index> Read(std::string_view bytes);

std::string Write(const Index& index);

}  // namespace CacheIndexFile
