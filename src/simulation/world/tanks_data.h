// Where shots leave each model. Every vehicle and pet that can enter a match needs an entry.
#pragma once

#include <string>

#include "foundation/math/uquaternion.h"
#include "foundation/math/uvector3.h"
#include "reference/entity_ref.h"
#include "runtime/base/object.h"
#include "runtime/base/ordered_map.h"

namespace Tav::Kel {

struct TankData {
    /// In the model's local space.
    struct Node {
        UVector3 position;
        UQuaternion rotation;
    };

    Node gunHole;
};

struct TanksData : virtual Object {
    OrderedMap<std::string, TankData> tanks;  ///< By record id.

    /// The muzzle of a model that stands at `origin` and aims along `direction`. Throws for a model
    /// without an entry.
    UVector3 GetLaunchPosition(const EntityRef& model, UVector3 origin, UVector3 direction) const;
};

}  // namespace Tav::Kel
