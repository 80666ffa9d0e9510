// Small values that belong to one player but not to the saved game. They are kept as text in the preference
// store, under the key's name, "_" and the player id. Reading a key that was never written stores the
// default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "reference/entity_ref_id.h"
#include "runtime/reactive/reactive_property.h"
#include "runtime/reflection/type_of.h"

namespace Tav {
class IJSON;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class ILocalClientPrefs : public virtual Object {
public:
    virtual std::string GetString(const std::string& keyName, const std::string& defaultValue = {}) = 0;
    virtual void SetString(const std::string& keyName, const std::string& value) = 0;

    /// True only for the exact text "true"; an empty text gives the default.
    bool GetBool(const std::string& keyName, bool defaultValue = false);
    void SetBool(const std::string& keyName, bool value);
    /// A stored text that is no number gives the default.
    int64_t GetLong(const std::string& keyName, int64_t defaultValue = 0);
    void SetLong(const std::string& keyName, int64_t value);

    /// A reflected type, as JSON. A text that does not decode is logged and gives the default.
    template <class T>
    T GetValue(const std::string& keyName, T defaultValue = T()) {
        if constexpr (std::is_same_v<T, bool>) {
            return GetBool(keyName, defaultValue);
        } else {
            T stored = T();
            return ReadJson(keyName, TypedPtrTo(stored)) ? stored : defaultValue;
        }
    }

    /// A null pointer or an empty optional stores the empty text.
    template <class T>
    void SetValue(const std::string& keyName, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            SetBool(keyName, value);
        } else if constexpr (requires { *value, !value; }) {
            value ? WriteJson(keyName, TypedPtrTo(*value)) : SetString(keyName, {});
        } else {
            WriteJson(keyName, TypedPtrTo(value));
        }
    }

private:
    /// False when there is nothing usable; `target` is then unspecified.
    virtual bool ReadJson(const std::string& keyName, TypedPtr target) = 0;
    virtual void WriteJson(const std::string& keyName, TypedPtr value) = 0;
};

class LocalClientPrefs final : public ILocalClientPrefs {
public:
    LocalClientPrefs(std::string playerId, Ptr<IJSON> json);

    std::string GetString(const std::string& keyName, const std::string& defaultValue = {}) override;
    void SetString(const std::string& keyName, const std::string& value) override;

private:
    bool ReadJson(const std::string& keyName, TypedPtr target) override;
    void WriteJson(const std::string& keyName, TypedPtr value) override;
    std::string KeyOf(const std::string& keyName) const { return keyName + "_" + playerId_; }

    std::string playerId_;
    Ptr<IJSON> json_;
};

/// Reads its key once, and so does not see what others write to it later.
template <class T>
class CachedLocalClientPrefs {
public:
    CachedLocalClientPrefs(Ptr<ILocalClientPrefs> prefs, std::string keyName, T defaultValue = T())
        : prefs_(std::move(prefs)),
          keyName_(std::move(keyName)),
          cache_(prefs_->GetValue<T>(keyName_, std::move(defaultValue))) {}

    const T& GetValue() const { return cache_; }
    void SetForceValue(T value) {
        cache_ = std::move(value);
        prefs_->SetValue(keyName_, cache_);
    }

private:
    Ptr<ILocalClientPrefs> prefs_;
    std::string keyName_;
    T cache_;
};

/// An online match to return to.
struct RestoreMatchRecord {
    DateTime startTime;  ///< UTC.
    std::string roomName;
    int maxPlayersCount = 0;
    bool withFakeRewards = false;
};

class LocalClientPersistentSettings final : public WithCompositeDisposable {
public:
    explicit LocalClientPersistentSettings(Ptr<ILocalClientPrefs> prefs);

    /// Every value is stored.
    ReactiveProperty<bool> DebugDisplayEnabled;

    std::string LastTrackRefSelected() const;
    void SetLastTrackRefSelected(const std::string& track);
    EntityRefId LastPlayedTrack() const;
    void SetLastPlayedTrack(const EntityRefId& track);
    int RealOnlineMissionsPlayedCount() const;
    void SetRealOnlineMissionsPlayedCount(int count);
    bool IsFirstLaunch() const;
    void SetIsFirstLaunch(bool isFirst);
    std::optional<RestoreMatchRecord> LastOnlineMatchRestoreRecord() const;
    void SetLastOnlineMatchRestoreRecord(const std::optional<RestoreMatchRecord>& record);

private:
    Ptr<ILocalClientPrefs> prefs_;
};

void RegisterLocalClientPrefs(TypeRegistry& types);

}  // namespace Tav::Kel
