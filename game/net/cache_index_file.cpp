/*
 * Converts the cache's expiry index from and to its tagged bytes. Read pulls everything through
 * one Reader whose failure sticks, so the helpers may read on and test it at a few points instead
 * of after each byte. It gives the root's "caches" member to ReadCaches and lets Skip walk over
 * the others, which leaves the Reader at the next name. Write lays out the same form through the
 * Put helpers.
 */
#include "game/net/cache_index_file.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace CacheIndexFile {
namespace {
constexpr std::uint8_t kObject = 2, kNumber = 4;
constexpr int kMaxDepth = 64;
constexpr const char* kCaches = "caches";

// Reads from the front of the bytes; any read past their end leaves it failed for good.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}
    bool failed() const { return failed_; }
    void Fail() { failed_ = true; }

    // Gives 0 once the Reader has failed; 0 is no known node kind and has no "more follows" bit,
    // so callers come to an end.
    std::uint8_t Byte() {
        if (!Need(1)) return 0;
        const auto b = static_cast<std::uint8_t>(rest_[0]);
        rest_.remove_prefix(1);
        return b;
    }
    std::int32_t Int32() {
        std::uint32_t value = 0;
        // The bytes 2C 01 00 00 give 0x2C + (1 << 8) = 300.
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return static_cast<std::int32_t>(value);
    }
    double Double() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<std::uint64_t>(Byte()) << (8 * i);
        return std::bit_cast<double>(bits);
    }
    std::string Name() {
        std::uint64_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) {  // five groups hold 32 bits; a sixth is not a length
                Fail();
                return {};
            }
            const std::uint8_t b = Byte();
            // The bytes AC 02 give 44 from the first group and 2 << 7 = 256 from the second, so a
            // length of 300.
            length |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (failed_ || !Need(length)) return {};
        std::string name(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return name;
    }

private:
    // Tested before anything is taken, so a huge length in damaged bytes fails here and no string
    // of that size is made.
    bool Need(std::uint64_t count) {
        if (failed_ || rest_.size() < count) failed_ = true;
        return !failed_;
    }
    std::string_view rest_;
    bool failed_ = false;
};

// Member count of an object; a negative one fails.
std::int32_t Count(Reader& in) {
    const std::int32_t count = in.Int32();
    if (count < 0) in.Fail();
    return in.failed() ? 0 : count;
}

// Reads past a node that holds nothing the index needs.
void Skip(Reader& in, std::uint8_t kind, int depth) {
    if (kind == kNumber) {
        in.Double();
    } else if (kind == kObject && depth < kMaxDepth) {
        // Each nested object costs a recursive call, which the depth limit bounds. The root's
        // members start at depth 1, so an object at depth 63 is still read and one at 64 fails.
        const std::int32_t count = Count(in);
        // The count may claim far more members than there are bytes; testing failed() ends the
        // loop soon after they run out.
        for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
            in.Name();
            Skip(in, in.Byte(), depth + 1);
        }
    } else {
        in.Fail();
    }
}

// An expiry in whole seconds, its fraction dropped as a conversion to an integer does.
std::optional<std::int32_t> Expiry(double value) {
    // NaN would pass both range comparisons below, and converting it to an integer is undefined.
    if (!std::isfinite(value)) return std::nullopt;
    const double whole = std::trunc(value);
    // Tested after the fraction is gone: 2147483647.9 becomes 2147483647 and fits, while
    // 2147483648.0 is refused.
    if (whole < -2147483648.0 || whole > 2147483647.0) return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

void ReadCaches(Reader& in, Index& index) {
    const std::int32_t count = Count(in);
    for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
        std::string key = in.Name();
        const std::uint8_t kind = in.Byte();
        if (in.failed()) return;
        if (kind != kNumber) {
            in.Fail();
            return;
        }
        const std::optional<std::int32_t> expiry = Expiry(in.Double());
        // Tested before Add, so a repeated key makes the bytes unreadable. Entries added earlier
        // stay in the index, but Read then returns nothing.
        if (in.failed() || !expiry || index.Contains(key)) {
            in.Fail();
            return;
        }
        index.Add(std::move(key), *expiry);
    }
}

void PutInt32(std::string& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void PutName(std::string& out, std::string_view name) {
    std::uint64_t length = name.size();
    // The body runs at least once, so an empty name still gets its length byte 0. For 300 it
    // writes 44 with the top bit set (AC), then 2 (02).
    do {
        std::uint8_t group = length & 0x7F;
        length >>= 7;
        if (length) group |= 0x80;
        out += static_cast<char>(group);
    } while (length);
    out += name;
}

void PutNumber(std::string& out, double value) {
    out += static_cast<char>(kNumber);
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}
}  // namespace

std::optional<Index> Read(std::string_view bytes) {
    Reader in(bytes);
    Index index;
    const std::uint8_t rootKind = in.Byte();
    if (rootKind != kObject) {
        // A root that is a whole number gives an empty index; a truncated one or an unknown kind
        // gives nothing.
        Skip(in, rootKind, 0);
        return in.failed() ? std::nullopt : std::optional<Index>(std::move(index));
    }
    bool cachesSeen = false;
    const std::int32_t count = Count(in);
    for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
        const std::string name = in.Name();
        const std::uint8_t kind = in.Byte();
        if (in.failed()) break;
        if (name == kCaches) {
            if (cachesSeen) return std::nullopt;
            cachesSeen = true;
            if (kind == kObject) {
                ReadCaches(in, index);
                continue;
            }
        }
        // Also takes a "caches" that is not an object, which leaves the index empty.
        Skip(in, kind, 1);
    }
    if (in.failed()) return std::nullopt;
    return index;
}

std::string Write(const Index& index) {
    std::string out;
    out += static_cast<char>(kObject);
    PutInt32(out, 1);
    PutName(out, kCaches);
    out += static_cast<char>(kObject);
    PutInt32(out, static_cast<std::int32_t>(index.size()));
    for (const auto& [key, expiry] : index) {
        PutName(out, key);
        // A double holds every 32-bit integer exactly, so Read gets the same expiry back.
        PutNumber(out, expiry);
    }
    return out;
}

}  // namespace CacheIndexFile
