// Feedback through the device's vibrator. Without one, nothing happens.
#pragma once

#include <cstdint>
#include <vector>

namespace Tav::Haptics {

enum class Kind {
    HeavyImpact,
    MediumImpact,
    LightImpact,
    Selection,
    SuccessNotification,
    WarningNotification,
    ErrorNotification,
};

struct Pattern {
    std::vector<int64_t> Durations;   ///< Milliseconds.
    std::vector<int32_t> Amplitudes;  ///< 0..255.
};

bool CanVibrate();
void Generate(Kind kind);

/// Throws ArgumentException for lists of different lengths.
void SetOverrideFor(Kind kind, std::vector<int64_t> durationPattern, std::vector<int32_t> amplitudePattern);
void RemoveOverrideFor(Kind kind);

/// A vibrator needs no preparing on this platform.
inline void WakeUpFor(Kind /*effect*/) {}
inline void Sleep(Kind /*effect*/) {}

}  // namespace Tav::Haptics
