/*
 * Stores per-player values as text and converts them on the way in and out. The typed getters and
 * setters of the interface all go through GetString and SetString, which LocalClientPrefs maps to
 * the preference store; JSON values take the same path after encoding.
 * LocalClientPersistentSettings puts named settings on top, each with a fixed key. Apart from the
 * debug flag, which is read once at construction, its getters read the store at each call.
 */
#include "rules/client/local_client_prefs.h"

#include "engine/system/engine_log.h"
#include "engine/system/preferences.h"
#include "foundation/json/json.h"
#include "runtime/base/format.h"
#include "runtime/base/parse.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {
namespace {

// These names are part of the stored data. Changing one makes the values already saved under the
// old name unreachable.
constexpr const char* DebugDisplayKey = "DebugDisplayEnabled";
constexpr const char* SelectedTrackKey = "LastTrackRefSelected";
constexpr const char* PlayedTrackKey = "LastPlayedTrack";
constexpr const char* OnlineMissionsKey = "RealOnlineMissionsPlayedCount";
constexpr const char* FirstLaunchKey = "IsFirstLaunch";
constexpr const char* RestoreRecordKey = "LastOnlineMatchRestoreRecord";

// GetBool and IsFirstLaunch compare with exactly this lower-case spelling, so writer and readers
// must agree on it.
const char* TextOf(bool value) {
    return value ? "true" : "false";
}

}  // namespace

bool ILocalClientPrefs::GetBool(const std::string& keyName, bool defaultValue) {
    const std::string text = GetString(keyName, TextOf(defaultValue));
    // A text such as "1" or "TRUE" gives false, even when the default is true.
    return text.empty() ? defaultValue : text == "true";
}

void ILocalClientPrefs::SetBool(const std::string& keyName, bool value) {
    SetString(keyName, TextOf(value));
}

int64_t ILocalClientPrefs::GetLong(const std::string& keyName, int64_t defaultValue) {
    // The default goes in as text because GetString may store it, and is used again if the stored
    // text does not parse.
    return TryParse<int64_t>(GetString(keyName, ToText(defaultValue))).value_or(defaultValue);
}

void ILocalClientPrefs::SetLong(const std::string& keyName, int64_t value) {
    SetString(keyName, ToText(value));
}

LocalClientPrefs::LocalClientPrefs(std::string playerId, Ptr<IJSON> json)
    : playerId_(std::move(playerId)), json_(std::move(json)) {}

std::string LocalClientPrefs::GetString(const std::string& keyName, const std::string& defaultValue) {
    const std::string key = KeyOf(keyName);
    // The first default sticks: after GetLong("x", 5) on a new key, GetLong("x", 7) still gives 5.
    if (!Preferences::HasKey(key)) Preferences::SetString(key, defaultValue);
    return Preferences::GetString(key);
}

void LocalClientPrefs::SetString(const std::string& keyName, const std::string& value) {
    Preferences::SetString(KeyOf(keyName), value);
}

bool LocalClientPrefs::ReadJson(const std::string& keyName, TypedPtr target) {
    // No default is passed, so a new key is stored as empty text and counts as absent. The default
    // of GetValue is therefore not written to the store, unlike that of GetBool or GetLong.
    const std::string text = GetString(keyName);
    if (text.empty()) return false;
    try {
        json_->DecodeInto(target, text);
        return true;
    } catch (const Exception&) {
        // A stored preference that no longer decodes gives the caller's default.
        EngineLog::Error("Temp workaround. FIXME!\n" + Describe(std::current_exception()));
        return false;
    }
}

void LocalClientPrefs::WriteJson(const std::string& keyName, TypedPtr value) {
    SetString(keyName, json_->EncodeValue(value, nullptr));
}

// DebugDisplayEnabled is declared before prefs_ and so is initialized first, while the parameter
// still holds the pointer. Swapping the two declarations would read from a moved-from pointer.
LocalClientPersistentSettings::LocalClientPersistentSettings(Ptr<ILocalClientPrefs> prefs)
    : DebugDisplayEnabled(TryParse<bool>(prefs->GetString(DebugDisplayKey, "false")).value_or(false)),
      prefs_(std::move(prefs)) {
    // The subscription belongs to this object because the handler uses its prefs_.
    DebugDisplayEnabled.Subscribe(
        *this, [this](bool enabled) { prefs_->SetString(DebugDisplayKey, ToText(enabled)); });
}

std::string LocalClientPersistentSettings::LastTrackRefSelected() const {
    return prefs_->GetString(SelectedTrackKey);
}

void LocalClientPersistentSettings::SetLastTrackRefSelected(const std::string& track) {
    prefs_->SetString(SelectedTrackKey, track);
}

EntityRefId LocalClientPersistentSettings::LastPlayedTrack() const {
    return EntityRefId(prefs_->GetString(PlayedTrackKey));
}

void LocalClientPersistentSettings::SetLastPlayedTrack(const EntityRefId& track) {
    prefs_->SetString(PlayedTrackKey, track.id());
}

int LocalClientPersistentSettings::RealOnlineMissionsPlayedCount() const {
    // The setter writes through SetLong, but both sides meet in the same decimal text. A text that
    // is no int counts as 0.
    return TryParse<int>(prefs_->GetString(OnlineMissionsKey, "0")).value_or(0);
}

void LocalClientPersistentSettings::SetRealOnlineMissionsPlayedCount(int count) {
    prefs_->SetLong(OnlineMissionsKey, count);
}

bool LocalClientPersistentSettings::IsFirstLaunch() const {
    // The first read stores "true", so the answer stays true until SetIsFirstLaunch(false) is
    // called.
    return prefs_->GetString(FirstLaunchKey, "true") == "true";
}

void LocalClientPersistentSettings::SetIsFirstLaunch(bool isFirst) {
    prefs_->SetBool(FirstLaunchKey, isFirst);
}

std::optional<RestoreMatchRecord> LocalClientPersistentSettings::LastOnlineMatchRestoreRecord() const {
    return prefs_->GetValue<std::optional<RestoreMatchRecord>>(RestoreRecordKey);
}

void LocalClientPersistentSettings::SetLastOnlineMatchRestoreRecord(
    const std::optional<RestoreMatchRecord>& record) {
    // An empty optional is written as empty text, which ReadJson takes as absent, so this also
    // clears the record.
    prefs_->SetValue(RestoreRecordKey, record);
}

void RegisterLocalClientPrefs(TypeRegistry& types) {
    // The record is stored as JSON through reflection, which needs its fields registered here.
    types.Class<RestoreMatchRecord>("RestoreMatchRecord")
        .Member<&RestoreMatchRecord::startTime>("startTime")
        .Member<&RestoreMatchRecord::roomName>("roomName")
        .Member<&RestoreMatchRecord::maxPlayersCount>("maxPlayersCount")
        .Member<&RestoreMatchRecord::withFakeRewards>("withFakeRewards");
}

}  // namespace Tav::Kel
