#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Facts about the running application that game code asks the platform for.
class Application {
public:
    // The persistent data folder: the one given with --data-dir, else $XDG_DATA_HOME/mergefront, else
    // ~/.local/share/mergefront. Created on first use.
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    // The folder persistentDataPath() stands for, without making it (checks before the game starts).
    static std::filesystem::path chosenPersistentDataPath();

    // The application identifier (the package name), "com.mergefront.game".
    static const std::string& identifier();
    static const std::string& productName();
    static const std::string& version();

    // The frame rate the game loop aims for when it has a window (0: as fast as the display allows).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Whether the window has the player's attention: it has the keyboard focus, and it is not minimised.
    // The platform tells (the window backend from its window events); without a window both stay as they
    // start, focused and shown.
    static bool hasFocus();
    static bool minimised();
    static void SetFocus(bool focused);
    static void SetMinimised(bool minimised);

    // The device language as a two-letter code ("en"), from the environment's locale.
    static std::string systemLanguage();

    // The platform asked the application to end (a termination signal): every loop that runs frames
    // finishes the frame it is in and stops. Safe to call from a signal handler.
    static void RequestQuit();
    static bool quitRequested();
    // For a test that goes on in the same process after its game was asked to quit.
    static void ForgetQuitRequest();
    // The game asked to be started again from the beginning, as a new process would be (the launcher's
    // "Try again"); the owner of the frame loop takes the request and restarts the session.
    static void RequestRestart();
    static bool TakeRestartRequest();
};

}  // namespace engine
