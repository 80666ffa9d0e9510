#include "engine/system/gui.h"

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
                    Gui::Label(fmt::format("Line {} at 100%s", line), Color::cyan);
                }
            });
            clicks += Gui::Button({280, 10, 40, 40}, "X", Color::red) ? 1 : 0;
        });
    });
    Step(3);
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
    EXPECT_EQ(TakeErrors().size(), 2u);
    EXPECT_THROW(Gui::Label("outside"), InvalidOperationException);
}

}  // namespace
}  // namespace Tav
