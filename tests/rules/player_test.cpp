/*
 * Checks the rules for nicknames, levels, countries and tutorial steps. Several tests save and
 * reload between two calls, so that the later answer rests on the save file and not on memory. A
 * refused nickname is answered with an error value, while a repeated tutorial step throws.
 */
#include "content/meta/config.h"
#include "content/meta/tutorial.h"
#include "support/rules/rules_test.h"

namespace Tav::Kel {
namespace {

using PlayerTest = RulesTest;
using enum NicknameChangeError;
using testing::ThrowsMessage;

TEST_F(PlayerTest, ANicknameIsCheckedInUtf16Units) {
    // Two units are enough and 16 are too many. A turtle takes two units, so one passes and eight
    // are too long, while a single é is too short. € and ₭ are neighbours, U+20AC and U+20AD, and
    // mark an edge of the prohibited symbols.
    const std::pair<const char*, NicknameChangeError> cases[] = {
        {"Rookie", TheSame},
        {"é", TooShort},
        {"🐢", None},
        {"ééééééééééééééé", None},
        {"0123456789abcdef", TooLong},
        {"🐢🐢🐢🐢🐢🐢🐢🐢", TooLong},
        {" \t", Whitespaces},
        {"a€", ProhibitedSymbols},
        {"a₭", None},
    };
    for (const auto& [name, error] : cases) EXPECT_EQ(rules->player.CheckNicknameChange(name), error) << name;
}

TEST_F(PlayerTest, TheFirstChangeIsFreeAndTheSecondIsTheLast) {
    EXPECT_EQ(rules->player.ChangeNickname("x"), TooShort);
    // The refused name before has not used up the free change. The accepted ones also try the
    // file: the word null must stay text, and the quote and backslash must be escaped.
    EXPECT_EQ(rules->player.ChangeNickname("null"), None);
    SaveAndReload();
    EXPECT_EQ(rules->player.ChangeNickname("\"Ace\\🐢"), None);
    SaveAndReload();
    // The same name again, yet the answer is not `TheSame`: used-up changes are checked first.
    EXPECT_EQ(rules->player.ChangeNickname("\"Ace\\🐢"), AlreadyChanged);
}

TEST_F(PlayerTest, BelowTheFirstLevelOnlyOneChangeIsAllowed) {
    UseRecords("<records refClass='PlayerLvlRef'><record id='level_1' level='1' experience='10'/></records>");
    // The first level now asks for 10 experience and the player has none, so the index is -1 and
    // there is no record to return.
    EXPECT_EQ(rules->player.GetCurrentLevelIndex(), -1);
    EXPECT_THROW(rules->player.GetCurrentLevelRef(), Exception);
    EXPECT_EQ(rules->player.FindLevelIndex(299), 1);
    EXPECT_EQ(rules->player.FindLevelIndex(300), 2);
    EXPECT_EQ(rules->player.ChangeNickname("One"), None);
    EXPECT_EQ(rules->player.ChangeNickname("Two"), TooLowLevel);
}

TEST_F(PlayerTest, CountriesMatchInAnyCaseAndFallBackOnTheDefault) {
    EXPECT_EQ(rules->country.GetCountryByCode("nO")->id, "norway");
    EXPECT_EQ(rules->country.GetCountryByCode("zz")->id, "other");
    EXPECT_EQ(rules->country.GetCountryByCode("")->id, "other");
}

TEST_F(PlayerTest, TutorialStepsPayOnceAndTheLastRequiredOneStampsTheTime) {
    const TutorialConfigRef& steps = *Record<TutorialConfigRef>("tutorial");
    for (const auto* step : steps.GetAllGameplaySteps()) rules->tutorial.FinishGameplayStep(step);
    SaveAndReload();
    EXPECT_THAT([&] { rules->tutorial.FinishGameplayStep(steps.gameplay1StepRef); },
                ThrowsMessage<Exception>("Tutorial gameplay step 'drive' is already finished"));
    EXPECT_EQ(Quantity("sc"), 70);
    EXPECT_EQ(Quantity("hc"), 12);
    EXPECT_EQ(Quantity("exp"), 5);
    EXPECT_FALSE(rules->tutorial.HasFinishedTutorial());

    rules->tutorial.FinishMetaStep(steps.changeNicknameStepRef);
    EXPECT_TRUE(rules->tutorial.HasFinishedTutorial());
    // The tutorial already counts as finished, but the time stays unset until the card step below
    // stamps it.
    EXPECT_EQ(rules->gameState.tutorial->finishTime, DateTime::UnixEpoch());
    rules->tutorial.FinishMetaStep(steps.useCardStepRef);
    SaveAndReload();
    EXPECT_EQ(rules->gameState.tutorial->finishTime, Now());
    EXPECT_THAT([&] { rules->tutorial.FinishMetaStep(steps.useCardStepRef); },
                ThrowsMessage<Exception>("Tutorial meta step 'use_card' is already finished"));
}

}  // namespace
}  // namespace Tav::Kel
