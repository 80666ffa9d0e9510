// The names of the visual effect templates. Each name is also its template's file name, and each value its
// position in the list.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/base/exceptions.h"

// clang-format off
#define KEL_VFX_NAMES(X) \
    X(EMPTY) X(id_vfx_ricochet_runner) X(id_vfx_nuke_explosion) X(id_vfx_terrain_fire) \
    X(id_vfx_terrain_fire_2) X(id_vfx_terrain_fire_small) X(id_vfx_terrain_shoker) \
    X(id_vfx_terrain_shoker_mob) X(id_vfx_terrain_shoker_boss) X(id_vfx_speedup) \
    X(id_vfx_ricochet_runner_explosion) X(id_vfx_frosted_state) X(id_vfx_invulnerable_state) \
    X(id_vfx_bullet_hit) X(id_vfx_explosion) X(id_vfx_explosion_mob_rocket) X(id_vfx_projectile_rocket) \
    X(id_vfx_projectile_spirits) X(id_vfx_projectile_shoker) X(id_vfx_projectile_shoker_mob) \
    X(id_vfx_projectile_shoker_boss) X(id_vfx_projectile_ricochet_runner) X(id_vfx_projectile_side_bullet) \
    X(id_vfx_projectile_nuke) X(id_vfx_projectile_rocket_on_miss) X(id_vfx_projectile_bullet_mob) \
    X(id_vfx_projectile_bullet_mob_machinegun) X(id_vfx_projectile_bullet_mob_fire) \
    X(id_vfx_projectile_bullet_mob_frost) X(id_vfx_projectile_bullet_mob_side) \
    X(id_vfx_projectile_bullet_mob_side_side) X(id_vfx_projectile_bullet_rocket_boss) \
    X(id_vfx_projectile_bullet_fire_boss) X(id_vfx_projectile_bullet_frost_boss) \
    X(id_vfx_projectile_bullet_side_boss) X(id_vfx_projectile_bullet_side_boss_side) \
    X(id_vfx_projectile_shotgun_mob) X(id_vfx_projectile_shotgun_boss) X(id_vfx_spawn_marker_unit) \
    X(id_vfx_spawn_marker_turret) X(id_vfx_projectile_cone_bullet) X(id_vfx_projectile_burst_bullet) \
    X(id_vfx_chain_lightning) X(id_vfx_chain_lightning_hit) X(id_vfx_repair_kit) \
    X(id_vfx_projectile_summon_turret) X(id_vfx_projectile_turret_miss) X(id_vfx_invulnerable) \
    X(id_vfx_explosion_shoker_mob) X(id_vfx_explosion_shoker_boss) X(id_vfx_projectile_sidearc_mob) \
    X(id_vfx_projectile_sidearc_boss) X(id_vfx_explosion_sidearc_mob) X(id_vfx_explosion_sidearc_boss) \
    X(id_vfx_projectile_burst_boss) X(id_vfx_projectile_immortal_boss) X(id_vfx_projectile_turret_boss) \
    X(id_vfx_invulnerable_boss) X(id_vfx_projectile_boss_ult_turret) X(id_vfx_projectile_turret_bullet) \
    X(id_vfx_projectile_base_default) X(id_vfx_projectile_base_default_arc) \
    X(id_vfx_projectile_base_double) X(id_vfx_projectile_base_shotgun) \
    X(id_vfx_projectile_base_incendiary) X(id_vfx_projectile_base_freezing) \
    X(id_vfx_projectile_base_rocket) X(id_vfx_projectile_base_electric) \
    X(id_vfx_projectile_drone_machinegun) X(id_vfx_projectile_drone_arc) X(id_vfx_projectile_drone_fire) \
    X(id_vfx_projectile_drone_turrets) X(id_vfx_projectile_pet_turret)

