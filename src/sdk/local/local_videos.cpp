/*
 * Shows a countdown dialog in place of a video and reports whether it was watched to the end or
 * left early. Both ad classes get that result from ShowPlaceholder and differ in passing it on:
 * one raises events, the other calls a receiver looked up at that moment.
 */
#include <cmath>

#include "engine/canvas/widgets/image.h"
#include "runtime/base/format.h"
#include "sdk/local/local_dialog.h"
#include "sdk/local/local_log.h"
#include "sdk/local/stand_ins.h"
#include "sdk/sdk.h"

namespace Tav {
namespace {

/// Counts down where a video would play.
void ShowPlaceholder(std::function<void(bool isWatched)> onEnded) {
    const float length = Sdk().settings->videoSeconds;
    LocalDialog& dialog = LocalDialog::Open("VideoDialog");
    dialog.CloseWith("AbortVideo", [onEnded] { onEnded(false); });
    Image& progress = Require(dialog.Part("Progress").GetComponent<Image>());
    const auto showTime = [&dialog, &progress, length](float seconds) {
        // Rounding up keeps the number at 1 or more while time is left: with a length of 5, it
        // shows 5 at the start and 3 after 2.4 seconds.
        dialog.SetText("Countdown", ToText(std::ceil(length - seconds)));
        // The test also keeps the first call, at 0 seconds, from dividing by a length of 0.
        progress.SetFillAmount(seconds > 0 ? seconds / length : 0);
    };
    showTime(0);
    dialog.onFrame = [&dialog, length, showTime, onEnded](float seconds) {
        if (seconds < length) {
            showTime(seconds);
            return;
        }
        // Closing comes first, so the abort button can no longer report a second result while the
        // success waits in Later.
        dialog.Close();
        Sdk().Later([onEnded] { onEnded(true); });
    };
}

class LocalAdNetwork final : public IAdNetworkSdk {
public:
    void SetUserId(const std::string&) override {}

    void Start(const std::string&) override {
        // The flag is set at once, so IsVideoAvailable is true before the event arrives, and a
        // repeated Start raises no second event.
        if (std::exchange(isStarted_, true)) return;
        Sdk().Later([event = availabilityChanged] { event.OnNext(true); });
    }

    bool IsVideoAvailable() const override { return isStarted_; }
    bool IsPlacementCapped(const std::string&) const override { return false; }

    void ShowVideo(const std::string& placement) override {
        LocalLog::Services("video", "placeholder for " + placement);
        ShowPlaceholder([self = Share(this)](bool isWatched) {
            if (isWatched) {
                // The reward is announced before the closing, so listeners to `closed` can count
                // on it. Leaving early raises only `showFailed`.
                self->rewarded.OnNext();
                self->closed.OnNext();
            } else {
                self->showFailed.OnNext();
            }
        });
    }

private:
    bool isStarted_ = false;
};

class LocalPublisherVideo final : public IPublisherVideoSdk {
public:
    void LoadContent() override {
        Sdk().Later([self = Share(this)] {
            self->isLoaded_ = true;
            if (IVideoLoadReceiver* loader = self->loadReceiver.Get()) loader->onAdvertisingLoaded();
        });
    }

    bool CanShowContent() const override { return isLoaded_; }

    void ShowFullScreen(const std::string&) override {
        ShowPlaceholder([self = Share(this)](bool isWatched) {
            // The meaning turns round here: a video watched to the end passes false, and one left
            // early passes true.
            if (IVideoShowReceiver* video = self->showReceiver.Get())
                video->onAdvertisingFinished(!isWatched);
        });
    }

private:
    bool isLoaded_ = false;
};

}  // namespace

Ptr<IAdNetworkSdk> StandIns::AdNetwork() {
    return Make<LocalAdNetwork>();
}

Ptr<IPublisherVideoSdk> StandIns::PublisherVideo() {
    return Make<LocalPublisherVideo>();
}

}  // namespace Tav
