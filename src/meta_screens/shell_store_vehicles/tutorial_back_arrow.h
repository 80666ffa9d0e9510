// The tutorial's way out of a dialog that stands between the player and a battle mode not yet tried.
#pragma once

#include <string>
#include "runtime/reactive/observable.h"

namespace Tav {
class GameAnalytics;
}  // namespace Tav

namespace Tav::Kel {

class IMetaTutorialModel;
class PlayRules;

struct TutorialBackArrow {
    Ptr<IMetaTutorialModel> tutorial;
    Ptr<GameAnalytics> analytics;
    Ptr<PlayRules> rules;

    /// Gives the dialog's `backArrowEnabled`. While `owner` lasts, each `close` under the arrow is logged
    /// with `screenName`. Nothing that subscribes to `close` before it may dispose the owner.
    Observable<bool> Attach(const Observable<Unit>& close, std::string screenName,
                            WithCompositeDisposable& owner) const;
};

}  // namespace Tav::Kel
