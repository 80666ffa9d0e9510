/*
 * Translates between layer names and numbers through the resource system's table, in which a
 * name's index is its layer number.
 */
#include "engine/scene/layers.h"

#include "engine/resources/resource_system.h"

namespace Tav::Layers {

int NameToLayer(std::string_view name) {
    const auto& names = GetModule<ResourceSystem>().layerNames();
    const auto found = std::ranges::find(names, name);
    // An empty name is refused, as it would match the first unnamed layer.
    return name.empty() || found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

std::string LayerToName(int layer) {
    return layer < 0 || layer >= Count ? ""
                                       : GetModule<ResourceSystem>().layerNames()[static_cast<size_t>(layer)];
}

LayerMask GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) {
        // "Water" and "UI", layers 4 and 5, give 16 | 32 = 48.
        if (const int layer = NameToLayer(name); layer >= 0) {
            mask.value |= LayerMask::Of(layer);
        }
    }
    return mask;
}

}  // namespace Tav::Layers
