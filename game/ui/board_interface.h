#pragma once

// Connects the board to the interface above it: the first-ascension card of a merge ("New Ascension!",
// then the cell's ascension light) and the card's soldier flying onto the board. The game flow calls
// Install once at start, after the process state is set up; installing again changes nothing.
struct BoardInterface {
    static void Install();
};
