/*
 * Loads each complete asset, then walks its expanded elements for names that loading does not look
 * up: sounds, sound files and records. The name of a field decides what its value must name,
 * sometimes together with the element or the kind of asset. The effects found in unit descriptions
 * are gathered in `unitEffects`, so this has to run after the records are loaded and before the
 * effects are checked.
 */
#include "check_assets/inspection.h"
#include "content/combat/cards.h"
#include "content/combat/effects.h"
#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "engine/audio/audio_clip.h"
#include "engine/resources/resource_system.h"
#include "runtime/base/format.h"
#include "runtime/base/text.h"

namespace Tav::Kel {
namespace {

// An `effectId` names a sound in these two elements and a record elsewhere, so this has to be
// asked before `RecordClassOf`. Other fields are told by their endings in lower case:
// "shotSoundId" becomes "shotsoundid" and fits.
bool NamesSound(const AssetElement& element, const std::string& field) {
    if (field == "effectId") {
        return element.name == "AnimatorStateAudioPlayer" || element.name == "PlaySoundOnObjectEnable";
    }
    const std::string name = ToLower(field);
    return name.ends_with("soundid") || name.ends_with("soundfx") || name == "musicid";
}

/// The class of record that a field of a unit description or of a script's node names; null for other fields.
const TypeInfo* RecordClassOf(std::string_view field) {
    if (field == "vehicleRef") return &TypeOf<VehicleRef>();
    if (field == "attackRef") return &TypeOf<CardRef>();
    if (field == "effectId") return &TypeOf<EffectRef>();
    if (field == "supplyId") return &TypeOf<SupplyRef>();
    return nullptr;
}

void CheckAudioFiles(Inspection& inspection, const AssetAttribute& attribute) {
    // Both separators count and blank pieces are skipped: "a; b,,c" gives the files "a", "b" and
    // "c".
    for (const std::string& piece : Split(ReplaceAll(attribute.value, ";", ","), ',')) {
        const std::string path(Trim(piece));
        if (!path.empty() && !ResourceLoader().Load<AudioClip>(path)) {
            inspection.Report(attribute.location, Format("there is no sound file '{0}'", path));
        }
    }
}

/// Fields that hold a name as a plain text, which loading therefore does not look up.
void CheckNames(Inspection& inspection, const std::string& kind, const AssetElement& element) {
    for (const AssetAttribute& attribute : element.attributes) {
        // Only the part after the last dot counts, so "Gun.attackRef" is checked as "attackRef".
        const std::string field = Split(attribute.name, '.').back();
        const bool isExpression = attribute.value.starts_with('{');
        if (NamesSound(element, field)) {
            inspection.ExpectSound(attribute.value, attribute.location);
        } else if (kind == "SampleEffectConfiguration" && (field == "clips" || field == "tail")) {
            CheckAudioFiles(inspection, attribute);
        } else if (const TypeInfo* type = RecordClassOf(field); type && !isExpression) {
            const auto* effect =
                As<EffectRef>(inspection.ExpectRecord(attribute.value, *type, attribute.location));
            if (effect && kind == "UnitDataHolder") {
                inspection.unitEffects.push_back({effect, attribute.location});
            }
        }
    }
    for (const AssetElement& child : element.children) {
        CheckNames(inspection, kind, child);
    }
}

}  // namespace

void CheckDefinitions(Inspection& inspection) {
    const ResourceSystem& resources = GetModule<ResourceSystem>();
    for (const AssetEntry& entry : ListCompleteAssets()) {
        inspection.Try(entry.location, [&] { Resources::Check(entry); });
        if (const AssetDefinition* definition = resources.index().FindDefinition(entry.path, entry.kind)) {
            // A try of its own, so that names are checked even if the asset does not load. Should
            // both fail with the same message, it is reported once.
            inspection.Try(entry.location,
                           [&] { CheckNames(inspection, entry.kind, resources.Expand(*definition)); });
        }
    }
}

}  // namespace Tav::Kel
