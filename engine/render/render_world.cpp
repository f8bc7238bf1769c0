#include "engine/render/render_world.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"

namespace engine {
namespace {
struct World {
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;         // enabling order
    std::vector<Camera*> camerasByDepth;  // rebuilt on request: depths are plain fields
    std::vector<TrailRenderer*> trails;
    std::int64_t preparedFrame = -1;
    struct Keyed {
        Renderer* renderer;
        int layer;
        int order;
        float distance;
        std::size_t enabled;
    };
    std::vector<Keyed> scratch;
};

World& TheWorld() {
    static ProcessLocal<World> world;
    return *world;
}

// Samples the trails at the Draw phase of every frame of an engine that has trails.
class RenderFrame : public EngineService {
public:
    explicit RenderFrame(Engine& engine) {
        engine.AddSystem(EnginePhase::Draw, [] { RenderWorld::PrepareFrame(); });
    }
};

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    // From the back: what leaves soonest (projectiles, effects, pooled units) came last.
    auto it = std::find(list.rbegin(), list.rend(), item);
    if (it != list.rend()) list.erase(std::next(it).base());  // erase, not swap: enabling order breaks ties
}
}  // namespace

const std::vector<Renderer*>& RenderWorld::renderers() {
    return TheWorld().renderers;
}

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
    for (std::size_t i = 0; i < w.renderers.size(); ++i) {
        Renderer* r = w.renderers[i];
        const int layer = r->gameObject().layer();
        if (layer < 0 || layer > 31 || (static_cast<unsigned>(camera.cullingMask) & (1u << layer)) == 0)
            continue;
        w.scratch.push_back({r, r->sortingLayerValue(), r->sortingOrder,
                             Vector3::Dot(r->sortingPosition() - eye, forward), i});
    }
    std::sort(w.scratch.begin(), w.scratch.end(), [](const World::Keyed& a, const World::Keyed& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.enabled < b.enabled;
    });
    out.clear();
    for (const auto& k : w.scratch)
        out.push_back(k.renderer);
}

void RenderWorld::PrepareFrame() {
    World& w = TheWorld();
    const std::int64_t frame = Time::frameCount();
    if (w.preparedFrame == frame) return;
    w.preparedFrame = frame;
    for (TrailRenderer* t : w.trails)
        t->Sample();
}

void RenderWorld::Add(Renderer& r) {
    TheWorld().renderers.push_back(&r);
}
void RenderWorld::Remove(Renderer& r) {
    Erase(TheWorld().renderers, &r);
}
void RenderWorld::Add(Camera& c) {
    TheWorld().cameras.push_back(&c);
}
void RenderWorld::Remove(Camera& c) {
    Erase(TheWorld().cameras, &c);
}

void RenderWorld::AddTrail(TrailRenderer& t) {
    Engine::Current().Service<RenderFrame>();
    TheWorld().trails.push_back(&t);
}
void RenderWorld::RemoveTrail(TrailRenderer& t) {
    Erase(TheWorld().trails, &t);
}

}  // namespace engine
