// Rewarded videos as the rules know them: a loader, a single video, and the places where one is offered.
#pragma once

#include <string>

#include "foundation/di/delegate.h"
#include "runtime/base/date_time.h"
#include "runtime/base/disposable.h"
#include "runtime/tasks/task.h"

namespace Tav {

enum class SingleVideoStatus { Ok, Skipped, Canceled, Error };

struct SingleVideoResult {
    SingleVideoStatus status = SingleVideoStatus::Ok;
    TimeSpan watchingTime;
};

/// Shown at most once. The game is silent meanwhile; disposing the video cancels the wait.
class ISingleVideoAdvertising : public virtual IDisposable {
public:
    virtual Task<SingleVideoResult> Show() = 0;
};

class IVideoLoader : public virtual IDisposable {
public:
    virtual bool IsAvailable() const = 0;
    virtual bool IsCapped(const std::string& placement) const = 0;
    virtual Ptr<ISingleVideoAdvertising> Load(const std::string& placement) = 0;
};

/// The part of the meta model's callbacks that a loader needs: `IMetaCallbacks` derives from it.
class IChangeListener : public virtual Object {
public:
    /// Whatever shows offers should read them again.
    virtual void NotifyChanged() = 0;
};

/// Marks the device as one on which the network shows test videos.
class ITestDeviceMarker : public virtual Object {
public:
    virtual void Prepare() = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual bool IsEnable() const = 0;
};

/// The listener must outlive the loader's disposal.
struct AdsVideoLoaderFactory : Delegate<Ptr<IVideoLoader>(IChangeListener& callbacks)> {
    using Delegate::Delegate;
};

/// A value: the classes below add nothing but their id, so any of them may be copied into this one.
class IAdsPlacements {
public:
    const std::string& ID() const { return id_; }

protected:
    explicit IAdsPlacements(std::string id) : id_(std::move(id)) {}

private:
    std::string id_;
};

// clang-format off
struct AdsPlacementsMain : IAdsPlacements { AdsPlacementsMain() : IAdsPlacements("MAIN") {} };
struct AdsPlacementsRevive : IAdsPlacements { AdsPlacementsRevive() : IAdsPlacements("REVIVE") {} };
struct AdsPlacementsResult : IAdsPlacements { AdsPlacementsResult() : IAdsPlacements("Result") {} };
struct AdsPlacementsDoubleReward : IAdsPlacements { AdsPlacementsDoubleReward() : IAdsPlacements("DoubleReward") {} };
struct AdsPlacementsDoubleAfkReward : IAdsPlacements { AdsPlacementsDoubleAfkReward() : IAdsPlacements("DoubleAfkReward") {} };
struct AdsPlacementsEnergy : IAdsPlacements { AdsPlacementsEnergy() : IAdsPlacements("Energy") {} };
// clang-format on

}  // namespace Tav
