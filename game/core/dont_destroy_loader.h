#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

// The game's start-up loader: once per process it instantiates each of its templates, names the copy after
// the template (without the copy suffix) and makes it persistent. Its own object stays in its scene.
class DontDestroyLoader : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> templates;

protected:
    void Awake() override;

private:
    static bool& isLoaded();
};