// X is applied to every name, once to make the enumerators below and once to make the texts in
// vfx_names.cpp, so the two cannot drift apart. A value is a position: status_frost_end_FX is 0
// and status_frost_idle_FX is 1. A name put in the middle shifts all values after it, while one
// added at the end leaves them alone. This list has no EMPTY, so its value 0 is a real piece and
// is prefetched like the rest.
#define KEL_VFX_SUBPART_NAMES(X) \
    X(status_frost_end_FX) X(status_frost_idle_FX) X(status_frost_start_FX) X(status_haste_idle_FX) \
    X(vfx_s_airbomb) X(vfx_s_bombardment_expl_3) X(vfx_s_bombardment_expl_miss) \
    X(vfx_s_bombardment_expl_small) X(vfx_s_chain_lighning_hit) X(vfx_s_chain_lighting_link) \
    X(vfx_s_invulnerable_sphere) X(vfx_s_invulnerable_sphere_boss) X(vfx_s_nukeBoom) \
    X(vfx_s_projectile_base_default) X(vfx_s_projectile_base_default_arc) X(vfx_s_projectile_base_double) \
    X(vfx_s_projectile_base_shotgun) X(vfx_s_projectile_bullet_boss) X(vfx_s_projectile_bullet_boss_frost) \
    X(vfx_s_projectile_bullet_boss_shotgun) X(vfx_s_projectile_bullet_dron_fire) \
    X(vfx_s_projectile_bullet_drone_machinegun) X(vfx_s_projectile_bullet_mob) \
    X(vfx_s_projectile_bullet_mob_fire) X(vfx_s_projectile_bullet_mob_frost) \
    X(vfx_s_projectile_bullet_mob_machinegun) X(vfx_s_projectile_bullet_mob_side) \
    X(vfx_s_projectile_bullet_test) X(vfx_s_projectile_chain) X(vfx_s_projectile_chicken) \
    X(vfx_s_projectile_dron) X(vfx_s_projectile_rocket) X(vfx_s_projectile_rocket_boss) \
    X(vfx_s_projectile_rocket_landing) X(vfx_s_projectile_rocket_me) X(vfx_s_projectile_shocker) \
    X(vfx_s_projectile_side_bullet) X(vfx_s_projectile_sidearc) X(vfx_s_projectile_spirits) \
    X(vfx_s_projectile_turret) X(vfx_s_ricochetrunner_expl) X(vfx_s_sidearc_expl) X(vfx_s_terrain_fire) \
    X(vfx_s_terrain_fire_small) X(vfx_s_terrain_lightning) X(vfx_s_turret_expl_miss)

// Each entry becomes both an enumerator and a text, so it must be a valid C++ identifier and may
// stand only once in its list. The spelling counts to the letter, because the text is also the
// template's file name: whoever renames an entry must rename the template with it. Each line but
// the last needs its closing backslash, or the list ends early.
#define KEL_VFX_TANK_NAMES(X) \
    X(FX_tank_appear) X(FX_turret_appear) X(Gun_muzzle) X(Gun_muzzle_boss) X(Gun_muzzle_dron) \
    X(Gun_muzzle_dron_support) X(Gun_muzzle_dron_turret) X(Gun_muzzle_firestrike) \
    X(Gun_muzzle_firestrike_boss) X(Gun_muzzle_lightningstrike) X(Gun_muzzle_lightningstrike_boss) \
    X(Gun_muzzle_lightningstrike_me) X(Gun_muzzle_powerstrike_boss) X(Gun_muzzle_powerstrike_me) \
    X(Gun_muzzle_rocketlaunch) X(Gun_muzzle_rocketlaunch_boss) X(Gun_muzzle_rocketlaunch_me) \
    X(Gun_muzzle_shotgun_boss) X(Gun_muzzle_sidebullet) X(Gun_muzzle_snowstrike) \
    X(Gun_muzzle_snowstrike_boss) X(Gun_muzzle_snowstrike_me) X(NapalmFireSmallSub) X(NapalmFireSub) \
    X(Nukel_Explosion)

