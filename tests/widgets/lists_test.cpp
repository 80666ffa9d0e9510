/*
 * Works the list widgets with clicks and drags, as a user would, and checks which items exist,
 * where they lie and which is selected. The list tests share one bench scene, whose buttons fill
 * and edit a virtual list of rows and a carousel of cards; the slot test builds its own scene. Row
 * positions are measured from the scene nodes and not asked of the list, so a wrong layout can't
 * hide behind a right index.
 */
#include "engine/animation/animation.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/system/time.h"
#include "runtime/base/random.h"
#include "widget_test.h"
#include "widgets/lists/animated_list.h"
#include "widgets/lists/animated_slot.h"
#include "widgets/lists/list_harness.h"

namespace Tav {
namespace {

class ListsTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        Spawn("UI/ListBench", screenLayer);
        Step();
        // Both lists must be filled through the bench's buttons before a test can measure or drag
        // them.
        ClickOn("Init");
        ClickOn("InitMe");
    }

    VirtualList& rows() const { return Get<VirtualList>("Rows"); }
    AnimatedList& carousel() const { return Get<AnimatedList>("Carousel"); }

    /// The rows as distances down from the window's top: the first one's start, and the last one's end.
    /// Fails unless they follow each other at the list's spacing.
    Vector2 RowSpan() const {
        const auto& window = Get<RectTransform>("Window");
        std::optional<Vector2> span;
        for (const SceneNode* row : rows().sceneNode().children()) {
            const Bounds box = RectTransform::Of(*row)->BoundsRelativeTo(window);
            // y grows upwards, so distances down are negated. Each row has to start one spacing
            // below the end of the row before it, which also requires the child order to be the
            // visual order.
            if (span) EXPECT_NEAR(-box.max().y, span->y + rows().spacing, 0.1f);
            span = Vector2(span ? span->x : -box.max().y, -box.min().y);
        }
        // Throws if there are no rows at all, so an empty window fails the test.
        return span.value();
    }

    void ExpectWindowFilledExactly() const {
        const Vector2 span = RowSpan();
        // The first row may start up to 100 above the window's top or 10 below it, and the next
        // line allows the same at the other end, around 700. A missing row would leave a larger
        // hole, and a surplus one would reach past the outer bound.
        EXPECT_THAT(span.x, testing::AllOf(testing::Ge(-100.1f), testing::Le(10.1f)));
        EXPECT_THAT(span.y, testing::AllOf(testing::Ge(689.9f), testing::Le(800.1f)));
    }

    void DragBy(std::string_view path, Vector2 offset, int frames) {
        Drag(CenterOf(path), PointNear(path, offset), frames);
    }
};

TEST_F(ListsTest, OnlyTheVisibleOfTenThousandRowsExistThroughFlingsAndEdits) {
    DragBy("Window", {0, 300}, 3);
    const int headAtRelease = rows().headIndex;
    Advance(2);
    // The rows go on moving after the release, so the head has to pass the index it had then.
    EXPECT_GT(rows().headIndex, headAtRelease);
    EXPECT_GT(Get<Scrollbar>("RowsBar").value(), 0);
    Photograph("lists");

    const char* edits[] = {"AddHead", "AddMiddle", "AddTail", "RemoveHead", "RemoveMiddle", "ReplaceMiddle"};
    // The fixed seed repeats the same edits in each run.
    RandomGenerator random(3);
    for (int round = 0; round < 40; ++round) {
        ClickOn(std::string("RowKeys/") + edits[random.Next(6)]);
        // Every fourth round also scrolls, so the edits meet the list at different places and
        // while it moves.
        if (round % 4 == 0) DragBy("Window", {0, random.Range(50, 300)}, 4);
        Step();
        ExpectWindowFilledExactly();
    }
    EXPECT_THROW(rows().Insert(-1), ArgumentException);
    // The list has about ten thousand rows and 40 edits can't bring it near 20000, so this index
    // is out of range.
    EXPECT_THROW(rows().Remove(20000), ArgumentException);
}

