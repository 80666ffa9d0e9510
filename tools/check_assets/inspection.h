// What the checks of one run share, and the checks themselves. A fault never ends the run.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "engine/resources/asset_element.h"
#include "reference/reference.h"
#include "runtime/base/ordered_map.h"
#include "runtime/reflection/type_of.h"
#include "services/sound/internals/sound_configuration.h"

namespace Tav {
class ILocalization;
}

namespace Tav::Kel {

struct EffectRef;

/// A record, filled as far as it could be, and where it was written.
struct SourceRecord {
    Ptr<EntityRef> entity;
    TypedPtr typed;
    AssetElement element;

    /// Of the attribute, or of the record if it lacks that.
    const AssetLocation& LocationOf(std::string_view attribute) const;
};

/// An effect that something other than a record puts on a unit.
struct UnitEffectUse {
    const EffectRef* effect;
    AssetLocation location;
};

class Inspection {
public:
    Ptr<ILocalization> strings;                       ///< English. Null if the table does not load.
    std::optional<SoundManagerConfiguration> sounds;  ///< None if it does not load.
    OrderedMap<EntityRefId, SourceRecord> records;
    std::vector<UnitEffectUse> unitEffects;

    /// The same finding counts once.
    void Report(std::string finding) { findings_.insert(std::move(finding)); }
    void Report(const AssetLocation& location, std::string_view message);
    /// Reports what `action` throws: at `location`, unless it names a place of its own. False if it threw.
    bool Try(const AssetLocation& location, const std::function<void()>& action);

    // Each reports a name that finds nothing. An empty name passes.
    void ExpectString(const std::string& id, const AssetLocation& location);
    void ExpectSound(const std::string& id, const AssetLocation& location);
    /// Null unless it is there, and a `type`.
    const EntityRef* ExpectRecord(const std::string& id, const TypeInfo& type, const AssetLocation& location);

    std::vector<std::string> findings() const { return {findings_.begin(), findings_.end()}; }

private:
    OrderedSet<std::string> findings_;
};

/// "file:line: "
std::string Prefix(const AssetLocation& location);

/// What can be loaded by itself. That leaves out records, presets, and any definition that others use and
/// that has an empty parameter for them to fill: it is checked as a part of those.
std::vector<AssetEntry> ListCompleteAssets();

/// Fills `strings`, and checks the braces of every text of every locale.
void CheckStrings(Inspection& inspection);
/// Fills `records`, and checks their values and all that they name.
void CheckRecords(Inspection& inspection);
/// Loads everything but the records, and checks the sounds, files and records that it names.
void CheckDefinitions(Inspection& inspection);
/// That each effect is applied in a way that the simulation can resolve.
void CheckEffects(Inspection& inspection);
/// Values that load, but spoil the game. Only for the records of a whole game, which an `InitialRef` marks.
void CheckTraps(Inspection& inspection);
void CheckBindings(Inspection& inspection);
void CheckShaders(Inspection& inspection);

}  // namespace Tav::Kel
