/*
 * Keeps five functions in one shared store and hands them out by reference, so the same accessor
 * serves to fill a slot and to call it. Slots start empty, and calling an empty std::function
 * throws, so a caller has to test it first.
 */
#include "game/ui/save_copy_hooks.h"

#include "engine/core/process_state.h"

namespace {
struct Hooks {
    std::function<std::optional<std::filesystem::path>(std::string&)> exportCopy;
    std::function<std::filesystem::path()> folder;
    std::function<std::vector<SaveCopyHooks::Copy>()> list;
    std::function<std::optional<SaveCopyHooks::Copy>(const std::filesystem::path&, std::string&)> check;
    std::function<void(const std::filesystem::path&)> bringBack;
};
Hooks& hooks() {
    // Built on the first call, so filling a slot does not depend on the order of static
    // initialisation.
    static engine::ProcessLocal<Hooks> h;
    return *h;
}
}  // namespace

std::function<std::optional<std::filesystem::path>(std::string&)>& SaveCopyHooks::Export() { return hooks().exportCopy; }
std::function<std::filesystem::path()>& SaveCopyHooks::Folder() { return hooks().folder; }
std::function<std::vector<SaveCopyHooks::Copy>()>& SaveCopyHooks::List() { return hooks().list; }
std::function<std::optional<SaveCopyHooks::Copy>(const std::filesystem::path&, std::string&)>& SaveCopyHooks::Check() {
    return hooks().check;
}
std::function<void(const std::filesystem::path&)>& SaveCopyHooks::BringBack() { return hooks().bringBack; }