TEST_F(ListsTest, RowsFollowThePointerPastTheStartAndGlideBack) {
    Press(CenterOf("Window"));
    MoveTo(PointNear("Window", {0, -200}));
    // Past the start the rows follow the pointer one to one, without resistance.
    EXPECT_NEAR(RowSpan().x, 200, 0.5f);
    Release(PointNear("Window", {0, -200}));
    Advance(0.5);
    EXPECT_NEAR(RowSpan().x, 0, 0.01f);
}

TEST_F(ListsTest, RowsSurviveADragWhilePausedAndAShorterNewList) {
    // With time stopped, the frames of the drag have no scaled duration from which a speed could
    // be worked out. The rows must still be placed properly once time runs again.
    Time::SetTimeScale(0);
    DragBy("Window", {0, 300}, 3);
    Time::SetTimeScale(1);
    Advance(0.2);
    ExpectWindowFilledExactly();

    // The head has to lie beyond the end of the coming list of two, or the reset would not have to
    // bring it back.
    ASSERT_GE(rows().headIndex, 2);
    Get<VirtualListTest>("Window").nItems = 2;
    ClickOn("Init");
    Advance(0.5);
    EXPECT_EQ(rows().tailIndex(), 1);
    EXPECT_NEAR(RowSpan().x, 0, 0.01f);
}

TEST_F(ListsTest, TheCarouselSelectsWhatItRestsOnAndKeepsItOnTop) {
    DragBy("Carousel", {-390, 0}, 4);
    // Nothing is selected while the carousel is still moving; the selection comes once it has
    // settled on a card.
    EXPECT_EQ(carousel().selectionIndex().Value(), -1);
    Advance(0.3);
    EXPECT_EQ(carousel().position(), 1);
    EXPECT_EQ(carousel().selectionIndex().Value(), 1);

    carousel().selectionIndex().SetValue(5);
    // Selecting from afar does not glide past the cards between: the position jumps from 1 to 0.4
    // short of the target and covers only the rest.
    EXPECT_FLOAT_EQ(carousel().position(), 4.6f);
    Advance(0.3);
    EXPECT_EQ(carousel().selectionIndex().Value(), 5);
    ASSERT_EQ(Find("Carousel").childCount(), 5);
    // The last of the five children is drawn on top, and it is the one in the centre: the selected
    // card, with two neighbours on each side.
    EXPECT_NEAR(CenterOf("Carousel/#4").x, CenterOf("Carousel").x, 0.1f);
    Photograph("carousel");

    ClickOn("SelectTail");
    Advance(0.3);
    ClickOn("CardKeys/RemoveTail");
    Advance(0.3);
    // With the selected tail removed, the selection falls back to the new tail, 8. It has no
    // neighbours after it, so only three cards exist.
    EXPECT_EQ(carousel().selectionIndex().Value(), 8);
    EXPECT_EQ(Find("Carousel").childCount(), 3);
}

TEST_F(WidgetTest, ASlotShowsItsContentsInTurnAndDestroysThoseThatLeft) {
    AddAssets(R"(<Clip name="swap" length="0.5"/>)");
    Place(
        R"(<AnimatedSlot name="Holder" bringInParent="In" fadeOutParent="Out" transitionAnimationName="swap">
               <Animation clips="swap"/><Node name="In"/><Node name="Out"/>
             </AnimatedSlot>
             <Node name="A"/><Node name="B"/>)");
    auto& slot = Get<AnimatedSlot>("Holder");
    slot.SetContent(&Find("A"));
    // The second content waits for the first one's transition of 0.5 s, though `content` names it
    // at once.
    slot.SetContent(&Find("B"));
    EXPECT_EQ(slot.content(), &Find("B"));
    Advance(0.3);
    EXPECT_TRUE(IsShown("In/A") && !IsShown("B"));
    Advance(0.5);
    // At 0.8 s the second transition is running, with the old content fading out as the new one
    // comes in. It ends at 1 s, and the slot then destroys the old content, so whoever hands a
    // node over gives it up.
    EXPECT_TRUE(IsShown("Out/A") && IsShown("In/B"));
    Advance(0.5);
    EXPECT_EQ(TryFind("A"), nullptr);
}

}  // namespace
}  // namespace Tav
