/*
 * Draws canvases offscreen and judges them by the pixels of screenshots. Show builds the content,
 * TakeScreenshot captures the result, and ColorAt turns a place within a named node into a pixel.
 * The window is 360 x 640, a third of the canvas's 1080 x 1920, so sizes in the XML are divided by
 * three to find the fixed pixels some tests read. Pixel rows count from the bottom. Tests that
 * call Show repeatedly for separate cases either destroy the old root or cover it with a new
 * opaque background.
 */
#include "canvas_test.h"
#include "engine/canvas/events/pointer_events.h"
#include "engine/canvas/widgets/image.h"
#include "engine/canvas/widgets/selectable.h"
#include "engine/canvas/widgets/text.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/system/screen.h"

namespace Tav::Testing {
namespace {

// Both shapes are white so that a widget's colour or gradient appears unaltered. The border of 36
// takes in the whole rounded corner of radius 32, so a stretched plate keeps its corners round.
const std::string kSprites = R"(
    <Sprite name="Plate" size="96 96" border="36"><rect width="96" height="96" rx="32" fill="#fff"/></Sprite>
    <Sprite name="Disc" size="128 128"><circle cx="64" cy="64" r="64" fill="#fff"/></Sprite>)";

/// Every widget once.
const std::string kGallery = R"(
    <Image name="Sky" gradient="#3d7bd9 #16224a"/>
    <Text name="Title" anchor="top" size="0 170" margin="30" text="BATTLE ARENA!" fontSize="120" bold="true"
          gradient="#fff6b0 #ffae1f" outline="9" shadow="0 -9"/>
    <VerticalLayoutGroup name="Column" margin="50 220 50 40" spacing="26" align="top">
      <RichLabel name="Story" fontSize="40" align="left">Wrapped words with &lt;b>bold&lt;/b>, &lt;SIZE=70%>small&lt;/size> and &lt;color=#7dff6b>green ★ 1,250 ✓ Привет &lt;broken</RichLabel>
      <HorizontalLayoutGroup name="Buttons" size="0 130" spacing="24">
        <Repeat each="Idle; Pressed; Disabled" as="state">
          <Button name="$state">
            <Image sprite="Plate" gradient="#8be04e #3f9e22"/>
            <Text name="Caption" margin="16" text="$state" fontSize="56" outline="5"/>
          </Button>
        </Repeat>
      </HorizontalLayoutGroup>
      <GridLayoutGroup name="Fills" cellSize="140" spacing="24">
        <Repeat each="LeftToRight; RightToLeft; BottomToTop; TopToBottom; Clockwise; CounterClockwise" as="way">
          <Image name="$way" sprite="Disc" color="#ffd23f" fillDirection="$way" fillAmount="0.7"/>
        </Repeat>
      </GridLayoutGroup>
      <Slider name="Slider" size="0 50" fill="Fill" handle="Knob" value="0.6">
        <Image sprite="Plate" color="#101830"/>
        <Image name="Fill" sprite="Plate" color="#ff8a3d"/><Image name="Knob" sprite="Disc" size="76"/>
      </Slider>
      <Scrollbar name="Scrollbar" size="0 30" handle="Thumb" value="0.3">
        <Image sprite="Plate" color="#101830"/><Image name="Thumb" sprite="Plate"/>
      </Scrollbar>
      <HorizontalLayoutGroup name="Inputs" size="0 100" spacing="24">
        <Toggle name="Toggle" size="100" isOn="true" checkmark="Tick">
          <Image sprite="Plate"/><Text name="Tick" text="✓" color="#2a2" fontSize="80"/>
        </Toggle>
        <InputField name="Field" label="Typed" value="Commander">
          <Image sprite="Plate"/><Text name="Typed" margin="24 0" align="left" color="#223"/>
        </InputField>
        <Dropdown name="Dropdown" captionText="Chosen">
          <options><Option text="English"/></options>
          <Image sprite="Plate" color="#101830"/><Text name="Chosen"/>
        </Dropdown>
        <RawImage name="Raw" size="100" texture="Disc" uvRect="0 0 0.5 0.5"/>
      </HorizontalLayoutGroup>
      <ScrollRect name="List">
        <Image color="#0004"/>
        <VerticalLayoutGroup name="Content" anchor="top" spacing="16" padding="16">
          <ContentSizeFitter vertical="true"/>
          <Repeat count="12">
            <Image name="Row$i" size="0 120" sprite="Plate" color="#e8eefc">
              <Image name="Icon" anchor="left" margin="20" size="80" sprite="Disc" color="#e5484d"/>
              <Text name="Name" margin="120 0" align="left" text="Mission $i: hold the bridge" color="#223"/>
            </Image>
          </Repeat>
        </VerticalLayoutGroup>
      </ScrollRect>
    </VerticalLayoutGroup>
    <BackdropBlur name="Dialog" color="#a0a8c8" active="false">
      <Image name="Panel" size="800 420" sprite="Plate" rotation="0 0 4">
        <Text name="Message" margin="50" text="A text that has to shrink to fit its panel" fontSize="140" color="#223"/>
      </Image>
    </BackdropBlur>)";

