/*
 * Turns badge counters into what a menu dot shows: its text, its colour and whether it is active.
 * NotificationsViewModel takes the counters from the badges model that is current when it is
 * built, adds some of them up, and hands each stream to its own NotifyBadgeViewModel. The
 * condition on the card step, in contrast, is worked out again whenever the meta model changes.
 */
#include "meta_screens/missions_progression/notifications.h"

#include "content/meta/tutorial.h"
#include "rendering/model_viewer/color_ext.h"
#include "rules/meta_models/badges_model.h"
#include "rules/meta_models/tutorial_model.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "shell/menu_streams.h"

namespace Tav::Kel {
namespace {

bool HasMarks(const BadgeCounter& marks) {
    return marks.count() > 0;
}

std::string MarkText(const BadgeCounter& marks) {
    return marks.red > 0 || marks.green > 0 ? "!" : "";
}

// Red replaces green and is not added to it: 2 red and 3 green show 2. Without marks this gives 0,
// but the badge is then inactive.
std::string NumberText(const BadgeCounter& marks) {
    return ToText(marks.red > 0 ? marks.red : marks.green);
}

Color ColorOf(const BadgeCounter& marks) {
    return marks.red > 0 ? Color(1, 0, 0, 1) : ColorExt::FromString("#67d019");
}

}  // namespace

// The colour skips counters without marks; otherwise a red badge would turn green as its last mark
// goes, since ColorOf falls back to green.
NotifyBadgeViewModel::NotifyBadgeViewModel(const Observable<BadgeCounter>& marks,
                                           const Observable<bool>& visible, bool showBoolCounter)
    : counter(marks.Select(showBoolCounter ? &MarkText : &NumberText)),
      color(marks.Where(&HasMarks).Select(&ColorOf)),
      active(And(marks.Select(&HasMarks), visible.IsNull() ? Observables::Return(true) : visible)) {}

NotificationsViewModel::NotificationsViewModel(const MetaProperty& meta) {
    const BadgesModel& badges = meta.Value()->badges();
    const Observable<BadgeCounter> quests = badges.questsBadge->GetCounter();
    const Observable<BadgeCounter> support = badges.supportBadge->GetCounter();
    // CombineLatest gives nothing until both of its sources have a value, then a new sum whenever
    // one of them changes.
    const Observable<BadgeCounter> home = badges.homeBadge->GetCounter()
                                              .CombineLatest(quests, std::plus<>())
                                              .CombineLatest(support, std::plus<>());
    const Observable<bool> hasUsedCard = meta.Select([](const Ptr<IMetaModel>& model) {
        return model->tutorial().HasFinishedMetaStep(model->tutorial().configRef->useCardStepRef);
    });

    questsBadge = AddTo(Make<NotifyBadgeViewModel>(quests), *this);
    // The empty observable sets no condition; it is passed only to reach the last argument.
    supportBadge = AddTo(Make<NotifyBadgeViewModel>(support, Observable<bool>(), true), *this);
    shopBadge = AddTo(Make<NotifyBadgeViewModel>(badges.shopBadge->GetCounter(), hasUsedCard), *this);
    // Needs the card step finished and visibleHomeBadge set. That property already holds its
    // initial true, as members are initialised before this body runs.
    homeBadge = AddTo(Make<NotifyBadgeViewModel>(home, And(hasUsedCard, visibleHomeBadge)), *this);
    dronesBadge = AddTo(Make<NotifyBadgeViewModel>(badges.dronesBadge->GetCounter()), *this);
}

void RegisterNotifications(TypeRegistry& types) {
    types.Class<NotifyBadgeViewModel>("NotifyBadgeViewModel")
        .Member<&NotifyBadgeViewModel::counter>("counter")
        .Member<&NotifyBadgeViewModel::color>("color")
        .Member<&NotifyBadgeViewModel::active>("active");
}

}  // namespace Tav::Kel
