/*
 * Turns each video source into single videos that can be awaited. A loader's Load makes a video,
 * and its Show either refuses with a finished result or goes through Watch, which pauses the
 * sound, starts the video and waits on a task source. The source's callbacks complete that task,
 * while the loaders pass changes in availability to the listener.
 */
#include "services/wrappers/video_loaders.h"

#include "engine/system/device_clock.h"
#include "sdk/sdk.h"
#include "services/sound/sound_manager.h"

namespace Tav {
namespace {

constexpr float kMuteFadeSeconds = 0.5f;

/// A video whose first reported end is its result.
class TimedVideo : public ISingleVideoAdvertising, public WithCompositeDisposable {
protected:
    TimedVideo() {
        // Disposal cancels a wait that is still pending; once a result is set, the Try form leaves
        // it alone.
        Add([this] { taskSource_.TrySetCanceled(); });
    }

    Task<SingleVideoResult> Watch(std::function<void()> start) {
        const Disposable mute = Make<MuteSound>();
        // Taken before start(), because the end may be reported during that call and the watching
        // time is measured from here.
        startWatching_ = DeviceClock::UtcNow();
        start();
        // The task source keeps its result, so an end reported inside start() is not lost: the
        // await then continues with it.
        const SingleVideoResult result = co_await taskSource_.task();
        mute->Dispose();
        co_return result;
    }

    void CompleteWithCode(SingleVideoStatus status) {
        // Only the first end counts: if showFailed is followed by closed, the result stays Error.
        // A video started at 12:00:00 and closed at 12:00:25 gives a watching time of 25 seconds.
        taskSource_.TrySetResult({status, DeviceClock::UtcNow() - startWatching_});
    }

    static Task<SingleVideoResult> Refuse(SingleVideoStatus status) {
        // A finished task with no watching time; the sound is not paused and the task source stays
        // untouched.
        return Tasks::FromResult(SingleVideoResult{status, TimeSpan::Zero()});
    }

private:
    TaskCompletionSource<SingleVideoResult> taskSource_;
    DateTime startWatching_;
};

class AdNetworkSingleVideoAdvertising final : public TimedVideo {
public:
    AdNetworkSingleVideoAdvertising(Ptr<IVideoLoader> loader, std::string placement)
        : loader_(std::move(loader)), placement_(std::move(placement)) {
        // Closing the video is what counts as watched; the reward itself decides nothing.
        Sdk().adNetwork->rewarded.Subscribe(*this, [] {});
        Sdk().adNetwork->showFailed.Subscribe(*this, [this] { CompleteWithCode(SingleVideoStatus::Error); });
        Sdk().adNetwork->closed.Subscribe(*this, [this] { CompleteWithCode(SingleVideoStatus::Ok); });
    }

    Task<SingleVideoResult> Show() override {
        // Asked again here, since availability or the cap may have changed between Load and Show.
        if (!loader_->IsAvailable() || loader_->IsCapped(placement_)) return Refuse(SingleVideoStatus::Error);
        return Watch([this] { Sdk().adNetwork->ShowVideo(placement_); });
    }

private:
    Ptr<IVideoLoader> loader_;
    std::string placement_;
};

class PLXNSingleVideoAdvertising final : public TimedVideo, public IVideoShowReceiver {
public:
    void onAdvertisingFinished(bool skipped) override {
        CompleteWithCode(skipped ? SingleVideoStatus::Skipped : SingleVideoStatus::Ok);
    }

    Task<SingleVideoResult> Show() override {
        if (!Sdk().publisherVideo->CanShowContent()) return Refuse(SingleVideoStatus::Canceled);
        return Watch([this] {
            // Set just before the video starts, so that an end reported during ShowFullScreen is
            // received; Add ties the registration to this video's disposal.
            Add(Sdk().publisherVideo->showReceiver.Set(*this));
            Sdk().publisherVideo->ShowFullScreen("");
        });
    }
};

class CvaSingleVideoMock final : public ISingleVideoAdvertising {
public:
    Task<SingleVideoResult> Show() override {
        co_await Tasks::Delay(TimeSpan::FromSeconds(1));
        co_return SingleVideoResult{SingleVideoStatus::Ok, TimeSpan::FromSeconds(20)};
    }

    void Dispose() override {}
};

}  // namespace

AdNetworkVideoLoader::AdNetworkVideoLoader(IChangeListener& metaCallbacks, const std::string& userId,
                                           const std::string& apiKey, ITestDeviceMarker& testAdsController)
    : network_(Sdk().adNetwork) {
    testAdsController.Prepare();
    // The user id has to be in place before Start is called.
    network_->SetUserId(userId);
    network_->Start(apiKey);
    network_->availabilityChanged.Subscribe(*this, [&metaCallbacks] { metaCallbacks.NotifyChanged(); });
}

Ptr<ISingleVideoAdvertising> AdNetworkVideoLoader::Load(const std::string& placement) {
    // The video holds a shared pointer to its loader, because Show still asks it about
    // availability and the cap.
    return Make<AdNetworkSingleVideoAdvertising>(Share(this), placement);
}

PLXNVideoLoader::PLXNVideoLoader(IChangeListener& metaCallbacks)
    : metaCallbacks_(metaCallbacks), module_(Sdk().publisherVideo) {
    // The receiver goes in before LoadContent, so a load that finishes during the call still
    // reaches the listener.
    Add(module_->loadReceiver.Set(*this));
    module_->LoadContent();
}

Ptr<ISingleVideoAdvertising> PLXNVideoLoader::Load(const std::string&) {
    return Make<PLXNSingleVideoAdvertising>();
}

Ptr<ISingleVideoAdvertising> CvaVideoLoaderMock::Load(const std::string&) {
    return Make<CvaSingleVideoMock>();
}

MuteSound::MuteSound() {
    if (const Ptr<ISoundManager> sound = SoundManager::Instance()) sound->PauseSoundSystem(kMuteFadeSeconds);
}

void MuteSound::OnDispose() {
    // Looked up anew rather than kept from the constructor, as the manager may be gone by now;
    // without one there is nothing to resume.
    if (const Ptr<ISoundManager> sound = SoundManager::Instance()) sound->ResumeSoundSystem(kMuteFadeSeconds);
}

}  // namespace Tav
