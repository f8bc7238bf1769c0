#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <variant>

// The key-value file's layout, without the files: the plain layout of the entries and the sealed form
// written to disk. Pure functions, so that the reading of a damaged or hostile file can be tried on its
// bytes alone.
//
// Plain layout (little-endian): u32 count, then per entry a tag (1 bool, 2 int, 3 float, 4 string), u32 key
// length, the key, and the payload (one byte 0 or 1; u32; the float's bits as u32; u32 length and bytes).
// Sealed form: "MFKV" 1, a 24-byte nonce, then the plain layout under XChaCha20-Poly1305 with the magic as
// associated data.
namespace KVFileFormat {

using Value = std::variant<bool, int, float, std::string>;
using Values = std::map<std::string, Value>;

inline constexpr std::size_t KeySize = 32;
using Key = std::array<unsigned char, KeySize>;

std::string Serialize(const Values& values);
// False for bytes that are not a whole plain layout (then `values` is unchanged).
bool Deserialize(const std::string& plain, Values& values);

// Needs libsodium initialised (sodium_init).
std::string Seal(const std::string& plain, const Key& key);
// False for bytes that were not sealed with `key` or do not hold a plain layout (then `values` is
// unchanged).
bool Open(const std::string& sealed, const Key& key, Values& values);

}  // namespace KVFileFormat
