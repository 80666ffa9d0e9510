/*
 * Feeds scripted pointers, keys and wheel input to canvas widgets and checks which node is hit and
 * which events follow, in which order. Callbacks append to one shared log, and taking the log
 * empties it, so an expectation sees just what came since the last one. Coordinates start at the
 * bottom left, and a widget without anchor or position is centred on kMiddle, so expected
 * rectangles follow from the sizes in the markup.
 */
#include "canvas_test.h"
#include "engine/canvas/canvas_streams.h"
#include "engine/canvas/widgets/dropdown.h"
#include "engine/canvas/widgets/input_field.h"
#include "engine/canvas/widgets/scroll_rect.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/canvas/widgets/text.h"
#include "engine/system/application.h"

namespace Tav::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CanvasPointerTest : public CanvasTest {
protected:
    void Record(const Observable<PointerEventData>& stream, std::string entry) {
        subscriptions_.push_back(stream.Subscribe([this, entry] { log_.push_back(entry); }));
    }
    void RecordClicks(const std::string& name) {
        Get<Button>(name).onClick.AddListener([this, name] { log_.push_back(name); });
    }
    std::string HitAt(Vector2 point) const {
        const SceneNode* hit = EventSystem::Raycast(point);
        return hit ? hit->name() : "";
    }
    std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

    std::vector<std::string> log_;
    std::vector<Disposable> subscriptions_;
};

constexpr Vector2 kMiddle(540, 960);

TEST_F(CanvasPointerTest, HitsFollowOrderMasksAndGroups) {
    // Later siblings lie on top, so B wins the first row, where C shows that text lets the pointer
    // through. A nested canvas without its own raycaster can't be hit, as the third row shows. A
    // group with alpha 0 still takes hits.
    const std::pair<std::string, std::string> cases[] = {
        {"<Image name='A'/><Image name='B'/><Text name='C' text='passes'/>", "B"},
        {"<Image name='A'><Canvas overrideSorting='true' sortingOrder='1'/><GraphicRaycaster/></Image>"
         "<Image name='B'/>",
         "A"},
        {"<Image name='A'/><Image name='B'><Canvas overrideSorting='true' sortingOrder='1'/></Image>", "A"},
        {"<Image name='A'/><Canvas name='Off' enabled='false'><Image name='B'/></Canvas>", "A"},
        {"<Image name='A'/><CanvasGroup name='G' alpha='0'><Image name='B'/></CanvasGroup>", "B"},
        {"<Image name='A'/><CanvasGroup name='G' blocksRaycasts='false'><Image name='B'/></CanvasGroup>",
         "A"},
        {"<RectMask name='M' size='10' pos='50 0'><Image name='A' size='500'/></RectMask>", ""},
        {"<Image name='A' size='400 20' pos='0 150' rotation='0 0 90'/>", "A"},
        {"<Image name='A' scale='0'/>", ""},
        {"<Button name='A'/><Slider name='Bar'/>", "A"},
    };
    // Two rows rest on geometry. The mask spans x 585 to 595, so it cuts off the part of its image
    // that reaches 540. The 400 by 20 image is centred at y 1110; turned by 90 degrees it spans y
    // 910 to 1310 and covers 960, which it would miss unturned.
    for (const auto& [content, expected] : cases) {
        Show(content);
        EXPECT_EQ(HitAt(kMiddle), expected) << content;
        DestroyImmediate(root_);
    }
}

TEST_F(CanvasPointerTest, AButtonClicksOnlyIfInteractableAndReleasedOverIt) {
    Show(
        R"(<CanvasGroup name="Group"><Button name="Go" size="200"><Image name="Face"/></Button></CanvasGroup>)");
    RecordClicks("Go");
    Record(WhenPointerDown(Node("Go")), "down");
    Record(WhenPointerUp(Node("Go")), "up");
    Record(WhenPointerExit(Node("Go")), "exit");
    Click(kMiddle);
    EXPECT_THAT(TakeLog(), ElementsAre("down", "up", "Go", "exit"));
    Drag(kMiddle, {0, 0});
    EXPECT_THAT(TakeLog(), ElementsAre("down", "exit", "up"));

    // The flag is set back at the end of a pass, so the second pass shows that the group alone can
    // stop the click. The other pointer events arrive either way.
    for (bool* flag : {&Get<Button>("Go").interactable, &Get<CanvasGroup>("Group").interactable}) {
        *flag = false;
        Click(kMiddle);
        EXPECT_THAT(TakeLog(), ElementsAre("down", "up", "exit"));
        *flag = true;
    }
}

