#pragma once

// Fills what the lower layers ask of the game flow: navigation and the game speed for the interface, the
// board arrival for the soldier card. These are per process run, so the main scene installs them each
// time it is built.
struct FlowSeams {
    static void Install();
};
