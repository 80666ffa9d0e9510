// A menu header with the player's level, two counting currencies and the rating. The shipped screens use only
// its two functions for the experience.
#pragma once

#include "binding/bindings/vfx_particle_evt.h"
#include "binding/tooltips/tooltip_service.h"
#include "rules/meta_models/meta_model.h"

namespace Tav {
class ILocalization;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class IMetaNavigator;

class TopBarPlayerViewModel final : public WithCompositeDisposable {
public:
    /// "150/200" within the current level, or the text "MAX_LVL".
    static std::string FormatPlayerExp(const IMetaModel& metaModel, const ILocalization& localization);
    /// From 0 to 1 within the current level; 1 at the last.
    static float LevelProgress(const IMetaModel& metaModel);

    TopBarPlayerViewModel(const MetaProperty& meta, const Ptr<ITooltipManager>& tooltips,
                          const Ptr<ILocalization>& localization);

    ReactiveCommand<> openProfile;
    ReactiveCommand<> showLevelTooltip;
    ITooltipObserver levelTooltip;
    Observable<std::string> currencyExp;
    Observable<std::string> currentLvl;
    Observable<float> progressLvl;
};

/// A reward freezes its counter until the view says, through `enableAnimation...`, that the particles
/// arrived.
class TopBarCurrencyViewModel final : public WithCompositeDisposable {
public:
    TopBarCurrencyViewModel(const MetaProperty& meta, const Ptr<IMetaNavigator>& navigator,
                            const Ptr<ITooltipManager>& tooltips, const Ptr<ILocalization>& localization,
                            const IMetaEvents& events);

    ReactiveCommand<> openStoreSc;
    ReactiveCommand<> openStoreHc;
    Observable<bool> redirectEnabled;
    ReactiveCommand<> showScTooltip;
    ReactiveCommand<> showHcTooltip;
    ITooltipObserver scTooltip;
    ITooltipObserver hcTooltip;
    Observable<VFXParticleEvt> rewardSoftCurrency;
    Observable<VFXParticleEvt> rewardHardCurrency;
    Subject<> enableAnimationSc;
    Subject<> enableAnimationHc;
    Observable<std::string> CurrencySoft;
    Observable<std::string> CurrencyHard;
};

class TopBarViewModel final : public WithCompositeDisposable {
public:
    /// `showSettings` may be empty.
    TopBarViewModel(const MetaProperty& meta, const Ptr<ILocalization>& localization,
                    std::function<void()> showSettings, const Observable<bool>& tutorialActive,
                    Ptr<Object> badge, const Ptr<TopBarPlayerViewModel>& playerPart,
                    const Ptr<TopBarCurrencyViewModel>& currencyPart);

    Observable<Ptr<TopBarPlayerViewModel>> player;
    Observable<Ptr<TopBarCurrencyViewModel>> currency;
    Ptr<Object> supportBadge;
    Observable<bool> isTutorialActive;
    ReactiveCommand<> openSettings;
    ReactiveCommand<> openNews;
    ReactiveCommand<> openLeaderboards;
    Observable<std::string> arenaIcon;
    Observable<std::string> CurrentRating;
    Observable<bool> showRating;
    Subject<> enableAnimationSc;
    Subject<> enableAnimationHc;
    ReactiveProperty<bool> isOfflineBuild{true};
};

void RegisterTopBar(TypeRegistry& types);

}  // namespace Tav::Kel