TEST_F(CanvasPointerTest, TwoPadsFollowTheirOwnPointersUntilTheFocusIsLost) {
    Show(
        R"(<Image name="Left" anchor="left" size="540 0"/><Image name="Right" anchor="right" size="540 0"/>)");
    std::map<std::string, Vector2> moved;
    for (const std::string pad : {"Left", "Right"}) {
        Record(WhenPointerUp(Node(pad)), pad + " up");
        subscriptions_.push_back(WhenDrag(Node(pad)).Subscribe(
            [&, pad](const PointerEventData& event) { moved[pad] += event.delta; }));
    }
    Press({100, 100}, 0);
    Press({900, 100}, 1);
    MoveTo({101, 100}, 0);
    // Pointer 1 ends over Left, yet its delta of (200 - 900, 300 - 100) goes to Right, where it
    // was pressed. For pointer 0 a single unit is already enough for a drag event.
    MoveTo({200, 300}, 1);
    EXPECT_EQ(moved["Left"], Vector2(1, 0));
    EXPECT_EQ(moved["Right"], Vector2(-700, 200));

    Release({200, 300}, 1);
    EXPECT_THAT(TakeLog(), ElementsAre("Right up"));
    Node("Left").SetActive(false);
    Application::InjectFocus(false);
    Step(2);
    EXPECT_THAT(TakeLog(), ElementsAre("Left up"));
}

TEST_F(CanvasPointerTest, AButtonMayDestroyItsOwnScreenOrThrow) {
    Show(R"(<Button name="Back"/><Node name="Screen"><Button name="Close"/></Node>)");
    RecordClicks("Back");
    const Disposable closing =
        Get<Button>("Close").onClick.Subscribe([&] { DestroyImmediate(&Node("Screen")); });
    Record(WhenPointerExit(Node("Close")), "exit");
    // Close lies over Back and is held by pointer 1 when pointer 0 clicks it and destroys the
    // screen. The later move and release then have no target: neither an exit from Close nor a
    // click on Back may follow.
    Press(kMiddle, 1);
    Click(kMiddle, 0);
    MoveTo({10, 10}, 1);
    Release({10, 10}, 1);
    EXPECT_THAT(TakeLog(), IsEmpty());

    // The exception ends up among the reported errors instead of leaving Click, and the listener
    // added earlier still logs, hence one "Back" from each of the two clicks.
    const ListenerId failing = Get<Button>("Back").onClick.AddListener([] { throw Exception("broken"); });
    Click(kMiddle);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("broken")));
    Get<Button>("Back").onClick.RemoveListener(failing);
    Click(kMiddle);
    EXPECT_THAT(TakeLog(), ElementsAre("Back", "Back"));
}

// The list shows 1000 of 3000 units and can travel 2000; the row shows 600 of 2000 and can travel
// 1400. The positions expected below are fractions of these distances, with 1 at the top.
const std::string kList = R"(
    <ScrollRect name="List" size="600 1000">
      <Node name="Content" anchor="top" size="0 3000">
        <ScrollRect name="Row" anchor="top" size="0 1000" horizontal="true" vertical="false">
          <Button name="Item" anchor="left" size="2000 0"/>
        </ScrollRect>
      </Node>
    </ScrollRect>)";

TEST_F(CanvasPointerTest, ADragCancelsTheClickAndGoesToTheListThatScrollsThatWay) {
    Show(kList);
    RecordClicks("Item");
    Drag(kMiddle, kMiddle + Vector2(0, 6));
    EXPECT_THAT(TakeLog(), ElementsAre("Item"));

    Press(kMiddle);
    MoveTo(kMiddle + Vector2(0, 200));
    // Holding still lets the speed die down before the release. Otherwise the list would glide on
    // past 0.9, which is where 200 of 2000 units take it.
    Advance(0.5);
    EXPECT_EQ(Get<Button>("Item").pressDepth(), 0);
    Release(kMiddle + Vector2(0, 200));
    Advance(1);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_NEAR(Get<ScrollRect>("List").normalizedPosition().y, 0.9, 0.001);
    EXPECT_EQ(Get<ScrollRect>("Row").normalizedPosition().x, 0);

    Drag(kMiddle, kMiddle - Vector2(140, 0));
    EXPECT_GE(Get<ScrollRect>("Row").normalizedPosition().x, 0.1f);
}

TEST_F(CanvasPointerTest, AListGlidesSpringsBackAndObeysTheWheelAndCode) {
    Show(kList);
    auto& list = Get<ScrollRect>("List");
    Drag(kMiddle, kMiddle - Vector2(0, 300));
    EXPECT_GT(list.normalizedPosition().y, 1.01f);
    Advance(1.5);
    EXPECT_FLOAT_EQ(list.normalizedPosition().y, 1);

    // The drag itself only leads to 0.9, so getting below 0.8 takes a glide of more than 200
    // further units.
    Drag(kMiddle, kMiddle + Vector2(0, 200));
    Advance(4);
    EXPECT_LT(list.normalizedPosition().y, 0.8f);
    EXPECT_EQ(list.velocity(), Vector2::zero);

    list.SetNormalizedPosition({0, 0.25f});
    MoveTo(kMiddle);
    Input::Inject(WheelInput{{0, -1}});
    Step();
    EXPECT_NEAR(list.normalizedPosition().y, 0.16, 0.001);

    list.vertical = false;
    list.SetNormalizedPosition({0, 0});
    Drag(kMiddle, kMiddle - Vector2(0, 300));
    EXPECT_THAT(ScreenRect("Content"), IsRect(Rect(240, 460, 600, 3000)));
}

