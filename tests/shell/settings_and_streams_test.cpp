/*
 * Small shell parts are tested one by one: settings kept in Preferences, a view for choosing game
 * properties, helpers for event streams and the conversion of constants. The settings tests write
 * to the store or to a replaced consent service and then look at both sides. The view and stream
 * tests collect what is published in a Recorder and compare the whole sequence.
 */
#include "content/meta/config.h"
#include "engine/scene/scene_node.h"
#include "engine/system/application.h"
#include "engine/system/preferences.h"
#include "rendering/model_viewer/runtime_game_properties.h"
#include "sdk/publisher_sdk.h"
#include "sdk/sdk.h"
#include "shell/boot/properties_selector_view.h"
#include "shell/menu_streams.h"
#include "shell/persistent_settings.h"
#include "support/engine/engine_test.h"
#include "support/runtime/frame_clock_test.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;

using PersistentSettingsTest = Testing::EngineTest;

TEST_F(PersistentSettingsTest, OddStoredValuesAreReadLenientlyAndRewritten) {
    Preferences::SetInt("sound", 5);
    Preferences::SetInt("music", -1);
    Preferences::SetString("hudInputMode", "arrows");
    Preferences::SetString("hudShootMode", "Cursor");
    // Building the object both reads and repairs the store. The 5 counts as on and is rewritten as
    // 1, the -1 counts as off, the lower-case arrows matches no mode and becomes Rogatka, and
    // cameraFollows, not set here, is stored as 1.
    const auto settings = Make<PersistentSettings>();

    EXPECT_TRUE(settings->sound.Value());
    EXPECT_FALSE(settings->music.Value());
    EXPECT_EQ(settings->shootMode.Value(), HUDShootMode::Cursor);
    EXPECT_EQ(Preferences::GetInt("sound"), 1);
    EXPECT_EQ(Preferences::GetInt("cameraFollows"), 1);
    EXPECT_EQ(Preferences::GetString("hudInputMode"), "Rogatka");
}

TEST_F(PersistentSettingsTest, ChangesSurviveTheEngine) {
    {
        // The object is gone before the engine starts, so the values read afterwards can only come
        // from the store. The key may differ from the member: simpleHud is kept as
        // simpleHealthBars.
        const auto settings = Make<PersistentSettings>();
        settings->simpleHud.SetValue(true);
        settings->inputMode.SetValue(HUDInputMode::Arrows);
    }
    Start();
    EXPECT_EQ(Preferences::GetInt("simpleHealthBars"), 1);
    EXPECT_EQ(Make<PersistentSettings>()->inputMode.Value(), HUDInputMode::Arrows);
}

struct SellingConsent final : IConsentSdk {
    bool offersOption = false;
    int choice = 1;

    void SetUpChildProtection(const std::string&, const std::string&, const ChildProtectionPages&) override {}
    void ShowChildProtectionIfNeeded(std::function<void(bool)>) override {}
    void SetAgreementOnlyForEu(bool) override {}
    void ShowAgreement(const std::string&, const std::string&) override {}
    bool ShouldShowCcpaOption() const override { return offersOption; }
    int ccpaChoice() const override { return choice; }
    // The service counts in numbers, where 1 means do not sell.
    void SetCcpaChoice(bool doNotSell) override { choice = doNotSell ? 1 : 0; }
};

TEST_F(PersistentSettingsTest, TheOptOutIsTheConsentServicesAndIsAskedForAgainWithTheFocus) {
    const auto consent = Make<SellingConsent>();
    // The service must be in place before the settings are built, as they take their first value
    // from it.
    Sdk().consent = consent;
    const auto settings = Make<PersistentSettings>();
    EXPECT_TRUE(settings->ccpaDoNotSell.Value());
    settings->ccpaDoNotSell.SetValue(false);
    EXPECT_EQ(consent->choice, 0);

    consent->offersOption = true;
    // The option became available after the settings were built. Losing the focus does not reveal
    // it; gaining the focus asks the service again and does.
    for (const bool hasFocus : {false, true}) {
        Application::InjectFocus(hasFocus);
        Step();
        EXPECT_EQ(settings->ccpaDoNotSellVisible.Value(), hasFocus);
    }
}

using PropertiesSelectorTest = Testing::EngineTest;

TEST_F(PropertiesSelectorTest, AButtonPublishesItsSettings) {
    Start(DisplayMode::Offscreen);
    auto& selector = SceneNode::Create("Selector").AddComponent<RuntimeGamePropertiesSelectorView>();
    selector.runtimeGamePropertiesList = {Make<RuntimeGameProperties>(), Make<RuntimeGameProperties>()};
    selector.runtimeGamePropertiesList[0]->name = "RuntimeGameProperties_Upper";
    selector.runtimeGamePropertiesList[1]->name = "RuntimeGameProperties_Lower";
    const Recorder<Ptr<RuntimeGameProperties>> chosen(selector.onSelect());
    Step(3);
    // The point has to fall on the second button, so a change to the view's layout must move it
    // too.
    Click({180, 200});
    EXPECT_THAT(chosen.values, ElementsAre(selector.runtimeGamePropertiesList[1]));
}

using MenuStreamsTest = Testing::EngineTest;

TEST_F(MenuStreamsTest, AGateReplaysTheLastPressWheneverItsConditionHolds) {
    const Subject<int> presses;
    const ReactiveProperty<bool> isOpen(false);
    // The condition uses isOpen twice, so one change makes it emit true twice, and each time the
    // kept press 1 is passed on. Press 2 then passes once, which gives 1, 1, 2.
    const Recorder<int> passed(Where(presses, And(isOpen, Or(Observables::Return(true), isOpen))));
    presses.OnNext(1);
    EXPECT_TRUE(passed.values.empty());
    isOpen.SetValue(true);
    presses.OnNext(2);
    EXPECT_THAT(passed.values, ElementsAre(1, 1, 2));
}

TEST_F(MenuStreamsTest, ALateSubscriberJoinsTheSharedTick) {
    const Recorder<int64_t> early(TimerUtility::EverySecond());
    Advance(2.5);
    // Each subscriber gets -1 at once. The shared timer ticks at 1, 2 and 3 seconds, so this one,
    // joining at 2.5, next hears tick 2 at second 3; a timer of its own would stay silent until
    // 3.5.
    const Recorder<int64_t> late(TimerUtility::EverySecond());
    Advance(0.7);
    EXPECT_THAT(early.values, ElementsAre(-1, 0, 1, 2));
    EXPECT_THAT(late.values, ElementsAre(-1, 2));
}

TEST(CommonRefTest, OnlyAnEmptyValueTakesTheDefault) {
    CommonRef constant;
    EXPECT_EQ(AsInt(constant, 7), 7);
    constant.value = "2.5";
    EXPECT_EQ(AsFloat(constant, 7), 2.5f);
    // Text that is no whole number throws; falling back to the 7 would hide a mistake in the
    // content.
    EXPECT_THROW(AsInt(constant, 7), FormatException);
}

}  // namespace
}  // namespace Tav::Kel
