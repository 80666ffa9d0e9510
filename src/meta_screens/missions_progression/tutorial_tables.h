// The steps that the menu tutorial can log and the messages that it can show, paired by position.
#pragma once

#include <string>

#include "services/localization/localized_string_id.h"

namespace Tav {
// Used by reference alone in this header, so a declaration is enough.
class GameAnalytics;
}

namespace Tav::Kel {

// Declared ahead because its own base class has static members of this type. A static member may
// be of an incomplete type until it is defined.
class LocalizedTutorialMessageContext;
class PlayRules;

// A step that can be logged. Analytics and rules come in with the call, so an event holds no
// services and can be a global constant.
class ITutorialEvent {
public:
    virtual ~ITutorialEvent() = default;
    virtual void Log(GameAnalytics& analytics, const PlayRules& rules) const = 0;
};

// Holds nothing but its step name, and logging leaves it unchanged. Nothing here stops the same
// step from being logged twice; that is up to the caller.
class TutorialEvent final : public ITutorialEvent {
public:
    // Explicit, so that a plain string does not turn into an event by accident.
    explicit TutorialEvent(std::string stepName) : stepName_(std::move(stepName)) {}

    void Log(GameAnalytics& analytics, const PlayRules& rules) const override;
    // For the first event below this gives "TutorialEvent(id:ChestFlow1_Locked_Shown)".
    std::string ToString() const { return "TutorialEvent(id:" + stepName_ + ")"; }

private:
    // This exact text reaches analytics, so editing it changes the step that is reported there.
    std::string stepName_;
};

// Base of the messages, and also the place where the constants are found. The const member rules
// out assignment, so a message keeps its context for life.
class TutorialMessageContext {
public:
    virtual ~TutorialMessageContext() = default;

    /// Names the message, and chooses its template.
    const std::string context;

    // These are built at run time before main, in tutorial_tables.cpp. Initializers of globals in
    // other source files must not read them, since the order between files is not fixed.
    static const LocalizedTutorialMessageContext ChestFlow1_Locked;
    static const LocalizedTutorialMessageContext ChestFlow1_StartUnlock;
    static const LocalizedTutorialMessageContext ChestFlow1_Unlocked;
    static const LocalizedTutorialMessageContext CardUpgradeFlow_GoCards;
    static const LocalizedTutorialMessageContext CardUpgradeFlow_Select;
    static const LocalizedTutorialMessageContext CardUpgradeFlow_OpenDialog;
    static const LocalizedTutorialMessageContext CardUpgradeFlow_Upgrade;
    static const LocalizedTutorialMessageContext RaceFlow1_GoHome;
    static const LocalizedTutorialMessageContext RaceFlow1_StartRace;
    // The second chest flow has the same three stages as the first, but its own contexts and text
    // ids, so its templates and wording can differ.
    static const LocalizedTutorialMessageContext ChestFlow2_Locked;
    static const LocalizedTutorialMessageContext ChestFlow2_StartUnlock;
    static const LocalizedTutorialMessageContext ChestFlow2_Unlocked;
    static const LocalizedTutorialMessageContext CardUseFlow_GoCards;
    static const LocalizedTutorialMessageContext CardUseFlow_Select;
    static const LocalizedTutorialMessageContext CardUseFlow_OpenDialog;
    static const LocalizedTutorialMessageContext CardUseFlow_Use;
    static const LocalizedTutorialMessageContext CardUseFlow_Replace;
    static const LocalizedTutorialMessageContext RaceFlow2_GoHome;
    static const LocalizedTutorialMessageContext RaceFlow2_StartRace;
    static const LocalizedTutorialMessageContext League_Progression;
    static const LocalizedTutorialMessageContext SelectScooterFlow_GoVehicles;
    static const LocalizedTutorialMessageContext SelectScooterFlow_Select;

protected:
    // Protected, so that a message is made through a derived class, which adds what there is to
    // show.
    explicit TutorialMessageContext(std::string context) : context(std::move(context)) {}
};

// A message whose content is one localized text.
class LocalizedTutorialMessageContext final : public TutorialMessageContext {
public:
    // Both arguments are taken by value and moved on. The base is built first, so the context is
    // set before the message.
    LocalizedTutorialMessageContext(std::string context, LocalizedStringId message)
        : TutorialMessageContext(std::move(context)), message(std::move(message)) {}

