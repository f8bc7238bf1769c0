/*
 * Turns a SaveCopy into checksummed JSON text and reads such text back, refusing it at the first
 * rule it breaks. Both directions share Body: ToText hashes the body's compact dump and adds the
 * hash as "checksum", while FromText fills a SaveCopy from the members, builds the body again from
 * it and compares the hashes. A Fields reader keeps the first error in the caller's string, after
 * which its reads give zero or false, so the checks can run in sequence. The checksum is compared
 * last, so that a bad value is reported by its field rather than as damage.
 */
#include "game/state/save_copy.h"

#include <sodium.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "game/config/records/chapter_config.h"
#include "game/config/records/soldier_data.h"
#include "game/state/prefs/progress_keys.h"

using json = nlohmann::ordered_json;

namespace {

constexpr int kBoardCells = 16;
// The level at which SoldierStore::UpgradeSoldier ascends a stack instead of raising its level.
constexpr int kMaxLevel = 3;

// Lower-case hex, high half of each byte first: the byte 0x3A gives "3a", and 32 bytes give 64
// digits. FromText compares the text exactly, so the case of the digits matters.
std::string Sha256(const std::string& text) {
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : hash) {
        hex += digits[b >> 4];
        hex += digits[b & 0xF];
    }
    return hex;
}

// The ordered JSON type keeps members in the order they are added, so the order, names and number
// types here are part of what is hashed. Changing them makes checksums of existing copies fail.
json Body(const SaveCopy& a) {
    json body;
    body["format"] = SaveCopy::Format;
    body["version"] = SaveCopy::Version;
    body["player"] = {{"level", a.level}, {"chapter", a.chapter}, {"coins", a.coins}};
    json stacks = json::array();
    for (const auto& s : a.stacks) stacks.push_back({{"kind", s.kind}, {"lv", s.lv}, {"position", s.position}});
    body["stacks"] = stacks;
    body["idle"] = {{"coinRemain", a.idleRemain}, {"lastClaimTimestamp", a.idleClaim}};
    body["progress"] = {{ProgressKeys::TotalRecruitNum, a.recruits}, {ProgressKeys::RecruitInit, a.recruitInit}};
    // A false mark adds no member, so a file that says false outright hashes like one without the
    // mark.
    if (a.campaignComplete) body["progress"][ProgressKeys::CampaignComplete] = true;
    return body;
}

// A text member, or empty for one that is missing or not text.
std::string TextOf(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads one member, refusing anything but what it must be; the field is named in the error.
class Fields {
public:
    // Holds a reference to the caller's string, which must be empty at the start: an empty string
    // is what ok() takes as success.
    explicit Fields(std::string& error) : error_(error) {}
    bool ok() const { return error_.empty(); }

    // The pointer leads into the parsed document and is valid only while that lives. Null means
    // that an error is recorded, now or earlier.
    const json* Member(const json& object, const char* key, const std::string& where) {
        if (!ok()) return nullptr;
        if (!object.is_object()) return Fail(where, "is not an object"), nullptr;
        auto it = object.find(key);
        if (it == object.end()) return Fail(where + "." + key, "is missing"), nullptr;
        return &*it;
    }
    // Goes through double, so 5 and 5.0 are both taken and 5.5 is refused. The range is tested
    // before the cast, because casting a double that does not fit an int is undefined; callers
    // must give bounds within int.
    int Int(const json& object, const char* key, const std::string& where, double low, double high) {
        const json* v = Member(object, key, where);
        if (!v) return 0;
        const std::string field = where + "." + key;
        if (!v->is_number()) return Fail(field, "is not a number"), 0;
        const double x = v->get<double>();
        if (!(x >= low && x <= high) || std::floor(x) != x)
            return Fail(field, "must be a whole number from " + Text(low) + " to " + Text(high)), 0;
        return static_cast<int>(x);
    }
    float Fraction(const json& object, const char* key, const std::string& where) {
        const json* v = Member(object, key, where);
        if (!v) return 0;
        // Anything that is not a number becomes -1 and fails the range test below, so both cases
        // share one message. 0 is accepted, 1 is not.
        const double x = v->is_number() ? v->get<double>() : -1;
        if (!(x >= 0 && x < 1)) return Fail(where + "." + key, "must be a number from 0 up to 1"), 0;
        return static_cast<float>(x);
    }
    bool Bool(const json& object, const char* key, const std::string& where) {
        const json* v = Member(object, key, where);
        if (!v) return false;
        if (!v->is_boolean()) return Fail(where + "." + key, "must be true or false"), false;
        return v->get<bool>();
    }
    // Keeps the first error only; later ones are often mere results of it.
    void Fail(const std::string& field, const std::string& why) {
        if (ok()) error_ = field + " " + why;
    }

private:
    // Printed as an integer, since to_string of a double would add six decimals to the bound.
    static std::string Text(double x) { return std::to_string(static_cast<long long>(x)); }
    std::string& error_;
};

}  // namespace

