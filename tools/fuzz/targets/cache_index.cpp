// The response cache's index file ("HttpCache/dic" in the data folder): the tagged byte form.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/net/cache_index_file.h"
#include "tools/fuzz/fuzz_support.h"

namespace {
std::vector<std::pair<std::string, std::int32_t>> Entries(const CacheIndexFile::Index& index) {
    return {index.begin(), index.end()};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<CacheIndexFile::Index> index = CacheIndexFile::Read(Fuzz::Text(data, size));
    if (!index) return 0;
    // A member is at least its name's length, its kind and its eight bytes of number.
    Fuzz::Require(index->size() * 10 <= size, "every entry is read from bytes of its own");
    const std::string written = CacheIndexFile::Write(*index);
    const std::optional<CacheIndexFile::Index> again = CacheIndexFile::Read(written);
    Fuzz::Require(again && Entries(*again) == Entries(*index),
                  "what reads writes back to bytes that read the same");
    Fuzz::Require(CacheIndexFile::Write(*again) == written, "writing the same index gives the same bytes");
    return 0;
}
