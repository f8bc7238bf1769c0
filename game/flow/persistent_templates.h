#pragma once

// The objects that live for the whole process, made once by the start-up template "Prefabs/Bootstrap":
// the configuration database (it opens and imports while the launcher waits), the audio controller with
// the music track and every sound effect, and the two trusted-time objects the native host answers by
// name ("SyncData", "ServerTimeManager").
struct PersistentTemplates {
    static constexpr const char* Bootstrap = "Prefabs/Bootstrap";
    static void Register();
};
