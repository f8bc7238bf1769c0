/*
 * Turns a failure kind into a process exit code; a value outside the enumeration yields 1, like
 * Other.
 */
#include "game/config/db/startup_failure.h"

int ExitCodeOf(StartupFailure failure) {
    switch (failure) {
        case StartupFailure::None:
            return 0;
        case StartupFailure::Content:
            return 2;
        case StartupFailure::Other:
            return 1;
    }
    return 1;
}
