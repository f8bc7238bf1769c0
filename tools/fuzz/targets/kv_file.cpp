// The key-value file: the plain layout's reader on any bytes, and the sealed file's opener on any bytes
// and on the input sealed with a fixed key.
#include <sodium.h>

#include <cstdint>
#include <string>

#include "game/state/prefs/kv_file_format.h"
#include "tools/fuzz/fuzz_support.h"

namespace {

KVFileFormat::Key FixedKey() {
    KVFileFormat::Key key;
    key.fill(7);
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = sodium_init() >= 0;
    Fuzz::Require(ready, "libsodium initialised");
    const std::string bytes = Fuzz::Text(data, size);
    static const KVFileFormat::Key key = FixedKey();

    KVFileFormat::Values plain;
    const bool readsAsPlain = KVFileFormat::Deserialize(bytes, plain);
    if (readsAsPlain) {
        // What was read writes back to bytes that read the same.
        const std::string written = KVFileFormat::Serialize(plain);
        KVFileFormat::Values again;
        Fuzz::Require(KVFileFormat::Deserialize(written, again), "a written layout reads back");
        Fuzz::Require(KVFileFormat::Serialize(again) == written, "a written layout reads back the same");
    }

    KVFileFormat::Values opened;
    Fuzz::Require(KVFileFormat::Open(KVFileFormat::Seal(bytes, key), key, opened) == readsAsPlain,
                  "a sealed layout opens exactly when it reads as plain");
    if (readsAsPlain)
        Fuzz::Require(KVFileFormat::Serialize(opened) == KVFileFormat::Serialize(plain),
                      "sealing keeps the entries");

    KVFileFormat::Values raw;
    KVFileFormat::Open(bytes, key, raw);
    return 0;
}