// Some of these names begin like those of the first list but do not belong to it. Parse searches
// only the first list, so it throws for id_vfx_supply_drop_heal although NameOf can return that
// text for a VFXOnMap value.
#define KEL_VFX_ON_MAP_NAMES(X) \
    X(id_vfx_supply_drop_ammo_regen) X(id_vfx_supply_drop_bonus_damage) X(id_vfx_supply_drop_chest) \
    X(id_vfx_supply_drop_crate) X(id_vfx_supply_drop_crate_in_place) X(id_vfx_supply_drop_crate_on_death) \
    X(id_vfx_supply_drop_double_shot) X(id_vfx_supply_drop_fire_area_bullets) X(id_vfx_supply_drop_heal) \
    X(id_vfx_supply_drop_landing_radius) X(id_vfx_supply_drop_launch_distance) \
    X(id_vfx_supply_drop_max_ammo) X(id_vfx_supply_drop_projectile_speed) \
    X(id_vfx_supply_drop_side_bullets) X(id_vfx_supply_drop_speedup) X(id_vfx_supply_drop_star) \
    X(id_vfx_supply_drop_ultimate) X(id_vfx_supply_drop_ultimate_nuke) \
    X(id_vfx_supply_drop_ultimate_ricochet_runner) X(id_vfx_supply_marker_chest) \
    X(id_vfx_supply_marker_crate) X(supply_appear_chest_FX) X(supply_appear_crate_FX) \
    X(supply_appear_star_FX) X(supply_disappear_FX) X(supply_get_FX) X(supply_pickup_star_FX) \
    X(vfx_supply_drop_pickup)
// clang-format on

namespace Tav::Kel {

// Gives no explicit values, so the compiler counts from 0 in list order, which is what makes a
// value usable as an index into the text tables. The comma after the last name is allowed in an
// enum. As these are scoped enums, two lists could hold the same name without a clash.
#define KEL_VFX_ENUMERATOR(name) name,

/// What an effect state shows; `EMPTY` is nothing.
enum class VFXName : int32_t { KEL_VFX_NAMES(KEL_VFX_ENUMERATOR) };

/// The pieces that effect visuals are assembled from.
enum class VFXSubpartName : int32_t { KEL_VFX_SUBPART_NAMES(KEL_VFX_ENUMERATOR) };

/// Effects that belong to a vehicle.
enum class VFXTankName : int32_t { KEL_VFX_TANK_NAMES(KEL_VFX_ENUMERATOR) };

/// Objects that lie in the arena.
enum class VFXOnMap : int32_t { KEL_VFX_ON_MAP_NAMES(KEL_VFX_ENUMERATOR) };

#undef KEL_VFX_ENUMERATOR

namespace VFXNameUtils {

/// All names of one of the four lists, in the order of their values.
template <class TName>
std::span<const std::string_view> Names();
// The general template has no body, so a type without a specialization compiles but fails to link.
// The specializations are declared here, ahead of their first use, so that every file that
// includes this header calls the ones defined in vfx_names.cpp.
template <>
std::span<const std::string_view> Names<VFXName>();
template <>
std::span<const std::string_view> Names<VFXSubpartName>();
template <>
std::span<const std::string_view> Names<VFXTankName>();
// A fifth list would need its own macro, enum, text table and specialization, and also an overload
// in IVFXPrefetcher and a call in PrefetchVFX, or its templates would not be loaded ahead of the
// match.
template <>
std::span<const std::string_view> Names<VFXOnMap>();

/// Throws for a value outside its list.
template <class TName>
std::string_view NameOf(TName value) {
    // The argument's type alone picks the list, so the same number gives different texts: value 0
    // is EMPTY as a VFXName but FX_tank_appear as a VFXTankName.
    const auto names = Names<TName>();
    // VFXTankName::Gun_muzzle is the third entry, has the value 2 and gives "Gun_muzzle". The
    // index stays signed, so a negative value reaches the range check as it is. The returned view
    // points into a constant table and stays valid for as long as the program runs.
    return At(names, static_cast<int32_t>(value));
}

/// Ignores case; an empty text is `EMPTY`. Throws for any other text that is not a name.
VFXName Parse(std::string_view vfxName);

}  // namespace VFXNameUtils

}  // namespace Tav::Kel
