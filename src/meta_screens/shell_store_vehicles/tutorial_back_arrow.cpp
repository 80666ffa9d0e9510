/*
 * Ties a dialog's close command to the tutorial's back event for logging, and tells the dialog
 * whether to enable its back arrow.
 */
#include "meta_screens/shell_store_vehicles/tutorial_back_arrow.h"

#include "meta_screens/missions_progression/meta_tutorial.h"

namespace Tav::Kel {

Observable<bool> TutorialBackArrow::Attach(const Observable<Unit>& close, std::string screenName,
                                           WithCompositeDisposable& owner) const {
    owner.Add(
        LogTutorialPresses(close, tutorial->emitBackEvent, analytics, rules, "back", std::move(screenName)));
    // True while a battle mode is set, whichever mission type it holds.
    return tutorial->battleMode.Select(
        [](const std::optional<MissionType>& mode) { return mode.has_value(); });
}

}  // namespace Tav::Kel
