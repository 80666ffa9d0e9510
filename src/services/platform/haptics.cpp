/*
 * Turns a kind of feedback into a call to the device's vibrator. Generate looks for an override,
 * then a built-in pattern, then a single pulse, and the Vibrate overloads fit the result to the
 * API level. Overrides share an engine module with the fixed tables.
 */
#include "services/platform/haptics.h"

#include <map>

#include "sdk/device_sdk.h"
#include "sdk/sdk.h"

namespace Tav::Haptics {
namespace {

constexpr int kNoRepeat = -1;

struct OneShot {
    int64_t duration;
    int32_t amplitude;
};

struct Tables : EngineModule {
    const std::map<Kind, OneShot> oneShots = {
        {Kind::HeavyImpact, {80, 255}},
        {Kind::MediumImpact, {40, 127}},
        {Kind::LightImpact, {20, 40}},
        {Kind::Selection, {20, 40}},
    };
    // Both lists pair up by index. Success is 20 ms at 40, a 20 ms pause, then 80 ms at 255. The
    // leading 0 matters to the call without amplitudes, where durations alternate between off and
    // on, starting with off.
    const std::map<Kind, Pattern> patterns = {
        {Kind::SuccessNotification, {{0, 20, 20, 80}, {0, 40, 0, 255}}},
        {Kind::WarningNotification, {{0, 80, 20, 40}, {0, 255, 0, 127}}},
        {Kind::ErrorNotification, {{0, 40, 20, 40, 20, 80, 20, 20}, {0, 127, 0, 127, 0, 255, 0, 40}}},
    };
    std::map<Kind, Pattern> overrides;
};

bool KnowsAmplitudes(const IVibrator& vibrator) {
    return vibrator.apiLevel() >= IVibrator::kAmplitudeApiLevel;
}

void Vibrate(IVibrator& vibrator, const Pattern& pattern) {
    // When the waveform call returns false, the durations are still played, without amplitudes.
    if (KnowsAmplitudes(vibrator) &&
        vibrator.VibrateWaveform(pattern.Durations, pattern.Amplitudes, kNoRepeat)) {
        return;
    }
    vibrator.Vibrate(pattern.Durations, kNoRepeat);
}

void Vibrate(IVibrator& vibrator, OneShot shot) {
    if (KnowsAmplitudes(vibrator)) {
        vibrator.VibrateOneShot(shot.duration, shot.amplitude);
    } else {
        vibrator.Vibrate(shot.duration);
    }
}

}  // namespace

bool CanVibrate() {
    return Sdk().vibrator && Sdk().vibrator->hasVibrator();
}

void Generate(Kind kind) {
    const Ptr<IVibrator> vibrator = Sdk().vibrator;
    if (!vibrator) return;
    const Tables& tables = GetModule<Tables>();
    // An override hides the built-in pattern or pulse of its kind.
    if (const Pattern* replacement = FindValue(tables.overrides, kind)) {
        Vibrate(*vibrator, *replacement);
    } else if (const Pattern* pattern = FindValue(tables.patterns, kind)) {
        Vibrate(*vibrator, *pattern);
    } else if (const OneShot* shot = FindValue(tables.oneShots, kind)) {
        Vibrate(*vibrator, *shot);
    }
}

void SetOverrideFor(Kind kind, std::vector<int64_t> durationPattern, std::vector<int32_t> amplitudePattern) {
    // Each duration needs its amplitude. A refused call leaves an earlier override in place.
    if (durationPattern.size() != amplitudePattern.size()) {
        throw ArgumentException("Pattern lengths must be equal");
    }
    GetModule<Tables>().overrides[kind] = {std::move(durationPattern), std::move(amplitudePattern)};
}

// The built-in feedback applies again; without an override nothing changes.
void RemoveOverrideFor(Kind kind) {
    GetModule<Tables>().overrides.erase(kind);
}

}  // namespace Tav::Haptics
