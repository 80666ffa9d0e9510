// The sources of rewarded videos. One that cannot be offered gives a result at once, and never throws.
#pragma once

#include "sdk/advertising_sdk.h"
#include "services/wrappers/video.h"

namespace Tav {

/// Over the advertising network. Closing a video counts as `Ok`, whether or not the network rewarded it.
class AdNetworkVideoLoader final : public IVideoLoader, public WithCompositeDisposable {
public:
    AdNetworkVideoLoader(IChangeListener& metaCallbacks, const std::string& userId, const std::string& apiKey,
                         ITestDeviceMarker& testAdsController);

    bool IsAvailable() const override { return network_->IsVideoAvailable(); }
    bool IsCapped(const std::string& placement) const override {
        return network_->IsPlacementCapped(placement);
    }
    Ptr<ISingleVideoAdvertising> Load(const std::string& placement) override;

private:
    Ptr<IAdNetworkSdk> network_;
};

/// Over the publisher's video module, which knows no placements.
class PLXNVideoLoader final : public IVideoLoader, public WithCompositeDisposable, public IVideoLoadReceiver {
public:
    explicit PLXNVideoLoader(IChangeListener& metaCallbacks);

    void onAdvertisingLoaded() override { metaCallbacks_.NotifyChanged(); }
    void onAdvertisingLoadingError() override { metaCallbacks_.NotifyChanged(); }
    bool IsAvailable() const override { return module_->CanShowContent(); }
    bool IsCapped(const std::string&) const override { return false; }
    Ptr<ISingleVideoAdvertising> Load(const std::string& placement) override;

private:
    IChangeListener& metaCallbacks_;
    Ptr<IPublisherVideoSdk> module_;
};

/// Shows nothing: after a second, each video has been watched for twenty.
class CvaVideoLoaderMock final : public IVideoLoader {
public:
    bool IsAvailable() const override { return true; }
    bool IsCapped(const std::string&) const override { return false; }
    Ptr<ISingleVideoAdvertising> Load(const std::string& placement) override;
    void Dispose() override {}
};

/// Pauses all sound until it is disposed.
class MuteSound final : public DisposableObject {
public:
    MuteSound();

private:
    void OnDispose() override;
};

}  // namespace Tav
