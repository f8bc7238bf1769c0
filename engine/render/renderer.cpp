/*
 * Keeps the ordered list of sorting layer names, whose indices serve as draw-order values, and
 * ties a renderer's enabling and disabling to its entry in RenderWorld.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/render_world.h"

namespace engine {
namespace {
// Built on first use, so a static initialiser elsewhere can already add layers. Names are only
// appended, which keeps every index handed out valid.
std::vector<std::string>& SortingLayers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
}  // namespace

void SortingLayer::Add(const std::string& name) {
    auto& layers = SortingLayers();
    if (!name.empty() && std::find(layers.begin(), layers.end(), name) == layers.end())
        layers.push_back(name);
}

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    const auto& layers = SortingLayers();
    auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
}

const std::vector<std::string>& SortingLayer::layers() {
    return SortingLayers();
}

Vector3 Renderer::sortingPosition() const {
    return transform().position();
}

void Renderer::OnEnable() {
    RenderWorld::Add(*this);
}
void Renderer::OnDisable() {
    RenderWorld::Remove(*this);
}

}  // namespace engine
