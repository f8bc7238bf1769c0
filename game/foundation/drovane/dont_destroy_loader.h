#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Drovane {

// The utility library's start-up loader. Its static hook (run once by the engine at start-up) instantiates
// the start-up template "Prefabs/Bootstrap"; a loader placed in a scene makes its templates persistent
// once per process, however often that scene loads.
class DontDestroyLoader : public engine::Component {
public:
    static void OnRuntimeMethodLoad();

    std::vector<engine::Ref<engine::GameObject>> templates;

protected:
    void Awake() override;

private:
    static bool& isLoaded();
};

}  // namespace Drovane