// A difference of 6 in a channel is let through, which leaves room for rounding in blending and
// gradients.
MATCHER_P3(IsColor, red, green, blue, "") {
    *result_listener << fmt::format("which is {} {} {}", arg.r, arg.g, arg.b);
    return std::abs(arg.r - red) <= 6 && std::abs(arg.g - green) <= 6 && std::abs(arg.b - blue) <= 6;
}

class CanvasDrawingTest : public CanvasTest {
protected:
    // Runs after the base constructor and so replaces its window size.
    CanvasDrawingTest() {
        options.display = DisplayMode::Offscreen;
        options.windowWidth = 360;
        options.windowHeight = 640;
    }

    // The sprites are added once the base is set up and before the test body, so that any Show can
    // refer to Plate and Disc.
    void SetUp() override {
        CanvasTest::SetUp();
        AddAssets(kSprites);
    }

    /// Leaves a copy in the folder that KEL_PICTURES names, for a person to look at.
    Screenshot Photograph(const std::string& name) {
        Screenshot picture = TakeScreenshot();
        if (const char* pictures = std::getenv("KEL_PICTURES")) {
            picture.SavePng(std::filesystem::path(pictures) / (name + ".png"));
        }
        return picture;
    }

    /// `share` runs from (0, 0) to (1, 1) across the node.
    Color32 ColorAt(const Screenshot& picture, std::string_view node, Vector2 share = {0.5f, 0.5f}) const {
        // The share counts from the lower left corner. In a node that fills the 360 x 640 window,
        // (0.5, 0.5) is pixel (180, 320); a share of 1 already points just past the last pixel.
        const Vector2 point = ScreenRect(node).min() + Vector2::Scale(ScreenRect(node).size(), share);
        return picture.At(static_cast<int>(point.x), static_cast<int>(point.y));
    }
};

TEST_F(CanvasDrawingTest, DrawsEveryWidgetAtEveryWindowSize) {
    Show(kGallery);
    // Set in code because the repeated markup gives the three buttons the same attributes.
    Get<Button>("Disabled").interactable = false;
    for (const auto& [width, height] : {std::pair(360, 640), {720, 1280}, {1600, 900}}) {
        SCOPED_TRACE(width);
        Screen::SetWindowSize(width, height);
        Step();
        // The press is held while the picture is taken, otherwise the button would have its idle
        // colour again. It is let go in the window's corner, away from the button, before the next
        // size.
        Press(CentreOf("Pressed"));
        const Screenshot picture = Photograph(fmt::format("canvas_{}x{}", width, height));
        Release({0, 0});
        // The gallery has dozens of images and labels, so this limit holds only while neighbours
        // are joined into shared batches.
        EXPECT_LE(Graphics::statistics().drawCalls, 15);

        // In a button 130 units high this is 19.5 above the lower edge, under the centred caption,
        // so the plate is read and not a letter.
        const Vector2 besideCaption(0.5f, 0.15f);
        const Color32 disabled = ColorAt(picture, "Disabled", besideCaption);
        // The gradient is green, with red and green far apart; equal channels mean that it has
        // been greyed.
        EXPECT_EQ(disabled.r, disabled.g);
        EXPECT_LT(ColorAt(picture, "Pressed", besideCaption).g,
                  ColorAt(picture, "Idle", besideCaption).g - 15);

        // Each fill lacks one of these places.
        const std::pair<std::string, Vector2> gaps[] = {
            {"LeftToRight", {0.9f, 0.45f}}, {"RightToLeft", {0.1f, 0.45f}},
            {"BottomToTop", {0.45f, 0.9f}}, {"TopToBottom", {0.45f, 0.1f}},
            {"Clockwise", {0.35f, 0.65f}},  {"CounterClockwise", {0.65f, 0.65f}}};
        // With 0.7 filled, LeftToRight is empty at 0.9 and filled at the mirrored 0.1. Clockwise
        // covers 252 degrees from the top, which leaves the upper left open. The points stay
        // within the disc, so a gap shows the fill's end and not the sprite's edge. There the sky
        // shows through with a red of at most 61, against 255 in the fill.
        for (const auto& [fill, gap] : gaps) {
            EXPECT_LT(ColorAt(picture, fill, gap).r, 100) << fill;
            EXPECT_THAT(ColorAt(picture, fill, Vector2::one - gap), IsColor(255, 210, 63)) << fill;
        }
        // The value 0.6 lies between the two places: 0.4 shows the fill, 0.8 the bare track, and
        // both are clear of the knob.
        EXPECT_THAT(ColorAt(picture, "Slider", {0.4f, 0.5f}), IsColor(255, 138, 61));
        EXPECT_THAT(ColorAt(picture, "Slider", {0.8f, 0.5f}), IsColor(16, 24, 48));
        EXPECT_THAT(ColorAt(picture, "Row0", {0.9f, 0.5f}), IsColor(232, 238, 252));
        // About 29 units above the bottom, below the column's margin of 40. Twelve rows need 1648
        // units, more than the list has, so unmasked rows would cover this place.
        EXPECT_THAT(ColorAt(picture, "Sky", {0.5f, 0.015f}), IsColor(22, 34, 74)) << "the list is not masked";
    }
    // Kept inactive until now, since its blur would change the pixels read above.
    Node("Dialog").SetActive(true);
    Photograph("canvas_dialog");
}

