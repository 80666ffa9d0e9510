// The 32 layers that cameras and physics queries select nodes by. Layer 0 is "Default"; 2, 4 and 5 are
// "Ignore Raycast", "Water" and "UI"; the assets name the others with a `Layers` element.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Tav {

/// In XML: layer names separated by commas, "Everything" or "Nothing"; "-Name" takes a layer out.
struct LayerMask {
    int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t bits) : value(bits) {}
    static constexpr LayerMask Everything() { return -1; }
    static constexpr LayerMask Of(int layer) { return static_cast<int32_t>(1u << (layer & 31)); }

    constexpr operator int32_t() const { return value; }
    constexpr bool Contains(int layer) const { return (value & Of(layer).value) != 0; }
};

namespace Layers {

constexpr int Count = 32;
constexpr int Default = 0;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;

/// -1 for an unknown name.
int NameToLayer(std::string_view name);
/// Empty for an unnamed layer.
std::string LayerToName(int layer);
/// Unknown names add nothing.
LayerMask GetMask(std::initializer_list<std::string_view> names);

}  // namespace Layers
}  // namespace Tav
