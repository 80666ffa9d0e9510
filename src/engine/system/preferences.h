// Small settings by key, kept in one file of the data folder. Changes are written at the end of their frame,
// and the file is replaced atomically: it always holds a whole earlier or a whole later state.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace Tav::Preferences {

/// A damaged file is copied aside, the newest three such copies are kept, and what could be read of it is
/// used; a link in the file's place is kept aside itself, and nothing of it is used. This key then holds the
/// path of the copy until whoever has told the player deletes it.
constexpr const char* DamagedCopyKey = "damagedPreferences";

bool HasKey(std::string_view key);

// A key holds one value. Reading it as another kind gives the default.
int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
void SetInt(std::string_view key, int32_t value);
float GetFloat(std::string_view key, float defaultValue = 0);
void SetFloat(std::string_view key, float value);
std::string GetString(std::string_view key, std::string_view defaultValue = "");
void SetString(std::string_view key, std::string_view value);

void DeleteKey(std::string_view key);
void DeleteAll();

/// Writes pending changes now. Throws if the file cannot be written.
void Save();

/// Why the file cannot be read, naming it, or null. Meanwhile nothing is saved, lest the file be replaced;
/// each call reads it again until it can be read, and what was set before then is forgotten.
std::exception_ptr CheckFile();

}  // namespace Tav::Preferences
