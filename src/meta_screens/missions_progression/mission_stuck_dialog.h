// Offers a way out to a player who has failed too many missions in a row. The count outlives the process.
#pragma once

#include "rules/meta_models/meta_model.h"
#include "shell/meta_delegates.h"

namespace Tav::Kel {

class ILocalClientPrefs;

class MissionStuckDialogController final : public IMissionStuckDialogController {
public:
    MissionStuckDialogController(ShowGenericDialogViewModel showGenericDialog,
                                 ShowBattleScreen showBattleScreen,
                                 ShowVehicleSelectionDialog showVehicleSelection,
                                 Ptr<ILocalClientPrefs> localPrefs, const MetaProperty& metaModel);

    /// The tutorial's mission neither counts nor resets the count.
    void MissionFinished(const MissionRef* mission, bool success, std::function<void()> close) override;

private:
    void Show(const std::function<void()>& close);

    ShowGenericDialogViewModel showGenericDialog_;
    ShowBattleScreen showBattleScreen_;
    ShowVehicleSelectionDialog showVehicleSelection_;
    Ptr<ILocalClientPrefs> localPrefs_;
    MetaProperty metaModel_;
};

}  // namespace Tav::Kel
