#pragma once

namespace engine {
class GameObject;
}

// A battlefield preview for the window until the game flow drives it: ground, a winding road, scenery, a
// board of cells with soldier stacks and enemies walking the road, under a few interface pieces, all
// built from sprite renderers and canvases with the art kit's sprites. Benchmarks and the picture test use
// it too, so its layout is fixed (named objects: "Ground 0".., "Cell 0".., "Figure <cell>.<k>" for the k-th
// figure on a cell, "Enemy 0"..).
struct StandUpOptions {
    int enemies = 24;
    bool fullBoard = true;  // every cell holds a stack; otherwise about half do
    bool interface = true;
};

class StandUpScene {
public:
    static constexpr int kRows = 3, kColumns = 5;
    // The vertical field of view the battlefield was laid out for on a 1080 × 1920 screen.
    static constexpr float kDesignFieldOfView = 42.0f;

    // Builds the preview into the persistent scene (it outlives scene loads) and returns its root.
    static engine::GameObject* Create(const StandUpOptions& options = {});
};
