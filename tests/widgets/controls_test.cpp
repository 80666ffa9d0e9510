/*
 * Drives canvas widgets through small XML scenes and checks what a player would see, hit or hear:
 * screen rectangles, geometry, raycasts, sounds and animation state. The overlay tests bind their
 * XML to a view model and act by setting its property or sending its event; the rest place a scene
 * without one and act on the components or the pointer. `Step` and `Advance` run the frames that
 * layout, tweens and particles need before a check. Nodes are looked up by name, so the names in
 * the XML and in the checks must agree.
 */
#include "binding/bindings/vfx_particle_evt.h"
#include "engine/animation/animation.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/widgets/image.h"
#include "runtime/reactive/reactive_property.h"
#include "widget_test.h"
#include "widgets/animation/animation_events.h"
#include "widgets/animation/animator_behaviours.h"
#include "widgets/animation/skewed_text.h"
#include "widgets/controls/canvas_particles.h"
#include "widgets/controls/graphic_widgets.h"
#include "widgets/controls/input_widgets.h"
#include "widgets/controls/keep_inside_canvas.h"
#include "widgets/controls/smooth_scroll_to.h"
#include "widgets/controls/tiled_layout_group.h"

namespace Tav {
namespace {

// `showsTip` holds a state that the tooltip follows, while `gained` holds nothing and starts a
// flight when an event is sent.
struct PurseViewModel : WithCompositeDisposable {
    ReactiveProperty<bool> showsTip;
    Subject<VFXParticleEvt> gained;
};

class OverlayTest : public WidgetTest {
protected:
    OverlayTest() {
        // The XML refers to these members by string in `propertyName` and `propertyEmitName`, so
        // the registered names must match it and be in place before a view is shown.
        TypeRegistry::Global()
            .Class<PurseViewModel>("PurseViewModel")
            .Member<&PurseViewModel::showsTip>("showsTip")
            .Member<&PurseViewModel::gained>("gained");
    }

