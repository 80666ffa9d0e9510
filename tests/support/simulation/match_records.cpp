/*
 * Keeps the test content as three pieces of record XML and joins them into one string. Records
 * name each other by id across the pieces: the tank's attacks and the gunner pet's bullet are in
 * the second, the medic pet's repair in the third. The pieces therefore only make sense loaded
 * together. Callers add their own groups at the end, and these may use ids from here, as
 * ProbeMatch does with "straight" and "arc".
 */
#include "support/simulation/match_records.h"

namespace Tav::Kel {
namespace {

// The vehicle upgrades tie the tank to a level: level 1 has 100 health and sets no critChance,
// while level 5 has 200 health, a critChance of 0.25 and recoil ranges. MakeTeamMatch mixes both
// levels to get both sets of values into play. The gunner pet fires the same "bullet" as the
// tank's gun, so a change to that record reaches both. The track's ldSceneName is the one the
// supply points name, and its teamSize of 3 matches the three spawn points a team has in
// MakeTestArena.
constexpr std::string_view vehiclesAndArena = R"(
<records refClass="VehicleRef">
  <record id="tank" radius="1" speed="5" minSpeed="1" maxSpeed="10" mainAttackRef="card_gun"
          secondaryAttackRef="card_mortar" spawnMarkerRef="marker"/>
</records>
<records refClass="VehicleUpgradeRef">
  <record id="tank_1" scooterId="tank" level="1" health="100" baseDamageMultiplier="100" critCoeff="2"
          delayBetweenShot="0.5" startEnergy="6" maxEnergy="6" energyPerSec="2"/>
  <record id="tank_5" scooterId="tank" level="5" health="200" baseDamageMultiplier="150" critChance="0.25"
          critCoeff="2" delayBetweenShot="0.5" startEnergy="6" maxEnergy="6" energyPerSec="2" recoilResetTime="1"
          recoilMin2="3" recoilMax2="3" recoilMin3="-6" recoilMax3="-2" recoilMin4="2" recoilMax4="6"/>
</records>
<records refClass="SpawnMarkerRef"><record id="marker" duration="1" vfxName="id_vfx_spawn_marker_unit"/></records>
<records refClass="PlayerLvlRef"><record id="level_1" level="1"/><record id="level_5" level="5"/></records>
<records refClass="TrackRef">
  <record id="arena" ldSceneName="arena" teamCount="2" teamSize="3" initialLifeCount="2" respawnTime="2.9"
          invulnerabilityTime="1.5" invulnerabilityVfxName="id_vfx_invulnerable" roundTime="180" vehicles="tank"/>
</records>
<records refClass="MissionStarRef"><record id="stars" catchRadius="1" startCountStars="1"/></records>
<records refClass="MissionRef"><record id="mission" trackRef="arena" starConfigRef="stars" statsCoeff="2"/></records>
<records refClass="PetRef">
  <record id="pet_gunner" castEffectRef="bullet" castTarget="AutoTarget" castInterval="2" castAtBody="true"
          passiveSupplyRef="supply_haste" centerOffsetZ="-3" minFollowDist="2" maxFollowDist="4" minFollowSpeed="2"
          maxFollowSpeed="8" arrivalDist="2" turnSpeed="180" offsetY="1" amplitudeY="0.25" frequencyY="0.5"/>
  <record id="pet_medic" castEffectRef="repair" castTarget="Caster" castInterval="5" minFollowDist="1"
          maxFollowDist="2" minFollowSpeed="2" maxFollowSpeed="8" arrivalDist="2" turnSpeed="180" offsetY="1"/>
</records>
)";

// Each card leads through an ability to a projectile. The gun's bullet flies straight and resolves
// "hit" and then "on_hit"; the mortar's shell flies in an arc and resolves "blast" when it
// completes. The ultimate completes into "mayhem", a set of splinters, a burning aura and a runner
// that ends in the mortar's own "blast". Bullets, splinters, burning and the lightning of the
// supplies all share "hit", so changing its amount of 10 changes the damage of all four. They
// share its tag "gun" as well, which is what the "gun_damage" modifier selects by.
constexpr std::string_view weapons = R"(
<records refClass="CardRef">
  <record id="card_gun" cost="1"/><record id="card_mortar" cost="2"/><record id="card_ultimate" cost="3"/>
</records>
<records refClass="LaunchProjectileAbilityRef">
  <record id="ability_gun" cardRef="card_gun" level="1" effectRef="bullet"/>
  <record id="ability_mortar" cardRef="card_mortar" level="1" effectRef="shell"/>
  <record id="ability_ultimate" cardRef="card_ultimate" level="1" effectRef="ultimate"/>
</records>
<records refClass="StraightProjectileMoverRef">
  <record id="straight" speed="20" maxDistance="30" aiShootingRange="12"/>
</records>
<records refClass="ArcProjectileMoverRef">
  <record id="arc" gravity="-32" maxDistance="24" minArc="2" maxArc="4" aiShootingRange="12"/>
</records>
<records refClass="LaunchProjectileEffectRef">
  <record id="bullet" moverRef="straight" simulationTimeCoef="1" canCollide="true" tag="gun" playMuzzleFlash="true"
          onHitEffectRef="hit" onHitPostEffectRef="on_hit" vfxName="id_vfx_projectile_base_default"/>
  <record id="shell" moverRef="arc" simulationTimeCoef="1" tag="mortar" onCompleteEffectRef="blast"
          vfxName="id_vfx_projectile_rocket"/>
  <record id="ultimate" moverRef="arc" simulationTimeCoef="1" onCompleteEffectRef="mayhem"/>
  <record id="splinter" moverRef="straight" simulationTimeCoef="1" canCollide="true" onHitEffectRef="hit"
          useParentVfx="true" vfxName="id_vfx_projectile_side_bullet"/>
</records>
<records refClass="DamageEffectRef">
  <record id="hit" amount="10" canCrit="true" tag="gun" numbersTemplate="numbers" vfxName="id_vfx_bullet_hit"/>
</records>
<records refClass="ExplosionEffectRef">
  <record id="blast" damageAmount="20" damageWaveRadius="4" damagePartReducedByRadius="0.25" tag="mortar"
          vfxName="id_vfx_explosion"/>
</records>
<records refClass="TriggerEffectRef"><record id="on_hit" tag="on_hit"/></records>
<records refClass="SetEffectRef"><record id="mayhem" effectRefs="splinters,fire,runner"/></records>
<records refClass="SideBulletsEffectRef">
  <record id="splinters" count="4" launchEffectRef="splinter" spawnRadius="2" launchDistance="10"/>
</records>
<records refClass="AuraEffectRef"><record id="fire" effectRef="burning" radius="3" duration="2"/></records>
<records refClass="PeriodicEffectRef">
  <record id="burning" effectRef="hit" interval="0.5" startsImmediately="true"/>
</records>
<records refClass="RicochetRunnerEffectRef">
  <record id="runner" explosionEffectRef="blast" activationRadius="1" speed="10" runDuration="2" duration="3"/>
</records>
)";

