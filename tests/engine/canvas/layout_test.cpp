/*
 * Lays out canvas content and compares the resulting rectangles with sums done by hand. Show
 * builds a canvas and runs one frame, after which ScreenRect gives positions from the lower left
 * corner. Anchored rectangles follow a change as soon as they are read, whereas layout groups and
 * size fitters need a Step or a forced canvas update first. Names are looked up below root_, so a
 * test that loads or replaces a canvas must point root_ at it.
 */
#include <limits>

#include "canvas_test.h"
#include "engine/canvas/canvas_streams.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/widgets/text.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene.h"
#include "engine/system/screen.h"

namespace Tav::Testing {
namespace {

using CanvasLayoutTest = CanvasTest;

TEST_F(CanvasLayoutTest, PlacesTheAuthoredForms) {
    // Margins run left, top, right, bottom. A side or corner anchor also moves the pivot there:
    // bottom-right with size 100 and margin 24 starts at 1080 - 100 - 24 = 956. An explicit pivot
    // overrides that, so the left case is centred on the edge and begins at -50. Negative margins
    // widen: the last case spans 540 + 10 by 480 + 10.
    const std::pair<std::string, Rect> cases[] = {
        {"", {0, 0, 1080, 1920}},
        {R"(margin="10 20 30 40")", {10, 40, 1040, 1860}},
        {R"(size="200 100" pos="10 20")", {450, 930, 200, 100}},
        {R"(anchor="top" size="0 120" margin="40 20")", {40, 1780, 1000, 120}},
        {R"(anchor="bottom-right" size="100" margin="24")", {956, 24, 100, 100}},
        {R"(anchor="left" size="100 50" pivot="0.5 0.5")", {-50, 935, 100, 50}},
        {R"(anchorMin="0.5 0" anchorMax="1 0.25" margin="-5")", {535, -5, 550, 490}},
    };
    for (const auto& [attributes, expected] : cases) {
        Show("<Image name='It' " + attributes + "/>");
        EXPECT_THAT(ScreenRect("It"), IsRect(expected)) << attributes;
        const SceneNode& copy = Instantiate(Node("It"), root_);
        EXPECT_THAT(RectTransform::Of(copy)->ScreenRect(), IsRect(expected)) << "a copy of " << attributes;
    }
}

TEST_F(CanvasLayoutTest, BareRootsAndScenesAreRectanglesToo) {
    // Group has no size and no RectTransform in its XML, yet must fill the canvas, or the top
    // anchor inside it would not end at 1920.
    Show("");
    SpawnXml(R"(<Node name="Group"><Image name="It" anchor="top" size="0 100"/></Node>)", root_);
    EXPECT_THAT(ScreenRect("It"), IsRect(Rect(0, 1820, 1080, 100)));

    AddAssets(R"(<Scene name="Menu"><Canvas name="Ui"><Image name="It" margin="8"/></Canvas></Scene>)");
    root_ = Scenes::Load("Menu")->rootNodes().front();
    EXPECT_THAT(ScreenRect("It"), IsRect(Rect(8, 8, 1064, 1904)));
}

TEST_F(CanvasLayoutTest, LocalAndAnchoredPositionAreOneValue) {
    Show(R"(<Node name="Parent" size="400 400"><Node name="It" anchor="top-left" size="50"/></Node>)");
    auto& rect = Get<RectTransform>("It");
    // The parent's top left corner is (-200, 200) from its centre, so this local position is (10,
    // -20) from the anchor.
    rect.SetLocalPosition({-190, 180, 0});
    EXPECT_EQ(rect.anchoredPosition(), Vector2(10, -20));

    // The wider parent moves that corner to -300. The anchored position is what is kept, so the
    // local x becomes -300 + 10 = -290.
    Get<RectTransform>("Parent").SetSizeDelta({600, 400});
    EXPECT_EQ(rect.localPosition(), Vector3(-290, 180, 0));
    EXPECT_EQ(rect.GetWorldCorners()[1], Vector3(250, 1140, 0));

    // With true the node stays where it is on the screen and its anchored position is worked out
    // anew. With false, below, the anchored (10, -20) is kept and applied to the new parent's
    // corner: y is 1920 - 20 - 50 = 1850.
    Node("It").SetParent(root_, true);
    EXPECT_THAT(ScreenRect("It"), IsRect(Rect(250, 1090, 50, 50)));
    Node("It").SetParent(&Node("Parent"), true);
    Node("It").SetParent(root_, false);
    EXPECT_THAT(ScreenRect("It"), IsRect(Rect(10, 1850, 50, 50)));
}

TEST_F(CanvasLayoutTest, ACameraSeesTheCanvasFillItsView) {
    for (const std::string lens : {"orthographic='true'", "fieldOfView='40'"}) {
        Camera& camera = *SpawnXml("<Camera name='Eye' position='3 4 5' rotation='30 60 0' " + lens + "/>")
                              .GetComponentInChildren<Camera>();
        Show(R"(<Image name="It" anchor="bottom-left" pos="100 200" size="50"/>)");
        root_->GetComponent<Canvas>()->SetWorldCamera(&camera);
        // The node's pivot is its lower left corner, so its world position, projected by the
        // tilted camera, must land on (100, 200) for either lens.
        const Vector3 seen = camera.WorldToScreenPoint(Node("It").transform().position());
        EXPECT_LT(Vector2::Distance(seen.xy(), {100, 200}), 0.1f) << lens;
        EXPECT_THAT(ScreenRect("It"), IsRect(Rect(100, 200, 50, 50)));
    }
    // The smaller ratio sets the scale: 640 / 1920 is a third, while the width would allow 1000 /
    // 1080.
    Screen::SetWindowSize(1000, 640);
    Step();
    EXPECT_THAT(ScreenRect("It"), IsRect(Rect(100 / 3.0f, 200 / 3.0f, 50 / 3.0f, 50 / 3.0f)));
}

TEST_F(CanvasLayoutTest, ARowKeepsSizesStretchesAcrossAndSharesTheRest) {
    Show(R"(<HorizontalLayoutGroup name="Row" anchor="bottom-left" size="1000 100" padding="10" spacing="20">
              <Node name="Fixed" size="100 40"/>
              <Node name="Spacer"/>
              <Node name="Hidden" size="500 10" active="false"/>
              <Node name="Loose" size="70 70"><LayoutElement ignoreLayout="true"/></Node>
              <Node name="Double"><LayoutElement flexibleWidth="2"/></Node>
            </HorizontalLayoutGroup>)");
    // Padding and two gaps leave 940 units, and Fixed takes 100. Spacer and Double share the other
    // 840 as 1 to 2, giving 280 and 560. Fixed keeps its height of 40, centred; Hidden takes no
    // room, and Loose stays centred by its own anchor.
    EXPECT_THAT(ScreenRect("Fixed"), IsRect(Rect(10, 30, 100, 40)));
    EXPECT_THAT(ScreenRect("Spacer"), IsRect(Rect(130, 10, 280, 80)));
    EXPECT_THAT(ScreenRect("Double"), IsRect(Rect(430, 10, 560, 80)));
    EXPECT_THAT(ScreenRect("Loose"), IsRect(Rect(465, 15, 70, 70)));

    // Four children now prefer 100 + 0 + 500 + 20, with 60 for gaps and 20 for padding: 700. Of
    // the 300 left over, Spacer gets a third.
    Node("Hidden").SetActive(true);
    Get<LayoutElement>("Double").SetPreferredWidth(20);
    Step();
    EXPECT_THAT(ScreenRect("Spacer"), IsRect(Rect(130, 10, 100, 80)));
    EXPECT_FLOAT_EQ(Get<LayoutGroup>("Row").preferredWidth(), 700);
}

// What is let go closes its place in the same frame, since it is no longer drawn there; what is due later
// keeps it, and so does a child moved out of what is let go.
TEST_F(CanvasLayoutTest, WhatIsLetGoGivesUpItsPlaceAtOnce) {
    const struct {
        const char* what;
        float delay;
        bool movesChildOut;
        float lastX;
    } cases[] = {{"no delay", 0, false, 100},
                 {"a delay", 1, false, 200},
                 {"a NaN delay", std::numeric_limits<float>::quiet_NaN(), false, 100},
                 {"no delay, with its child moved out", 0, true, 200}};
    for (const auto& [what, delay, movesChildOut, lastX] : cases) {
        Show(R"(<HorizontalLayoutGroup name="Row" anchor="bottom-left" size="1000 100" align="left">
                  <Node name="First" size="100 40"/>
                  <Node name="Middle" size="100 40"><Node name="Inner"/></Node>
                  <Node name="Last" size="100 40"/>
                </HorizontalLayoutGroup>)");
        SceneNode& middle = Node("Middle");
        Destroy(&middle, delay);
        // The child leaves after its parent was let go, so it must not share that fate. It fills
        // the freed place with the same width, which keeps Last at 200.
        if (movesChildOut) {
            Node("Inner").SetParent(&Node("Row"));
            Node("Inner").SetSiblingIndex(1);
            Get<RectTransform>("Inner").SetSizeDelta({100, 40});
        }
        // Lays out within the same frame. Middle still exists then and goes only with the Step
        // below, so its reference can be used until there.
        Canvas::ForceUpdateCanvases();
        EXPECT_FALSE(middle.isDestroyed()) << what;
        EXPECT_FLOAT_EQ(ScreenRect("Last").x, lastX) << what;
        Step();
        DestroyImmediate(root_);
    }
}

TEST_F(CanvasLayoutTest, WrappedTextAndGridsGiveAFittedColumnItsHeight) {
    Show(R"(<VerticalLayoutGroup name="Column" anchor="top" size="330 0">
              <ContentSizeFitter vertical="true"/>
              <Text name="Words" fontSize="50" text="one"/>
              <GridLayoutGroup name="Grid" cellSize="100 80" spacing="10">
                <Repeat count="4"><Node name="Cell$i"/></Repeat>
              </GridLayoutGroup>
            </VerticalLayoutGroup>)");
    // Three cells of 100 with gaps of 10 fit into 330, so four make two rows, 170 high. One line
    // of text adds 60, making 230 below the top edge.
    EXPECT_THAT(ScreenRect("Column"), IsRect(Rect(375, 1690, 330, 230)));

    Get<Text>("Words").SetText("wonderful wonderful wonderful");
    Step();
    // The width holds one word to a line, so the text grows to 180 and the column to 350. Cell3
    // starts the second row, inset by half of the 10 units that its row leaves.
    EXPECT_THAT(ScreenRect("Column"), IsRect(Rect(375, 1570, 330, 350)));
    EXPECT_THAT(ScreenRect("Cell3"), IsRect(Rect(380, 1570, 100, 80)));
}

TEST_F(CanvasLayoutTest, ADimensionSubscriberSeesSettledSizesAndMayForceAnUpdate) {
    Show(R"(<HorizontalLayoutGroup name="Row" anchor="left"><ContentSizeFitter horizontal="true"/>
              <Node name="Child" size="100 10"/>
            </HorizontalLayoutGroup>)");
    std::vector<float> widths;
    // The forced update inside the handler must not call the handler again without end. The first
    // call sees 200 and sets 300; the second sees 300 and sets the same size, which changes
    // nothing and ends the chain. Both happen within one Step.
    const Disposable subscription = WhenDimensionsChanged(Get<RectTransform>("Row")).Subscribe([&] {
        Canvas::ForceUpdateCanvases();
        widths.push_back(Get<LayoutGroup>("Row").preferredWidth());
        Get<RectTransform>("Child").SetSizeDelta({300, 10});
    });
    Get<RectTransform>("Child").SetSizeDelta({200, 10});
    Step();
    EXPECT_THAT(widths, testing::ElementsAre(200, 300));
    Step(3);
    EXPECT_EQ(widths.size(), 2u);
}

}  // namespace
}  // namespace Tav::Testing
