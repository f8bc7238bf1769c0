#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/vector3.h"
#include "game/battle/figure_pose.h"

namespace engine {
class Animator;
class AnimatorController;
class SpriteRenderer;
class Transform;
}  // namespace engine

// Poses every enabled figure once a frame (the Late phase: after the tweens and LateUpdate have turned the
// units), from one array of slots holding what a pose reads and what it last wrote. A battle has hundreds of
// figures: walked as components, each pose would bring its component's object into the cache besides the
// animator and the transforms it reads and writes; here those are asked for a few slots ahead.
class FigurePoses : public engine::EngineService {
public:
    explicit FigurePoses(engine::Engine& engine);
    ~FigurePoses() override;
    static FigurePoses& Get();

    // Takes the pose's fields into a slot and poses it at once.
    void Add(FigurePose& pose);
    void Remove(FigurePose& pose);
    void Apply(const FigurePose& pose);

private:
    struct Slot {
        FigurePose* pose = nullptr;
        const engine::Animator* animator = nullptr;
        const engine::Transform* unit = nullptr;
        engine::Transform* figure = nullptr;
        engine::SpriteRenderer* renderer = nullptr;
        // The clip of the animator's current state, looked up when its serial moves on (a new state or
        // controller).
        std::uint64_t serial = ~std::uint64_t{0};
        bool inState = false;
        FigurePose::Clip clip = FigurePose::Clip::None;
        // What the figure was last posed for.
        FigurePose::Clip posedClip = FigurePose::Clip::None;
        bool posed = false;
        bool posedLeft = false;
        // What the renderer was last given.
        bool paintedKnown = false;
        bool paintedLeft = false;
        float posedTime = 0;
        float paintedAlpha = 1;
        engine::Vector3 restPosition, restScale;
        FigurePose::Moves moves{};
    };
    static void Pose(Slot& slot);
    void PoseAll();

    engine::Engine& engine_;
    int system_ = 0;
    std::vector<Slot> slots_;
};
