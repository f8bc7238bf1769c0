#pragma once

// Why the player's save cannot be read as it stands, and what the player is told about it. The words are
// the player's (no file names, no database messages: those go to errors.log with the refusal); where the
// files are and what can be done follows them on the screen. A new reason is a value here and its line in
// the table of unreadable_reason.cpp.
enum class UnreadableReason {
    Unreadable,       // the database does not open: damaged, or sealed with another installation's key
    KeysLost,         // neither copy of the key files can be used
    NotAFile,         // a folder, a FIFO or a device stands where the database should be
    Empty,            // the database file is there but empty
    Missing,          // the database is gone although a save was made
    ProgressDamaged,  // the database opens, but a table of the player's progress cannot be read
    NewestPartLost,   // the database opens, but its log is damaged or gone: it is behind what was kept
};

// The sentence that says what became of the save, for the recovery screen and standard error.
const char* PlayerWords(UnreadableReason reason);
