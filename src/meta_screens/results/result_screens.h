// What the player sees after a match, once it has been applied to the saved game. Both screens read only the
// first record of the result, which is the player's own. A choice is requested before `close` runs.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "binding/lists/selection_collection.h"
#include "binding/views/view.h"
#include "rules/meta_models/meta_model.h"
#include "shell/meta_delegates.h"
#include "shell/screens/dialog_contracts.h"

namespace Tav {
class ILocalization;
class RawImage;
class Texture;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class ICvaButton;
class MissionRewardItemViewModel;
class NotifyBadgeViewModel;
struct GameResultForPlayer;

using GameResultRequestHandler = std::function<void(GamePlayResultRequest)>;
using MissionRewardList = DisposableSelectionCollectionModel<Ptr<MissionRewardItemViewModel>>;

/// Throws when the result has no record for the player.
const GameResultForPlayer& OwnRecord(const GameplayResult& result);

/// The short dialog. Its retry is free.
class GameResultViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    /// `missionRef` may be null.
    GameResultViewModel(const MissionRef* missionRef, const GameplayResult& result,
                        const MetaProperty& metaModel, GameResultRequestHandler request, bool isReplay);

    Observable<bool> victory;
    Observable<bool> pve;  ///< A mission was lost.
    Observable<bool> hideReplay;
    ReactiveCommand<> replay;
    MissionRewardList rewards;
};

/// The full screen. It owns the video button that it is given.
class GameResultPveViewModel final : public WithCompositeDisposable, public IRootDialogViewModel {
public:
    static constexpr const char* LID_REWARDS = "LID_REWARDS";
    static constexpr const char* LID_REWARD = "LID_REWARD";
    static constexpr const char* LID_DEFEAT = "LID_DEFEAT";

    /// `regionRef` is null for a single mission. `regionBestBefore` is the stages of the region cleared
    /// before the run began; without it, those that the saved game holds now.
    GameResultPveViewModel(const RegionRef* regionRef, const MissionRef* missionRef,
                           const GameplayResult& result, const MetaProperty& metaModel,
                           GameResultRequestHandler request, const Ptr<ICvaButton>& videoOffer,
                           Ptr<Texture> lastFrame, const Ptr<ILocalization>& localization, bool tutorial,
                           ShowBuyEnergy showBuyEnergy, std::optional<int> regionBestBefore);

    /// Pays the start price again, or else opens the energy shop and stays.
    ReactiveCommand<> replay;
    ReactiveCommand<> next;
    Observable<bool> nextVisible;
    Observable<bool> victory;
    // The better of the saved stars and this match's.
    Observable<bool> star1;
    Observable<bool> star2;
    Observable<bool> star3;
    Observable<bool> doubleRewards;
    Observable<bool> enableStars;
    Observable<std::string> bestResult;
    Observable<std::string> titleStage;
    Observable<std::string> titleDefeat;  ///< For a region run, the region's name.
    Observable<LocalizedStringId> rewardText;
    Observable<Ptr<ICvaButton>> cvaButton;
    Observable<Ptr<Texture>> background;
    MissionRewardList rewards;  ///< Doubled by a watched double-reward video.
    Observable<Ptr<NotifyBadgeViewModel>> homeBadge;
    bool isTutorial;
    bool isCampaign;            ///< A region run; the two below are set only then.
    bool isNewBest = false;     ///< The run cleared more stages than the best before it.
    std::string campaignLevel;  ///< The stages cleared before this one.

private:
    void DescribeRegionRun(const GameResultForPlayer& own, std::optional<int> bestBefore,
                           const ILocalization& localization);
    void ShowStars(const GameResultForPlayer& own);
    void ListRewards(const GameResultForPlayer& own, const Ptr<ICvaButton>& videoOffer);
    bool TryPayStartPrice();
    void Choose(GamePlayResultRequest choice);

    const RegionRef* region_;
    const MissionRef& mission_;
    Ptr<IMetaModel> meta_;
    GameResultRequestHandler request_;
};

/// Shows the last frame of the match behind the full screen.
class GameResultPveView final : public View<GameResultPveViewModel> {
public:
    Handle<RawImage> image;

    void Bind(const Ptr<GameResultPveViewModel>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;
};

void RegisterResultScreens(TypeRegistry& types);

}  // namespace Tav::Kel
