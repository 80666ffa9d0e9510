/*
 * Holds the findings that the checks share and the lookups by which they test a name. Faults end
 * up in `Report`, as ready lines that begin with the place, and the run goes on. The lookups
 * depend on the tables filled before them.
 */
#include "check_assets/inspection.h"

#include "engine/resources/resource_system.h"
#include "runtime/base/format.h"
#include "services/localization/localization.h"

namespace Tav::Kel {

const AssetLocation& SourceRecord::LocationOf(std::string_view attribute) const {
    const AssetAttribute* found = element.FindAttribute(attribute);
    return found ? found->location : element.location;
}

std::string Prefix(const AssetLocation& location) {
    // A line of 0 or less means that only the file is known, which gives "file: " alone.
    return location.line > 0 ? Format("{0}:{1}: ", location.file, location.line)
                             : Format("{0}: ", location.file);
}

void Inspection::Report(const AssetLocation& location, std::string_view message) {
    Report(Prefix(location).append(message));
}

bool Inspection::Try(const AssetLocation& location, const std::function<void()>& action) {
    try {
        AtLocation(location, action);
        return true;
    } catch (const AssetException& failure) {
        // No place is added here, so the message must carry it already; that is why the action
        // runs inside `AtLocation`.
        Report(failure.Message());
        return false;
    }
}

void Inspection::ExpectString(const std::string& id, const AssetLocation& location) {
    // Without a table nothing is reported, or else every id would become a fault of its own.
    if (strings && !id.empty() && !strings->Contains(id)) {
        Report(location, Format("there is no string '{0}'", id));
    }
}

void Inspection::ExpectSound(const std::string& id, const AssetLocation& location) {
    if (sounds && !id.empty() && !sounds->Contains(id)) {
        Report(location, Format("there is no sound '{0}'", id));
    }
}

const EntityRef* Inspection::ExpectRecord(const std::string& id, const TypeInfo& type,
                                          const AssetLocation& location) {
    if (id.empty()) {
        return nullptr;
    }
    const SourceRecord* record = FindValue(records, EntityRefId(id));
    if (record == nullptr) {
        Report(location, Format("there is no record '{0}'", id));
        return nullptr;
    }
    if (!record->typed.type->IsA(type)) {
        Report(location, Format("'{0}' is of class {1}, not {2}", id, record->element.name, type.Name()));
        return nullptr;
    }
    // The record owns the entity, so the pointer holds only while `records` keeps it. Some of its
    // members may be unfilled if their attributes could not be read.
    return record->entity.get();
}

}  // namespace Tav::Kel
