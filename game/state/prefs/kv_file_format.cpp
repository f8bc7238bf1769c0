/*
 * Turns the store's map into bytes and back in two layers. Serialize lays out the entries and Seal
 * encrypts the result under a fresh nonce; Open undoes both, and parses the decrypted bytes once
 * their authentication holds. Reader checks each length against the bytes left, and the map is
 * handed over after the last check, so a failed read changes nothing for the caller.
 */
#include "game/state/prefs/kv_file_format.h"

#include <sodium.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace KVFileFormat {
namespace {

constexpr char kMagic[] = {'M', 'F', 'K', 'V', 1};
constexpr std::size_t kMagicSize = sizeof kMagic;
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// The order follows the alternatives of Value, since Serialize writes TagBool + index(): a string
// has index 3 and gets tag 4. Reordering either one changes what existing files mean.
enum Tag : unsigned char { TagBool = 1, TagInt = 2, TagFloat = 3, TagString = 4 };

static_assert(KeySize == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

// Lowest byte first whatever the machine's own order: 258 is written as 02 01 00 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Walks the bytes from front to back and keeps a reference, so the string must outlive it. A
// failed Text may already have consumed its length, so callers stop at the first false.
class Reader {
public:
    explicit Reader(const std::string& data) : data_(data) {}
    bool U32(std::uint32_t& v) {
        // pos_ never exceeds the size, so this subtraction cannot wrap, whereas pos_ + n in Text
        // could with a 32-bit size_t.
        if (data_.size() - pos_ < 4) return false;
        v = 0;
        // The step through unsigned char keeps a byte such as 0xFF from being sign-extended over
        // the higher bits.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(data_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return true;
    }
    bool Byte(unsigned char& v) {
        if (pos_ >= data_.size()) return false;
        v = static_cast<unsigned char>(data_[pos_++]);
        return true;
    }
    bool Text(std::string& s) {
        std::uint32_t n;
        if (!U32(n) || data_.size() - pos_ < n) return false;
        s.assign(data_, pos_, n);
        pos_ += n;
        return true;
    }
    bool AtEnd() const { return pos_ == data_.size(); }

private:
    const std::string& data_;
    std::size_t pos_ = 0;
};

}  // namespace

std::string Serialize(const Values& values) {
    std::string out;
    PutU32(out, static_cast<std::uint32_t>(values.size()));
    for (const auto& [key, value] : values) {
        unsigned char tag = static_cast<unsigned char>(TagBool + value.index());
        out += static_cast<char>(tag);
        PutU32(out, static_cast<std::uint32_t>(key.size()));
        out += key;
        if (const bool* b = std::get_if<bool>(&value)) {
            out += static_cast<char>(*b ? 1 : 0);
        } else if (const int* i = std::get_if<int>(&value)) {
            PutU32(out, static_cast<std::uint32_t>(*i));
        } else if (const float* f = std::get_if<float>(&value)) {
            std::uint32_t bits;
            std::memcpy(&bits, f, 4);
            PutU32(out, bits);
        } else {
            const auto& s = std::get<std::string>(value);
            PutU32(out, static_cast<std::uint32_t>(s.size()));
            out += s;
        }
    }
    return out;
}

bool Deserialize(const std::string& plain, Values& out) {
    Reader r(plain);
    Values values;
    std::uint32_t count;
    if (!r.U32(count)) return false;
    // Nothing is reserved from count, so an inflated one just runs the Reader dry and fails. A
    // repeated key keeps its last value.
    for (std::uint32_t i = 0; i < count; ++i) {
        unsigned char tag;
        std::string key;
        if (!r.Byte(tag) || !r.Text(key)) return false;
        switch (tag) {
            case TagBool: {
                unsigned char b;
                if (!r.Byte(b) || b > 1) return false;
                values[key] = b == 1;
                break;
            }
            case TagInt: {
                std::uint32_t v;
                if (!r.U32(v)) return false;
                values[key] = static_cast<int>(v);
                break;
            }
            case TagFloat: {
                std::uint32_t bits;
                if (!r.U32(bits)) return false;
                float f;
                std::memcpy(&f, &bits, 4);
                values[key] = f;
                break;
            }
            case TagString: {
                std::string s;
                if (!r.Text(s)) return false;
                values[key] = std::move(s);
                break;
            }
            default:
                return false;
        }
    }
    // Bytes left over mean the count and the content disagree.
    if (!r.AtEnd()) return false;
    out = std::move(values);
    return true;
}

std::string Seal(const std::string& plain, const Key& key) {
    std::string out(kMagic, kMagicSize);
    unsigned char nonce[kNonceSize];
    // A nonce must not repeat under one key; 24 random bytes let each write draw its own without a
    // stored counter.
    randombytes_buf(nonce, sizeof nonce);
    out.append(reinterpret_cast<const char*>(nonce), sizeof nonce);
    std::string cipher(plain.size() + kTagSize, '\0');
    unsigned long long cipherLen = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char*>(cipher.data()), &cipherLen,
                                               reinterpret_cast<const unsigned char*>(plain.data()),
                                               plain.size(), reinterpret_cast<const unsigned char*>(kMagic),
                                               kMagicSize, nullptr, nonce, key.data());
    cipher.resize(cipherLen);
    return out + cipher;
}

bool Open(const std::string& sealed, const Key& key, Values& values) {
    // The shortest form is 5 + 24 + 16 = 45 bytes; below that the length subtractions further down
    // would wrap.
    if (sealed.size() < kMagicSize + kNonceSize + kTagSize ||
        std::memcmp(sealed.data(), kMagic, kMagicSize) != 0)
        return false;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data() + kMagicSize);
    const auto* cipher = nonce + kNonceSize;
    std::size_t cipherLen = sealed.size() - kMagicSize - kNonceSize;
    std::string plain(cipherLen - kTagSize, '\0');
    unsigned long long plainLen = 0;
    // Fails for another key or for a changed byte in nonce, text or tag, before anything is
    // parsed.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(plain.data()), &plainLen, nullptr, cipher, cipherLen,
            reinterpret_cast<const unsigned char*>(kMagic), kMagicSize, nonce, key.data()) != 0)
        return false;
    plain.resize(plainLen);
    return Deserialize(plain, values);
}

}  // namespace KVFileFormat
