/*
 * Files a builder function under a resource name for the start-up template and the long-lived
 * objects it brings with it. Register only ties names to builders; the bootstrap builder then
 * loads the other templates by the same names and hands them to its DontDestroyLoader. The names
 * therefore have to be registered before the bootstrap template is built, and a new long-lived
 * object needs an entry both in Register and in the bootstrap list.
 */
#include "game/flow/persistent_templates.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/art/art.h"
#include "game/audio/audio_controller.h"
#include "game/audio/sound_constants.h"
#include "game/config/db/database.h"
#include "game/core/dont_destroy_loader.h"
#include "game/flow/application_start.h"
#include "game/foundation/drovane/platform/server_time_manager.h"
#include "game/net/sync_data.h"
#include "game/platform/ads/android_ad_bridge.h"
#include "game/ui/key_navigation.h"
#include "game/ui/window_keys.h"

namespace {
// Registering and loading both put this prefix before the name, so the two sides agree on the full
// path. The bootstrap template itself lies outside this folder.
constexpr const char* kFolder = "Prefabs/Persistent/";

void BuildAudio(engine::GameObject& root) {
    auto* controller = root.AddComponent<AudioController>();
    auto* music = engine::GameObject::Create("BackgroundMusic", &root.transform())->AddComponent<engine::AudioSource>();
    music->loop = true;
    music->SetClip(engine::Resources::LoadAsset<engine::AudioClip>(Art::AudioPath(SoundConstants::GameBGM)));
    controller->backgroundMusic = music;
    controller->soundEffect =
        engine::GameObject::Create("SoundEffect", &root.transform())->AddComponent<engine::AudioSource>();
    // A sound whose clip does not load is left out, so soundInfos can be shorter than the list of
    // names and positions in the two need not match.
    for (const std::string& name : Art::SoundNames()) {
        if (auto* clip = engine::Resources::LoadAsset<engine::AudioClip>(Art::AudioPath(name)))
            controller->soundInfos.push_back({clip, 1});
    }
}

// Gives a plain function with the same signature as BuildAudio for a template that needs just one
// component, which must be addable without arguments.
template <class T>
void BuildWith(engine::GameObject& root) {
    root.AddComponent<T>();
}

void BuildBootstrap(engine::GameObject& root) {
    root.AddComponent<ApplicationStart>();
    auto* loader = root.AddComponent<DontDestroyLoader>();
    // The loader receives the templates in the order written here, with the database first.
    for (const char* name : {"Database", "AudioController", SyncData::ObjectName, Drovane::Platform::ServerTimeManager::ObjectName,
                             AndroidAdBridge::ObjectName, WindowKeys::ObjectName, KeyNavigation::ObjectName})
        loader->templates.push_back(engine::Resources::Load(std::string(kFolder) + name));
}
}  // namespace

void PersistentTemplates::Register() {
    engine::Resources::RegisterPrefab(std::string(kFolder) + "Database", BuildWith<Database>);
    engine::Resources::RegisterPrefab(std::string(kFolder) + "AudioController", BuildAudio);
    engine::Resources::RegisterPrefab(std::string(kFolder) + SyncData::ObjectName, BuildWith<SyncData>);
    engine::Resources::RegisterPrefab(std::string(kFolder) + Drovane::Platform::ServerTimeManager::ObjectName, BuildWith<Drovane::Platform::ServerTimeManager>);
    // Named so: the host's video answers come by object name.
    engine::Resources::RegisterPrefab(std::string(kFolder) + AndroidAdBridge::ObjectName, BuildWith<AndroidAdBridge>);
    engine::Resources::RegisterPrefab(std::string(kFolder) + WindowKeys::ObjectName, BuildWith<WindowKeys>);
    engine::Resources::RegisterPrefab(std::string(kFolder) + KeyNavigation::ObjectName, BuildWith<KeyNavigation>);
    engine::Resources::RegisterPrefab(Bootstrap, BuildBootstrap);
}
