// The switchboard through which a tutorial plan shapes the HUD. Every write is announced, also one that
// changes nothing. A view holds it const, as `ITutorialHudModel`.
#pragma once

#include <array>
#include <map>
#include <string>

#include "match/scripting/tutorial_message.h"
#include "simulation/paths/branch_selectors.h"

namespace Tav::Kel {

/// A stream of bool that only the controller writes.
class TutorialHudFlag : public Observable<bool> {
public:
    TutorialHudFlag(bool initial) : TutorialHudFlag(ReactiveProperty<bool>(initial)) {}

private:
    friend class TutorialHudController;

    explicit TutorialHudFlag(const ReactiveProperty<bool>& property)
        : Observable(property), property_(property) {}
    void Set(bool value) { property_.SetValueAndForceNotify(value); }

    ReactiveProperty<bool> property_;
};

struct TutorialCardSlotState {
    TutorialHudFlag isVisible = true;
    TutorialHudFlag isEnabled = true;
    TutorialHudFlag isFlipped = false;  ///< Nothing sets it.
    TutorialHudFlag isHighlighted = false;
    TutorialHudFlag isCostHighlighted = false;
};

struct TutorialWaySelectButtonState {
    TutorialHudFlag isVisible = true;
    TutorialHudFlag isEnabled = true;
    TutorialHudFlag isHighlighted = false;
};

class TutorialHudController final : public virtual Object {
public:
    using PlayerFlags = std::array<TutorialHudFlag, 3>;  ///< By player index.

    TutorialHudFlag isSettingsEnabled = true;
    TutorialHudFlag isCardsBarEnabled = true;
    TutorialHudFlag isNextCardEnabled = true;
    TutorialHudFlag isManaBarEnabled = true;
    TutorialHudFlag isManaFullBarGlareEnabled = true;
    TutorialHudFlag isWaySelectionEnabled = true;
    TutorialHudFlag isLapProgressBarEnabled = true;
    TutorialHudFlag isLapCounterEnabled = true;
    TutorialHudFlag isScreenBlocked = false;
    TutorialHudFlag isManaBarHighlighted = false;
    TutorialHudFlag isWallHighlighted = false;
    PlayerFlags isHpBarVisible{true, true, true};
    PlayerFlags isHpBarHighlighted{false, false, false};
    PlayerFlags isCastBubbleHighlighted{false, false, false};
    PlayerFlags isPlayerGlowing{false, false, false};
    TutorialHudFlag isSelfArrowVisible = true;
    std::array<TutorialCardSlotState, 5> cardSlotStates;
    std::map<BranchType, TutorialWaySelectButtonState> waySelectButtonStates{
        {BranchType::Top, {}}, {BranchType::Middle, {}}, {BranchType::Bottom, {}}};

    /// The empty text hides the tip.
    Observable<std::string> tip() const { return tip_; }
    Observable<Ptr<ITutorialMessageViewModel>> message() const { return message_; }

    /// The settings button, both lap displays, the mana and cards bars and the way selection.
    void SetHudVisibility(bool isVisible);
    void SetSettingsButtonVisibility(bool isVisible) { isSettingsEnabled.Set(isVisible); }
    void SetLapProgressVisibility(bool isVisible) { isLapProgressBarEnabled.Set(isVisible); }
    void SetLapCounterVisibility(bool isVisible) { isLapCounterEnabled.Set(isVisible); }
    void SetManaBarVisibility(bool isVisible) { isManaBarEnabled.Set(isVisible); }
    void SetManaFullBarGlareVisibility(bool isVisible) { isManaFullBarGlareEnabled.Set(isVisible); }
    void SetCardsBarVisibility(bool isVisible) { isCardsBarEnabled.Set(isVisible); }
    void SetNextCardEnabled(bool isVisible) { isNextCardEnabled.Set(isVisible); }
    void SetWaySelectionVisibility(bool isVisible) { isWaySelectionEnabled.Set(isVisible); }
    void SetManaBarHighlighted(bool value) { isManaBarHighlighted.Set(value); }
    void SetHpBarVisible(int playerIndex, bool value) { At(isHpBarVisible, playerIndex).Set(value); }
    void SetSelfArrowVisibility(bool value) { isSelfArrowVisible.Set(value); }
    void SetScreenBlocked(bool isBlocked) { isScreenBlocked.Set(isBlocked); }
    void ShowTip(const std::string& text) { tip_.OnNext(text); }
    void HideTip() { ShowTip({}); }

    // The foreground highlights.
    void SetWallHighlighted(bool value);
    void SetHpBarHighlighted(int playerIndex, bool value);
    void SetCastBubleHighlighted(int playerIndex, bool value);
    void SetPlayerGlowingState(int playerIndex, bool value);
    void SetAllPlayersGlowingState(bool value);
    /// Switches them off for good, so that none can cover a dialog.
    void prohibitAllForegroundHighlight();

    // The forms for all cards leave the fifth slot alone.
    void ConfigureCardButton(int cardIndex, bool isVisible, bool isEnabled, bool isFlipped,
                             bool isHighlighted);
    void ConfigureAllCardButtons(bool isVisible, bool isEnabled, bool isFlipped, bool isHighlighted);
    void ConfigureCardCostHighlight(int cardIndex, bool isCostHighlighted);
    void ConfigureAllCardCostHighlight(bool isCostHighlighted);
    void ConfigureWaySelectButton(BranchType branchType, bool isVisible, bool isEnabled, bool isHighlighted);
    void ConfigureAllWaySelectButtons(bool isVisible, bool isEnabled, bool isHighlighted);

    // The controller disposes a message when it is hidden or replaced.
    Ptr<ILocalizedTutorialMessageViewModel> ShowTextMessage(std::string context, LocalizedStringId messageId);
    void ShowTutorialMessage(Ptr<ITutorialMessageViewModel> viewModel);
    void HideTutorialMessage();

private:
    void Highlight(TutorialHudFlag& flag, bool value);

    Subject<std::string> tip_;
    ReactiveProperty<Ptr<ITutorialMessageViewModel>> message_;
    bool isForegroundHighlightProhibited_ = false;
};

using ITutorialHudController = TutorialHudController;
using ITutorialHudModel = const TutorialHudController;

}  // namespace Tav::Kel
