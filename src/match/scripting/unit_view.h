// Implemented by the view of a unit, so that a script knows whose collider has entered its trigger.
#pragma once

namespace Tav::Kel {

class IUnitView {
public:
    virtual ~IUnitView() = default;

    virtual int unitId() const = 0;
};

}  // namespace Tav::Kel
