/*
 * Registers a factory with engine::Resources for each atlas, texture and sound, and holds the
 * state those factories share. An atlas and its texture both go through LayoutOf, so the sprite
 * rectangles and the pixels come from one packed layout whichever is loaded first. BuildAll has to
 * store the catalog source before a sheet that needs it is packed, because CurrentCatalog asks for
 * the catalog once and keeps the answer.
 */
#include "game/art/art.h"

#include <map>
#include <memory>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "game/art/art_sheets.h"
#include "game/art/atlas_builder.h"
#include "game/art/game_sounds.h"
#include "game/core/run_local.h"

namespace Art {
namespace {

// The catalog source is a registration (code, kept across restarts); what was made from it is state.
std::function<Catalog()>& CatalogSource() {
    static std::function<Catalog()> source;
    return source;
}

struct Made {
    std::optional<Catalog> catalog;
    std::map<std::string, std::shared_ptr<const AtlasLayout>> layouts;
};

Made& M() {
    static Core::RunLocal<Made> made;
    return *made;
}

const Catalog& CurrentCatalog() {
    Made& m = M();
    // With no source registered an empty catalog is stored just the same, and a source set later
    // is not asked while that catalog is kept.
    if (!m.catalog) m.catalog = CatalogSource() ? CatalogSource()() : Catalog{};
    return *m.catalog;
}

AtlasPlan SheetFor(const std::string& name) {
    if (name == kWorldAtlas) return WorldSheet(CurrentCatalog());
    if (name == kGroundAtlas) return GroundSheet();
    if (name == kUiAtlas) return UiSheet();
    if (name == kHeadsAtlas) return HeadsSheet(CurrentCatalog());
    if (name == kStarsAtlas) return StarsSheet();
    // A name that matches nothing above ends up here too, so a new atlas needs a line in this
    // function as well as in AtlasNames.
    return SharedSheet();
}

std::shared_ptr<const AtlasLayout> LayoutOf(const std::string& name) {
    auto& layouts = M().layouts;
    auto it = layouts.find(name);
    if (it != layouts.end()) return it->second;
    // Shared ownership lets a texture's redraw function hold the layout independently of this map.
    auto layout = std::make_shared<const AtlasLayout>(AtlasBuilder::Pack(SheetFor(name)));
    layouts.emplace(name, layout);
    return layout;
}

}  // namespace

std::string AtlasPath(const std::string& atlas) {
    return "Atlas/" + atlas;
}
std::string AudioPath(const std::string& sound) {
    return "Audio/" + sound;
}

std::vector<std::string> AtlasNames() {
    return {kWorldAtlas, kGroundAtlas, kUiAtlas, kHeadsAtlas, kStarsAtlas, kSharedAtlas};
}

void BuildAll(std::function<Catalog()> catalog) {
    // This swaps the source only; a catalog or layout already held in M() stays as it is.
    CatalogSource() = std::move(catalog);
    for (const std::string& name : AtlasNames()) {
        // The factories capture the name by value, since they run after the loop variable is gone.
        engine::Resources::RegisterAsset(AtlasPath(name),
                                         [name]() -> std::unique_ptr<engine::ScriptableObject> {
                                             return AtlasBuilder::MakeAtlas(*LayoutOf(name));
                                         });
        engine::Resources::RegisterAsset(engine::Texture2D::ResourcePath(name),
                                         [name]() -> std::unique_ptr<engine::ScriptableObject> {
                                             return AtlasBuilder::Draw(LayoutOf(name));
                                         });
    }
    for (const std::string& sound : SoundNames()) {
        engine::Resources::RegisterAsset(
            AudioPath(sound),
            [sound]() -> std::unique_ptr<engine::ScriptableObject> { return GameSounds::Make(sound); });
    }
}

void DrawAll() {
    for (const std::string& name : AtlasNames()) {
        engine::Resources::LoadAsset(AtlasPath(name));
        engine::Resources::LoadAsset(engine::Texture2D::ResourcePath(name));
    }
    for (const std::string& sound : SoundNames())
        engine::Resources::LoadAsset(AudioPath(sound));
}

std::vector<std::string> SoundNames() {
    return GameSounds::Names();
}

}  // namespace Art
