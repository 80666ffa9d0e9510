#include "content/combat/missions.h"
#include "content/combat/supplies.h"
#include "content/combat/vehicles.h"
#include "engine/scene/transform.h"
#include "meta_screens/missions_progression/animate_item_reward_view.h"
#include "meta_screens/missions_progression/cheat_panel.h"
#include "meta_screens/missions_progression/debug_view_model.h"
#include "meta_screens/missions_progression/meta_tutorial.h"
#include "meta_screens/missions_progression/mission_description.h"
#include "meta_screens/missions_progression/notifications.h"
#include "meta_screens/missions_progression/progression_list.h"
#include "meta_screens/missions_progression/progression_map.h"
#include "meta_screens/missions_progression/rating_screens.h"
#include "meta_screens/missions_progression/settings_dialogs.h"
#include "meta_screens/missions_progression/tutorial_tables.h"
#include "meta_screens/shell_store_vehicles/cva_buttons.h"
#include "meta_screens/shell_store_vehicles/store_rows.h"
#include "rules/client/text_format_utils.h"
#include "rules/meta_models/badges_model.h"
#include "rules/meta_models/missions_meta_model.h"
#include "runtime/base/parse.h"
#include "runtime/reflection/type_registry.h"
#include "services/analytics/game_analytics.h"
#include "services/localization/localization.h"
#include "simulation/scene/scene_types.h"
#include "support/meta_screens/main_menu_test.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;

template <class T>
T Latest(const Observable<T>& stream) {
    const auto latest = stream.ToReadOnlyReactiveProperty();
    latest.Dispose();
    return latest.Value();
}

TEST_F(MainMenuTest, TheTutorialPointsAtTheFirstOpenModeThatWasNeverPlayed) {
    const auto tutorial = scope->Resolve<IMetaTutorialModel>();
    EXPECT_EQ(Latest(tutorial->battleMode), MissionType::Campaign);
    const std::pair<int, std::optional<MissionType>> cases[] = {
        {2, std::nullopt}, {6, MissionType::Versus}, {13, MissionType::Arc}};
    for (const auto& [nextStage, mode] : cases) {
        CompleteCampaignBefore(nextStage);
        EXPECT_EQ(Latest(tutorial->battleMode), mode);
        EXPECT_EQ(Latest(tutorial->emitBackEvent), mode.has_value());
    }
    EXPECT_FALSE(Latest(tutorial->showRaceFlow1.StartWith(true)) ||
                 Latest(tutorial->showRaceFlow2.StartWith(true)));
}

TEST_F(MainMenuTest, ATutorialStepLastsWhileItsConditionHoldsAndIsLoggedOnce) {
    const auto controller = scope->Resolve<IMetaTutorialController>();
    const ReactiveProperty<bool> condition;
    const auto step = controller->When(condition);
    step->ShowMessage(TutorialMessageContext::SelectScooterFlow_Select)
        .LogEventOnce(TutorialEvents::SelectScooterFlow_SelectShown)
        .LockScreen();
    for (const bool holds : {true, false, true}) {
        condition.SetValue(holds);
        Step();
        EXPECT_EQ(IsShown("Message"), holds);
        EXPECT_EQ(root->backgroundDialogs().Count(), holds ? 1 : 0);
        EXPECT_TRUE(controller->hasNoOpenedDialogs.Value());
    }
    EXPECT_EQ(std::ranges::count(wire->names, "tutorial"), 1);

    controller->LockScreen();
    step->Dispose();
    EXPECT_EQ(DialogCount(), 0);
    EXPECT_EQ(root->backgroundDialogs().Count(), 1);
    controller->UnlockScreen();
    EXPECT_EQ(root->backgroundDialogs().Count(), 0);

    scope->Resolve<ShowPerksDialog>()({});
    EXPECT_FALSE(controller->hasNoOpenedDialogs.Value());
}

TEST_F(MainMenuTest, TheTrackMarksTheLatestUnlockAndATapElsewhereDeselects) {
    CompleteCampaignBefore(8);
    const auto track = Cast<ProgressionViewModel>(scope->Resolve<ProgressionViewModelFactory>()());
    Show(track);
    Advance(0.5);
    const int latest = Latest(track->scrollToIndex);
    const auto unlockOf = [&](int index) {
        return Cast<SupplyRef>(track->elements[index]->entityRef)->unlockMission;
    };
    EXPECT_LE(unlockOf(latest), 7);
    EXPECT_GT(unlockOf(latest - 1), 7);
    EXPECT_TRUE(track->elements[latest]->isLatestUnlocked.Value());

    const std::string entry = "Unlocks/#" + std::to_string(latest) + "/Progression_Item_ListElement";
    for (const bool selected : {true, false, true}) {
        Tap(entry);
        EXPECT_EQ(track->elements[latest]->isSelected.Value(), selected);
    }
    Picture("Progression");
    Click({1, 1});
    EXPECT_EQ(track->elements.selectionIndex.Value(), -1);
    track->Dispose();
}

