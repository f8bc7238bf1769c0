#include "game/flow/startup_problem_text.h"

#include "engine/core/application.h"

std::string StartupProblemText(StartupFailure failure, const std::string& reason, bool inWindow) {
    switch (failure) {
        case StartupFailure::None:
            return {};
        case StartupFailure::Content:
            return reason +
                   "\n\nThe game's files are damaged or were changed. Your progress is untouched: install the game "
                   "again (or put its resources folder back) and start it again.";
        case StartupFailure::UnreadableSave: {
            const std::string folder = engine::Application::persistentDataPath().string();
            return reason + "\n\nNothing has been changed or deleted: the files are in " + folder + "." +
                   (inWindow ? "\n\nTry again once they are back in place, or start a new game: the old files are "
                               "then kept, exactly as they are, in a folder of their own beside them. A saved copy "
                               "(.mfsave) dropped on this window is brought back in their place."
                             : " Start the game in its window to choose between trying again and a new game (the "
                               "old files are then kept aside), or bring back an exported copy with "
                               "--import-save FILE.");
        }
        case StartupFailure::Other:
            break;
    }
    return reason + (inWindow ? "\n\nYour progress is untouched. Try again, or close the game and start it again."
                              : "\n\nYour progress is untouched.");
}

std::string FallbackText(SaveFallback fallback, bool inWindow) {
    if (fallback != SaveFallback::OlderState) return {};
    return inWindow
               ? "\n\nOr continue from the older state your save still holds, without its newest part: every "
                 "file is first copied, exactly as it is, into a folder of its own."
               : " The older state your save still holds, without its newest part, can be taken in the "
                 "game's "
                 "window.";
}
