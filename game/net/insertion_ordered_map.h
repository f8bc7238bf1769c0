#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A map from text to V that keeps its entries in the order they were added: query parameters and headers
// are written in that order, and the response cache evicts the earliest added among equal expiries. The
// maps hold a handful of entries (the cache at most about a thousand), so a list searched from the front
// is all they need.
template <class V>
class InsertionOrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    // Adding a key that is already there is the caller's mistake, as with any dictionary.
    void Add(std::string key, V value) {
        if (Contains(key)) throw std::invalid_argument("the key '" + key + "' is already present");
        entries_.emplace_back(std::move(key), std::move(value));
    }
    bool Remove(const std::string& key) {
        auto it = Locate(entries_, key);
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    const V* Find(const std::string& key) const {
        auto it = Locate(entries_, key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    void Clear() { entries_.clear(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    template <class Entries>
    static auto Locate(Entries& entries, const std::string& key) {
        return std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == key; });
    }
    std::vector<Entry> entries_;
};
