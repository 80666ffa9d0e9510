// The HUD in its real templates over a running match, played through input events.
#include "content/combat/effect_modifiers.h"
#include "content/combat/effects.h"
#include "content/combat/missions.h"
#include "content/combat/supplies.h"
#include "content/meta/progression.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/line_renderer.h"
#include "engine/system/screen.h"
#include "foundation/math/conversions.h"
#include "hud/dialogs/pause_menu.h"
#include "hud/events/effect_localization_helper.h"
#include "match_views/camera/gameplay_camera_view.h"
#include "services/localization/localization.h"
#include "support/binding/view_test.h"
#include "support/hud/shown_hud.h"

namespace Tav::Kel {
namespace {

using testing::ElementsAre;

// Runs a match with its views and lays the HUD over it. The HUD is built on the match, so `shown`
// has to outlive `hud`. Tests act through pointers, keys and gamepad, or set the state directly,
// then let time pass before they look.
class HudTest : public Tav::Testing::ViewTest {
protected:
    void SetUp() override {
        ShownHud::RegisterTypes();
        ViewTest::SetUp();
        shown = std::make_unique<ShownMatch>();
        ShowHud(nullptr);
        // Input means nothing until the pad is on screen and the player's unit is running.
        ASSERT_TRUE(RunUntil([this] { return IsShown("MovePad") && shown->match.player(0).isRunning(); }));
    }

    void TearDown() override {
        // The views go first, then the HUD they are bound to, then the match under it.
        Unbind();
        hud.reset();
        shown.reset();
        ViewTest::TearDown();
    }

    // Replaces the current HUD. The old view model dies with it, so the views are unbound
    // beforehand.
    void ShowHud(const MissionRef* mission) {
        Unbind();
        hud = std::make_unique<ShownHud>(*shown, localization, mission);
        Show(hud->viewModel);
    }

    PlayerState& self() const { return shown->match.unit(0); }
    // Derives the shots from the missing energy at one unit a shot, so it is right only if the
    // energy was full before.
    size_t ShotsFired() const { return ToInt(std::round(self().maxEnergy - self().energy)); }
    /// A distance on the canvas, in pixels.
    static Vector2 Units(float x, float y) {
        // The canvas counts as 1080 units wide: on a screen of 540 pixels, 300 units are 150
        // pixels.
        return Vector2(x, y) * (static_cast<float>(Screen::width()) / 1080);
    }
    void SetGamepad(GamepadControl control, float value) {
        Input::Inject(GamepadInput{.control = control, .value = value});
        // Lets a frame read the value before the next one is injected. Otherwise a press and its
        // release would fall into the same frame.
        Step();
    }

