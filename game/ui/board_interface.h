#pragma once

// Connects the board to the interface above it: the first-ascension card of a merge ("New Ascension!",
// then the cell's ascension light when the card is done). The game flow calls Install when it builds the
// main scene (the seam is per process run); installing again changes nothing.
struct BoardInterface {
    static void Install();
};
