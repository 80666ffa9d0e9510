// The two sources of rewarded videos. Their events arrive on the main thread, in a later frame than the call.
#pragma once

#include <string>

#include "runtime/reactive/subject.h"
#include "sdk/receiver_slot.h"

namespace Tav {

class IAdNetworkSdk : public virtual Object {
public:
    Subject<bool> availabilityChanged;
    Subject<> rewarded;
    Subject<> showFailed;
    Subject<> closed;

    virtual void SetUserId(const std::string& userId) = 0;
    /// May be called again.
    virtual void Start(const std::string& appKey) = 0;
    virtual bool IsVideoAvailable() const = 0;
    virtual bool IsPlacementCapped(const std::string& placement) const = 0;
    /// Ends with `closed` or `showFailed`.
    virtual void ShowVideo(const std::string& placement) = 0;
};

class IVideoLoadReceiver {
public:
    virtual void onAdvertisingLoaded() = 0;
    virtual void onAdvertisingLoadingError() = 0;

protected:
    ~IVideoLoadReceiver() = default;
};

class IVideoShowReceiver {
public:
    virtual void onAdvertisingFinished(bool skipped) = 0;

protected:
    ~IVideoShowReceiver() = default;
};

class IPublisherVideoSdk : public virtual Object {
public:
    ReceiverSlot<IVideoLoadReceiver> loadReceiver;
    ReceiverSlot<IVideoShowReceiver> showReceiver;

    virtual void LoadContent() = 0;
    virtual bool CanShowContent() const = 0;
    virtual void ShowFullScreen(const std::string& payload) = 0;
};

}  // namespace Tav