TEST_F(CanvasDrawingTest, BatchingKeepsTheOrderOfWhatOverlapsAndNoticesEveryChange) {
    // Back and Front use no sprite but Middle does. Joining the outer two in one batch would put
    // Front beneath Middle, and the centre would turn green.
    Show(R"(<Image name="Back" color="red"/>
            <CanvasGroup name="Group"><Image name="Middle" sprite="Disc" size="900" color="lime"/></CanvasGroup>
            <Image name="Front" size="100" color="blue"/>)");
    const auto middle = [&] { return ColorAt(TakeScreenshot(), "Back"); };
    EXPECT_THAT(middle(), IsColor(0, 0, 255));
    // Front is 100 wide, so a shift of 200 takes it clear of the centre.
    Get<RectTransform>("Front").SetAnchoredPosition({200, 0});
    EXPECT_THAT(middle(), IsColor(0, 255, 0));
    // Half of green over red gives 128 in both channels; the group's alpha reaches the image
    // inside it.
    Get<CanvasGroup>("Group").alpha = 0.5f;
    EXPECT_THAT(middle(), IsColor(128, 128, 0));
    Get<Image>("Middle").SetColor(Color::blue);
    EXPECT_THAT(middle(), IsColor(128, 0, 128));
    Node("Back").SetAsLastSibling();
    EXPECT_THAT(middle(), IsColor(255, 0, 0));

    // A canvas of its own with a higher order lifts the group above Back, although Back is now the
    // last sibling. Disabling it must bring the sibling order back.
    auto& raised = Node("Group").AddComponent<Canvas>();
    raised.overrideSorting = true;
    raised.sortingOrder = 1;
    EXPECT_THAT(middle(), IsColor(128, 0, 128));
    raised.SetEnabled(false);
    EXPECT_THAT(middle(), IsColor(255, 0, 0));
}

// A screen that replaces another is not laid over it for a frame.
TEST_F(CanvasDrawingTest, WhatIsLetGoGoesFromTheScreenAtOnceAndWhatIsDueLaterStays) {
    for (const auto& [delay, seen] : {std::pair(0.0f, "Back"), {1.0f, "Front"}}) {
        Show(R"(<Image name="Back" color="red"/><Image name="Front" size="200" color="blue"/>)");
        const Vector2 middle = CentreOf("Back");
        const bool isBack = std::string_view(seen) == "Back";
        // No frame runs between this call and the raycast, so the hit test itself has to skip what
        // is due now and still find what is due in a second.
        Destroy(&Node("Front"), delay);
        EXPECT_EQ(EventSystem::Raycast(middle)->name(), seen) << delay;
        EXPECT_THAT(ColorAt(TakeScreenshot(), "Back"), IsColor(isBack ? 255 : 0, 0, isBack ? 0 : 255))
            << delay;
        // Removes the old canvas at once, so that the next case does not draw over it.
        DestroyImmediate(root_);
    }
}

