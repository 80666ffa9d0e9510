/*
 * Keeps the texts of the visual effect names and turns a text back into its value. The lists from
 * the header are expanded into constant tables in the same order as the enums, so a table position
 * and an enum value are the same number. Names hands out views of these tables, and Parse searches
 * the first of them.
 */
#include "simulation/effects/vfx_names.h"

#include "runtime/base/exceptions.h"
#include "runtime/base/text.h"

namespace Tav::Kel::VFXNameUtils {
namespace {

#define KEL_VFX_TEXT(name) #name,
constexpr std::string_view effectNames[] = {KEL_VFX_NAMES(KEL_VFX_TEXT)};
constexpr std::string_view subpartNames[] = {KEL_VFX_SUBPART_NAMES(KEL_VFX_TEXT)};
constexpr std::string_view tankNames[] = {KEL_VFX_TANK_NAMES(KEL_VFX_TEXT)};
constexpr std::string_view onMapNames[] = {KEL_VFX_ON_MAP_NAMES(KEL_VFX_TEXT)};
#undef KEL_VFX_TEXT

}  // namespace

template <>
std::span<const std::string_view> Names<VFXName>() {
    return effectNames;
}

template <>
std::span<const std::string_view> Names<VFXSubpartName>() {
    return subpartNames;
}

template <>
std::span<const std::string_view> Names<VFXTankName>() {
    return tankNames;
}

template <>
std::span<const std::string_view> Names<VFXOnMap>() {
    return onMapNames;
}

VFXName Parse(std::string_view vfxName) {
    // The text "EMPTY" gives the same value through the search below.
    if (vfxName.empty()) return VFXName::EMPTY;
    // Every shot is parsed, and the data nearly always spells the name exactly.
    auto name = std::ranges::find(effectNames, vfxName);
    // Only a name that is not spelled exactly pays for the slower search that ignores case.
    if (name == std::end(effectNames)) {
        name =
            std::ranges::find_if(effectNames, [&](auto known) { return EqualsIgnoreCase(known, vfxName); });
    }
    if (name == std::end(effectNames)) {
        throw ArgumentException("Couldn't parse vfxName '" + std::string(vfxName) + "'");
    }
    // The second entry, id_vfx_ricochet_runner, sits at position 1 and so becomes value 1.
    return static_cast<VFXName>(name - std::begin(effectNames));
}

}  // namespace Tav::Kel::VFXNameUtils