    Ptr<PurseViewModel> purse = Make<PurseViewModel>();
};

TEST_F(OverlayTest, TheStockTooltipPointsAtItsOriginFromTheSideThatHasRoom) {
    AddAssets(R"(<Template name="Tip" use="UI/Tooltip">
                   <Text name="Title" use="UI/TooltipTitle" text="Coins"/>
                   <Text name="Text" use="UI/TooltipText" text="Win them in battles, and spend them on upgrades."/>
                 </Template>)");
    // The counter sits 60 from the top edge, so of the two supported directions only the one below
    // it has room for the tip.
    ShowXml(purse, R"(<Image color="$navy"/>
                      <Node use="UI/Counter" anchor="top-right" margin="60">
                        <TooltipBind propertyName="showsTip" prototype="@Tip" supportedDirections="Top, Bottom" origin="."/>
                      </Node>)");
    purse->showsTip.SetValue(true);
    Advance(0.3);
    Photograph("tooltip");
    // A tip below its origin points with the arrow on its own top edge, so the other arrow has to
    // be hidden.
    EXPECT_FALSE(IsShown("BottomArrow"));
    EXPECT_NEAR(CenterOf("TopArrow").x, CenterOf("Counter").x, 0.5f);
    const Rect arrow = Get<RectTransform>("TopArrow").ScreenRect();
    // Screen y grows upwards. The arrow's upper end touches the bottom of the counter and its
    // lower end the top of the tip, so it bridges the gap exactly.
    EXPECT_NEAR(arrow.max().y, Get<RectTransform>("Counter").ScreenRect().min().y, 0.5f);
    EXPECT_NEAR(arrow.min().y, Get<RectTransform>("Tip").ScreenRect().max().y, 0.5f);
}

TEST_F(OverlayTest, EveryIconOfTheStockFlightCrossesTheScreenAndArrives) {
    ShowXml(purse, R"(<Image color="$navy"/>
                      <Node name="Chest" anchor="bottom-left" margin="100" size="100 100"/>
                      <Node use="UI/Counter" anchor="top-right" margin="60">
                        <VfxParticleBind use="UI/FlyRewards" propertyEmitName="gained" sourcePosition="Chest" destination="."/>
                      </Node>)");
    purse->gained.OnNext({"Icons/gem"});
    Advance(0.5);
    Photograph("flight");
    // Ten icons are in the air, each a quad of two triangles, which makes 10 * 6 = 60 indices.
    EXPECT_EQ(Get<ParticleSystemToCanvas>("RewardFlight").geometry().indices.size(), 10u * 6);
    // Two seconds after the event each of the ten icons has landed, and each landing has played
    // the sound once.
    Advance(1.5);
    EXPECT_EQ(std::ranges::count(TakeSounds(), "ui_coin"), 10);
    // Its copy draws nothing more, and stays until the view is unbound.
    EXPECT_TRUE(Get<ParticleSystemToCanvas>("RewardFlight").geometry().indices.empty());
    Unbind();
    EXPECT_EQ(TryFind("RewardFlight"), nullptr);
}

TEST_F(OverlayTest, AWideRowShrinksToItsParent) {
    // The fitter first widens the row from 1 to the 600 of its child. The room is 300 wide, so the
    // scale becomes 300 / 600 = 0.5.
    ShowXml(purse, R"(<ScaleLayoutGroupToFitWidth target="Row" fitDimensionsOf="Parent"/>
                      <Node name="Room" size="300 100">
                        <HorizontalLayoutGroup name="Row" size="1 100">
                          <ContentSizeFitter horizontal="true"/><Node name="Wide" size="600 100"/>
                        </HorizontalLayoutGroup>
                      </Node>)");
    EXPECT_FLOAT_EQ(Find("Row").transform().localScale().x, 0.5f);
    // At 200 the row fits into 300 with room to spare. The scale returns to 1 and not to 1.5,
    // because the widget shrinks a row but does not enlarge it.
    Get<RectTransform>("Wide").SetSizeDelta({200, 100});
    Step(2);
    EXPECT_FLOAT_EQ(Find("Row").transform().localScale().x, 1);
}

TEST_F(WidgetTest, WhatFloatsOverTheEdgeMovesJustInsideTheCanvasAndBackWhenThereIsRoom) {
    // The bubble is centred on a spot at the right edge, so without the component about half of
    // its 300 units would stick out.
    Place(R"(<Node name="Spot" anchor="right" size="1 1">
               <Node name="Bubble" size="300 100"><KeepInsideCanvas/></Node>
             </Node>)");
    const Rect canvas =
        Find("Spot").GetComponentInParent<Canvas>()->rootCanvas().rectTransform().ScreenRect();
    const Rect atEdge = Get<RectTransform>("Bubble").ScreenRect();
    // Only the axis that overflows is corrected: x is pushed in until the edges meet, and y stays
    // on the spot.
    EXPECT_NEAR(atEdge.xMax(), canvas.xMax(), 0.01f);
    EXPECT_NEAR(atEdge.center().y, CenterOf("Spot").y, 0.01f);

    // 500 units further in, the bubble's half width of 150 fits. It must be centred on the spot
    // again, so the earlier correction may not linger in its position.
    Get<RectTransform>("Spot").SetAnchoredPosition({-500, 0});
    Step();
    EXPECT_NEAR(Get<RectTransform>("Bubble").ScreenRect().center().x, CenterOf("Spot").x, 0.01f);
}

TEST_F(WidgetTest, ParticleQuadsTurnStretchAndVanish) {
    // Two generators draw the same three particles. The simple one turns its quads by the start
    // rotation, and the other stretches them along the velocity.
    Place(R"(<ParticleSystemToCanvas name="Sparks" size="10 20">
               <ParticleSystem burst="3" maxParticles="10" duration="0.1" lifetime="0.5" speed="0" velocity="0 10 0"
                               startSize="20" startRotation="90" simulationSpace="Custom"/>
               <SimpleParticleGeometryGenerator/>
               <StretchedParticleGeometryGenerator lengthToWidthRatio="2" velocityScale="1"/>
             </ParticleSystemToCanvas>)");
    const auto& graphic = Get<ParticleSystemToCanvas>("Sparks");
    // Held by reference, so the check after the last `Advance` sees the geometry of that later
    // frame.
    const auto& geometry = graphic.geometry();
    // Each generator has a block of four vertices for each of the most particles.
    ASSERT_EQ(geometry.vertices.size(), 80u);
    // Three live particles through two generators give six quads of six indices.
    EXPECT_EQ(geometry.indices.size(), 12u * 3);
    // The second generator's block starts at vertex 10 * 4 = 40, and its three quads use 40 to 51.
    // The first uses 0 to 11, so nothing may refer to the unused vertices 12 to 39.
    EXPECT_EQ(std::ranges::max(geometry.indices), 51u);
    EXPECT_EQ(
        std::ranges::count_if(geometry.indices, [](uint32_t index) { return index >= 12 && index < 40; }), 0);
    // The start rotation of 90 degrees makes this edge, as long as the start size of 20, point
    // straight down.
    EXPECT_NEAR((geometry.vertices[3].position - geometry.vertices[0].position).y, -20, 0.01f);
    // The stretched length is size times ratio plus speed times velocity scale: 20 * 2 + 10 * 1 =
    // 50, pointing up along the velocity.
    EXPECT_NEAR((geometry.vertices[43].position - geometry.vertices[40].position).y, 50, 0.01f);
    EXPECT_EQ(graphic.mesh()->name, "UI Particles Mesh (Sparks)");
    // The bounds are half of the graphic's 10 by 20 rectangle, whatever area the particles cover.
    EXPECT_EQ(graphic.mesh()->bounds().extents, Vector3(5, 10, 0));

    // The lifetime is 0.5 s and the burst is not repeated, so after 0.6 s no particle is left to
    // draw.
    Advance(0.6);
    EXPECT_TRUE(geometry.indices.empty());
}

TEST_F(WidgetTest, EachGraphicEmitsFromItsOwnRectangle) {
    // The shape is a mesh, but the XML names none: each graphic has to supply one made from its
    // own rectangle.
    const std::string system = R"(<ParticleSystem burst="2" maxParticles="10" duration="1" lifetime="1"
                                                  shape="Mesh" simulationSpace="Custom"/>
                                  <SimpleParticleGeometryGenerator/>)";
    Place(
        R"(<ParticleSystemToCanvas name="Small" size="10 20" generateMesh="true">)" + system +
        R"(</ParticleSystemToCanvas><ParticleSystemToCanvas name="Large" size="40 60" generateMesh="true">)" +
        system + "</ParticleSystemToCanvas>");
    Step();
    for (const auto& [name, half] :
         {std::pair("Small", Vector2(5, 10)), std::pair("Large", Vector2(20, 30))}) {
        SCOPED_TRACE(name);
        auto& graphic = Get<ParticleSystemToCanvas>(name);
        // Fatal, because the checks below describe the emitter mesh and mean something only if the
        // particle system really uses it.
        ASSERT_EQ(Get<ParticleSystem>(name).shapeMesh, graphic.emitterMesh());
        EXPECT_EQ(graphic.emitterMesh()->name, std::string("UI Emitter Mesh (") + name + ")");
        const MeshData& data = graphic.emitterMesh()->data();
        // The corners start at the bottom left and run clockwise around the centre, at half the
        // graphic's size.
        EXPECT_THAT(data.vertices,
                    testing::ElementsAre(Vector3(-half.x, -half.y, 0), Vector3(-half.x, half.y, 0),
                                         Vector3(half.x, half.y, 0), Vector3(half.x, -half.y, 0)));
        // Both triangles share the diagonal from corner 0 to corner 2 and wind clockwise.
        EXPECT_THAT(data.triangles, testing::ElementsAre(2, 0, 1, 0, 2, 3));
        // The normal of the top left corner is (-1, 1) scaled to length 1. It is the same for both
        // sizes, so it does not follow the line from the centre to the corner, which for 10 by 20
        // would be about (-0.45, 0.89).
        EXPECT_NEAR(data.normals[1].x, -0.70710677f, 1e-6f);
        EXPECT_NEAR(data.normals[1].y, 0.70710677f, 1e-6f);
    }
}

TEST_F(WidgetTest, TilesFillWholeColumns) {
    Place(R"(<TiledLayoutGroup name="Even" rowCount="3"><Repeat count="18"><Node/></Repeat></TiledLayoutGroup>
             <TiledLayoutGroup name="Mixed" spacing="10 10" anchor="top-left" size="900 210">
               <Node/><TiledLayoutElement name="Tall" tileType="Column"/><Node active="false"/>
               <TiledLayoutElement name="Big" tileType="Quad"/><Node/><Node name="Last"/>
             </TiledLayoutGroup>)");
    // 18 tiles in 3 rows fill 6 columns of 100.
    EXPECT_EQ(Get<TiledLayoutGroup>("Even").preferredWidth(), 600);
    // The height of 210 holds two rows of 100 and a gap of 10. The active tiles take five columns:
    // one for the first node, one for the tall tile, two for the big one and one for the last two
    // nodes. That is 5 * 100 + 4 * 10 = 540, with the inactive node left out.
    EXPECT_EQ(Get<TiledLayoutGroup>("Mixed").preferredWidth(), 540);
    EXPECT_EQ(Get<RectTransform>("Tall").offsetMin(), Vector2(110, -210));
    EXPECT_EQ(Get<RectTransform>("Big").rect().size(), Vector2(210, 210));
    // The last node is in the lower cell of the fifth column, at x = 4 * 110. The cell under the
    // first node stays empty, since later tiles do not go back to fill gaps.
    EXPECT_EQ(Get<RectTransform>("Last").offsetMin(), Vector2(440, -210));
}

TEST_F(WidgetTest, AnArcIsHitOnlyWhereItIsDrawn) {
    Place(R"(<NullGraphic name="Behind"/>
             <Segment name="Arc" size="400 400" width="100" startDegrees="90" endDegrees="270"/>)");
    // The arc is the left half of a ring between radius 100 and 200. Points at (±100, ±100) are
    // 141 from the centre, so they hit on the left and miss on the right. (-20, 0) lies in the
    // hole, and (-190, 190) is inside the square but 269 out.
    const std::pair<Vector2, const char*> cases[] = {{{-100, 100}, "Arc"},   {{-100, -100}, "Arc"},
                                                     {{100, 100}, "Behind"}, {{100, -100}, "Behind"},
                                                     {{-20, 0}, "Behind"},   {{-190, 190}, "Behind"}};
    for (const auto& [offset, hit] : cases) {
        EXPECT_EQ(EventSystem::Raycast(PointNear("Arc", offset)), &Find(hit)) << offset.x << " " << offset.y;
    }
    EXPECT_EQ(Get<Segment>("Arc").geometry().vertexCount(), 128);
    // The null graphic catches the rays that miss the arc although it draws nothing.
    EXPECT_EQ(Get<NullGraphic>("Behind").geometry().vertexCount(), 0);
}

TEST_F(WidgetTest, ASmoothScrollLocksTheViewUntilTheLastHolderLetsGo) {
    Place(R"(<ScrollRect name="View" size="500 500">
               <SmoothScrollTo/><Node anchor="top" size="0 2000"/>
             </ScrollRect>)");
    auto& scroller = Get<SmoothScrollTo>("View");
    const auto& view = Get<ScrollRect>("View");
    scroller.MoveTo({0, 0.5f});
    Step(3);
    // Replaces a move that is still under way, with a target below the range; the view ends at 0,
    // the nearest valid position.
    scroller.MoveTo({0, -3});
    Step(3);
    EXPECT_FALSE(view.vertical);
    // A second holder joins while the move still holds the lock, so the view must stay locked
    // after the move has ended.
    scroller.DisableScroll();
    Advance(0.5);
    EXPECT_NEAR(view.normalizedPosition().y, 0, 1e-4f);
    EXPECT_FALSE(view.vertical);
    scroller.EnableScroll();
    // Letting go brings back vertical scrolling only; horizontal scrolling stays off.
    EXPECT_TRUE(view.vertical && !view.horizontal);

    // The view goes away in the middle of a move. There is nothing to compare: the frames that
    // follow just have to run without failing.
    scroller.MoveTo({0, 1});
    Destroy(&Find("View"));
    Step(3);
}

TEST_F(WidgetTest, ClicksToggleAndDragsCarry) {
    Place(R"(<DragEnvironment draggingParent="Sky"/>
             <Button name="Box" size="200 200" pos="0 400">
               <onClick><Call target="." method="Toggle"/></onClick>
               <CheckBox checkedContent="Tick"/><ToggleActivityButton targets="Lamp"/><Node name="Tick"/>
             </Button>
             <DragSource name="Grip" size="200 200" draggedRoot="Ghost"><Node name="Ghost"/></DragSource>
             <Node name="Lamp"/><Node name="Sky"/>)");
    // The XML leaves both nodes active, so it is the unchecked box and the drag source that hide
    // them at the start.
    EXPECT_FALSE(IsShown("Tick") || IsShown("Ghost"));
    ClickOn("Box");
    EXPECT_TRUE(IsShown("Tick") && !IsShown("Lamp"));

    SceneNode* droppedOn = nullptr;
    Get<DragSource>("Grip").endDrag.AddListener([&](SceneNode* node) { droppedOn = node; });
    Press(CenterOf("Grip"));
    // This first move starts the drag, and the ghost's movement counts from here and not from
    // where the pointer was pressed.
    MoveTo(PointNear("Grip", {0, 100}));
    MoveTo(CenterOf("Box"));
    // While dragged, the ghost hangs under the dragging parent. The pointer travels 400 units from
    // the grip to the box, but the ghost only 300, as the first 100 came before the drag.
    EXPECT_NEAR(CenterOf("Sky/Ghost").y - CenterOf("Grip").y,
                CenterOf("Box").y - PointNear("Grip", {0, 100}).y, 1);
    Release(CenterOf("Box"));
    EXPECT_EQ(droppedOn, &Find("Box"));
    // After the drop the ghost is back under its grip and hidden, ready for the next drag.
    EXPECT_FALSE(Find("Grip/Ghost").activeSelf());
    EXPECT_EQ(DragTresholdSetter().ThresholdFor(326), 33);
}

TEST_F(WidgetTest, TweensEndOnTheirTargetsAndClipsReportEventsAndTheirEnd) {
    // The two event names differ only in case, so the log also shows that an observer of one does
    // not hear the other.
    AddAssets(
        R"(<Clip name="wave" length="1"><Event time="0.5" name="peak"/><Event time="0.6" name="Peak"/></Clip>)");
    Place(R"(<Image name="Box">
               <ImageColorTweener from="0 0 0" to="1 0 0" delay="1" time="2"/>
               <LayoutElement/><PreferredHeightTweener from="200" to="100" time="0.5"/>
               <Animation clip="wave" playAutomatically="false"/><AnimationEventReciever/>
             </Image>)");
    std::string log;
    // The subscriptions are kept in variables so that they last until the log is compared.
    const Disposable peaks =
        Get<AnimationEventReciever>("Box").ObserveAnimationEvent("peak").Subscribe([&] { log += "peak "; });
    const Disposable laps =
        PlayRoutineAsObservable(&Get<Animation>("Box")).Repeat(2).Subscribe([&] { log += "end "; });
    Advance(2);
    // The colour waits 1 s and then takes 2 s, so at 2 s it is (2 - 1) / 2 = 0.5 of the way. The
    // height finished at 0.5 s, exactly on its target.
    EXPECT_NEAR(Get<Image>("Box").color().r, 0.5f, 0.03f);
    EXPECT_EQ(Get<LayoutElement>("Box").preferredHeight(), 100);
    // At 3.1 s the colour tween, which ends at 3 s, and both laps of the one second clip are over.
    Advance(1.1);
    EXPECT_EQ(Get<Image>("Box").color().r, 1);
    EXPECT_EQ(log, "peak end peak end ");
}

TEST_F(WidgetTest, ALoopingStateRollsOnceForEachLap) {
    // The chances make the roll certain: 0 is never drawn and 101 always is. `shadowed` has the
    // same chance as `blink` but comes after it, so it gets no turn.
    AddAssets(R"(<AnimatorController name="idler">
                   <State name="idle" loop="true" length="1">
                     <AnimationStateRandomize states="never 0; blink 101; shadowed 101"/>
                   </State>
                 </AnimatorController>)");
    Place(R"(<Animator name="Pet" controller="idler"><AnimatorPump animator="."/></Animator>)");
    const auto& animator = Get<Animator>("Pet");
    // Still inside the first lap of 1 s, so nothing has been rolled; the next advance goes to 1.1
    // s, just past its end.
    Advance(0.8);
    EXPECT_FALSE(animator.GetBool("blink"));
    Advance(0.3);
    EXPECT_TRUE(animator.GetBool("blink"));
    EXPECT_FALSE(animator.GetBool("never") || animator.GetBool("shadowed"));
}

TEST_F(WidgetTest, SkewedTextKeepsVerticalStrokesVertical) {
    Place(R"(<RichLabel name="Label" text="H"><RichTextSkewedText angle="20"/></RichLabel>)");
    // Changing the text lays out the glyphs anew, so the skew has to be applied again and to both
    // letters.
    Get<Text>("Label").SetText("HH");
    Step();
    const auto& vertices = Get<Text>("Label").textInfo().vertices;
    ASSERT_EQ(vertices.size(), 8u);
    // Vertices 4 and 5 are the ends of the second letter's left edge. Equal x means the glyph is
    // shifted up and not rotated.
    EXPECT_NEAR(vertices[4].x, vertices[5].x, 0.01f);
    // From a corner of the first letter to the same corner of the second, the line climbs at the
    // given angle of 20 degrees.
    const Vector3 baseline = vertices[4] - vertices[0];
    EXPECT_NEAR(baseline.y / baseline.x, std::tan(20 * Mathf::Deg2Rad), 0.01f);
}

}  // namespace
}  // namespace Tav
