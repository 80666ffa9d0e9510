// The component of the service that would show advertisements on surfaces of the scene. This stand-in keeps
// what it is told, and neither fetches nor draws anything.
#pragma once

#include "engine/graphics/camera.h"

namespace Tav {

class InGameAdsEngine : public Component {
public:
    enum class LogLevel { Debug, Verbose, Warning, Error, None };

    std::string appId;
    std::string appKey;
    LogLevel logLevel = LogLevel::None;
    Handle<Camera> gameViewCamera;

    void SetConsent(bool isGranted, std::string consentString) {
        hasConsent_ = isGranted;
        consentString_ = std::move(consentString);
    }
    bool hasConsent() const { return hasConsent_; }

protected:
    void OnAwake() override;

private:
    bool hasConsent_ = false;
    std::string consentString_;
};

}  // namespace Tav
