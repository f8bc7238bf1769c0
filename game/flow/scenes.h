/*
 * Gives scene loading one shared spelling of each scene's name.
 */
#pragma once

// Scene names.
struct Scenes {
    static constexpr const char* Launcher = "Launcher";
    static constexpr const char* Main = "Main";
};
