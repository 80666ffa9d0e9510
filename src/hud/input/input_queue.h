// The sink of everything that the two pads do. Casts go to the match at once; steering is sent at most once
// per interval of game time, and only when it was set again meanwhile.
#pragma once

#include "match/runtime/gameplay_controller.h"
#include "runtime/math/vector.h"
#include "runtime/reactive/reactive_property.h"

namespace Tav::Kel {

class InputQueue final : public WithCompositeDisposable {
public:
    InputQueue(Ptr<IGamePlayInput> inputProtocol, float syncInterval);

    void SetMove(Vector3 value) const { move_.OnNext(value); }
    /// Zero hands the aim back to the automatic target.
    void SetLookAt(Vector3 value) const { lookAt_.OnNext(value); }
    void CastAuto(int actionIndex) const { inputProtocol_->CastAuto(actionIndex); }
    void CastAtPoint(int actionIndex, Vector3 worldPoint) const;

private:
    Ptr<IGamePlayInput> inputProtocol_;
    Subject<Vector3> move_;
    Subject<Vector3> lookAt_;
};

}  // namespace Tav::Kel
