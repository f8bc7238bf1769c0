/*
 * Keeps an in-memory index of keys and expiry times beside one file per entry. The constructor
 * loads the index once; after that, lookups consult memory first and open an entry's file only for
 * a key that is still valid. A save changes memory, then writes the entry's file, then rewrites
 * the whole index.
 */
#include "game/net/simple_cache.h"

#include <algorithm>
#include <limits>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/base64.h"
#include "engine/core/file_reader.h"
#include "engine/core/log.h"
#include "game/foundation/drovane/time_util.h"

namespace fs = std::filesystem;

namespace {
std::int32_t Now() {
    return Drovane::TimeUtil::GetCurrentUnixTimeStamp();
}

// now + seconds, held at the ends of the 32-bit range.
std::int32_t ExpiryAfter(std::int32_t seconds) {
    // Summed in 64 bits so that the addition cannot overflow before the clamp: 2,000,000,000 +
    // 200,000,000 is held at 2,147,483,647. Negative seconds give an entry that has already
    // expired.
    const std::int64_t at = static_cast<std::int64_t>(Now()) + seconds;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(at, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

SimpleCache::SimpleCache() : dir_(engine::Application::persistentDataPath() / DIR) {
    std::error_code ec;
    if (!fs::exists(GetDicFile(), ec)) return;
    const std::optional<std::string> bytes =
        engine::FileReader::Read(GetDicFile(), engine::FileLimit::KeyValue).bytes;
    std::optional<CacheIndexFile::Index> index = bytes ? CacheIndexFile::Read(*bytes) : std::nullopt;
    if (!index) {
        engine::Log::Warning("the HTTP cache index " + GetDicFile().string() +
                             " cannot be read; the cache starts empty and the next save replaces it");
        return;
    }
    index_ = std::move(*index);
}

fs::path SimpleCache::GetDicFile() const {
    return dir_ / CACHE_FILE_DIC;
}

fs::path SimpleCache::GetCacheFile(const std::string& key) const {
    return dir_ / GetCacheFileName(key);
}

std::string SimpleCache::GetCacheFileName(const std::string& key) {
    std::string name = engine::Base64::Encode(key);
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '+', '-');
    return name;
}

void SimpleCache::SaveCache(const std::string& key, const std::string& data) {
    SaveCache(key, data, DEFAULT_CACHE_TIME);
}

void SimpleCache::SaveCache(const std::string& key, const std::string& data, std::int32_t expired) {
    saved_ = false;
    // Runs before the key is looked at, so saving a key again can also evict an entry: 1001
    // entries drop to 1000.
    Evict();
    // Add throws on a key that is present. Removing it first also moves a saved key to the end of
    // the order.
    index_.Remove(key);
    index_.Add(key, ExpiryAfter(expired));
    if (!data.empty()) {
        std::string error;
        if (!engine::AtomicFile::Write(GetCacheFile(key), data + "\n", &error, true))
            engine::Log::Warning("an HTTP cache entry is not kept: " + error);
    }
    WriteIndex();
    saved_ = true;
}

void SimpleCache::Evict() {
    if (index_.size() <= MAX_CACHE_FILE) return;
    // min_element keeps the first of equal expiries: the earliest added.
    auto earliest = std::min_element(index_.begin(), index_.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
    // Copied because Remove destroys the entry, and the file's path still needs the key.
    const std::string key = earliest->first;
    index_.Remove(key);
    std::error_code ec;
    fs::remove(GetCacheFile(key), ec);
}

void SimpleCache::WriteIndex() {
    std::string error;
    if (!engine::AtomicFile::Write(GetDicFile(), CacheIndexFile::Write(index_), &error, true))
        engine::Log::Warning("the HTTP cache index is not saved: " + error);
}

bool SimpleCache::isCacheExpiredOrNotExit(const std::string& key) const {
    const std::int32_t* expiry = index_.Find(key);
    // An entry is still valid in the second it expires: expiry 100 is accepted at 100 and refused
    // at 101.
    return !expiry || *expiry < Now();
}

std::optional<std::string> SimpleCache::ReadCache(const std::string& key) {
    if (isCacheExpiredOrNotExit(key)) {
        engine::Log::Info("Cache is expired or not exit!");
        return std::nullopt;
    }
    const fs::path file = GetCacheFile(key);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    return engine::FileReader::Read(file, engine::FileLimit::KeyValue).bytes;
}

// True even for an unknown key.
bool SimpleCache::ClearCache(const std::string& key) {
    index_.Remove(key);
    std::error_code ec;
    fs::remove(GetCacheFile(key), ec);
    return true;
}
