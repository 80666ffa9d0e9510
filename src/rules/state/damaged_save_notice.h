// Remembers, also across runs, that a saved game was set aside until the player has been told of it.
#pragma once

#include "engine/system/preferences.h"

namespace Tav::Kel::DamagedSaveNotice {

constexpr const char* Key = "damagedSaveNotice";

inline bool IsDue() {
    return Preferences::HasKey(Key);
}

inline void Post() {
    Preferences::SetInt(Key, 1);
}

inline void Dismiss() {
    Preferences::DeleteKey(Key);
}

}  // namespace Tav::Kel::DamagedSaveNotice
