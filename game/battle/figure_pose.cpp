/*
 * Ties one figure to the shared FigurePoses service, which holds its slot from enabling to
 * disabling; state names become clips here, and pose_curves shapes the pose.
 */
#include "game/battle/figure_pose.h"

#include "game/battle/figure_poses.h"
#include "game/battle/pose_curves.h"

FigurePose::Clip FigurePose::ClipOf(std::string_view state) {
    using Clip = FigurePose::Clip;
    // front() on an empty view is undefined, so this check must precede the switch.
    if (state.empty()) return Clip::None;
    // The first letter leaves one candidate, so at most one full comparison runs: "Attack2"
    // reaches 'A' and gives None.
    switch (state.front()) {
        case 'I':
            return state == "Idle" ? Clip::Idle : Clip::None;
        case 'R':
            return state == "Run" ? Clip::Run : Clip::None;
        case 'A':
            return state == "Attack" ? Clip::Attack : Clip::None;
        case 'D':
            return state == "Die" ? Clip::Die : Clip::None;
        case 'V':
            return state == "Victory" ? Clip::Victory : Clip::None;
        default:
            return Clip::None;
    }
}

FigurePose::Pose FigurePose::Evaluate(std::string_view state, float normalizedTime) const {
    return Evaluate(ClipOf(state), normalizedTime);
}

FigurePose::Pose FigurePose::Evaluate(const Moves& m, Clip clip, float normalizedTime) {
    return pose_curves::PoseAt(m, clip, normalizedTime);
}

void FigurePose::OnEnable() {
    // Add copies the fields, so later edits to them show only after re-enabling.
    FigurePoses::Get().Add(*this);
}

void FigurePose::OnDisable() {
    FigurePoses::Get().Remove(*this);
}

void FigurePose::Apply() {
    // Does nothing while disabled (slot_ is -1); Get needs a current engine.
    if (slot_ >= 0 && engine::Engine::HasCurrent()) FigurePoses::Get().Apply(*this);
}
