// Marks one player's device as a test device for the rewarded-video network. The mark survives restarts.
#pragma once

#include "rules/client/local_client_prefs.h"
#include "services/wrappers/video.h"

namespace Tav::Kel {

class TestDeviceMarker final : public ITestDeviceMarker {
public:
    static constexpr const char* FAN_CURSER_PREFS_ID = "FAN_CURSER_PREFS_ID";

    explicit TestDeviceMarker(Ptr<ILocalClientPrefs> prefs) : prefs_(std::move(prefs)) {}

    void Prepare() override {}
    void Enable() override { prefs_->SetBool(FAN_CURSER_PREFS_ID, true); }
    void Disable() override { prefs_->SetBool(FAN_CURSER_PREFS_ID, false); }
    bool IsEnable() const override { return prefs_->GetBool(FAN_CURSER_PREFS_ID); }

private:
    Ptr<ILocalClientPrefs> prefs_;
};

}  // namespace Tav::Kel