TEST_F(MainMenuTest, OnlyAnUnbeatenCampaignMissionListsTheVehicleThatItUnlocks) {
    const auto listsTank = [this](const MissionRef& mission) {
        const auto dialog = scope->Create<MissionDescriptionViewModel, MetaProperty>(
            IMissionMetaModel{.missionRef = &mission}, nullptr,
            scope->Create<CvaButtonEnergyViewModel, MetaProperty>(AdsPlacementsMain(), localization),
            localization, scope->Resolve<IMetaTutorialModel>(), scope->Resolve<GameAnalytics>(),
            scope->Resolve<IItemViewModelFactory>(), ShowBuyEnergy(), rules);
        return dialog->rewards.items().back()->header == "LID_REWARD_ITEM_TANK";
    };
    const MissionRef& stage = *Record<MissionRef>("id_mission_campaign_10");
    MissionRef trial = *Record<MissionRef>("id_mission_versus_1");
    trial.index = stage.index;
    EXPECT_TRUE(listsTank(stage));
    EXPECT_FALSE(listsTank(trial));
    CompleteCampaignBefore(11);
    EXPECT_FALSE(listsTank(stage));
}

TEST_F(MainMenuTest, APlayPressThatStartsTheMissionAndClosesTheDialogIsLoggedForTheTutorial) {
    CompleteCampaignBefore(6);
    const auto tutorialLines = [this] {
        return std::ranges::count_if(wire->fields, [](const AnalyticsFields& line) {
            return line.contains("st2") && line.at("st2") == "mission_start";
        });
    };
    int started = 0;
    const auto dialog = scope->Create<MissionDescriptionViewModel, MetaProperty>(
        IMissionMetaModel{.missionRef = Record<MissionRef>("id_mission_versus_1")},
        [&](const MissionRef*) { ++started; },
        scope->Create<CvaButtonEnergyViewModel, MetaProperty>(AdsPlacementsMain(), localization),
        localization, scope->Resolve<IMetaTutorialModel>(), scope->Resolve<GameAnalytics>(),
        scope->Resolve<IItemViewModelFactory>(), ShowBuyEnergy(), rules);
    // Shown as the menus show it: the dialog is disposed as soon as the press closes it.
    const Task<> shown = ShowAndDispose(*scope, dialog, {});
    Step();
    dialog->play.Execute();
    Step();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(tutorialLines(), 1);
}