TEST_F(CanvasDrawingTest, ACanvasWithACameraIsDrawnInThatCamerasTurn) {
    Show(R"(<Image name="Back" color="red"/>)");
    SceneNode& cameras = SpawnXml(R"(<Camera name="First" depth="1" orthographic="true"/>
                                     <Camera name="Second" depth="2" rect="0 0 1 0.5" backgroundColor="blue"/>)");
    // Without a camera the canvas lies over both cameras, so even the lower half, which Second
    // fills with blue, is red.
    EXPECT_THAT(TakeScreenshot().At(180, 100), IsColor(255, 0, 0));
    // The search finds First, of depth 1. The canvas is now drawn with it, and Second follows and
    // paints over the lower half, rows 0 to 319, while row 500 stays red.
    root_->GetComponent<Canvas>()->SetWorldCamera(cameras.GetComponentInChildren<Camera>());
    const Screenshot picture = TakeScreenshot();
    EXPECT_THAT(picture.At(180, 100), IsColor(0, 0, 255));
    EXPECT_THAT(picture.At(180, 500), IsColor(255, 0, 0));
}

TEST_F(CanvasDrawingTest, BlursWhatIsBehindAndLeavesWhatIsInFrontSharp) {
    // A size of 0 0 blurs the whole window; 600 600 blurs only the middle 200 x 200 pixels.
    for (const std::string size : {"0 0", "600 600"}) {
        Show(R"(<Image name="Back" color="black"/><Image name="Half" anchor="right" size="540 0"/>
                <BackdropBlur name="Blur" size=")" +
             size + R"("/><Image name="Front" size="60" pos="0 150" color="red"/>)");
        const Screenshot picture = TakeScreenshot();
        // The white half begins at column 180. On that edge the blur mixes black and white about
        // equally, 8 pixels to the left some white remains, and 80 pixels away none.
        EXPECT_NEAR(picture.At(180, 320).g, 128, 25) << size;
        EXPECT_NEAR(picture.At(172, 320).g, 45, 35) << size;
        EXPECT_THAT(picture.At(100, 320), IsColor(0, 0, 0));
        // Front covers columns 170 to 189, so this pixel is just inside its edge and would be
        // mixed if Front were blurred too.
        EXPECT_THAT(picture.At(171, 370), IsColor(255, 0, 0));
        // Row 10 is outside the smaller panel, where white stays pure; under the full blur it is
        // dimmed by the black beside it.
        EXPECT_EQ(picture.At(181, 10).g == 255, size != "0 0");
    }
}

TEST_F(CanvasDrawingTest, LabelsOutliveAFullGlyphAtlas) {
    // Flood is fully transparent: its letters take room in the atlas but leave no mark, so the
    // picture may not change. Its huge size and the lack of wrapping leave the letters room at
    // large font sizes.
    Show(R"(<Image name="Back" color="black"/><Text name="Kept" text="Kept" fontSize="200"/>
            <Text name="Flood" text="ABCDEFGHIJKLMNOPQRSTUVWXYZ" wrap="false" color="#0000" size="99999"/>)");
    const Screenshot before = TakeScreenshot();
    // Makes sure that Kept is visible at first; two black pictures would also be equal.
    ASSERT_TRUE(std::ranges::count(before.pixels, Color32(255, 255, 255)) > 500);
    for (float size = 500; size < 700; size += 20) {
        Get<Text>("Flood").SetFontSize(size);
        ASSERT_TRUE(TakeScreenshot().pixels == before.pixels) << size;
    }
    // Proves that the flood really filled the atlas, since its texture had to grow beyond 1024.
    EXPECT_GT(Get<Text>("Kept").mainTexture()->width(), 1024);
}

TEST_F(CanvasDrawingTest, AnImageCanBeHitOnlyWhereItIsOpaque) {
    Show(R"(<Image name="Round" sprite="Disc" size="600" alphaHitTestMinimumThreshold="1"/>)");
    // The disc has a radius of 100 pixels around (180, 320). The first point is 90 away and hits;
    // the second is about 127 away, within the square but in its transparent corner.
    EXPECT_EQ(EventSystem::Raycast({270, 320}), &Node("Round"));
    EXPECT_EQ(EventSystem::Raycast({270, 410}), nullptr);
}

}  // namespace
}  // namespace Tav::Testing