TEST_F(CanvasPointerTest, SlidersKeepAValueSetBeforeTheirRangeAndFollowThePointer) {
    Show(R"(<Slider name="Slider" size="400 40" fill="Fill" handle="Knob">
              <Image name="Fill"/><Image name="Knob" size="40"/>
            </Slider>
            <Scrollbar name="Bar" anchor="left" size="40 1000" handle="Thumb" direction="TopToBottom">
              <Image name="Thumb"/>
            </Scrollbar>)");
    auto& slider = Get<Slider>("Slider");
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float value) { values.push_back(value); });
    // The maximum is still 1, so 30 is reported as 1. The wanted value is kept and comes out once
    // the maximum is 40; the fill then covers 30 / 40 of 400 units.
    slider.SetValue(30);
    slider.SetMaxValue(40);
    EXPECT_THAT(ScreenRect("Fill"), IsRect(Rect(340, 940, 300, 40)));
    Drag({440, 960}, {0, 0}, 1);
    EXPECT_THAT(values, ElementsAre(1, 30, 10, 0));

    // The bar spans y 460 to 1460 and its thumb is 200 high, which leaves 800 to travel. The thumb
    // is grabbed where it stands and doesn't jump, so 400 down gives 0.5.
    Drag({20, 1450}, {20, 1050});
    EXPECT_NEAR(Get<Scrollbar>("Bar").value(), 0.5, 0.001);
    EXPECT_THAT(ScreenRect("Thumb"), IsRect(Rect(0, 860, 40, 200)));
}

TEST_F(CanvasPointerTest, AnInputFieldEditsValidatesAndSubmits) {
    Show(R"(<InputField name="Field" size="500 80" label="Label" characterLimit="4" contentType="Password">
              <Text name="Label" align="left"/>
            </InputField>)");
    auto& field = Get<InputField>("Field");
    field.onValueChanged.AddListener([&](const std::string& text) { log_.push_back(text); });
    field.onSubmit.AddListener([&](const std::string&) { log_.push_back("submit"); });
    field.onEndEdit.AddListener([&](const std::string&) { log_.push_back("end"); });
    // Validators run in the order they were added, each on the result of the one before: 'x'
    // becomes 'y' and is then dropped.
    field.AddValidator([](const std::string&, int, char32_t typed) { return typed == U'x' ? U'y' : typed; });
    field.AddValidator([](const std::string&, int, char32_t typed) { return typed == U'y' ? U'\0' : typed; });

    Type("ignored");
    Click(kMiddle);
    Type("éxb");
    // The caret steps back over "b", so Backspace removes the two bytes of "é" as one character
    // and the digits go in before "b". The limit of 4 refuses the digits 4 and 5 without an event,
    // and setting the text that is already there reports nothing.
    TapKey(KeyCode::LeftArrow);
    TapKey(KeyCode::Backspace);
    Type("12345");
    field.SetText("123b");
    TapKey(KeyCode::Return);
    EXPECT_THAT(TakeLog(), ElementsAre("é", "éb", "b", "1b", "12b", "123b", "submit", "end"));
    EXPECT_EQ(Get<Text>("Label").text(), "••••");

    field.Select();
    Click({1, 1});
    EXPECT_THAT(TakeLog(), ElementsAre("end"));
}

TEST_F(CanvasPointerTest, ADropdownHoldsNoChoiceAndOffersItsOptionsOnTop) {
    Show(R"(<Dropdown name="Choice" size="400 100" captionText="Caption" itemTemplate="Item">
              <options><Option text="Red"/><Option text="Blue"/></options>
              <Text name="Caption"/><Text name="Item" size="0 100" active="false"/>
            </Dropdown>
            <Toggle name="Cover" anchor="bottom" size="0 900"/>)");
    auto& dropdown = Get<Dropdown>("Choice");
    dropdown.onValueChanged.AddListener([&](int index) { log_.push_back(std::to_string(index)); });
    dropdown.SetValue(-1);
    dropdown.SetValue(-1);
    EXPECT_EQ(Get<Text>("Caption").text(), "");

    Click(kMiddle);
    Click({10, 10});
    EXPECT_FALSE(dropdown.isExpanded());
    Click(kMiddle);
    // The dropdown ends at y 910 and its options are 100 high, so 760 falls in the second, index
    // 1. Cover reaches up to 900 and comes later in the tree, yet the open list takes this click;
    // the same point reaches Cover once the list has closed.
    Click({540, 760});
    EXPECT_THAT(TakeLog(), ElementsAre("-1", "1"));
    EXPECT_EQ(Get<Text>("Caption").text(), "Blue");
    EXPECT_FALSE(Get<Toggle>("Cover").isOn());
    Click({540, 760});
    EXPECT_TRUE(Get<Toggle>("Cover").isOn());
}

}  // namespace
}  // namespace Tav::Testing
