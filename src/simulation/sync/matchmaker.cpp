/*
 * Joins a known room again by trying until a deadline, then checks the room before handing it
 * over. TryJoin reduces a failed attempt to null, and GetMatch decides whether to go on.
 */
#include "simulation/sync/matchmaker.h"

#include "runtime/base/format.h"
#include "simulation/sync/sync_commands.h"

namespace Tav::Kel {

Matchmaker_ReturnToMatch::Matchmaker_ReturnToMatch(Ptr<INet> net, std::string roomId, int maxPlayersCount,
                                                   bool withFakeRewards)
    : net_(std::move(net)),
      roomId_(std::move(roomId)),
      maxPlayersCount_(maxPlayersCount),
      requiresFakeResults_(withFakeRewards) {}

Task<Ptr<INetContext>> Matchmaker_ReturnToMatch::GetMatch(Observer<std::string> progress,
                                                          CancellationToken cancellationToken) {
    const DateTime deadline = Schedulers::Real()->Now().AddMilliseconds(RETRY_DURATION_MS);
    Ptr<INetContext> context;
    for (int attempt = 1; !context && Schedulers::Real()->Now() < deadline; ++attempt) {
        // TryJoin swallows a cancellation like any other failure, so it has to be noticed here or
        // in the delay.
        cancellationToken.ThrowIfCancellationRequested();
        progress.OnNext(Format("re-join {0} try #{1}", roomId_, attempt));
        context = co_await TryJoin(cancellationToken);
        if (!context) {
            // If attempts fail at once, they start at about 0, 500 and so on up to 2500 ms,
            // roughly six in all.
            co_await Tasks::Delay(TimeSpan::FromMilliseconds(RETRY_DELAY_MS), cancellationToken);
        }
    }
    if (!context) {
        const std::string failure = "Return to match failed";
        progress.OnNext(failure);
        throw Exception(failure);
    }

    if (context->GetProperty(SyncProtocolConstants::SIMULATION_PARAMETERS_PROPERTY_NAME).Value().empty()) {
        // The caller never receives this context, so it must be disposed before throwing.
        context->Dispose();
        throw Exception("Simulation parameters not set in room. This match can not be re-joined.");
    }
    // The join may succeed although cancellation was requested meanwhile; the room is then left
    // again.
    if (cancellationToken.IsCancellationRequested()) {
        context->Dispose();
        cancellationToken.ThrowIfCancellationRequested();
    }
    co_return context;
}

/// Null when the join fails: whatever the reason, the only answer is another attempt.
Task<Ptr<INetContext>> Matchmaker_ReturnToMatch::TryJoin(CancellationToken cancellationToken) {
    try {
        co_return co_await net_->JoinConcreteRoom(roomId_, cancellationToken);
    } catch (const std::exception&) {
        co_return nullptr;
    }
}

}  // namespace Tav::Kel
