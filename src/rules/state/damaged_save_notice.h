// Remembers, also across runs, that a saved game was set aside until the player has been told of it.
#pragma once

#include "engine/system/preferences.h"

namespace Tav::Kel::DamagedSaveNotice {

constexpr const char* Key = "damagedSaveNotice";

inline bool IsDue() {
    return Preferences::HasKey(Key);
}

/// Written at once, before the file is moved: a run that ends right after still tells the next one.
inline void Post() {
    Preferences::SetInt(Key, 1);
    Preferences::Save();
}

inline void Dismiss() {
    Preferences::DeleteKey(Key);
}

}  // namespace Tav::Kel::DamagedSaveNotice
