#pragma once

#include <vector>

namespace engine {

class Camera;
class Renderer;
class TrailRenderer;

// Everything drawable and every camera that is active and enabled now, so that the backend can draw a frame
// without walking the scenes.
class RenderWorld {
public:
    // In the order they were enabled.
    static const std::vector<Renderer*>& renderers();
    // By depth (lowest first, drawn first); equal depths in the order they were enabled.
    static const std::vector<Camera*>& cameras();

    // What `camera` draws (renderers on a layer of its culling mask), back to front: by sorting layer, then
    // order in the layer, then distance from the camera along its view direction (farthest first), then
    // the order the renderers were enabled. `out` is cleared and refilled.
    static void CollectForCamera(const Camera& camera, std::vector<Renderer*>& out);

    // Brings frame-dependent state (trail points) up to date for drawing. The engine runs it at the Draw
    // phase; a backend calls it before drawing too. Only the first call of a frame does anything.
    static void PrepareFrame();

private:
    friend class Renderer;
    friend class Camera;
    friend class TrailRenderer;
    static void Add(Renderer& r);
    static void Remove(Renderer& r);
    static void Add(Camera& c);
    static void Remove(Camera& c);
    static void AddTrail(TrailRenderer& t);
    static void RemoveTrail(TrailRenderer& t);
    static const std::vector<Camera*>& camerasInEnablingOrder();
    struct World;
    static World& TheWorld();
};

}  // namespace engine
