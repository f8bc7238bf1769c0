#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace engine {

// A ribbon behind a moving object: the positions the object passed in the last `time` seconds (scaled game
// time), one point each time it has moved `minVertexDistance` from the last point, plus its current
// position at the head. Width and colour run from the head (start) to the tail (end). Points are sampled
// once per frame before drawing (RenderWorld::PrepareFrame).
class TrailRenderer : public Renderer {
public:
    float time = 5;
    float startWidth = 1, endWidth = 1;
    Color startColor = Color::white(), endColor = Color::white();
    float minVertexDistance = 0.1f;
    // While false no new points are added; the old ones still age out.
    bool emitting = true;

    RendererKind kind() const override { return RendererKind::Trail; }

    // Forgets every point (a pooled projectile sets off again without a streak from its last flight).
    void Clear();
    // Points from the tail (oldest, index 0) to the head (the object's current position, while emitting).
    int positionCount() const;
    Vector3 GetPosition(int index) const;
    // 0 at the head, 1 at the tail, by age.
    float GetNormalizedAge(int index) const;
    float GetWidth(int index) const;
    Color GetColor(int index) const;

    // Drops points older than `time` and adds one when the object has moved far enough.
    void Sample();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector3 position;
        double born;
    };
    bool HasHead() const;
    // A vector, not a deque: a trail drops its oldest points every frame, and a deque would free and
    // allocate blocks as it goes; the vector keeps its capacity.
    std::vector<Point> points_;
    friend class RenderWorld;
    int trailSlot_ = -1;  // place in RenderWorld's list of trails
};

}  // namespace engine
