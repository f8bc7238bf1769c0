#include "game/battle/figure_poses.h"

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/pose_curves.h"

FigurePoses::FigurePoses(engine::Engine& engine)
    : engine_(engine), system_(engine.AddSystem(engine::EnginePhase::Late, [this] { PoseAll(); })) {}

FigurePoses::~FigurePoses() {
    engine_.RemoveSystem(system_);
    for (Slot& s : slots_) s.pose->slot_ = -1;
}

FigurePoses& FigurePoses::Get() {
    return engine::Engine::Current().Service<FigurePoses>();
}

void FigurePoses::Add(FigurePose& pose) {
    if (pose.slot_ < 0) {
        pose.slot_ = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    // The figure, the animator and the renderer belong to the unit's own objects and live as long as it.
    Slot& s = slots_[static_cast<std::size_t>(pose.slot_)];
    s = Slot{};
    s.pose = &pose;
    s.animator = pose.animator.get();
    s.unit = &pose.transform();
    s.figure = pose.figure.get();
    s.renderer = pose.renderer.get();
    s.restPosition = pose.restPosition;
    s.restScale = pose.restScale;
    s.moves = pose.moves();
    Pose(s);
}

void FigurePoses::Remove(FigurePose& pose) {
    const int at = pose.slot_;
    if (at < 0 || static_cast<std::size_t>(at) >= slots_.size() || slots_[static_cast<std::size_t>(at)].pose != &pose)
        return;
    // Each slot poses its own figure alone, so their order is free: the last one fills the hole.
    slots_[static_cast<std::size_t>(at)] = slots_.back();
    slots_[static_cast<std::size_t>(at)].pose->slot_ = at;
    slots_.pop_back();
    pose.slot_ = -1;
}

void FigurePoses::Apply(const FigurePose& pose) {
    const int at = pose.slot_;
    if (at >= 0 && static_cast<std::size_t>(at) < slots_.size() && slots_[static_cast<std::size_t>(at)].pose == &pose)
        Pose(slots_[static_cast<std::size_t>(at)]);
}

void FigurePoses::PoseAll() {
    constexpr std::size_t ahead = 4;
    const std::size_t n = slots_.size();
    Slot* slots = slots_.data();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + ahead < n) {
            const Slot& next = slots[i + ahead];
            if (next.animator) next.animator->PrefetchPose();
            next.unit->Prefetch();
            if (next.figure) next.figure->Prefetch();
        }
        Pose(slots[i]);
    }
}

void FigurePoses::Pose(Slot& s) {
    engine::Transform* fig = s.figure;
    if (!fig) return;
    const engine::Animator* a = s.animator;
    if (!a) {
        s.inState = false;
        s.clip = FigurePose::Clip::None;
    } else if (a->stateSerial() != s.serial) {
        s.serial = a->stateSerial();
        const int state = a->currentState();
        s.inState = state >= 0;
        s.clip = state < 0 ? FigurePose::Clip::None
                           : FigurePose::ClipOf(a->controller()->states()[static_cast<std::size_t>(state)].name);
    }
    const float time = s.inState ? a->currentNormalizedTime() : 0.0f;
    // Figures are drawn facing screen right; a unit facing the other way shows them mirrored. The maps do
    // not turn the holders of units, so the unit's own turn is enough.
    const engine::Quaternion q = s.unit->localRotation();
    const bool facingLeft = 2 * (q.x * q.z + q.w * q.y) < -0.01f;  // x of the turned forward axis
    // The pose is a function of these three alone: while none moves (a paused game, a figure standing
    // still), it stays as it is.
    if (s.posed && s.clip == s.posedClip && time == s.posedTime && facingLeft == s.posedLeft) return;
    s.posed = true;
    s.posedClip = s.clip;
    s.posedTime = time;
    s.posedLeft = facingLeft;
    const FigurePose::Pose p = pose_curves::PoseAt(s.moves, s.clip, time);
    fig->SetLocalPositionAndScale(s.restPosition + p.offset, engine::Vector3::Scale(s.restScale, p.scale));
    // The renderer is written only when its part of the pose changes: a walking or standing figure keeps its
    // alpha and side for seconds, and a write is one more object brought into the cache every frame.
    engine::SpriteRenderer* r = s.renderer;
    if (r && (!s.paintedKnown || p.alpha != s.paintedAlpha || facingLeft != s.paintedLeft)) {
        r->color.a = p.alpha;
        r->flipX = facingLeft;
        s.paintedKnown = true;
        s.paintedAlpha = p.alpha;
        s.paintedLeft = facingLeft;
    }
}
