#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/math/vector3.h"

// List helpers. Random choices use the engine's seedable random numbers, so a seeded run replays exactly.
class CollectionHelper {
public:
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        return list;
    }

    // `numRequired` distinct elements in list order, by selection sampling from the end: each element, last
    // first, is taken with probability (still needed) / (still available). Asking for more than the list
    // holds takes every element and leaves the first result slots default (empty); 0 or less gives none.
    template <class T>
    static std::vector<T> GetRandomValues(const std::vector<T>& list, int numRequired) {
        if (numRequired <= 0) return {};
        std::vector<T> result(static_cast<std::size_t>(numRequired));
        int needed = numRequired;
        for (int available = static_cast<int>(list.size()); available > 0; --available) {
            const float r = engine::Random::value();
            if (r <= static_cast<float>(needed) / static_cast<float>(available)) {
                result[static_cast<std::size_t>(needed - 1)] = list[static_cast<std::size_t>(available - 1)];
                if (--needed == 0) break;
            }
        }
        return result;
    }

    // The element with the smallest (largest) key; the earliest among equals. Throws on an empty list.
    template <class T, class Selector>
    static const T& Min(const std::vector<T>& list, Selector selector) {
        return Extreme(list, selector, [](const auto& a, const auto& b) { return a < b; });
    }
    template <class T, class Selector>
    static const T& Max(const std::vector<T>& list, Selector selector) {
        return Extreme(list, selector, [](const auto& a, const auto& b) { return b < a; });
    }

    // One element at random; with a seed, the same element for the same seed and list size, whatever the
    // engine's random state. Throws on an empty list.
    template <class T>
    static const T& GetRandomValue(const std::vector<T>& list,
                                   std::optional<std::uint64_t> seed = std::nullopt) {
        if (list.empty()) throw std::invalid_argument("CollectionHelper::GetRandomValue: the list is empty");
        const int count = static_cast<int>(list.size());
        const int index = seed ? SeededIndex(*seed, count) : engine::Random::Range(0, count);
        return list[static_cast<std::size_t>(index)];
    }

    template <class C>
    static bool IsNullOrEmpty(const C* collection) {
        return !collection || collection->empty();
    }
    template <class C>
    static bool IsNullOrEmpty(const C& collection) {
        return collection.empty();
    }

    // A new map of the entries whose value matches.
    template <class Map, class Predicate>
    static Map FindAll(const Map& map, Predicate predicate) {
        Map found;
        for (const auto& entry : map)
            if (predicate(entry.second)) found.insert(entry);
        return found;
    }

    // The sum of the distances between consecutive points.
    static float GetPathLength(std::span<const engine::Vector3> points) {
        float length = 0;
        for (std::size_t i = 1; i < points.size(); ++i)
            length += engine::Vector3::Distance(points[i - 1], points[i]);
        return length;
    }

private:
    template <class T, class Selector, class Before>
    static const T& Extreme(const std::vector<T>& list, Selector& selector, Before before) {
        if (list.empty()) throw std::invalid_argument("CollectionHelper::Min/Max: the list is empty");
        std::size_t best = 0;
        auto bestKey = selector(list[0]);
        for (std::size_t i = 1; i < list.size(); ++i) {
            auto key = selector(list[i]);
            if (before(key, bestKey)) {
                best = i;
                bestKey = std::move(key);
            }
        }
        return list[best];
    }
    // A splitmix64 step: a seed's own number, independent of the engine's generator.
    static int SeededIndex(std::uint64_t seed, int count) {
        std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<int>(((z >> 32) * static_cast<std::uint64_t>(count)) >> 32);
    }
};