std::string SaveCopy::ToText() const {
    json file = Body(*this);
    // The hash covers the body without the checksum and without indentation, so the layout of the
    // written file plays no part in it.
    file["checksum"] = Sha256(Body(*this).dump());
    return file.dump(2) + "\n";
}

std::optional<SaveCopy> SaveCopy::FromText(const std::string& text, const Game& game, std::string& error) {
    error.clear();
    // With exceptions turned off, text that does not parse comes back as a discarded value, tested
    // next.
    const json file = json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        error = "the file is not a saved copy of Mergefront (it is not JSON)";
        return std::nullopt;
    }
    if (TextOf(file, "format") != Format) {
        error = "the file is not a saved copy of Mergefront (no \"format\": \"" + std::string(Format) + "\")";
        return std::nullopt;
    }
    Fields f(error);
    // A failed read gives 0, which also differs from Version; the ok() test leaves that error as
    // it is. A version of 2 passes the range and is refused here.
    if (f.Int(file, "version", "file", 1, 1000) != Version && f.ok())
        f.Fail("file.version", "is not one this game reads (" + std::to_string(Version) + ")");
    SaveCopy a;
    if (const json* player = f.Member(file, "player", "file")) {
        a.level = f.Int(*player, "level", "player", 1, game.lastLevel);
        a.chapter = f.Int(*player, "chapter", "player", 1, 1000);
        a.coins = f.Int(*player, "coins", "player", 0, std::numeric_limits<std::int32_t>::max());
        // The chapter is looked up only for a level that was read properly, not for the 0 of a
        // failed read.
        if (f.ok() && ChapterConfig::GetChapterByLevel(a.level) != a.chapter)
            f.Fail("player.chapter", "does not hold level " + std::to_string(a.level));
    }
    if (const json* stacks = f.Member(file, "stacks", "file")) {
        // A failure here also keeps the loop below from running, as its condition tests ok()
        // first.
        if (!stacks->is_array() || stacks->size() > kBoardCells)
            f.Fail("stacks", "must be a list of at most " + std::to_string(kBoardCells) + " stacks");
        std::set<int> cells;
        for (std::size_t i = 0; f.ok() && i < stacks->size(); ++i) {
            const std::string where = "stacks[" + std::to_string(i) + "]";
            Stack s;
            s.kind = f.Int((*stacks)[i], "kind", where, 1, 1000000);
            s.lv = f.Int((*stacks)[i], "lv", where, 1, kMaxLevel);
            s.position = f.Int((*stacks)[i], "position", where, 0, kBoardCells - 1);
            // This check is also what lets the army count below use at() without throwing for an
            // unknown kind.
            if (f.ok() && !game.soldierTiers.count(s.kind))
                f.Fail(where + ".kind", "names no soldier of this game");
            // The insert reports false for a cell already taken: of two stacks at position 5, the
            // second is named in the error.
            if (f.ok() && !cells.insert(s.position).second) f.Fail(where + ".position", "holds another stack already");
            a.stacks.push_back(s);
        }
    }
    if (const json* idle = f.Member(file, "idle", "file")) {
        a.idleRemain = f.Fraction(*idle, "coinRemain", "idle");
        a.idleClaim = f.Int(*idle, "lastClaimTimestamp", "idle", 0, std::numeric_limits<std::int32_t>::max());
    }
    if (const json* progress = f.Member(file, "progress", "file")) {
        a.recruits = f.Int(*progress, ProgressKeys::TotalRecruitNum, "progress", 0, 1000000);
        a.recruitInit = f.Bool(*progress, ProgressKeys::RecruitInit, "progress");
        if (progress->is_object() && progress->contains(ProgressKeys::CampaignComplete))
            a.campaignComplete = f.Bool(*progress, ProgressKeys::CampaignComplete, "progress");
    }
    if (f.ok() && a.recruitInit && !a.stacks.empty())
        f.Fail(std::string("progress.") + ProgressKeys::RecruitInit,
               "says the starting recruits were never given, but the copy has an army on the board");
    if (f.ok()) {
        // Summed in 64 bits, so that a full board of high-tier stacks is compared without wrapping
        // round.
        std::int64_t army = 0;
        for (const Stack& s : a.stacks)
            army += SoldierData::RecruitsIn(game.soldierTiers.at(s.kind), s.lv);
        if (army > a.recruits)
            f.Fail(std::string("progress.") + ProgressKeys::TotalRecruitNum,
                   "is " + std::to_string(a.recruits) + ", but the army on the board took " +
                       std::to_string(army) + " recruits to make (each merge joins two equal stacks)");
    }
    // The body is rebuilt from the values read, so spacing, member order and unknown members in
    // the file do not affect the result.
    if (f.ok() && TextOf(file, "checksum") != Sha256(Body(a).dump()))
        f.Fail("file.checksum", "does not match: the file was damaged or changed");
    if (!f.ok()) return std::nullopt;
    return a;
}

