#pragma once

// Why a start stopped before the home screen. The launcher tells the player what to do about each kind,
// and a run without a window exits with the kind's own code, so that whoever started it can tell them
// apart. A new kind is one more value here and its code in ExitCodeOf.
enum class StartupFailure {
    None,     // the start goes on, or it reached the home screen
    Content,         // the game's own files (tables, maps, levels) break its rules: exit code 2
    UnreadableSave,  // the player's save cannot be read as it stands; the player decides: exit code 3
    Other,           // anything else that stopped it (the database cannot be opened or made): exit code 1
};

// What the player can still take of a save that cannot be read, besides a new game or a saved copy.
enum class SaveFallback {
    None,
    // Only the newest part is lost (its log, or actions the file lacks): the older state it holds.
    OlderState,
};

int ExitCodeOf(StartupFailure failure);
