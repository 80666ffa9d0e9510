// The services that the game only reports to: crash reports with app analytics, and a social network.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/base/object.h"

namespace Tav {

struct AppEventParameter {
    std::string name;
    std::variant<std::string, int64_t> value;
};

using AppEventParameters = std::vector<AppEventParameter>;

class ICrashSdk : public virtual Object {
public:
    /// Answers in a later frame. Nothing else may be called before it has said yes.
    virtual void CheckDependencies(std::function<void(bool isAvailable)> onCompleted) = 0;

    virtual void SetCrashUserId(const std::string& id) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void LogBreadcrumb(const std::string& message) = 0;
    virtual void LogException(const std::exception_ptr& error) = 0;

    virtual void SetAnalyticsUserId(const std::string& id) = 0;
    virtual void LogEvent(const std::string& name, const AppEventParameters& parameters) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
};

class ISocialSdk : public virtual Object {
public:
    /// Completes in a later frame.
    virtual void Init(std::function<void()> onCompleted) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    /// The SDK's own name, which heads its part of the hidden info page.
    virtual std::string Name() const = 0;
    virtual std::string AppId() const = 0;
    virtual void LogInWithReadPermissions() = 0;
    virtual void LogOut() = 0;

    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const AppEventParameters& parameters) = 0;

    virtual void SetAdvertiserIdCollectionEnabled(bool enabled) = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
};

}  // namespace Tav
