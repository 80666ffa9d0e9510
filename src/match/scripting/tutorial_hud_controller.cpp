/*
 * Turns a tutorial's calls into flags and a current message that can be observed, without touching
 * a widget here. The calls for all cards, ways or players loop over what the calls for one do.
 * Wall, bar, bubble and player highlights share a gate that can be shut, and at most one message
 * is shown at a time.
 */
#include "match/scripting/tutorial_hud_controller.h"

namespace Tav::Kel {
namespace {

// The loops visit slots 0 to 3, so `cardSlotStates` has to hold at least that many.
constexpr int cardsInHand = 4;

}  // namespace

void TutorialHudController::SetHudVisibility(bool isVisible) {
    SetSettingsButtonVisibility(isVisible);
    SetLapProgressVisibility(isVisible);
    SetLapCounterVisibility(isVisible);
    SetManaBarVisibility(isVisible);
    SetCardsBarVisibility(isVisible);
    SetWaySelectionVisibility(isVisible);
}

void TutorialHudController::SetWallHighlighted(bool value) {
    Highlight(isWallHighlighted, value);
}

void TutorialHudController::SetHpBarHighlighted(int playerIndex, bool value) {
    Highlight(At(isHpBarHighlighted, playerIndex), value);
}

void TutorialHudController::SetCastBubleHighlighted(int playerIndex, bool value) {
    Highlight(At(isCastBubbleHighlighted, playerIndex), value);
}

void TutorialHudController::SetPlayerGlowingState(int playerIndex, bool value) {
    Highlight(At(isPlayerGlowing, playerIndex), value);
}

void TutorialHudController::SetAllPlayersGlowingState(bool value) {
    for (TutorialHudFlag& flag : isPlayerGlowing) {
        Highlight(flag, value);
    }
}

// The gate is shut last because the glow is turned off through Highlight, which would ignore the
// call once the flag is set. The other flags are set directly. Calling this again changes nothing,
// and no method here opens the gate again.
void TutorialHudController::prohibitAllForegroundHighlight() {
    SetAllPlayersGlowingState(false);
    for (PlayerFlags* flags : {&isHpBarHighlighted, &isCastBubbleHighlighted}) {
        for (TutorialHudFlag& flag : *flags) {
            flag.Set(false);
        }
    }
    isWallHighlighted.Set(false);
    isForegroundHighlightProhibited_ = true;
}

// While the gate is shut a request is dropped, not stored for later, and that goes for false as
// well as true. Card and way button highlights do not pass through here.
void TutorialHudController::Highlight(TutorialHudFlag& flag, bool value) {
    if (!isForegroundHighlightProhibited_) {
        flag.Set(value);
    }
}

void TutorialHudController::ConfigureCardButton(int cardIndex, bool isVisible, bool isEnabled,
                                                bool /*isFlipped*/, bool isHighlighted) {
    TutorialCardSlotState& slot = At(cardSlotStates, cardIndex);
    slot.isVisible.Set(isVisible);
    slot.isEnabled.Set(isEnabled);
    slot.isHighlighted.Set(isHighlighted);
}

void TutorialHudController::ConfigureAllCardButtons(bool isVisible, bool isEnabled, bool isFlipped,
                                                    bool isHighlighted) {
    for (int i = 0; i < cardsInHand; ++i) {
        ConfigureCardButton(i, isVisible, isEnabled, isFlipped, isHighlighted);
    }
}

// Kept apart from ConfigureCardButton, so setting up a card again leaves its cost highlight as it
// was.
void TutorialHudController::ConfigureCardCostHighlight(int cardIndex, bool isCostHighlighted) {
    At(cardSlotStates, cardIndex).isCostHighlighted.Set(isCostHighlighted);
}

void TutorialHudController::ConfigureAllCardCostHighlight(bool isCostHighlighted) {
    for (int i = 0; i < cardsInHand; ++i) {
        ConfigureCardCostHighlight(i, isCostHighlighted);
    }
}

void TutorialHudController::ConfigureWaySelectButton(BranchType branchType, bool isVisible, bool isEnabled,
                                                     bool isHighlighted) {
    // An unknown branch throws before any flag has changed, and the lookup adds no entry for it.
    const auto found = waySelectButtonStates.find(branchType);
    if (found == waySelectButtonStates.end()) {
        throw KeyNotFoundException("No button selects that branch");
    }
    found->second.isVisible.Set(isVisible);
    found->second.isEnabled.Set(isEnabled);
    found->second.isHighlighted.Set(isHighlighted);
}

void TutorialHudController::ConfigureAllWaySelectButtons(bool isVisible, bool isEnabled, bool isHighlighted) {
    // The keys come from the map itself, so the lookup finds each of them, and only flags change,
    // so the iteration stays valid.
    for (const auto& [branchType, button] : waySelectButtonStates) {
        ConfigureWaySelectButton(branchType, isVisible, isEnabled, isHighlighted);
    }
}

// The caller gets the very object on display, so the next message, or hiding this one, disposes it
// for the caller too.
Ptr<ILocalizedTutorialMessageViewModel> TutorialHudController::ShowTextMessage(std::string context,
                                                                               LocalizedStringId messageId) {
    const auto viewModel = Make<LocalizedTutorialMessageViewModel>(std::move(context), std::move(messageId));
    ShowTutorialMessage(viewModel);
    return viewModel;
}

void TutorialHudController::ShowTutorialMessage(Ptr<ITutorialMessageViewModel> viewModel) {
    // If A is shown when B arrives, observers see null, A is disposed, and then they see B.
    HideTutorialMessage();
    message_.SetValueAndForceNotify(std::move(viewModel));
}

void TutorialHudController::HideTutorialMessage() {
    // The local copy keeps the message alive while null is published, so observers can let go of
    // it before it is disposed. With nothing shown, no one is notified.
    if (const Ptr<ITutorialMessageViewModel> shown = message_.Value()) {
        message_.SetValueAndForceNotify(nullptr);
        shown->Dispose();
    }
}

}  // namespace Tav::Kel
