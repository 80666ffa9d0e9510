// Getting back into the room of an interrupted online match. The game has no networking service, so nothing
// implements `INet`.
#pragma once

#include <string>

#include "runtime/reactive/reactive_property.h"

namespace Tav::Kel {

/// The connection to a room. Disposing it leaves the room.
class INetContext : public virtual IDisposable {
public:
    /// Empty for a property that is not set.
    virtual ReadOnlyReactiveProperty<std::string> GetProperty(const std::string& propertyName) = 0;
};

class INet : public virtual Object {
public:
    virtual Task<Ptr<INetContext>> JoinConcreteRoom(std::string roomName,
                                                    CancellationToken cancellationToken) = 0;
};

class IMatchmaker : public virtual Object {
public:
    virtual int maxPlayerCount() const = 0;
    /// Whether the results are made on the device.
    virtual bool withFakeRewards() const = 0;
    virtual Task<Ptr<INetContext>> GetMatch(Observer<std::string> progress,
                                            CancellationToken cancellationToken) = 0;
};

class Matchmaker_ReturnToMatch final : public IMatchmaker {
public:
    static constexpr int RETRY_DURATION_MS =
        3000;  ///< No attempt starts later; one that has started runs to its end.
    static constexpr int RETRY_DELAY_MS = 500;

    Matchmaker_ReturnToMatch(Ptr<INet> net, std::string roomId, int maxPlayersCount, bool withFakeRewards);

    int maxPlayerCount() const override { return maxPlayersCount_; }
    bool withFakeRewards() const override { return requiresFakeResults_; }
    /// When it fails, the room is not left joined.
    Task<Ptr<INetContext>> GetMatch(Observer<std::string> progress,
                                    CancellationToken cancellationToken) override;

private:
    Task<Ptr<INetContext>> TryJoin(CancellationToken cancellationToken);

    Ptr<INet> net_;
    std::string roomId_;
    int maxPlayersCount_;
    bool requiresFakeResults_;
};

}  // namespace Tav::Kel