    std::unique_ptr<ShownMatch> shown;
    std::unique_ptr<ShownHud> hud;
};

TEST_F(HudTest, EveryDeviceDrivesAndLettingGoStops) {
    const Vector2 pad = CenterOf("MovePad");
    // Each row holds a device's name, how to push, how to let go, and the direction the unit
    // should then take in the world.
    const std::tuple<const char*, std::function<void()>, std::function<void()>, UVector3> devices[] = {
        {"pointer",
         [&] { Press(pad), MoveTo(pad + Units(300, 0)); },
         [&] { Release(pad + Units(300, 0)); },
         {1, 0, 0}},
        {"keyboard", [&] { SetKey(KeyCode::W, true); }, [&] { SetKey(KeyCode::W, false); }, {0, 0, 1}},
        {"gamepad",
         [&] { SetGamepad(GamepadControl::LeftX, -1); },
         [&] { SetGamepad(GamepadControl::LeftX, 0); },
         {-1, 0, 0}},
    };
    for (const auto& [name, hold, letGo, direction] : devices) {
        SCOPED_TRACE(name);
        const UVector3 start = self().position;
        hold();
        Advance(0.7);
        EXPECT_TRUE(IsShown("MoveMarkerSlot/Dot"));
        letGo();
        Advance(0.7);
        const UVector3 end = self().position;
        // The dot product counts the distance along the expected direction, so driving the wrong
        // way gives a negative number and fails.
        EXPECT_GT(UVector3::Dot(end - start, direction), 2);
        // The unit may still roll after the release. By now it has to stand still.
        Advance(0.3);
        EXPECT_LT((self().position - end).magnitude(), 0.01f);
    }
}

TEST_F(HudTest, APadThatIsHiddenUnderAFingerStopsSteering) {
    const Vector2 pad = CenterOf("MovePad");
    Press(pad);
    MoveTo(pad + Units(300, 0));
    Advance(0.3);
    // The finger stays down and no release is sent, so hiding the pad has to end the steering by
    // itself.
    hud->model->SetupMoveControls({.visible = false});
    // Gives the unit time to come to rest before its position is taken as the reference.
    Advance(1);
    const UVector3 rest = self().position;
    Advance(0.5);
    EXPECT_LT((self().position - rest).magnitude(), 0.01f);
}

TEST_F(HudTest, ATapOrAButtonFiresAndAnEmptyGunRefuses) {
    const std::function<void()> triggers[] = {
        [&] { Click(CenterOf("FirePad")); },
        [&] { TapKey(KeyCode::Space); },
        [&] { SetGamepad(GamepadControl::A, 1), SetGamepad(GamepadControl::A, 0); },
    };
    for (const auto& fire : triggers) {
        Advance(1);
        // Refilled before each trigger, so that the shots of the previous one are not counted
        // again.
        self().energy = self().maxEnergy;
        fire();
        Advance(0.1);
        EXPECT_EQ(ShotsFired(), 1);
    }

    Advance(1);
    self().energy = 0;
    // Drops the sounds of the earlier shots, leaving just the refusal to compare.
    shown->sounds->lines.clear();
    Click(CenterOf("FirePad"));
    EXPECT_THAT(shown->sounds->lines, ElementsAre("play no_ammo"));
}

TEST_F(HudTest, OneFingerDrivesWhileAnotherAimsAndTheShellLandsOnTheMarker) {
    const Vector2 left = CenterOf("MovePad");
    const Vector2 right = CenterOf("FirePad");
    // The second argument tells the fingers apart: 1 stays with the move pad and 2 with the fire
    // pad throughout.
    Press(left, 1);
    Press(right, 2);
    MoveTo(left + Units(0, 200), 1);
    MoveTo(right + Units(150, 0), 2);
    Advance(0.5);
    EXPECT_GT(self().position.z, 1);
    Release(left + Units(0, 200), 1);
    // The unit has to stop while the aim is held, because the marker is compared with its position
    // below.
    Advance(0.5);

    ASSERT_TRUE(IsShown("Landing"));
    EXPECT_GT(Get<LineRenderer>("Line").positions.size(), 10);
    // Aiming straight to the right should move the landing point in x and leave z at the unit's
    // own.
    const Vector3 landing = Find("Landing").transform().position();
    EXPECT_GT(landing.x, self().position.x + 4);
    EXPECT_NEAR(landing.z, self().position.z, 0.05f);

    PlayerState& target = shown->match.unit(ShownMatch::opponent);
    // Puts the opponent under the marker before the finger lifts, so the shell has something to
    // hit where it was promised to land.
    target.position = ToEngineLess(landing);
    Release(right + Units(150, 0), 2);
    EXPECT_FALSE(IsShown("Landing"));
    ASSERT_TRUE(RunUntil([&] { return target.health < target.maxHealth; }, 5));
    // The damage is in the state already, and one more frame lets the HUD show it.
    Step();
    // Damage is rounded up, while the points over the bar go to the nearest whole number.
    EXPECT_EQ(TextOf("Events/Amount"), ToText(Mathf::CeilToInt(target.maxHealth - target.health)));
    // At its largest the number still stands clear of the points over the target's bar.
    Advance(0.1);
    const Rect number = Get<RectTransform>("Events/Number").ScreenRect();
    ASSERT_EQ(TextOf("HealthBars/#2/Points"), ToText(Mathf::RoundToInt(target.health)));
    const Rect points = Get<RectTransform>("HealthBars/#2/Points").ScreenRect();
    // Screen y grows upward, so the lower edge of the number must lie above the upper edge of the
    // points.
    EXPECT_GT(number.yMin(), points.yMax());
    Advance(5.4);
    EXPECT_FALSE(TryFind("Events/Amount"));
}

TEST_F(HudTest, AHintLeavesWhenItIsFollowedAndReturnsAfterAPause) {
    // With dragging switched off, the drag below can dismiss the hint without firing a shot.
    hud->model->SetupShootControls({.dragEnabled = false, .hintMode = ShootHintMode::Tap});
    Step();
    EXPECT_TRUE(IsShown("TapHint"));

    const Vector2 pad = CenterOf("FirePad");
    Drag(pad, pad + Units(200, 0), 30);
    EXPECT_FALSE(IsShown("TapHint"));
    EXPECT_EQ(ShotsFired(), 0) << "aimed fire is switched off";
    // The hint is due back after about five seconds without a touch.
    Advance(5.1);
    EXPECT_TRUE(IsShown("TapHint"));
}

TEST_F(HudTest, AHealthBarFollowsItsUnit) {
    self().health = self().maxHealth / 4;
    Step(3);
    EXPECT_FLOAT_EQ(Get<Slider>("HealthBars/#0/Bar").value(), 0.25f);
    EXPECT_EQ(TextOf("HealthBars/#0/Points"), ToText(Mathf::RoundToInt(self().health)));
    // Projects the unit's world position to the screen. The bar must be centred over that point
    // within a pixel, and lie above it.
    const Vector2 unit = shown->cameraView->cameraMain()->WorldToScreenPoint(ToEngine(self().position)).xy();
    EXPECT_NEAR(CenterOf("HealthBars/#0").x, unit.x, 1);
    EXPECT_GT(CenterOf("HealthBars/#0").y, unit.y);
}

TEST_F(HudTest, APickUpIsAnnounced) {
    // Grants the supply directly, which spares the test from driving to one.
    hud->controller->CheatPickUpSupply(shown->match.Get<SupplyRef>("id_supply_power"));
    Advance(0.1);
    EXPECT_EQ(TextOf("Events/Message"), "Gun damage +25%");
}

/// Every text is the same pattern, so that the arguments show.
class OnePattern final : public ILocalization {
public:
    explicit OnePattern(std::string pattern) : pattern_(std::move(pattern)) {}