TEST_F(MainMenuTest, AnArcTrialNeverWonHasNoFastestTime) {
    EXPECT_EQ(DescribeTrialResult(MissionType::Arc, 0, 0, *localization), "Fastest win: –");
    EXPECT_EQ(
        DescribeTrialResult(MissionType::Arc, 0, 83'000, *localization),
        "Fastest win: " + TextFormatUtils::FormatTimeLeftString(TimeSpan::FromSeconds(83), *localization));
}

TEST_F(MainMenuTest, NoNicknameBreaksTheSupportParameters) {
    rules->gameState.player->nickName = "A\"n\\n\n";
    EXPECT_THAT(BuildSupportParameters(*meta),
                testing::AllOf(testing::StartsWith(R"({ "PlayerId" : ")"), testing::EndsWith("\" }"),
                               testing::HasSubstr(R"(" , "NickName" : "A\"n\\n\u000A" , "Level" : "1" , )")));
}

TEST_F(MainMenuTest, CheatParametersAreEditedAsTextAndReachTheCommandTyped) {
    std::vector<std::string> calls;
    const auto command = CheatCommand::Define("Gives tanks", "Give")
                             .AddParam(CheatParam::Define<VehicleRef>(*rules->reference))
                             .AddParam(CheatParam::Define(5))
                             .Subscribe([&](const VehicleRef* vehicle, int count) {
                                 calls.push_back(vehicle->id.id() + " " + std::to_string(count));
                             });
    const auto panel = Make<CheatsViewModel>();
    panel->AddPage("Tanks", {command});
    const auto row = Cast<CheatPageViewModel>(panel->selectedPage.Value())->commands[0];
    const auto vehicle = row->parameters[0];
    const auto count = row->parameters[1];

    vehicle->options.selectionIndex.SetValue(vehicle->options.IndexOf("volt"));
    for (const char* text : {"12", ""}) {
        count->inputValue.SetValue(text);
        row->execute.Execute();
    }
    EXPECT_THAT(calls, ElementsAre("id_vehicle_volt 12", "id_vehicle_volt 5"));
    EXPECT_EQ(count->inputValue.Value(), "5");
    EXPECT_FALSE(count->param->inputValidator()("1", 1, '.'));
    EXPECT_TRUE(CheatInputValidator::Default<float>()("1", 1, '.'));
    EXPECT_FALSE(CheatInputValidator::Default<float>()("1.", 2, '.'));
}

TEST(CheatParamTest, ARecordLosesItsClassPrefixOnlyAtTheStart) {
    const struct {
        const char* id;
        const char* text;
    } cases[] = {{"id_vehicle_volt", "volt"},
                 {"id_vehicle_x_id_vehicle_y", "x_id_vehicle_y"},
                 {"my_id_vehicle_z", "my_id_vehicle_z"}};
    for (const auto& [id, text] : cases) {
        VehicleRef vehicle;
        vehicle.id = EntityRefId(id);
        EXPECT_EQ(FormatEntityRef(&vehicle, typeid(VehicleRef)), text);
    }
}

TEST(CheatParamTest, EachDefinitionUsesThePartsItIsGiven) {
    const auto atMostTen = [](int value) { return std::min(value, 10); };
    const auto numbered = Make<CheatCommandParam<int>>(CheatParam::Define(
        2, atMostTen, [](const int& value) { return "#" + ToText(value); },
        [](const std::string& text) { return Parse<int>(text.substr(1)); }, &CheatInputValidator::Any,
        {1, 2}));
    numbered->SetValue("#40");
    EXPECT_EQ(numbered->typedValue(), 10);
    EXPECT_EQ(numbered->value(), "#10");
    EXPECT_EQ(numbered->defaultValue(), "#2");
    EXPECT_THAT(numbered->options(), ElementsAre("#1", "#2"));
    EXPECT_EQ(numbered->inputValidator()("", 0, U'x'), U'x');

    const auto checked =
        Make<CheatCommandParam<int>>(CheatParam::Define(3, atMostTen, &CheatInputValidator::Decimals, {}));
    checked->SetValue("25");
    EXPECT_EQ(checked->value(), "10");
    EXPECT_ANY_THROW(checked->SetValue("many"));
    EXPECT_EQ(checked->inputValidator()("1", 1, U'.'), U'.');

    const auto free = Make<CheatCommandParam<float>>(CheatParam::Define(1.5f, &CheatInputValidator::Any, {}));
    free->SetValue("25");
    EXPECT_EQ(free->typedValue(), 25.0f);
    free->SetValue("");
    EXPECT_EQ(free->typedValue(), 1.5f);
    EXPECT_EQ(free->inputValidator()("", 0, U'x'), U'x');
}

TEST_F(MainMenuTest, AGiftIsCountedUpToTheNewTotalAndCanBeSkipped) {
    AddAssets(R"(<Clip name="tick" length="0.1"><Event time="0" name="changeCount"/></Clip>
                 <Template name="Gift">
                   <AnimateItemRewardView startDelay="0.2" periodCount="4" textField="." textAnimation="." animatorEvents="."/>
                   <Text/><Animation clip="tick" playAutomatically="false"/><AnimationEventReciever/>
                 </Template>)");
    const auto coins = Cast<ItemViewModel>(scope->Resolve<IItemViewModelFactory>()->Create("sc"));
    coins->giveInfo = {.requestedItem = coins->itemRef, .result = {.appliedItems = {{"sc", 100}}}};
    Show(coins, "Gift");
    auto& view = Get<AnimateItemRewardView>("Gift");
    int completions = 0;
    const Disposable watch = view.ObserveAnimationComplete().Subscribe([&] { ++completions; });

    EXPECT_THAT(TextOf("Gift"), testing::StartsWith("100"));
    Advance(0.33);
    EXPECT_THAT(TextOf("Gift"), testing::StartsWith("150"));
    view.OnAppearAnimationSkipped();
    Advance(1);
    EXPECT_THAT(TextOf("Gift"), testing::StartsWith("200"));
    EXPECT_EQ(completions, 1);
    coins->Dispose();
}

TEST_F(MainMenuTest, TheFrameRateShowsAsSoonAsItIsSwitchedOn) {
    Show(scope->Resolve<DebugViewModel>());
    Advance(1.2);
    EXPECT_FALSE(IsShown("FrameRate"));
    scope->Resolve<LocalClientPersistentSettings>()->DebugDisplayEnabled.SetValue(true);
    EXPECT_NEAR(std::stof(TextOf("FrameRate")), 60, 0.5);
}

TEST_F(MainMenuTest, TheMapScalesNodesByDepthAndItsCameraGlidesOnAfterADrag) {
    RegisterSimulationSceneTypes(TypeRegistry::Global());
    AddAssets(R"(<Template name="Post"/><Template name="Pin" size="10 10"/>)");
    const SceneNode& map = SpawnXml(R"(
        <ProgressionViewController canvas="Markers" uiCamera="Eye" camera="Eye" wayPointManager="Road" nodeTemplate="@Post"
                                   nodeUITemplates="@Pin" minScale="2" maxScale="1" scaleCurve="0: 1"/>
        <Camera name="Eye"/><Canvas name="Markers"/>
        <WayPointManager name="Road"><Node position="0 0 10"/><Node position="0 0 15"/></WayPointManager>)");
    Step();
    EXPECT_EQ(map.children().back()->transform().localScale().x, 1.5f);
    EXPECT_EQ(map.Find("Markers")->childCount(), 2);

    const Transform& eye = map.Find("Eye")->transform();
    Drag({100, 100}, {200, 100});
    const float atRelease = eye.position().z;
    EXPECT_LT(atRelease, 0);
    Advance(1);
    EXPECT_LT(eye.position().z, atRelease - 10);
}

class RatingScreensTest : public MetaTest {};

TEST_F(RatingScreensTest, TheWaitCountsDownAndShowsEveryTipBeforeItRepeatsOne) {
    UseMetaRecords(R"(
        <records refClass="MMBotDelayRef">
          <record id="slow" matchmakngRating="90000" fakeTime="20"/><record id="fast" matchmakngRating="50000" fakeTime="2"/>
        </records>
        <records refClass="MatchmakingTipsRef">
          <record id="tip_a" locName="A" weight="100"/><record id="tip_b" locName="B" weight="1"/>
        </records>)");
    const auto wait =
        Make<MatchmakingOfflineViewModel>(metaProperty, nullptr, ShowMainMenu(), ShowGenericDialogViewModel(),
                                          gameAnalytics, nullptr, reference, rules);
    const LocalizedStringId first = wait->textTip.Value();
    wait->OnNextTipClick();
    EXPECT_NE(wait->textTip.Value(), first);
    Advance(1);
    EXPECT_EQ(wait->countDown.Value(), "4");
    Advance(3.2);
    EXPECT_EQ(wait->countDown.Value(), "");
}

TEST(NotifyBadgeTest, RedMarksGoBeforeGreenOnes) {
    const struct {
        BadgeCounter marks;
        bool asMark;
        const char* text;
        bool isRed;
    } cases[] = {{{0, 3}, false, "3", false},
                 {{2, 5}, false, "2", true},
                 {{0, 1}, true, "!", false},
                 {{}, true, "", false}};
    for (const auto& expected : cases) {
        const NotifyBadgeViewModel badge(Observables::Return(expected.marks), {}, expected.asMark);
        EXPECT_EQ(Latest(badge.counter), expected.text);
        EXPECT_EQ(Latest(badge.active), expected.marks.count() > 0);
        EXPECT_EQ(Latest(badge.color) == Color(1, 0, 0, 1), expected.isRed);
    }
}

TEST(ProgressionMapTest, AThrowWeighsTheLastTwoSpeedsAndGlidesAgainstThem) {
    ProgressionViewController::VelocityBuffer speeds(4);
    for (const float speed : {1.0f, 2.0f}) speeds.Add({speed, 0});
    EXPECT_FLOAT_EQ(speeds.CalculateWithWeights(1.66f, 0.4f).x, 2);
    for (const float speed : {3.0f, 4.0f}) speeds.Add({speed, 0});
    EXPECT_FLOAT_EQ(speeds.CalculateWithWeights(1.66f, 0.4f).x, (1.66f * 4 + 1.975f * 3) / 3.635f);

    const auto& fast = ProgressionViewController::Deceleration::Fast;
    EXPECT_NEAR(fast.CalculateThrowDistance(1), -97.5, 0.05);
    EXPECT_NEAR(fast.CalculateDynamicThrowDuration(1), 0.389, 0.001);
    EXPECT_EQ(fast.CalculateThrowDistance(0.015f), 0);
}

}  // namespace
}  // namespace Tav::Kel
