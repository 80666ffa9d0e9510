// What the player sees when the environment closes the game: for maintenance, or until it is updated.
#pragma once

#include "shell/meta_delegates.h"

namespace Tav {
class ILocalization;
}

namespace Tav::Kel {

class IRootViewModel;

struct MaintenanceException : Exception {
    MaintenanceException(bool isUnderMaintenance, bool isUpdateForced, std::string url)
        : maintenance(isUnderMaintenance), forcedUpdate(isUpdateForced), updateURL(std::move(url)) {}

    bool maintenance;
    bool forcedUpdate;
    std::string updateURL;
};

class IRootMaintenanceProcessor : public virtual Object {
public:
    /// Maintenance comes before a forced update.
    virtual void ProcessMaintainanceException(const MaintenanceException& me) = 0;
};

class RootMaintenanaceProcessor final : public IRootMaintenanceProcessor {
public:
    RootMaintenanaceProcessor(Ptr<IRootViewModel> rootViewModel, DoSoftRestart doSoftRestart,
                              Ptr<ILocalization> localization);

    void ProcessMaintainanceException(const MaintenanceException& me) override;

private:
    Ptr<IRootViewModel> rootViewModel_;
    DoSoftRestart doSoftRestart_;
    Ptr<ILocalization> localization_;
};

}  // namespace Tav::Kel
