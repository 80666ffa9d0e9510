/*
 * Runs immediate-mode panels and debug lines through the engine and judges them by pixels, clicks
 * and logged errors. A panel's callback issues its widgets anew as frames are stepped, so state
 * such as the scroll position or the click count lives in the test and is captured by reference.
 * The tests that read a picture start the offscreen display first and step some frames before they
 * sample it.
 */
#include "engine/system/gui.h"

#include "engine/graphics/camera.h"
#include "engine/scene/scene.h"
#include "engine/system/debug_lines.h"

#include "support/engine/engine_test.h"

namespace Tav {
namespace {

using GuiTest = Testing::EngineTest;

TEST_F(GuiTest, ButtonOverAScrollViewIsDrawnAndClicked) {
    Start(DisplayMode::Offscreen);
    int clicks = 0;
    Vector2 scroll(0, 1e9f);
    const Disposable panel = Gui::AddPanel([&] {
        Gui::Window(1, {0, 440, 360, 200}, [&] {
            scroll = Gui::ScrollView(scroll, [] {
                for (int line = 0; line < 50; ++line) {
                    // fmt fills only the braces, so the label receives a literal %s, which must
                    // show as plain text and not act as a printf format.
                    Gui::Label(fmt::format("Line {} at 100%s", line), Color::cyan);
                }
            });
            clicks += Gui::Button({280, 10, 40, 40}, "X", Color::red) ? 1 : 0;
        });
    });
    Step(3);
    // The window's top of 440 plus the button's 10 puts the button at 450 to 490 from the top.
    // Pictures and clicks count from the bottom: 640 - 186 = 454 lies inside, as does 640 - 170 =
    // 470 for the second click below.
    EXPECT_EQ(TakeScreenshot().At(284, 186), Color32(Color::red));
    // Scrolled to the end: fifty lines of about 19 pixels, with the skin's air around each, less the window.
    EXPECT_GT(scroll.y, 650);
    EXPECT_LT(scroll.y, 900);

    Click({100, 100});
    Click({300, 170});
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, FailingPanelIsLoggedAndWidgetsNeedAPanel) {
    const Disposable panel = Gui::AddPanel(
        [] { Gui::Window(1, {0, 0, 100, 100}, [] { throw InvalidOperationException("broken"); }); });
    Step(2);
    // One error for each of the two frames: a panel that throws stays registered and runs again.
    EXPECT_EQ(TakeErrors().size(), 2u);
    EXPECT_THROW(Gui::Label("outside"), InvalidOperationException);
}

TEST_F(GuiTest, DebugLinesShowAsTheCameraSeesThemForTheirLifetime) {
    Start(DisplayMode::Offscreen);
    AddAssets(R"(
        <Scene name="Stage">
          <Camera name="Eye" position="0 0 -10" orthographic="true" orthographicSize="4" isMain="true"/>
        </Scene>)");
    Scenes::Load("Stage");
    // The lifetime is practically endless, so a missing line cannot be put down to expiry.
    DebugLines::Draw({-3, 1, 0}, {3, 1, 0}, Color::red, 1e30f);
    // A line one pixel wide lies across two rows of pixels: the brighter one tells its colour.
    const auto colorAt = [&](float x, float y) {
        const Vector3 pixel = Camera::main()->WorldToScreenPoint({x, y, 0});
        const Testing::Screenshot picture = TakeScreenshot();
        const Color32 below = picture.At(Mathf::FloorToInt(pixel.x), Mathf::FloorToInt(pixel.y) - 1);
        const Color32 at = picture.At(Mathf::FloorToInt(pixel.x), Mathf::FloorToInt(pixel.y));
        const Color32 brighter = below.r + below.g > at.r + at.g ? below : at;
        return brighter.r > 100                    ? "red"
               : brighter.g > 100                  ? "green"
               : brighter == Color32(Color::black) ? "black"
                                                   : "other";
    };
    Step(2);
    EXPECT_STREQ(colorAt(1, 1), "black") << "hidden at first";

    DebugLines::SetShown(true);
    Step(2);
    EXPECT_STREQ(colorAt(1, 1), "black") << "drawn while hidden, so dropped";
    DebugLines::Draw({-3, 1, 0}, {3, 1, 0}, Color::red, 1e30f);
    // Half a second outlasts the two steps below, but not the later Advance(1).
    DebugLines::Draw({-3, -1, 0}, {3, -1, 0}, Color::green, 0.5f);
    Step(2);
    EXPECT_STREQ(colorAt(1, 1), "red");
    EXPECT_STREQ(colorAt(-2, -1), "green");
    EXPECT_STREQ(colorAt(1, 0), "black");

    Advance(1);
    EXPECT_STREQ(colorAt(-2, -1), "black") << "past its lifetime";
    EXPECT_STREQ(colorAt(1, 1), "red");
    DebugLines::SetShown(false);
    Step(2);
    EXPECT_STREQ(colorAt(1, 1), "black");
}

}  // namespace
}  // namespace Tav
