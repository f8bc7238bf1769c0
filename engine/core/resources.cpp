/*
 * Serves game data by path: text read from files under a root folder, and template objects and
 * assets built by registered factories. Registry holds the root and the factories in a plain
 * static, while Made holds what they produced in a ProcessLocal, so ProcessState::ResetAll empties
 * the second and leaves the first. Load and LoadAsset look in Made first, run the factory on a
 * miss and store the result there. Paths are plain map keys, so a lookup needs the exact string
 * used at registration.
 */
#include "engine/core/resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/process_state.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct Registry {
    fs::path root = "resources";
    // Held by pointer so that a Prefab keeps its address for as long as the registry lives.
    std::map<std::string, std::unique_ptr<Prefab>, std::less<>> prefabs;
    std::map<std::string, Resources::AssetFactory, std::less<>> assetFactories;
};

// Registrations are code and outlive a restart; what was made from them is state and does not.
struct Made {
    // An entry can outlive its object, so Load tests the Ref before using it.
    std::map<std::string, Ref<GameObject>, std::less<>> templates;
    std::map<std::string, std::unique_ptr<ScriptableObject>, std::less<>> assets;
};

// Built on first call, so code that registers during static initialisation finds it ready.
Registry& Reg() {
    static Registry registry;
    return registry;
}

Made& M() {
    static ProcessLocal<Made> made;
    return *made;
}

// Compares whole path parts: "CSV/../x" is refused, "a..b" is accepted.
bool SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    for (const auto& part : fs::path(path)) if (part == "..") return false;
    return true;
}

// Binary mode keeps line endings as stored. An empty file gives an empty string; only a file that
// cannot be opened gives nothing.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

void Resources::SetRoot(fs::path root) { Reg().root = std::move(root); }
const fs::path& Resources::root() { return Reg().root; }

fs::path Resources::FindDefaultRoot(const fs::path& executable) {
    if (const char* env = std::getenv("MF_RESOURCES"); env && *env) return env;
    std::error_code ec;
    fs::path dir = fs::weakly_canonical(executable, ec).parent_path();
    // Looks in the executable's own folder and up to four above it; an error from a check counts
    // as not found.
    for (int i = 0; i < 5 && !dir.empty(); ++i) {
        if (fs::is_directory(dir / "resources" / "CSV", ec) || fs::is_regular_file(dir / "resources" / ".resources", ec))
            return dir / "resources";
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    // Relative, so it depends on the working directory.
    return "resources";
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!SafeRelative(path)) {
        Log::Error("resource path '" + std::string(path) + "' is not a relative path inside the resources");
        return std::nullopt;
    }
    const fs::path base = Reg().root / fs::path(path);
    // The exact name goes first, and a miss still falls through: "map.v2" is tried as is, then as
    // "map.v2.json".
    if (base.has_extension()) {
        if (auto text = ReadFile(base)) return text;
    }
    for (const char* ext : {".json", ".csv", ".txt", ".bytes"}) {
        fs::path file = base;
        file += ext;
        if (auto text = ReadFile(file)) return text;
    }
    return std::nullopt;
}

void Resources::RegisterPrefab(const std::string& path, std::function<void(GameObject& root)> build) {
    auto prefab = std::make_unique<Prefab>();
    prefab->path = path;
    std::size_t slash = path.find_last_of('/');
    prefab->name = slash == std::string::npos ? path : path.substr(slash + 1);
    prefab->build = std::move(build);
    Registry& r = Reg();
    if (auto it = r.prefabs.find(path); it != r.prefabs.end()) {
        // Keep the Prefab object alive (objects built from it point at it); only its factory changes.
        it->second->build = std::move(prefab->build);
        // Drops the template made by the old factory, so the next Load builds with the new one.
        M().templates.erase(path);
        return;
    }
    r.prefabs.emplace(path, std::move(prefab));
}

// A plain text prefix: "Dialogs" without the slash also matches "DialogsOld/a", and an empty
// folder matches every path.
std::vector<std::string> Resources::PrefabPaths(std::string_view folder) {
    std::vector<std::string> paths;
    for (const auto& [path, prefab] : Reg().prefabs)
        if (path.starts_with(folder)) paths.push_back(path);
    return paths;
}

const Prefab* Resources::LoadPrefab(std::string_view path) {
    Registry& r = Reg();
    auto it = r.prefabs.find(path);
    return it == r.prefabs.end() ? nullptr : it->second.get();
}

GameObject* Resources::Load(std::string_view path) {
    const Prefab* prefab = LoadPrefab(path);
    if (!prefab) return nullptr;
    auto& templates = M().templates;
    auto it = templates.find(path);
    if (it != templates.end() && it->second) return it->second.get();
    GameObject* made = Prefabs::BuildTemplate(*prefab);
    // Looks the path up again because the factory may itself call Load and add entries. Assignment
    // also replaces an entry whose object is gone, which emplace would not.
    templates[std::string(path)] = Ref<GameObject>(made);
    return made;
}

// An asset already made from an earlier factory stays in use until UnloadAssets or a reset.
void Resources::RegisterAsset(const std::string& path, AssetFactory factory) {
    Reg().assetFactories[path] = std::move(factory);
}

ScriptableObject* Resources::LoadAsset(std::string_view path) {
    auto& assets = M().assets;
    if (auto it = assets.find(path); it != assets.end()) return it->second.get();
    auto f = Reg().assetFactories.find(path);
    if (f == Reg().assetFactories.end() || !f->second) return nullptr;
    std::unique_ptr<ScriptableObject> made = f->second();
    // A failed attempt is not remembered, so the next call runs the factory again.
    if (!made) return nullptr;
    if (made->name().empty()) {
        std::size_t slash = path.find_last_of('/');
        made->SetName(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    }
    ScriptableObject* raw = made.get();
    assets.emplace(std::string(path), std::move(made));
    return raw;
}

// Destroys the assets, so pointers returned earlier by LoadAsset must not be used afterwards.
void Resources::UnloadAssets() { M().assets.clear(); }

}  // namespace engine
