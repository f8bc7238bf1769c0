/*
 * Maps between layer names, layer numbers and bit masks through one process-wide table. The table
 * starts with the built-in names, and DefineLayer fills free user slots while keeping names
 * unique, so a lookup has a single answer. An empty string marks a layer without a name.
 */
#include "engine/physics/layer_mask.h"

#include <array>

#include "engine/core/log.h"

namespace engine {
namespace {
constexpr int kFirstUserLayer = 6;

std::array<std::string, LayerMask::kLayerCount>& Names() {
    // Built on first use, so it is ready even when called during another file's static
    // initialisation.
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LayerMask.GetMask: no layer is named '" + std::string(name) + "'");
            continue;
        }
        // The shift is unsigned because layer 31 uses the sign bit. "Default" and "Water" give 1 |
        // 16 = 17.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

bool LayerMask::DefineLayer(int layer, std::string name) {
    if (layer < kFirstUserLayer || layer >= kLayerCount) {
        Log::Error("LayerMask.DefineLayer: layer " + std::to_string(layer) + " is not a user layer (6..31)");
        return false;
    }
    if (name.empty()) {
        Log::Error("LayerMask.DefineLayer: a layer name may not be empty");
        return false;
    }
    auto& names = Names();
    std::string& slot = names[static_cast<std::size_t>(layer)];
    // Must come before the checks below, which would refuse a repeated definition as a taken
    // layer.
    if (slot == name) return true;
    if (!slot.empty()) {
        Log::Error("LayerMask.DefineLayer: layer " + std::to_string(layer) + " is already named '" + slot +
                   "'");
        return false;
    }
    if (int other = NameToLayer(name); other >= 0) {
        Log::Error("LayerMask.DefineLayer: '" + name + "' already names layer " + std::to_string(other));
        return false;
    }
    slot = std::move(name);
    return true;
}

}  // namespace engine
