/*
 * Turns the reason why a save could not be read into a sentence for the player, by searching a
 * constant table.
 */
#include "game/config/db/unreadable_reason.h"

#include <utility>

namespace {
constexpr std::pair<UnreadableReason, const char*> kWords[] = {
    {UnreadableReason::Unreadable,
     "Your saved game could not be read: it is damaged, or it was sealed by another installation of the game."},
    {UnreadableReason::KeysLost, "The key that opens your saved game is missing or damaged."},
    {UnreadableReason::NotAFile, "Your saved game is not the file it should be: a folder or another kind of file stands in its place."},
    {UnreadableReason::Empty, "Your saved game is empty."},
    {UnreadableReason::Missing, "Your saved game is missing."},
    {UnreadableReason::ProgressDamaged, "Your saved game is damaged where your progress is kept."},
    {UnreadableReason::NewestPartLost, "The newest part of your save could not be read."},
};
}  // namespace

// Returns a string literal, valid for the whole run, which the caller must not free.
const char* PlayerWords(UnreadableReason reason) {
    for (const auto& [p, words] : kWords)
        if (p == reason) return words;
    // Catches a reason without a row in the table, so the result is never null.
    return "Your saved game could not be read.";
}
