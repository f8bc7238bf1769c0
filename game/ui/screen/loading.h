#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

// A row of dots that light up one after another and fade, over and over, while its object is active.
class Loading : public engine::Component {
public:
    // The dots are the images among its children, in child order.
    engine::Ref<engine::Transform> dotListObj;
    float delay = 0.1f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetDots();
};
