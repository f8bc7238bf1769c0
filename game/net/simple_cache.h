#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/core/singleton.h"
#include "game/net/cache_index_file.h"

// Raw API responses kept on disk under a key, each with an expiry, in "HttpCache" in the data folder: one
// file per entry (the response and a newline) and the index "dic" of every key with its expiry
// (CacheIndexFile). The index is read on first use; an index that cannot be read counts as empty and is
// replaced by the next save, and an entry whose file has gone reads as no entry. Nothing here throws: a
// file that cannot be written is logged and the cache simply holds less.
class SimpleCache : public Core::Singleton<SimpleCache> {
public:
    static constexpr std::int32_t DEFAULT_CACHE_TIME = 2592000;  // 30 days
    static constexpr std::size_t MAX_CACHE_FILE = 1000;
    static constexpr const char* DIR = "HttpCache";
    static constexpr const char* CACHE_FILE_DIC = "dic";

    void SaveCache(const std::string& key, const std::string& data);
    // Above MAX_CACHE_FILE entries the one that expires first (the earliest added among equals) makes room
    // first; one per save, so the index holds at most one more than MAX_CACHE_FILE.
    void SaveCache(const std::string& key, const std::string& data, std::int32_t expired);
    // The entry file's whole text; nothing when the key is unknown, expired or its file is gone.
    std::optional<std::string> ReadCache(const std::string& key);
    bool isCacheExpiredOrNotExit(const std::string& key) const;
    // Forgets the key (the index file follows at the next save) and deletes its file.
    bool ClearCache(const std::string& key);

    std::filesystem::path GetDicFile() const;
    std::filesystem::path GetCacheFile(const std::string& key) const;
    // The Base64 of the key's bytes, with "_" for "/" and "-" for "+" so that it is one file name.
    static std::string GetCacheFileName(const std::string& key);

    const CacheIndexFile::Index& cacheFileDic() const { return index_; }
    bool isSaved() const { return saved_; }

private:
    friend class Core::Singleton<SimpleCache>;
    SimpleCache();
    void Evict();
    void WriteIndex();

    std::filesystem::path dir_;
    CacheIndexFile::Index index_;
    bool saved_ = true;
};
