#pragma once

// The scene "Main": the camera rig (the perspective camera over the battlefield and the interface camera),
// the game screen with its home and battle panels, scene navigation and the game controller. The arena and
// the battlefield are added by the first visit to the home screen.
struct MainScene {
    static void Build();
};
