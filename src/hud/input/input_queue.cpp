/*
 * Converts engine vectors for the match: a cast passes straight through, while steering joins the
 * latest move and look-at into one command.
 */
#include "hud/input/input_queue.h"

#include "foundation/math/conversions.h"
#include "simulation/world/commands.h"

namespace Tav::Kel {

InputQueue::InputQueue(Ptr<IGamePlayInput> inputProtocol, float syncInterval)
    : inputProtocol_(std::move(inputProtocol)) {
    const auto command = [](Vector3 move, Vector3 lookAt) {
        return SyncCommandInput(ToEngineLess(move), ToEngineLess(lookAt));
    };
    // Both streams start at zero, because otherwise a move alone would send nothing until an aim
    // was set too.
    move_.StartWith({})
        .CombineLatest(lookAt_.StartWith({}), command)
        .Sample(TimeSpan::FromSeconds(syncInterval))
        .Subscribe(*this, [this](const SyncCommandInput& latest) { inputProtocol_->EnqueueCommand(latest); });
}

void InputQueue::CastAtPoint(int actionIndex, Vector3 worldPoint) const {
    inputProtocol_->CastAtPoint(actionIndex, ToEngineLess(worldPoint));
}

}  // namespace Tav::Kel
