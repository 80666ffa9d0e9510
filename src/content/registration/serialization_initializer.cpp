/*
 * Sets up everything the loaders need to know about the content: the enums, the record classes and
 * the number that stands for each class in the binary form. Init fills the global registry first
 * and then walks the id table, looking up each class by name and handing it to Creator under its
 * number. That order matters, because the lookup can find only what is registered by then. A new
 * record class therefore needs both a member list, reached from RegisterContentTypes, and a row in
 * the table.
 */
#include "content/registration/serialization_initializer.h"

#include "content/record_enums.h"
#include "content/registration/record_class.h"
#include "reference/registration.h"
#include "runtime/base/date_time.h"

namespace Tav::Kel {
namespace {

// Ties one number of the binary form to one class name. The number is written out in each row and
// not taken from the row's position, so moving a row does not change what existing data means,
// while editing its number does.
struct TypeId {
    // The rows use 0 to 211 without gaps or repeats, so the next class takes 212. Reusing the
    // number of a removed class would make older data name the wrong class.
    int32_t id;
    // Written without the CLASS_PREFIX that RecordClass puts in front of a name, and passed to the
    // registry's Find as it stands. It has to follow the spelling used at registration letter for
    // letter, however odd, or the lookup has nothing to match.
    const char* className;
};

/// The binary form names a record's class by these numbers. A new class takes a new one at the end.
constexpr TypeId TypeIds[] = {
    {0, "AIBotPresetRef"},
    {1, "AbilityAbsorberRef"},
    {2, "AbilityAngryBeesRef"},
    {3, "AbilityAnvilRef"},
    {4, "AbilityArmorRef"},
    {5, "AbilityBackPedalRef"},
    {6, "AbilityBatAssaultRef"},
    {7, "AbilityBerserkRef"},
    {8, "AbilityBlasterRef"},
    {9, "AbilityBlazeRef"},
    {10, "AbilityBlessRef"},
    {11, "AbilityBombardmentRef"},
    {12, "AbilityBristleRef"},
    {13, "AbilityBulwarkRef"},
    {14, "AbilityChargeRef"},
    {15, "AbilityClapRef"},
    {16, "AbilityCloneRef"},
    {17, "AbilityDamnationRef"},
    {18, "AbilityEatMyDustRef"},
    {19, "AbilityFireTyreRef"},
    {20, "AbilityFlyingPianoRef"},
    {21, "AbilityForceShieldRef"},
    {22, "AbilityFortifyRef"},
    {23, "AbilityHitMeHarderRef"},
    {24, "AbilityHugTimeRef"},
    {25, "AbilityHurricaneRef"},
    {26, "AbilityLuckyTrioRef"},
    {27, "AbilityMaladyRef"},
    {28, "AbilityMedkitRef"},
    {29, "AbilityMegawattMineRef"},
    {30, "AbilityMineRef"},
    {31, "AbilityOilPuddleRef"},
    {32, "AbilityPainkillersRef"},
    {33, "AbilityPanaceaRef"},
    {34, "AbilityPitStopRef"},
    {35, "AbilityPlanarShiftRef"},
    {36, "AbilityPurgeRef"},
    {37, "AbilityRainOfLifeRef"},
    {38, "AbilityRejuvenateRef"},
    {39, "AbilityRollingBoulderRef"},
    {40, "AbilityRunChickRef"},
    {41, "AbilityShatterRef"},
    {42, "AbilityShieldArrayRef"},
    {43, "AbilitySpiritsRef"},
    {44, "AbilityStompRef"},
    {45, "AbilitySupernovaRef"},
    {46, "AbilityTaxesDeathRef"},
    {47, "AbilityTempestRef"},
    {48, "AbilityTheGiftRef"},
    {49, "AbilityTornadoRef"},
    {50, "AbilityVampiricRef"},
    {51, "AbilityRef"},
    {52, "AbilityVisualDataRef"},
    {53, "AfkRewardRef"},
    {54, "ArenaRef"},
    {55, "BotNamesRef"},
    {56, "CardRarityRef"},
    {57, "CardRef"},
    {58, "CardTypeRef"},
    {59, "ChestDropRef"},
    {60, "ChestConfigRef"},
    {61, "ChestRarityRef"},
    {62, "ChestRef"},
    {63, "ChestSlotRef"},
    {64, "ChestSlotSetRef"},
    {65, "ConversionChestRef"},
    {66, "CommonRef"},
    {67, "CountryCodeRef"},
    {68, "CurrencyRef"},
    {69, "CvaConfigRef"},
    {70, "DailyDealCardWeightPackRef"},
    {71, "DailyDealCardWeightRef"},
    {72, "DailyDealDayRef"},
    {73, "DailyDealGiftRef"},
    {74, "DailyDealRef"},
    {75, "DailyDealRewardPackRef"},
    {76, "DailyDealRewardRef"},
    {77, "DailyQuestGameplayCompositeRef"},
    {78, "DailyQuestGameplaySimpleRef"},
    {79, "DailyQuestMetaRef"},
    {80, "DailyQuestRef"},
    {81, "DailyQuestTaskGameplayRef"},
    {82, "DailyQuestTaskMetaRef"},
    {83, "GameplayTaskBlockDamageRef"},
    {84, "GameplayTaskDealDamageRef"},
    {85, "GameplayTaskPlayCardManaCostRef"},
    {86, "GameplayTaskPlayCardRarityRef"},
    {87, "GameplayTaskPlayCardRef"},
    {88, "GameplayTaskPlayCardTypeRef"},
    {89, "GameplayTaskSelectWayRef"},
    {90, "GameplayTaskTakePlaceRef"},
    {91, "GameplayTaskUseScooterRef"},
    {92, "MetaTaskBuyDailyDealRef"},
    {93, "MetaTaskDonateCardRef"},
    {94, "MetaTaskDonateCardValueRef"},
    {95, "MetaTaskGetCardRarityRef"},
    {96, "MetaTaskOpenChestInSlotSetRef"},
    {97, "MetaTaskOpenChestRarityRef"},
    {98, "MetaTaskReplaceCardRef"},
    {99, "MetaTaskRequestCardRef"},
    {100, "MetaTaskUpgradeCardRef"},
    {101, "MetaTaskUseScooterRef"},
    {102, "DropItemRef"},
    {103, "DropPackRef"},
    {104, "ExchangeArenaRef"},
    {105, "ExchangerRef"},
    {106, "IapRef"},
    {107, "InitialRef"},
    {108, "LeagueRewardsRef"},
    {109, "MMBotDelayRef"},
    {110, "MatchmakingAttemptRef"},
    {111, "MatchmakingChestOverrideRef"},
    {112, "MatchmakingRatingBonusRef"},
    {113, "MatchmakingRewardChestRef"},
    {114, "MatchmakingRewardsRef"},
    {115, "MatchmakingTipsRef"},
    {116, "NotificationSettingsRef"},
    {117, "OfferEqualArenaRef"},
    {118, "OfferEqualLevelRef"},
    {119, "OfferEqualOrGreaterLevelRef"},
    {120, "OfferEqualOrGreaterRatingRef"},
    {121, "OfferMetTimeRef"},
    {122, "OfferPackRef"},
    {123, "OfferRef"},
    {124, "OfferUnlockCardRef"},
    {125, "PerksConfigRef"},
    {126, "PersistentRef"},
    {127, "PlayerLvlRef"},
    {128, "PlayerRef"},
    {129, "SpawnMarkerRef"},
    {130, "StarConfigRef"},
    {131, "StoreConfigRef"},
    {132, "StoreItemChestRef"},
    {133, "StoreItemHardCurrencyRef"},
    {134, "StoreItemSoftCurrencyRef"},
    {135, "StoreLayoutRef"},
    {136, "StoreRef"},
    {137, "CardSupplyDropRef"},
    {138, "EffectSupplyDropRef"},
    {139, "SupplyDropRef"},
    {140, "SupplyPointRef"},
    {141, "SupplyRef"},
    {142, "SystemConfigRef"},
    {143, "AreaEffectRef"},
    {144, "AuraEffectRef"},
    {145, "BurstBulletsEffectRef"},
    {146, "ChainEffectRef"},
    {147, "ConeBulletsEffectRef"},
    {148, "DamageEffectRef"},
    {149, "DummyEffectRef"},
    {150, "BounceEffectModifierRef"},
    {151, "DamageEffectModifierRef"},
    {152, "DistanceEffectModiferRef"},
    {153, "EffectModifierRef"},
    {154, "RadiusEffectModifierRef"},
    {155, "TimeEffectModifierRef"},
    {156, "TimeScaleEffectModifierRef"},
    {157, "EffectRef"},
    {158, "ExplosionEffectRef"},
    {159, "ExplosiveRunnerEffectRef"},
    {160, "HealEffectRef"},
    {161, "InvulnerabilityEffectRef"},
    {162, "LaunchProjectileEffectRef"},
    {163, "MineEffectRef"},
    {164, "ModifierEffectRef"},
    {165, "ArcProjectileMoverRef"},
    {166, "ProjectileMoverRef"},
    {167, "StraightProjectileMoverRef"},
    {168, "RicochetRunnerEffectRef"},
    {169, "SetEffectRef"},
    {170, "SideBulletsEffectRef"},
    {171, "SpeedModifierEffectRef"},
    {172, "CritChanceModifierEffectRef"},
    {173, "EnergyPerSecModifierEffectRef"},
    {174, "MaxEnergyModifierEffectRef"},
    {175, "ShootRateModifierEffectRef"},
    {176, "VampiricModifierEffectRef"},
    {177, "SummonUnitEffectRef"},
    {178, "TriggerEffectRef"},
    {179, "TriggerableEffectRef"},
    {180, "LaunchProjectileAbilityRef"},
    {181, "MovementTanksAbilityRef"},
    {182, "HUDConfigRef"},
    {183, "PetRef"},
    {184, "TanksConfigRef"},
    {185, "TeamBadgeRef"},
    {186, "TeamsConfigRef"},
    {187, "TopBarSettingsRef"},
    {188, "SpawnRandomSupplyActionRef"},
    {189, "SpawnUnitActionRef"},
    {190, "StageActionRef"},
    {191, "TriggerableStageActionRef"},
    {192, "BattleModeRef"},
    {193, "MissionRef"},
    {194, "MissionStarRef"},
    {195, "RegionMilestoneRef"},
    {196, "RegionRef"},
    {197, "TrackRef"},
    {198, "WaveItemRef"},
    {199, "TutorialConfigRef"},
    {200, "TutorialGameplayStepRef"},
    {201, "TutorialMetaStepRef"},
    {202, "UpgradeCardRef"},
    {203, "VehicleRarityRef"},
    {204, "VehicleRef"},
    {205, "VehicleTypeRef"},
    {206, "VehicleUpgradeRef"},
    {207, "PeriodicEffectRef"},
    {208, "EntityRef"},
    {209, "FreeEntityRef"},
    {210, "ReferenceVersionRef"},
    {211, "ReferenceContainer"},
};

// Gives each enum its registered name and the pairs of text and value that the XML is read with.
// The binary form stores the number instead, which follows from the order in the enum's
// declaration, not from the order of the pairs here. An enumerator missing from its list would
// have no text for the XML to name it by, so a new one must be added in both places.
void RegisterRecordEnums(TypeRegistry& types) {
    // The one enum here that does not come from record_enums.h, and the one registered under a
    // bare name. The card exchange uses it for the days listed in enableEpicRequest.
    types.Enum<DayOfWeek>("DayOfWeek", {{"Sunday", DayOfWeek::Sunday},
                                        {"Monday", DayOfWeek::Monday},
                                        {"Tuesday", DayOfWeek::Tuesday},
                                        {"Wednesday", DayOfWeek::Wednesday},
                                        {"Thursday", DayOfWeek::Thursday},
                                        {"Friday", DayOfWeek::Friday},
                                        {"Saturday", DayOfWeek::Saturday}});
    // None is 0, the same number a zeroed member holds, so it has to stay first.
    types.Enum<CardCastType>("Vex.Portable.Reference.CardCastType",
                             {{"None", CardCastType::None},
                              {"Movement", CardCastType::Movement},
                              {"Projectile", CardCastType::Projectile}});
    types.Enum<ConeBulletsDistributeType>("Vex.Portable.Reference.ConeBulletsDistributeType",
                                          {{"FromCenter", ConeBulletsDistributeType::FromCenter},
                                           {"FromEdges", ConeBulletsDistributeType::FromEdges}});
    // Campaign is 0, Versus 1 and Arc 2, so an XML value of "Arc" is stored as 2. Were a new type
    // declared before Arc, Arc would become 3 and every stored 2 would turn into the new type.
    types.Enum<MissionType>(
        "Vex.Portable.Reference.MissionType",
        {{"Campaign", MissionType::Campaign}, {"Versus", MissionType::Versus}, {"Arc", MissionType::Arc}});
    types.Enum<PetCastTarget>("Vex.Portable.Reference.PetCastTarget",
                              {{"AutoTarget", PetCastTarget::AutoTarget}, {"Caster", PetCastTarget::Caster}});
    types.Enum<PetUIMode>("Vex.Portable.Reference.PetUIMode",
                          {{"Stats", PetUIMode::Stats}, {"Perk", PetUIMode::Perk}});
    // The numbers run from 0 for MainMenu to 4 for Training. Another screen goes after Training as
    // 5, which leaves the stored ones as they are.
    types.Enum<ReturnScreenAfterMission>("Vex.Portable.Reference.ReturnScreenAfterMission",
                                         {{"MainMenu", ReturnScreenAfterMission::MainMenu},
                                          {"Map", ReturnScreenAfterMission::Map},
                                          {"MapRegion", ReturnScreenAfterMission::MapRegion},
                                          {"Raid", ReturnScreenAfterMission::Raid},
                                          {"Training", ReturnScreenAfterMission::Training}});
    types.Enum<StageActionTrigger>("Vex.Portable.Reference.StageActionTrigger",
                                   {{"OnMissionComplete", StageActionTrigger::OnMissionComplete},
                                    {"OnTimer", StageActionTrigger::OnTimer}});
    // OnCreation is 0, so a member of this type that is left at zero means recovery from creation.
    types.Enum<StartRecoveryType>("Vex.Portable.Reference.StartRecoveryType",
                                  {{"OnCreation", StartRecoveryType::OnCreation},
                                   {"OnTutorialFinished", StartRecoveryType::OnTutorialFinished}});
    // With a single value, the stored number is 0 for Attack; a second effect type would be 1.
    types.Enum<EffectType>("Vex.Portable.Reference.EffectType", {{"Attack", EffectType::Attack}});
    // Separate from the CardRarityRef, ChestRarityRef and VehicleRarityRef classes, which are
    // records with ids of their own. This is a plain number from 0 for Common to 3 for Legendary.
    types.Enum<Rarity>("Vex.Portable.Reference.Rarity", {{"Common", Rarity::Common},
                                                         {"Rare", Rarity::Rare},
                                                         {"Epic", Rarity::Epic},
                                                         {"Legendary", Rarity::Legendary}});
}

}  // namespace

// Calls each function declared in record_class.h once, after the enums that the members draw on.
// It writes to the registry it is given and binds no type ids, so filling a registry this way does
// not by itself prepare the binary form; Init does that. A new record header needs its function
// declared there and called here, or its classes stay unknown to the loaders.
void RegisterContentTypes(TypeRegistry& types) {
    RegisterRecordEnums(types);
    RegisterAbilityRecords(types);
    RegisterNamedAbilityRecords(types);
    RegisterCardRecords(types);
    RegisterEffectModifierRecords(types);
    RegisterEffectRecords(types);
    RegisterHudConfigRecords(types);
    RegisterMissionRecords(types);
    RegisterParticipantRecords(types);
    RegisterPetRecords(types);
    RegisterProjectileMoverRecords(types);
    RegisterSupplyRecords(types);
    RegisterVehicleRecords(types);
    RegisterChestRecords(types);
    RegisterConfigRecords(types);
    RegisterCurrencyRecords(types);
    RegisterDailyDealRecords(types);
    RegisterDailyQuestRecords(types);
    RegisterDropRecords(types);
    RegisterMatchmakingRecords(types);
    RegisterProgressionRecords(types);
    RegisterStoreRecords(types);
    RegisterTeamRecords(types);
    RegisterTutorialRecords(types);
}

// Must run before any records are read or written. The work happens once per process, on shared
// global state, and later calls return at the first line.
void SerializationInitializer::Init() {
    // The version doubles as the mark that the set-up has been started. Without this check a
    // second call would register every class and id again.
    if (GeneratedCodeVersion::WasSet()) return;
    GeneratedCodeVersion::SetVersion(SchemaVersion);

    TypeRegistry& types = TypeRegistry::Global();
    // Comes before the content types because those build on the reference layer: RecordClass names
    // EntityRef as the base of a record unless told otherwise.
    RegisterReferenceTypes(types);
    RegisterContentTypes(types);
    // Has to stay last. The row {136, "StoreRef"}, for example, finds the class that
    // RegisterStoreRecords has just added and registers it as number 136. Require guards the
    // lookup, so each row needs a class registered by one of the two calls above; removing a class
    // means dealing with its row as well.
    for (const auto& [id, className] : TypeIds) Creator::Register(id, Require(types.Find(className)));
}

}  // namespace Tav::Kel