// The charged supply works through a tag: a bullet resolves the trigger "on_hit", "charged"
// listens for that tag, and it resolves "lightning", which deals "hit" with a bounceCount of 3.
// Lightning does not resolve "on_hit" itself, so it cannot set off another one, and neither can
// splinters, which name no post effect. The haste supply has equal minimum and maximum delays of
// 1.2, which leaves its spawn delay no spread. "card_ultimate" is in no starting hand that
// MatchSetup deals; it comes from "drop_ultimate". The points must keep their ids, because
// WithSupplies looks them up by name.
constexpr std::string_view supplies = R"(
<records refClass="HealEffectRef"><record id="repair" amount="10"/></records>
<records refClass="SpeedModifierEffectRef"><record id="haste" percent="50" duration="-1"/></records>
<records refClass="DamageEffectModifierRef"><record id="gun_damage" effectTag="gun" damageCoef="0.5"/></records>
<records refClass="ModifierEffectRef"><record id="power" modifierRef="gun_damage" duration="-1"/></records>
<records refClass="ChainEffectRef">
  <record id="lightning" effectRef="hit" bounceCount="3" interval="0.1" searchRadius="7"/>
</records>
<records refClass="TriggerableEffectRef">
  <record id="charged" effectRef="lightning" tag="on_hit" duration="-1"/>
</records>
<records refClass="EffectSupplyDropRef">
  <record id="drop_repair" effectRef="repair"/><record id="drop_haste" effectRef="haste"/>
  <record id="drop_power" effectRef="power"/><record id="drop_charged" effectRef="charged"/>
</records>
<records refClass="CardSupplyDropRef"><record id="drop_ultimate" cardRef="card_ultimate"/></records>
<records refClass="SupplyRef">
  <record id="supply_repair" dropRef="drop_repair" catchRadius="1" weight="1" weightRespawn="1" spawnDelayMin="3"
          spawnDelayMax="5"/>
  <record id="supply_haste" dropRef="drop_haste" catchRadius="1" weight="1" spawnDelayMin="1.2" spawnDelayMax="1.2"
          firstSpawnDelay="0.5"/>
  <record id="supply_power" dropRef="drop_power" catchRadius="1" weight="1" spawnDelayMin="3" spawnDelayMax="5"/>
  <record id="supply_charged" dropRef="drop_charged" catchRadius="1" weight="2" spawnDelayMin="3"
          spawnDelayMax="5"/>
  <record id="supply_ultimate" dropRef="drop_ultimate" catchRadius="1" weight="2" spawnDelayMin="3"
          spawnDelayMax="5" isUltimate="true"/>
</records>
<records refClass="SupplyPointRef">
  <record id="point_north" ldSceneName="arena" ldName="north" weight="1"/>
  <record id="point_south" ldSceneName="arena" ldName="south" weight="1"/>
</records>
)";

}  // namespace

// Builds a new string on each call, so a caller can append to its own copy. The pieces hold whole
// groups without a common root, which is why plain joining is enough.
std::string MatchRecords() {
    return std::string(vehiclesAndArena).append(weapons).append(supplies);
}

}  // namespace Tav::Kel
