#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/render_world.h"

namespace engine {

void TrailRenderer::Clear() {
    points_.clear();
}

bool TrailRenderer::HasHead() const {
    // The live head is the object itself; it adds nothing when it stands on the newest point.
    return emitting && (points_.empty() || points_.back().position != transform().position());
}

int TrailRenderer::positionCount() const {
    return static_cast<int>(points_.size()) + (HasHead() ? 1 : 0);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < points_.size())
        return points_[static_cast<std::size_t>(index)].position;
    return transform().position();
}

float TrailRenderer::GetNormalizedAge(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= points_.size()) return 0.0f;
    if (!(time > 0)) return 1.0f;
    const double age = Time::timeAsDouble() - points_[static_cast<std::size_t>(index)].born;
    return Mathf::Clamp01(static_cast<float>(age / time));
}

float TrailRenderer::GetWidth(int index) const {
    return Mathf::LerpUnclamped(startWidth, endWidth, GetNormalizedAge(index));
}

Color TrailRenderer::GetColor(int index) const {
    return Color::Lerp(startColor, endColor, GetNormalizedAge(index));
}

void TrailRenderer::Sample() {
    const double now = Time::timeAsDouble();
    auto expired = points_.begin();
    while (expired != points_.end() && now - expired->born > time) ++expired;
    points_.erase(points_.begin(), expired);
    if (!emitting) return;
    const Vector3 here = transform().position();
    const float minDistance = std::max(0.0f, minVertexDistance);
    if (points_.empty()) {
        points_.push_back({here, now});
        return;
    }
    const float moved = (here - points_.back().position).sqrMagnitude();
    if (moved > 0 && moved >= minDistance * minDistance) points_.push_back({here, now});
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    points_.clear();
    // Room for a point a frame at 60 frames a second, so that the first flights of a pooled projectile
    // (a trail is sampled once a frame) do not grow it.
    if (time > 0 && time < 60) points_.reserve(static_cast<std::size_t>(time * 60) + 2);
    RenderWorld::AddTrail(*this);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    RenderWorld::RemoveTrail(*this);
}

}  // namespace engine
