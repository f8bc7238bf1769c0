/*
 * Fingerprints the content files together with the running binary, and keeps one fingerprint in a
 * cache file between starts. Digest feeds the program's build id, then the name and content of
 * each file from CheckedFiles, into a libsodium hash and returns it as hex text. Matches compares
 * a digest with the stored one and Remember writes a new one, both finding the file through
 * StampFile. Callers must hand Remember only a digest whose content passed the check, since
 * nothing here verifies that.
 */
#include "game/content/checked_content.h"

#include <elf.h>
#include <link.h>
#include <sodium.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/atomic_file.h"
#include "engine/core/file_reader.h"
#include "engine/core/resources.h"
#include "game/content/content_check.h"

namespace Content {
namespace {

// The GNU build id of the program itself, as bytes; empty when it has none.
std::string BuildId() {
    std::string id;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            auto& found = *static_cast<std::string*>(out);
            for (int i = 0; i < info->dlpi_phnum && found.empty(); ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_NOTE) continue;
                const char* at = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
                const char* end = at + segment.p_memsz;
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
                    const char* name = at + sizeof(ElfW(Nhdr));
                    // Note names and descriptors are padded to 4 bytes: a name size of 4 stays 4,
                    // while 5 moves on by 8.
                    const char* desc = name + ((note->n_namesz + 3) & ~3u);
                    // A descriptor reaching past the segment ends the walk of this segment; the
                    // loop then tries the next one.
                    if (desc + note->n_descsz > end) break;
                    if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0)
                        found.assign(desc, note->n_descsz);
                    at = desc + ((note->n_descsz + 3) & ~3u);
                }
            }
            return 1;  // the first object is the program itself
        },
        &id);
    return id;
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

}  // namespace

std::optional<std::string> CheckedContent::Digest() {
    // Computed once per process, as the build id cannot change while the program runs.
    static const std::string buildId = BuildId();
    if (buildId.empty() || sodium_init() < 0) return std::nullopt;
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES);
    const auto add = [&](std::string_view part) {
        // Each part's length first, so that no two lists of parts run together into the same bytes.
        const std::string length = std::to_string(part.size()) + ":";
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(length.data()), length.size());
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(part.data()), part.size());
    };
    add(buildId);
    for (const std::string& file : CheckedFiles()) {
        add(file);
        const std::optional<std::string> text = engine::Resources::LoadText(file);
        // The leading sign keeps an empty file ("+") apart from one that cannot be loaded ("-"),
        // so either change gives another digest.
        add(text ? "+" + *text : "-");
    }
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash_final(&state, digest, sizeof digest);
    return Hex(digest, sizeof digest);
}

std::filesystem::path CheckedContent::StampFile() {
    std::filesystem::path cache;
    // A variable that is set but empty counts as unset, so an empty XDG_CACHE_HOME falls through
    // to HOME.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) cache = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) cache = std::filesystem::path(home) / ".cache";
    else return {};
    return cache / "mergefront" / "content-checked";
}

bool CheckedContent::Matches(const std::string& digest) {
    const std::filesystem::path file = StampFile();
    if (file.empty()) return false;
    const engine::FileRead read = engine::FileReader::Read(file, engine::FileLimit::Keys);
    // The newline must stay in step with the one Remember writes, or no stamp would ever match.
    return read && *read.bytes == digest + "\n";
}

void CheckedContent::Remember(const std::string& digest) {
    const std::filesystem::path file = StampFile();
    if (file.empty()) return;
    // Takes the failure that create_directories would otherwise throw; a start must not fail over
    // its cache.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Unsynced: a stamp lost to a power cut only means one more check.
    engine::AtomicFile::Write(file, digest + "\n", nullptr, false, engine::AtomicFile::Durability::Unsynced);
}

}  // namespace Content
