// The steps of a loader that reads reference data table by table.
#pragma once

#include "reference/entity_ref.h"
#include "runtime/base/object.h"
#include "runtime/base/stream.h"

namespace Tav {

class IReferenceWriter : public virtual Object {
public:
    virtual void ParsePrepare(Stream& xmlReference) = 0;
    /// False when there is no further table.
    virtual bool ParseNextTable() = 0;
    virtual void ParseFinish() = 0;
    virtual void ParseTables(Stream& xmlReference) = 0;
    virtual void ParsePatchingSchedule(Stream& xmlReferenceOverride) = 0;
    virtual void AddEntity(Ptr<EntityRef> entity) = 0;
    virtual void LinkEntities() = 0;
    virtual void Reset() = 0;
};

}  // namespace Tav
