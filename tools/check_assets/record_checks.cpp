/*
 * Builds the records and checks what their attributes say. `LoadRecords` makes an object for each
 * element and then reads the attributes into it; each value is searched for plain ids, and each
 * text is checked by the name of its member. Once all records are filled, `CheckRecords` tries the
 * texts that are formatted with their values and compares supply points with the levels they
 * belong to. `records` is left filled for the later checks, so this has to come before them.
 */
#include "check_assets/inspection.h"
#include "content/combat/missions.h"
#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "content/meta/config.h"
#include "engine/scene/scene.h"
#include "hud/events/effect_localization_helper.h"
#include "match/scripting/unit_data.h"
#include "reference/attribute_value_reader.h"
#include "reference/registration.h"
#include "rendering/model_viewer/model_renderer.h"
#include "rules/client/ai_bot_preset_holder.h"
#include "runtime/base/format.h"
#include "runtime/base/text.h"
#include "runtime/reflection/member_info.h"
#include "services/resources/reference_source.h"
#include "services/resources/resource_manager.h"
#include "simulation/effects/vfx_names.h"
#include "simulation/scene/way_points.h"

namespace Tav::Kel {
namespace {

enum class Names { Sound, Sprite, Template, Scene, Unit, BotPreset, PreviewSettings, VisualEffect };

/// What the text of a member names. Members that start with "loc" or "lid" name strings.
struct NamingMember {
    std::string_view member;
    Names kind;
    // It also becomes part of the name in the report, which thus shows the full path that was
    // looked for.
    std::string_view folder = {};   ///< What the game puts before the text.
    std::string_view onlyFor = {};  ///< A class of record, where the member means several things.
};

constexpr std::string_view OnArena = "VFX/ObjectsOnArena/";

// All rows that fit a member are applied, so a member that means several things needs `onlyFor` in
// each of its rows, as "template" has. A member without a row is not checked as a name.
constexpr NamingMember namingMembers[] = {
    {"equipSoundId", Names::Sound},
    {"buySoundId", Names::Sound},
    {"icon", Names::Sprite},
    {"iconGame", Names::Sprite},
    {"iconPath", Names::Sprite},
    {"frameIcon", Names::Sprite},
    {"model", Names::Template},
    {"uiModel", Names::Template},
    {"selfMarker", Names::Template},
    {"allyMarker", Names::Template},
    {"enemyMarker", Names::Template},
    {"targetMarker", Names::Template},
    {"hudTemplate", Names::Template},
    {"flowTemplate", Names::Template},
    {"flowTemplateRestored", Names::Template},
    {"healthBarSkin", Names::Template, "HUD/HealthBar_"},
    {"numbersTemplate", Names::Template, "HUD/DamageEvent_"},
    {"templateOnSpawn", Names::Template, OnArena},
    {"templateOnDeath", Names::Template, OnArena},
    {"templateOnKill", Names::Template, OnArena},
    {"template", Names::Template, OnArena, "MissionStarRef"},
    {"template", Names::Template, "", "BattleModeRef"},
    {"sceneName", Names::Scene},
    {"ldSceneName", Names::Scene},
    {"unitAssetName", Names::Unit, "units/"},
    {"allyUnitData", Names::Unit},
    {"enemyUnitData", Names::Unit},
    {"aiPresetTemplate", Names::BotPreset},
    {"behaviour", Names::BotPreset},
    {"uiModelSettings", Names::PreviewSettings},
    {"vfxName", Names::VisualEffect},
    {"invulnerabilityVfxName", Names::VisualEffect},
};

// The name comes with its folder already in front. Most kinds are tested by loading them, so an
// asset that exists but is of another type may be reported as well.
void CheckName(Inspection& inspection, Names kind, const std::string& name, const AssetLocation& location) {
    const auto expect = [&](bool isThere, std::string_view what) {
        if (!isThere) {
            inspection.Report(location, Format("there is no {0} '{1}'", what, name));
        }
    };
    switch (kind) {
        case Names::Sound: return inspection.ExpectSound(name, location);
        case Names::Sprite: return expect(ResourceManager::LoadSprite(name) != nullptr, "sprite");
        case Names::Template:
            return expect(ResourceManager::LoadAsset<SceneNode>(name) != nullptr, "template");
        // Only looked up, not built, and so a scene that exists but does not load passes here.
        case Names::Scene: return expect(Resources::Exists("Scenes/" + name), "scene");
        case Names::Unit: return expect(Resources::Load<UnitDataHolder>(name) != nullptr, "unit");
        case Names::BotPreset:
            return expect(ResourceManager::LoadAsset<AIBotPresetHolder>(name) != nullptr, "bot preset");
        case Names::PreviewSettings:
            return expect(ResourceManager::LoadAsset<ModelRendererProperties>(name) != nullptr, "preview");
        case Names::VisualEffect: {
            // Case does not matter for these names, unlike for the ids of sounds and strings,
            // which are passed on as written.
            const auto isIt = [&](std::string_view known) { return EqualsIgnoreCase(known, name); };
            return expect(std::ranges::any_of(VFXNameUtils::Names<VFXName>(), isIt), "visual effect");
        }
    }
}

void CheckText(Inspection& inspection, const SourceRecord& record, const AssetAttribute& attribute) {
    // The prefix is tested first and ends the check, so a row in the table for a member that
    // starts with "loc" or "lid" would have no effect.
    if (attribute.name.starts_with("loc") || attribute.name.starts_with("lid")) {
        return inspection.ExpectString(attribute.value, attribute.location);
    }
    // The member "value" is too general for the table; here the end of the record's id tells that
    // it holds a sound.
    if (attribute.name == "value" && record.entity->id.id().ends_with("_sfx")) {
        return inspection.ExpectSound(attribute.value, attribute.location);
    }
    for (const NamingMember& row : namingMembers) {
        if (row.member == attribute.name && (row.onlyFor.empty() || row.onlyFor == record.element.name)) {
            // With healthBarSkin="Boss" the template looked for is "HUD/HealthBar_Boss".
            CheckName(inspection, row.kind, std::string(row.folder) + attribute.value, attribute.location);
        }
    }
}

/// Plain ids, alone or in collections. Unlike links, the loader takes them on trust.
void CheckIds(Inspection& inspection, TypedPtr value, const AssetLocation& location) {
    const TypeInfo& type = *value.type;
    if (&type == &TypeOf<EntityRefId>()) {
        // A plain id does not say which class it expects, so a record of any class will do. An
        // empty id passes.
        inspection.ExpectRecord(static_cast<const EntityRefId*>(value.address)->id(), TypeOf<EntityRef>(),
                                location);
    } else if (type.kind == TypeKind::Optional) {
        // An optional without a value yields null and has nothing to check.
        if (const TypedPtr held = type.Dereference(value.address)) {
            CheckIds(inspection, held, location);
        }
    } else if (type.kind == TypeKind::List || type.kind == TypeKind::Map) {
        // The recursion handles nesting: for a map from ids to lists of ids, each key is checked
        // and so is each id in each list. Values of other types fall through without a check.
        for (size_t i = 0; i < type.Count(value.address); ++i) {
            CheckIds(inspection, {type.element, type.ItemAt(value.address, i)}, location);
            if (type.kind == TypeKind::Map) {
                // The cast only serves to fill a `TypedPtr`; keys must not be changed, and this
                // function just reads them.
                CheckIds(inspection, {type.key, const_cast<void*>(type.KeyAt(value.address, i))}, location);
            }
        }
    }
}

/// With its causes, which say more than the reader's own message does.
std::string Explain(const Exception& failure) {
    try {
        if (failure.InnerException()) {
            // Rethrowing is the way to get at the type of a stored exception. If A was caused by B
            // and B by C, the message of C is returned.
            std::rethrow_exception(failure.InnerException());
        }
    } catch (const Exception& cause) {
        return Explain(cause);
    }
    return failure.Message();
}

void ReadAttribute(Inspection& inspection, const SourceRecord& record, const AssetAttribute& attribute,
                   const EntityDictionary& entities) {
    const MemberInfo& member = Require(record.typed.type->FindMember(attribute.name));
    // The ids are checked inside the callback because `value` points to the address that is handed
    // to it.
    member.Update(record.typed, [&](void* address) {
        const TypedPtr value{member.type, address};
        try {
            AttributeValueReader::Read(value, attribute.value, entities);
        } catch (const Exception& failure) {
            // Puts the attribute in front of the reason, as in speed="fast": followed by the
            // innermost message, since that message need not tell which attribute was being read.
            attribute.location.Fail(
                Format("{0}=\"{1}\": {2}", attribute.name, attribute.value, Explain(failure)));
        }
        CheckIds(inspection, value, attribute.location);
    });
    const bool isText = member.type->kind == TypeKind::String;
    // An empty text names nothing, so it is not looked up. Without this test a member with a
    // folder would be searched for under the bare folder.
    if (isText && !attribute.value.empty()) {
        CheckText(inspection, record, attribute);
    }
}

/// Makes every record before it fills any, so that links may point in any direction.
void LoadRecords(Inspection& inspection) {
    // Faults in the files themselves arrive through this callback, so the elements that could be
    // read are still returned.
    const auto report = [&](const AssetException& failure) { inspection.Report(failure.Message()); };
    EntityDictionary entities;
    for (AssetElement& element : ReadReferenceRecords(report)) {
        const TypeInfo* type = Creator::FindByName(element.name);
        if (type == nullptr) {
            inspection.Report(element.location, Format("a {0} cannot be made", element.name));
            // The record is left out of `records`, so plain ids that name it are reported as well.
            continue;
        }
        const std::shared_ptr<void> owner = type->Create();
        const TypedPtr typed{type, owner.get()};
        // `entity` shares the ownership of the whole object while it points to its `EntityRef`
        // part. This keeps `typed`, which owns nothing, valid for as long as the record lives.
        const Ptr<EntityRef> entity(owner, static_cast<EntityRef*>(typed.Cast(TypeOf<EntityRef>())));
        const EntityRefId id(element.Require("id"));
        entities.emplace(id, entity);
        // The element is moved from here, so its name and id have to be read before.
        inspection.records.emplace(id, SourceRecord{entity, typed, std::move(element)});
    }
    for (const auto& [id, record] : inspection.records) {
        for (const AssetAttribute& attribute : record.element.attributes) {
            // One try for each attribute, so that a bad value leaves only its own member unfilled.
            inspection.Try(attribute.location,
                           [&] { ReadAttribute(inspection, record, attribute, entities); });
        }
    }
}

/// The texts that the game formats with a record's values.
void CheckFormats(Inspection& inspection, const SourceRecord& record) {
    const auto expectFormats = [&](std::string_view member, const std::string& id, const auto& format) {
        try {
            // The formatted text is thrown away; only whether formatting fails matters.
            format();
        } catch (const FormatException&) {
            inspection.Report(record.LocationOf(member),
                              Format("the placeholders of '{0}' do not fit what they are given", id));
        }
    };
    // Needs the string table, which the caller makes sure of.
    const ILocalization& strings = *inspection.strings;
    if (const auto* track = As<TrackRef>(record.entity.get())) {
        // The 1 is a sample for the single value that the text gets. A text with {0} fits, while
        // one with {1} asks for a second value.
        expectFormats("locName", track->locName, [&] { Format(GetStringSafe(strings, track->locName), 1); });
    } else if (const auto* drop = As<SupplyDropRef>(record.entity.get())) {
        expectFormats("lidOnPickedUp", drop->lidOnPickedUp,
                      [&] { EffectLocalizationHelper::LocalizeSupply(drop, strings); });
    }
}

void CheckSupplyPoints(Inspection& inspection) {
    OrderedMap<std::string, std::vector<const SourceRecord*>> pointsByLevel;
    for (const auto& [id, record] : inspection.records) {
        const auto* point = As<SupplyPointRef>(record.entity.get());
        // A level that does not exist is skipped, because the row for "ldSceneName" has already
        // led to a report.
        if (point && Resources::Exists("Scenes/" + point->ldSceneName)) {
            pointsByLevel[point->ldSceneName].push_back(&record);
        }
    }
    for (const auto& [sceneName, points] : pointsByLevel) {
        // Points are grouped by level so that each scene is loaded once. If that fails, the fault
        // is placed at the first point of the level and the other levels are still checked.
        inspection.Try(points.front()->LocationOf("ldSceneName"), [&] {
            const Ptr<Scene> scene = Scenes::Load(sceneName);
            // Made right after loading, so that the scene is unloaded at the end of the block even
            // if deriving the graph throws.
            const Disposable unloading = MakeDisposable([scene] { Scenes::Unload(scene); });
            const auto markers = DeriveRoadGraph(*scene).levelData.value().supplyDropPoints;
            for (const SourceRecord* point : points) {
                const std::string& name = Cast<SupplyPointRef>(point->entity)->ldName;
                // The name has to match a marker exactly. Several markers with the same name pass,
                // since only a count of 0 is reported.
                if (std::ranges::count(markers, name, &LevelData::SupplyDropPoint::pointId) == 0) {
                    inspection.Report(point->LocationOf("ldName"),
                                      Format("the level '{0}' has no supply point '{1}'", sceneName, name));
                }
            }
        });
    }
}

}  // namespace

void CheckRecords(Inspection& inspection) {
    // Has to come first and finish: the checks below read members that are filled only in its
    // second pass.
    LoadRecords(inspection);
    for (const auto& [id, record] : inspection.records) {
        if (inspection.strings) {
            inspection.Try(record.element.location, [&] { CheckFormats(inspection, record); });
        }
    }
    CheckSupplyPoints(inspection);
}

}  // namespace Tav::Kel
