/*
 * Puts together the words for a start that stopped, without showing them or changing anything.
 * StartupProblemText sets advice after the given reason according to the kind of failure, and
 * FallbackText supplies an optional piece to follow it. Both word the advice differently for the
 * launcher's window and for a run without one.
 */
#include "game/flow/startup_problem_text.h"

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/error_log.h"

std::string StartupProblemText(StartupFailure failure, const std::string& reason, bool inWindow) {
    switch (failure) {
        case StartupFailure::None:
            return {};
        case StartupFailure::Content:
            return reason +
                   "\n\nThe game's files are damaged or were changed. Your progress is untouched: install the game "
                   "again (or put its resources folder back) and start it again.";
        // The braces give `folder` a scope of its own; without them the later case label would
        // jump past its initialisation, which does not compile.
        case StartupFailure::UnreadableSave: {
            const std::filesystem::path folder = engine::Application::persistentDataPath();
            // The choice needs its parentheses, because + binds more tightly than ?:.
            return reason + "\n\nNothing has been changed or deleted: the files are in " + folder.string() + "." +
                   (inWindow ? "\n\nTry again once they are back in place, start a new game (the old files are "
                               "kept, as they are, in a folder of their own), or bring back a saved copy."
                             : " Start the game in its window to try again, start a new game (the old files are "
                               "then kept aside) or bring back a saved copy, or bring one back with "
                               "--import-save FILE. What the game found is in " +
                                   (folder / engine::ErrorLog::FileName).string() + ".");
        }
        // Leaves the switch for the general ending below.
        case StartupFailure::Other:
            break;
    }
    return reason + (inWindow ? "\n\nYour progress is untouched. Try again, or close the game and start it again."
                              : "\n\nYour progress is untouched.");
}

// The text begins with its own blank line or space, so it can be joined directly to the problem
// text.
std::string FallbackText(SaveFallback fallback, bool inWindow) {
    if (fallback != SaveFallback::OlderState) return {};
    return inWindow
               ? "\n\nOr continue from the older state your save still holds, without its newest part: every "
                 "file is first copied, exactly as it is, into a folder of its own."
               : " The older state your save still holds, without its newest part, can be taken in the "
                 "game's "
                 "window.";
}
