/*
 * Keeps the lists of enabled renderers, cameras and trails and puts them in the order a camera
 * needs. Components add and remove themselves as they are enabled and disabled; CollectForCamera
 * then filters the renderers by layer and sorts them. Trails are sampled once per frame through
 * PrepareFrame, which a service runs at the Draw phase. The lists hold plain pointers and own
 * nothing, so a component must be removed before it is destroyed.
 */
#include "engine/render/render_world.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "engine/core/slot_list.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"

namespace engine {
struct RenderWorld::World {
    // A battle enables and disables dozens of renderers a frame (projectiles, effects): they leave at once
    // and the list is compacted when it is next read.
    SlotList<Renderer, &Renderer::worldSlot_> renderers;
    std::vector<Camera*> cameras;         // enabling order
    std::vector<Camera*> camerasByDepth;  // rebuilt on request: depths are plain fields
    SlotList<TrailRenderer, &TrailRenderer::trailSlot_> trails;
    std::int64_t preparedFrame = -1;
    // Sort keys are read once per renderer, so the comparisons work on plain values and make no
    // calls. `enabled` is the index in the renderer list.
    struct Keyed {
        Renderer* renderer;
        int layer;
        int order;
        float distance;
        std::size_t enabled;
    };
    // Kept between calls so that its capacity is reused.
    std::vector<Keyed> scratch;
};

RenderWorld::World& RenderWorld::TheWorld() {
    static ProcessLocal<World> world;
    return *world;
}

namespace {
// Samples the trails at the Draw phase of every frame of an engine that has trails.
class RenderFrame : public EngineService {
public:
    explicit RenderFrame(Engine& engine) {
        engine.AddSystem(EnginePhase::Draw, [] { RenderWorld::PrepareFrame(); });
    }
};

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);  // erase, not swap: enabling order breaks ties
}
}  // namespace

const std::vector<Renderer*>& RenderWorld::renderers() {
    World& w = TheWorld();
    w.renderers.Compact();
    return w.renderers.items();
}

// The result is a shared vector that the next call rebuilds; a depth changed in between does not
// show until then.
const std::vector<Camera*>& RenderWorld::cameras() {
    World& w = TheWorld();
    w.camerasByDepth = w.cameras;
    // Insertion sort: stable and allocation-free, and there are only a few cameras.
    auto& v = w.camerasByDepth;
    for (std::size_t i = 1; i < v.size(); ++i)
        for (std::size_t j = i; j > 0 && v[j]->depth < v[j - 1]->depth; --j)
            std::swap(v[j], v[j - 1]);
    return v;
}

const std::vector<Camera*>& RenderWorld::camerasInEnablingOrder() {
    return TheWorld().cameras;
}

void RenderWorld::CollectForCamera(const Camera& camera, std::vector<Renderer*>& out) {
    World& w = TheWorld();
    w.scratch.clear();
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    const std::vector<Renderer*>& renderers = RenderWorld::renderers();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Renderer* r = renderers[i];
        const int layer = r->gameObject().layer();
        // The range test must come first: shifting a 32-bit value by a negative count or by more
        // than 31 is undefined.
        if (layer < 0 || layer > 31 || (static_cast<unsigned>(camera.cullingMask) & (1u << layer)) == 0)
            continue;
        // The distance is measured along the camera's forward axis, not in a straight line: 3 to
        // the side and 10 ahead counts as 10, and behind the camera it is negative.
        w.scratch.push_back({r, r->sortingLayerValue(), r->sortingOrder,
                             Vector3::Dot(r->sortingPosition() - eye, forward), i});
    }
    std::sort(w.scratch.begin(), w.scratch.end(), [](const World::Keyed& a, const World::Keyed& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // Farther renderers come first, so at equal layer and order one at 10 precedes one at 4.
        if (a.distance != b.distance) return a.distance > b.distance;
        // std::sort is not stable; the index settles ties, so equal renderers do not swap places
        // from frame to frame.
        return a.enabled < b.enabled;
    });
    out.clear();
    for (const auto& k : w.scratch)
        out.push_back(k.renderer);
}

void RenderWorld::PrepareFrame() {
    World& w = TheWorld();
    const std::int64_t frame = Time::frameCount();
    // A second call in the same frame does nothing, so a trail is not sampled twice.
    if (w.preparedFrame == frame) return;
    w.preparedFrame = frame;
    w.trails.Compact();
    for (TrailRenderer* t : w.trails.items())
        t->Sample();
}

void RenderWorld::Add(Renderer& r) {
    TheWorld().renderers.Add(r);
}
void RenderWorld::Remove(Renderer& r) {
    TheWorld().renderers.Remove(r);
}
void RenderWorld::Add(Camera& c) {
    TheWorld().cameras.push_back(&c);
}
void RenderWorld::Remove(Camera& c) {
    Erase(TheWorld().cameras, &c);
}

void RenderWorld::AddTrail(TrailRenderer& t) {
    // Fetched for its effect alone: the constructor of RenderFrame is what adds PrepareFrame to
    // the Draw phase.
    Engine::Current().Service<RenderFrame>();
    TheWorld().trails.Add(t);
}
void RenderWorld::RemoveTrail(TrailRenderer& t) {
    TheWorld().trails.Remove(t);
}

}  // namespace engine
