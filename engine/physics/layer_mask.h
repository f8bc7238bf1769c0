#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 object layers (GameObject::layer) as bits. Layers have names, like a project setting:
// the built-in ones are 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI"; the game
// names its own (a ground layer "Plane", for one) with DefineLayer at start-up. Names are code, not state:
// they survive engine restarts.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}    // NOLINT: a mask is used where its bits are expected
    constexpr operator int() const { return value; }  // NOLINT

    static constexpr int kLayerCount = 32;

    // The layer with this name, or −1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" when it has none (or is out of range).
    static std::string LayerToName(int layer);
    // The mask of the named layers; an unknown name is logged and adds nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    // Names layer 6..31 (the lower ones are the engine's). Defining the same name at the same layer again
    // is fine; a taken layer, a name used by another layer, an empty name or a layer out of range is logged
    // and refused.
    static bool DefineLayer(int layer, std::string name);

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (static_cast<unsigned>(value) & (1u << layer)) != 0;
    }
};

}  // namespace engine