    // The id of the text, not the text itself. It has the type that `MetaTutorialMessageViewModel`
    // takes.
    const LocalizedStringId message;
};

namespace TutorialEvents {

// `inline` gives the whole program one object per event, although many sources may include this
// header. A new step belongs at the same place as its message: `CardUpgradeFlow_GoCards` is fourth
// in both lists.
inline const TutorialEvent ChestFlow1_Locked_Shown{"ChestFlow1_Locked_Shown"};
inline const TutorialEvent ChestFlow1_StartUnlock_Shown{"ChestFlow1_StartUnlock_Shown"};
inline const TutorialEvent ChestFlow1_Unlocked_Shown{"ChestFlow1_Unlocked_Shown"};
inline const TutorialEvent CardUpgradeFlow_GoCards_Shown{"CardUpgradeFlow_GoCards_Shown"};
inline const TutorialEvent CardUpgradeFlow_Select_Shown{"CardUpgradeFlow_Select_Shown"};
inline const TutorialEvent CardUpgradeFlow_OpenDialog_Shown{"CardUpgradeFlow_OpenDialog_Shown"};
inline const TutorialEvent CardUpgradeFlow_Upgrade_Shown{"CardUpgradeFlow_Upgrade_Shown"};
inline const TutorialEvent RaceFlow1_GoHome_Shown{"RaceFlow1_GoHome_Shown"};
inline const TutorialEvent RaceFlow1_StartRace_Shown{"RaceFlow1_StartRace_Shown"};
inline const TutorialEvent ChestFlow2_Locked_Shown{"ChestFlow2_Locked_Shown"};
inline const TutorialEvent ChestFlow2_StartUnlock_Shown{"ChestFlow2_StartUnlock_Shown"};
inline const TutorialEvent ChestFlow2_Unlocked_Shown{"ChestFlow2_Unlocked_Shown"};
inline const TutorialEvent CardUseFlow_GoCards_Shown{"CardUseFlow_GoCards_Shown"};
inline const TutorialEvent CardUseFlow_Select_Shown{"CardUseFlow_Select_Shown"};
inline const TutorialEvent CardUseFlow_OpenDialog_Shown{"CardUseFlow_OpenDialog_Shown"};
inline const TutorialEvent CardUseFlow_Use_Shown{"CardUseFlow_Use_Shown"};
inline const TutorialEvent CardUseFlow_Replace_Shown{"CardUseFlow_Replace_Shown"};
inline const TutorialEvent RaceFlow2_GoHome_Shown{"RaceFlow2_GoHome_Shown"};
inline const TutorialEvent RaceFlow2_StartRace_Shown{"RaceFlow2_StartRace_Shown"};
// The last three do not log their context plus "_Shown", so a step name cannot be derived from a
// message. Use the constant.
inline const TutorialEvent League_Progression{"League_Progression"};
inline const TutorialEvent SelectScooterFlow_GoVehiclesShown{"SelectScooterFlow_GoVehiclesShown"};
inline const TutorialEvent SelectScooterFlow_SelectShown{"SelectScooterFlow_Select"};

}  // namespace TutorialEvents

namespace TutorialLids {

// Constant expressions, so they are ready before the message constants are built from them at
// start-up. The names must match the members of `TutorialMessageContext`, because the macro uses
// one name for both.
inline constexpr const char* ChestFlow1_Locked = "LID_META_TUTORIAL_MESSAGE_CHEST_FLOW_1_LOCKED";
inline constexpr const char* ChestFlow1_StartUnlock = "LID_META_TUTORIAL_MESSAGE_CHEST_FLOW_1_START_UNLOCK";
inline constexpr const char* ChestFlow1_Unlocked = "LID_META_TUTORIAL_MESSAGE_CHEST_FLOW_1_UNLOCKED";
inline constexpr const char* CardUpgradeFlow_GoCards = "LID_META_TUTORIAL_MESSAGE_CARD_UPGRADE_FLOW_GO_CARDS";
inline constexpr const char* CardUpgradeFlow_Select = "LID_META_TUTORIAL_MESSAGE_CARD_UPGRADE_FLOW_SELECT";
inline constexpr const char* CardUpgradeFlow_OpenDialog =
    "LID_META_TUTORIAL_MESSAGE_CARD_UPGRADE_FLOW_OPEN_DIALOG";
inline constexpr const char* CardUpgradeFlow_Upgrade = "LID_META_TUTORIAL_MESSAGE_CARD_UPGRADE_FLOW_UPGRADE";
inline constexpr const char* RaceFlow1_GoHome = "LID_META_TUTORIAL_MESSAGE_RACE_FLOW_1_GO_HOME";
inline constexpr const char* RaceFlow1_StartRace = "LID_META_TUTORIAL_MESSAGE_RACE_FLOW_1_START_RACE";
inline constexpr const char* ChestFlow2_Locked = "LID_META_TUTORIAL_MESSAGE_CHEST_FLOW_2_LOCKED";
inline constexpr const char* ChestFlow2_StartUnlock = "LID_META_TUTORIAL_MESSAGE_CHEST_FLOW_2_START_UNLOCK";
inline constexpr const char* ChestFlow2_Unlocked = "LID_META_TUTORIAL_MESSAGE_CHEST_FLOW_2_UNLOCKED";
inline constexpr const char* CardUseFlow_GoCards = "LID_META_TUTORIAL_MESSAGE_CARD_USE_FLOW_GO_CARDS";
inline constexpr const char* CardUseFlow_Select = "LID_META_TUTORIAL_MESSAGE_CARD_USE_FLOW_SELECT";
inline constexpr const char* CardUseFlow_OpenDialog = "LID_META_TUTORIAL_MESSAGE_CARD_USE_FLOW_OPEN_DIALOG";
inline constexpr const char* CardUseFlow_Use = "LID_META_TUTORIAL_MESSAGE_CARD_USE_FLOW_USE";
inline constexpr const char* CardUseFlow_Replace = "LID_META_TUTORIAL_MESSAGE_CARD_USE_FLOW_REPLACE";
inline constexpr const char* RaceFlow2_GoHome = "LID_META_TUTORIAL_MESSAGE_RACE_FLOW_2_GO_HOME";
inline constexpr const char* RaceFlow2_StartRace = "LID_META_TUTORIAL_MESSAGE_RACE_FLOW_2_START_RACE";
inline constexpr const char* League_Progression = "LID_META_TUTORIAL_MESSAGE_LEAGUE_PROGRESSION";
// The text of this id and the next does not follow the constant's name: it has no FLOW part, and
// this one ends in GO_SHOP. Look an id up through the constant instead of composing it.
inline constexpr const char* SelectScooterFlow_GoVehicles =
    "LID_META_TUTORIAL_MESSAGE_SELECT_SCOOTER_GO_SHOP";
inline constexpr const char* SelectScooterFlow_Select = "LID_META_TUTORIAL_MESSAGE_SELECT_SCOOTER_SELECT";

}  // namespace TutorialLids

}  // namespace Tav::Kel
