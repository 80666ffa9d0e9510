// The things that lie in the arena to be driven over: supply drops and mission stars.
#pragma once

#include <cstdint>

#include "content/fwd.h"
#include "foundation/math/uvector3.h"
#include "runtime/base/object.h"

namespace Tav::Kel {

/// What made a drop appear.
enum class SupplySource : int32_t { Timer = 0, PlayerRespawn = 1, PlayerDeath = 2, Manual = 3 };

struct SupplyPoint : virtual Object {
    const SupplyPointRef* pointRef = nullptr;
    UVector3 position;
};

/// A request for a drop.
struct SupplyDropInfo {
    const SupplyRef* supplyRef = nullptr;
    const SupplyPointRef* pointRef = nullptr;  ///< Null when the drop is not made at a supply point.
    int32_t dropDelay = 0;                     ///< Milliseconds; each source has its minimum.
    UVector3 sourcePos;
    UVector3 targetPos;
};

struct SupplyDrop : virtual Object {
    const SupplyRef* supplyRef = nullptr;
    const SupplyPointRef* pointRef = nullptr;
    int32_t dropDelay = 0;  ///< Milliseconds from `creationTime` until it lands and can be picked up.
    int32_t creationTime = 0;
    UVector3 sourcePos;
    UVector3 targetPos;
    int instanceId = 0;  ///< From 1001 upwards.
    SupplySource source = SupplySource::Timer;
};

using ISupplyPoint = SupplyPoint;
using ISupplyPointReadOnly = const SupplyPoint;
using ISupplyDrop = SupplyDrop;
using ISupplyDropReadOnly = const SupplyDrop;

struct SupplyStar : virtual Object {
    const MissionStarRef* starRef = nullptr;
    int32_t creationTimeMs = 0;  ///< When it appears; 0 while that is undecided.
    int creationBossHpPer = 0;   ///< It appears once the bosses are down to this percentage; 0: by time.
    int32_t lifeTimeMs = 0;
    UVector3 targetPos;
    bool appeared = false;
    bool pickedUp = false;
    int instanceId = 0;
};

}  // namespace Tav::Kel
