#pragma once

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

// A steady spin in the object's own space, on unscaled time (light rays, loading wheels): for an interface
// element a turn in the screen plane.
class RotateAnimation : public engine::Component {
public:
    // Degrees a second about the object's forward axis.
    float speed = -75;
    void StopAnim() { running = false; }
    void StartAnim() { running = true; }
    bool IsRunning() const { return running; }

protected:
    void Update() override;

private:
    bool running = true;
};

// The same spin about the axis `vector` as the object was turned when it was made.
class RotateAnimationBy : public engine::Component {
public:
    float speed = -75;
    engine::Vector3 vector = engine::Vector3::forward();
    void StopAnim() { running = false; }
    void StartAnim() { running = true; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Quaternion startRotation;
    bool running = true;
};
