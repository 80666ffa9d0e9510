/*
 * Polls the player's level and, when it changes, stores it, sends an event and asks for the
 * fanfare. The fanfare's view model works out the experience, health and damage figures, first as
 * they stood for the level before and then, after a skip, for the new one. Its view draws the roll
 * tick by tick from the first figures and ends on the settled ones. The view and the view model
 * meet in two commands: the player's tap, and the end of the final animation.
 */
#include "meta_screens/missions_progression/level_up.h"

#include "content/combat/vehicles.h"
#include "content/meta/progression.h"
#include "engine/animation/animation.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/canvas/widgets/text.h"
#include "engine/scene/node_streams.h"
#include "foundation/events/event_aggregator.h"
#include "reference/reference.h"
#include "rules/client/local_client_prefs.h"
#include "rules/meta_models/inventory_models.h"
#include "rules/meta_models/player_model.h"
#include "runtime/base/format.h"
#include "runtime/math/mathf.h"
#include "runtime/reflection/type_registry.h"
#include "services/wrappers/analytics_events.h"
#include "widgets/animation/animation_events.h"
#include "widgets/selection/selection_pipelines.h"

namespace Tav::Kel {
namespace {

constexpr double CheckSeconds = 0.5;
constexpr const char* GainFormat = "{0}<color=green> (+{1})";

// Keeps the order of the input: insert reports false for a type that was already seen, so later
// vehicles of that type are dropped.
std::vector<const VehicleRef*> FirstOfEachType(const std::vector<const VehicleRef*>& vehicles) {
    std::vector<const VehicleRef*> firsts;
    OrderedSet<EntityRefId> types;
    for (const VehicleRef* vehicle : vehicles) {
        if (types.insert(Require(vehicle->typeRef).id).second) firsts.push_back(vehicle);
    }
    return firsts;
}

/// Nothing to gain counts as a full bar.
float ShareOf(int64_t part, int64_t whole) {
    // The casts come before the division because whole numbers would lose the fraction: 50 of 200
    // gives 0.25, not 0.
    return whole == 0 ? 1 : Mathf::Clamp01(static_cast<float>(part) / static_cast<float>(whole));
}

}  // namespace

// With nothing stored the last level counts as 1, so a new player at level 1 sees no fanfare,
// while one at level 5 sees it at the first check. The stored level is read through the member
// localPrefs_, as the argument has been moved from by then.
MetaLevelUpHandler::MetaLevelUpHandler(Ptr<IMetaModel> meta, const Ptr<IRootViewModel>& /*root*/,
                                       Ptr<ILocalClientPrefs> localPrefs, ShowLevelUpFanfare showLevelUp,
                                       Ptr<EventAggregator> aggregator)
    : meta_(std::move(meta)),
      localPrefs_(std::move(localPrefs)),
      showLevelUp_(std::move(showLevelUp)),
      aggregator_(std::move(aggregator)),
      lastShowedLevel_(localPrefs_->GetLong(PrefsId, 1)) {
    Observables::Interval(TimeSpan::FromSeconds(CheckSeconds)).Subscribe(*this, [this] { Check(); });
}

void MetaLevelUpHandler::Check() {
    const int64_t level = meta_->player().level();
    // The exchange records the new level before anything is shown, so the next check half a second
    // later stays quiet even if the fanfare is still open. A jump from level 3 to 6 gives one
    // event, with 6.
    if (std::exchange(lastShowedLevel_, level) == level) return;
    // Stored before the fanfare opens, so a game closed during it does not announce the level
    // again.
    localPrefs_->SetLong(PrefsId, level);
    aggregator_->Send(LevelUpEvent{level});
    showLevelUp_({}).Ignore();
}

// deltaHealth reads prevHealth, so prevHealth must stay declared before it. With a health of 100
// at the level before and 120 now, they hold 100 and 20.
HpVisualData::HpVisualData(const VehicleRef* vehicleRef, const IMetaModel& meta)
    : iconRarity(Require(vehicleRef->rarityRef).frameIcon),
      iconClass(Require(vehicleRef->typeRef).icon),
      typeName(vehicleRef->typeRef->lidName),
      prevHealth(vehicleRef->GetUpgradeRefForLevel(meta.player().level() - 1)->health),
      deltaHealth(vehicleRef->GetUpgradeRefForLevel(meta.player().level())->health - prevHealth) {}

LevelUpFanfareViewModel::LevelUpFanfareViewModel(const MetaProperty& meta, const Ptr<IReference>& reference) {
    const IMetaModel& model = *meta.Value();
    const PlayerModel& player = model.player();
    // Say the previous, present and next levels start at 100, 300 and 600, and the player has 350.
    // Then count goes from 0 to 50 and totalCount from 250 to 300. A missing neighbour takes the
    // present start, so at the last level the settled total is 0 and the bar is full.
    const int64_t start = player.levelRef()->experience;
    const int64_t previousStart = player.prevLevelRef() ? player.prevLevelRef()->experience : start;
    const int64_t nextStart = player.nextLevelRef() ? player.nextLevelRef()->experience : start;

    // Both values are worked out now; either skip just replaces the first with the second. Later
    // changes of the model do not reach these properties.
    const auto untilSkip = [this]<class T>(const T& rolling, const T& settled) {
        const auto skips = skipAnimation.Merge(onAnimationSkip).Select([settled] { return settled; });
        return AddTo(skips.ToReadOnlyReactiveProperty(rolling), *this);
    };
    textLevel = untilSkip(ToText(player.level() - 1), ToText(player.level()));
    count = untilSkip(int64_t{0}, player.exp() - start);
    totalCount = untilSkip(player.exp() - previousStart, nextStart - start);
    visibleProgress = meta.Select([](const Ptr<IMetaModel>& current) {
        return current->player().level() != current->player().maxLevel();
    });

    const auto describe = [&model](const VehicleRef* vehicle) { return Make<HpVisualData>(vehicle, model); };
    items = AddTo(ToDisposableSelectionCollection(FirstOfEachType(reference->GetAll<VehicleRef>()), describe),
                  *this);

    const VehicleUpgradeRef& upgrade = Require(model.vehicles().GetVehicleUpgradeRef());
    // The gain is measured against the selected vehicle's upgrade one level down, by the upgrade's
    // own level and not the player's. Damage of 40 after 35 shows 40 and +5.
    const VehicleUpgradeRef& lower =
        *model.vehicles().GetSelectedVehicle()->GetUpgradeRefForLevel(upgrade.level - 1);
    damage = Observables::Return(Format(GainFormat, upgrade.uiDamage, upgrade.uiDamage - lower.uiDamage));
    health = Observables::Return(Format(GainFormat, upgrade.health, upgrade.health - lower.health));
}

void LevelUpFanfareView::Bind(const Ptr<LevelUpFanfareViewModel>& fanfare, ITypedBinder&,
                              CompositeDisposable& container) {
    // ShowTick divides by periodCount, and without ticks there is no roll to show.
    if (periodCount <= 0) return;
    const Observable<Unit> taps = fanfare->onAnimationSkip;

    finalAnimatorEvents->ObserveAnimationEvent(finalEventName).Subscribe(*this, [fanfare] {
        fanfare->skipAnimation.Execute();
    });

    // A tap completes the sequence early, and completion, not the single ticks, is what leads to
    // the final state.
    const Observable<Unit> rolling =
        PlayRoutineAsObservable(animationTick).Repeat(periodCount).TakeUntil(taps);
    const auto delayed =
        Observables::Timer(TimeSpan::FromSeconds(startDelay)).SelectMany([rolling] { return rolling; });
    // The final figures are read at completion. They are the settled ones only if a tap or the
    // final animation event has reached the view model by then.
    AddTo(delayed.Subscribe([] {}, ErrorHandler(), [this, fanfare] { ShowFinalState(*fanfare); }), *this);

    // StartWith draws the first tick at once, before the animation sends an event. The total is
    // captured here, so the roll keeps counting towards the earlier figure.
    textAnimatorEvents->ObserveAnimationEvent(animationEventName)
        .StartWith(Unit{})
        .TakeUntil(taps)
        .Subscribe(container, [this, total = fanfare->totalCount.Value()] { ShowTick(total); });

    // It hears a tap before the roll does, so the tap that ends the roll does not close as well.
    taps.Subscribe(*this, [this, fanfare] {
        // ticks_ reaches periodCount either in ShowFinalState or through the last ShowTick, so a
        // tap after either one closes.
        if (ticks_ >= periodCount) fanfare->close.Execute();
    });
}

void LevelUpFanfareView::ShowTick(int64_t total) {
    // The text uses the tick before the increment and the bar the one after. With a total of 250
    // and 10 periods, the first call shows 0/250 and a bar of 0.1, the second 25/250 and 0.2, the
    // tenth 225/250 and a full bar.
    const double shown = std::floor(static_cast<double>(total) * ticks_++ / periodCount);
    textField->SetText(Format("{0}/{1}", shown, total));
    progressBar->SetValue(ShareOf(ticks_, periodCount));
}

void LevelUpFanfareView::ShowFinalState(const LevelUpFanfareViewModel& fanfare) {
    // Marks the roll as over, also when it was cut short, so that the next tap closes the fanfare.
    ticks_ = periodCount;
    textField->SetText(Format("{0}/{1}", fanfare.count.Value(), fanfare.totalCount.Value()));
    progressBar->SetValue(ShareOf(fanfare.count.Value(), fanfare.totalCount.Value()));
}

void RegisterLevelUp(TypeRegistry& types) {
    types.Class<HpVisualData>("HpVisualData")
        .Member<&HpVisualData::iconRarity>("iconRarity")
        .Member<&HpVisualData::iconClass>("iconClass")
        .Member<&HpVisualData::typeName>("typeName")
        .Member<&HpVisualData::prevHealth>("prevHealth")
        .Member<&HpVisualData::deltaHealth>("deltaHealth");
    types.Class<LevelUpFanfareViewModel, IRootDialogViewModel>("LevelUpFanfareViewModel")
        .Member<&LevelUpFanfareViewModel::textLevel>("textLevel")
        .Member<&LevelUpFanfareViewModel::count>("count")
        .Member<&LevelUpFanfareViewModel::totalCount>("totalCount")
        .Member<&LevelUpFanfareViewModel::visibleProgress>("visibleProgress")
        .Member<&LevelUpFanfareViewModel::items>("items")
        .Member<&LevelUpFanfareViewModel::onAnimationSkip>("onAnimationSkip")
        .Member<&LevelUpFanfareViewModel::skipAnimation>("skipAnimation")
        .Member<&LevelUpFanfareViewModel::damage>("damage")
        .Member<&LevelUpFanfareViewModel::health>("health");
    // periodCount starts at 0, with which Bind does nothing, so it has to be set before the view
    // is bound.
    types.Class<LevelUpFanfareView, ViewBase>("LevelUpFanfareView")
        .Member<&LevelUpFanfareView::progressBar>("progressBar")
        .Member<&LevelUpFanfareView::startDelay>("startDelay")
        .Member<&LevelUpFanfareView::periodCount>("periodCount")
        .Member<&LevelUpFanfareView::textField>("textField")
        .Member<&LevelUpFanfareView::animationTick>("animationTick")
        .Member<&LevelUpFanfareView::textAnimatorEvents>("textAnimatorEvents")
        .Member<&LevelUpFanfareView::finalAnimatorEvents>("finalAnimatorEvents")
        .Member<&LevelUpFanfareView::animationEventName>("animationEventName")
        .Member<&LevelUpFanfareView::finalEventName>("finalEventName");
}

}  // namespace Tav::Kel