    // Throws, so a text helper that starts to depend on the locale fails here at once.
    const Locale& locale() const override { throw NotSupportedException(); }
    // The pattern stays fixed for the object's life, so there is nothing to subscribe to.
    Disposable stringsChanged(std::function<void()>) override { return EmptyDisposable(); }
    bool TryGetString(const LocalizedStringId&, std::string& value) const override {
        value = pattern_;
        return true;
    }
    bool Contains(const LocalizedStringId&) const override { return true; }
    std::string GetString(const LocalizedStringId&) const override { return pattern_; }

private:
    std::string pattern_;
};

TEST(EffectTexts, ATriggerOrAModifierSupplyShowsTheNumbersOfWhatItCarries) {
    namespace Texts = EffectLocalizationHelper;
    const LocalizedStringId lid("LID_PICKED_UP");
    const OnePattern two("{0} {1}");
    const OnePattern one("{0}");
    const OnePattern none("-");
    AuraEffectRef aura;
    aura.radius = 2.5f;
    aura.duration = 4;
    TriggerableEffectRef trigger;
    // The trigger has no numbers of its own, and the text takes the radius and duration of the
    // aura it carries.
    trigger.effectRef = &aura;
    DamageEffectModifierRef damage;
    // A coefficient is shown as a percentage, 0.25 as 25, whereas the bonus time below appears as
    // it is.
    damage.damageCoef = 0.25f;
    TimeEffectModifierRef time;
    time.bonusTime = 5;
    ModifierEffectRef modifier;

    EXPECT_EQ(Texts::LocalizeTriggerableEffectSupply(&trigger, lid, two), "2.5 4");
    // The general entry point must agree with the specific one for the same record.
    EXPECT_EQ(Texts::LocalizeEffect(&trigger, lid, two), "2.5 4");
    for (const auto& [record, text] :
         {std::pair<const EffectModifierRef*, const char*>(&damage, "25"), {&time, "5"}}) {
        modifier.modifierRef = record;
        EXPECT_EQ(Texts::LocalizeModifierEffectSupply(&modifier, lid, one), text);
        EXPECT_EQ(Texts::LocalizeEffect(&modifier, lid, one), text);
    }
    modifier.modifierRef = nullptr;
    trigger.effectRef = nullptr;
    // Without a modifier there is no argument to put in {0}, so formatting fails. The trigger
    // below has lost its effect too, but its pattern has no placeholder and passes through.
    EXPECT_THROW(Texts::LocalizeModifierEffectSupply(&modifier, lid, one), FormatException);
    EXPECT_EQ(Texts::LocalizeTriggerableEffectSupply(&trigger, lid, none), "-");
    EXPECT_EQ(Texts::Format(two, lid, std::array<FormatArg, 2>{"a", 7}), "a 7");
}

TEST_F(HudTest, ScriptedElementsStartEmptyFollowTheirValuesAndLeave) {
    const auto boss = hud->presenter->CreateHealthBar();
    const auto waves = hud->presenter->CreateWavesProgressBar();
    // Created third, so it is element #2 after the health bar and the progress bar.
    hud->presenter->CreateWavesCounter()->SetWavesCount(2, 5);
    Step();
    EXPECT_EQ(Get<Slider>("Elements/#0/Bar").value(), 0);
    EXPECT_EQ(Get<Slider>("Elements/#1/Bar").value(), 0);
    EXPECT_EQ(TextOf("Elements/#2"), "WAVE 2/5");

    // The arguments are value, minimum and maximum: (30 - 20) / (60 - 20) gives 0.25.
    boss->SetValues(30, 20, 60);
    waves->SetMaxValue(40);
    waves->SetValue(30);
    // A mark spans the stretch from the previous indicator to its own, here 10 and then 30, so the
    // second is three times as wide.
    waves->SetIndicators({10, 40});
    Step(2);
    EXPECT_FLOAT_EQ(Get<Slider>("Elements/#0/Bar").value(), 0.25f);
    EXPECT_FLOAT_EQ(Get<Slider>("Elements/#1/Bar").value(), 0.75f);
    EXPECT_NEAR(Get<RectTransform>("Marks/#1").rect().width, 3 * Get<RectTransform>("Marks/#0").rect().width,
                1);

    boss->Destroy();
    Step(2);
    EXPECT_FALSE(TryFind("Skull"));
}

TEST_F(HudTest, AStageOfARegionIsAnnounced) {
    EXPECT_FALSE(IsShown("Banner"));
    // Missions count from zero, so index 2 is announced as stage 3.
    ShowHud(shown->match.Get<RegionRef>("id_region_2")->missions[2]);
    Advance(0.5);
    ASSERT_TRUE(IsShown("Banner"));
    EXPECT_EQ(TextOf("Banner"), "STAGE 3");
    // Three seconds after the HUD appeared the banner must be gone.
    Advance(2.5);
    EXPECT_FALSE(IsShown("Banner"));
}

TEST_F(HudTest, ThePauseMenuSwitchesSettingsAndGivesTheMatchUp) {
    ClickOn("Pause");
    EXPECT_EQ(hud->pauseCount, 1);

    // The menu is built here with a callback that fails the test, so neither a switch nor Exit may
    // call it.
    const auto menu = Make<GamePlayPauseViewModel>(false, hud->controller, *shown->settings, [] { FAIL(); });
    Show(menu);
    Advance(0.3);
    ClickOn("Switches/#1/Switch");
    EXPECT_FALSE(shown->settings->music.Value());
    // Only the clicked setting may change, which catches a mix-up of the two switches.
    EXPECT_TRUE(shown->settings->sound.Value());
    ClickOn("Exit");
    // Giving up shows in the player's state, not just in the menu.
    EXPECT_TRUE(self().hasAbandoned);
}

TEST_F(HudTest, TheControlsDialogWritesTheSettings) {
    Show(Make<PrototypeSettingsViewModel>(*shown->settings));
    Advance(0.3);
    // The modes are listed by index, and the first one stands for the arrows.
    ClickOn("InputModes/#0");
    EXPECT_EQ(shown->settings->inputMode.Value(), HUDInputMode::Arrows);
    ClickOn("Inverted/Switch");
    EXPECT_TRUE(shown->settings->shootInputInversed.Value());
}

}  // namespace
}  // namespace Tav::Kel
