/*
 * Feeds raw SDL events and simulated keys to the engine and checks what Input reports. Pushed
 * events wait in SDL's queue until Step runs a frame, so those pushed before one Step arrive
 * together, and a test must step before it reads them. After SetKey or Advance the tests read at
 * once. Blocking the game controls also shows without a Step.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include "engine/system/application.h"
#include "engine/system/on_screen_keyboard.h"
#include "engine/system/screen.h"
#include "support/engine/engine_test.h"

namespace Tav {
namespace {

/// A window 1000 x 640 whose screen, 360 x 640, starts 320 pixels from the left.
class InputTest : public Testing::EngineTest {
protected:
    InputTest() {
        options.readDevicesWithoutWindow = true;
        options.windowWidth = 1000;
        options.windowHeight = 640;
    }

    // SDL queues its own copy and returns 1 when it took the event. A failed ASSERT_EQ leaves only
    // this helper, not the test that called it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static void PushKey(SDL_Scancode key, bool isDown) {
        Push({.key = {.type = isDown ? SDL_KEYDOWN : SDL_KEYUP, .keysym = {.scancode = key}}});
    }
    static void PushMouse(Uint32 type, int x, int y) {
        Push({.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = x, .y = y}});
    }
    static void PushWindow(Uint8 what) { Push({.window = {.type = SDL_WINDOWEVENT, .event = what}}); }
};

TEST_F(InputTest, MouseAndFingersAreTouchesInScreenPixels) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 330, 40);
    Push({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 7, .x = 0.5f, .y = 1}});
    Step();
    ASSERT_EQ(Input::touches().size(), 2u);
    // x is 330 - 320 = 10 and y is 640 - 40 = 600, as screen y counts from the bottom. Finger
    // coordinates are fractions of the window: 0.5 * 1000 - 320 = 180.
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 600));
    EXPECT_EQ(Input::touches()[1].position, Vector2(180, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    PushMouse(SDL_MOUSEBUTTONUP, 335, 40);
    Step();
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::touches()[0].deltaPosition, Vector2(5, 0));
    EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, KeysDriveAxesAndAQuickTapIsNotLost) {
    for (const SDL_Scancode key : {SDL_SCANCODE_W, SDL_SCANCODE_D, SDL_SCANCODE_UP, SDL_SCANCODE_SPACE}) {
        PushKey(key, true);
    }
    // Down and up fall in the same frame: R1 must still read as pressed for that frame, and no
    // longer after the next Step.
    PushKey(SDL_SCANCODE_SPACE, false);
    Step();
    // W and D together are cut to length 1, so each axis gets the root of a half.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), std::sqrt(0.5f));
    EXPECT_LT(Input::GetAxis("Vertical Right"), 0);
    EXPECT_TRUE(Input::GetButton("R1"));
    EXPECT_THROW(Input::GetAxis("Sideways"), ArgumentException);

    Input::SetGameControlsBlocked(true);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_FALSE(Input::GetButton("R1"));
    Input::SetGameControlsBlocked(false);
    Step();
    EXPECT_FALSE(Input::GetButton("R1"));
}

// A lob flies as far as the stick is pushed, so the arrows push it further the longer they are held.
TEST_F(InputTest, HeldArrowsPushTheAimingStickOutwardOverTime) {
    const auto stick = [] {
        return Vector2(Input::GetAxis("Horizontal Right"), Input::GetAxis("Vertical Right"));
    };
    SetKey(KeyCode::RightArrow, true);
    SetKey(KeyCode::DownArrow, true);
    const Vector2 first = stick();
    EXPECT_GT(first.magnitude(), 0);
    EXPECT_LT(first.magnitude(), 0.1f);
    EXPECT_NEAR(first.x, first.y, 1e-6);

    // The length grows, not each axis: two arrows reach about 0.5 together, and when one is let go
    // the other takes on the full 0.5 instead of staying at about 0.35.
    Advance(0.6);
    EXPECT_NEAR(stick().magnitude(), 0.5f, 0.05f);
    // A turn keeps the reach, as a stick swept round does.
    SetKey(KeyCode::DownArrow, false);
    EXPECT_NEAR(stick().x, 0.5f, 0.05f);
    EXPECT_EQ(stick().y, 0);
    Advance(1);
    EXPECT_EQ(stick(), Vector2(1, 0));

    // Letting go returns to the centre at once, and the opposite arrow starts over from near 0.
    SetKey(KeyCode::RightArrow, false);
    EXPECT_EQ(stick(), Vector2());
    SetKey(KeyCode::LeftArrow, true);
    EXPECT_GT(stick().x, -0.1f);
    // The keys that drive are not ramped.
    SetKey(KeyCode::D, true);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
}

TEST_F(InputTest, ArrowsHeldThroughADialogStartFromTheCentreWhenItCloses) {
    SetKey(KeyCode::RightArrow, true);
    Advance(0.3);
    Input::SetGameControlsBlocked(true);
    // Counted as holding time, these 2 seconds would put the stick at its end when the controls
    // come back.
    Advance(2);
    EXPECT_EQ(Input::GetAxis("Horizontal Right"), 0);
    Input::SetGameControlsBlocked(false);
    Step();
    const float reopened = Input::GetAxis("Horizontal Right");
    EXPECT_GT(reopened, 0);
    EXPECT_LT(reopened, 0.1f);
    Advance(0.6);
    EXPECT_NEAR(Input::GetAxis("Horizontal Right"), 0.5f, 0.05f);
}

TEST_F(InputTest, LosingTheFocusLetsGoOfEverythingWithoutPausing) {
    PushKey(SDL_SCANCODE_A, true);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    PushMouse(SDL_MOUSEBUTTONDOWN, 400, 100);
    Step();
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    // The cancel has already ended this touch, so the release adds no event.
    PushMouse(SDL_MOUSEBUTTONUP, 400, 100);
    Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    // Escape is let go without a key-up, so code that waits for one does not act on a loss of
    // focus.
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    ASSERT_EQ(Input::events().size(), 1u);
    EXPECT_EQ(std::get<PointerInput>(Input::events()[0]).action, PointerAction::Cancel);
    EXPECT_FALSE(Application::isPaused());

    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    Step();
    EXPECT_TRUE(Application::isPaused());
}

TEST_F(InputTest, GamepadsArePluggedInAndOutWhileRunning) {
    // A real gamepad may be plugged in, so later counts are compared with the number found here.
    const int gamepadsBefore = (Step(), Input::gamepadCount());
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    Step();
    ASSERT_EQ(Input::gamepadCount(), gamepadsBefore + 1);

    // SDL finds a joystick by its instance only while it is open, and the engine opened it in the
    // Step above.
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    // 4000 of 32767 is about 0.12, small enough to be taken as rest.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 4000);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_NEAR(Input::GetAxis("Vertical Right"), std::sqrt(0.5f), 1e-3);
    EXPECT_TRUE(Input::GetButtonDown("R2"));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

    SDL_JoystickDetachVirtual(device);
    Step();
    EXPECT_EQ(Input::gamepadCount(), gamepadsBefore);
    EXPECT_EQ(Input::GetAxis("Vertical Right"), 0);
    EXPECT_FALSE(Input::GetButton("R2"));
}

TEST_F(InputTest, KeyboardCollectsTextAndKeepsItFromTheGame) {
    const Ptr<OnScreenKeyboard> keyboard = OnScreenKeyboard::Open({.text = "a", .characterLimit = 3});
    SetKey(KeyCode::W, true);
    Type("wßx");
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    // The limit counts characters, not bytes: ß takes two bytes in UTF-8 yet fits as the third,
    // and x is dropped. Backspace then takes ß off whole.
    EXPECT_EQ(keyboard->text(), "awß");
    TapKey(KeyCode::Backspace);
    TapKey(KeyCode::Return);
    EXPECT_EQ(keyboard->text(), "aw");
    EXPECT_EQ(keyboard->status(), OnScreenKeyboard::Status::Done);
}

}  // namespace
}  // namespace Tav
