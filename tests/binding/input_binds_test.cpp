/*
 * Checks the way from input to view model: clicks, pointer movement, typed text and dropdown
 * choices, and finally the sounds that follow a node's state. The tests send input through the
 * fixture to nodes built from XML and then read `sample`, whose `calls` list records in order what
 * was invoked. Where a bind works both ways, the model is changed afterwards and the widget read
 * back. Sounds are collected by the fixture and taken with TakeSounds.
 */
#include "engine/canvas/widgets/dropdown.h"
#include "engine/canvas/widgets/input_field.h"
#include "sample_view_models.h"

namespace Tav::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using InputBindsTest = SampleViewTest;

TEST_F(InputBindsTest, ClicksReachMethodsAndCommandsThatCanExecute) {
    // The command only runs its subscribers while it can execute, which here depends on `flag`;
    // the first click on Command therefore logs nothing.
    sample->command.Subscribe(*sample, [&] { sample->calls.push_back("command"); });
    ShowSample(R"(
        <Button name="Method" size="200 200" anchor="top"><ButtonBind memberName="Run" releaseSoundId="up"/></Button>
        <Button name="Command" size="200 200"><ButtonBind memberName="command" pressSoundId="down"/></Button>)");
    ClickOn("Method");
    ClickOn("Command");
    EXPECT_THAT(sample->calls, ElementsAre("Run"));
    EXPECT_FALSE(Get<Button>("Command").interactable);

    sample->flag.SetValue(true);
    ClickOn("Command");
    EXPECT_THAT(sample->calls, ElementsAre("Run", "command"));
    // The press sound is heard on both clicks, even the one made while the button could not be
    // used.
    EXPECT_THAT(TakeSounds(), ElementsAre("up", "down", "down"));
}

TEST_F(InputBindsTest, AButtonMayCloseItsOwnViewAndDropItsViewModel) {
    for (const std::string member : {"Run", "command"}) {
        auto dialog = Make<SampleViewModel>();
        dialog->flag.SetValue(true);
        // Captures a raw pointer, as `onRun` does below. An owning one would make the dialog hold
        // itself through its own callbacks, and it would never expire.
        dialog->command.Subscribe(*dialog, [self = dialog.get()] { self->Run(); });
        SceneNode& node = SpawnXml(
            Format(R"(<ReflectiveView/><Button/><ButtonBind memberName="{0}"/>)", member), screenLayer);
        node.SetName("Dialog");
        auto view = binder->CreateFromExisting(dialog, &node);
        dialog->onRun = [&, self = dialog.get()] {
            self->Dispose();
            // Destroys the view while its button is still handling the click, which is the
            // situation under test.
            view = nullptr;
        };
        // Gives up the test's own reference, so that the view's bindings are what keeps the dialog
        // alive until the click.
        const WeakPtr<SampleViewModel> watched = std::exchange(dialog, nullptr);
        ClickOn("Dialog");
        EXPECT_FALSE(TryFind("Dialog"));
        EXPECT_TRUE(watched.expired());
    }
}

TEST_F(InputBindsTest, UnbindingLeavesNothingOnTheCommandsOfANodeThatLivesOn) {
    SceneNode& node = SpawnXml(R"(<ReflectiveView/><Button/><ButtonBind memberName="command"/>
                                  <ButtonActionBind mouseDown="command" mouseUp="Stop" mouseMove="drag"/>)",
                               screenLayer);
    CompositeDisposable binds;
    binder->Bind(sample, &node, binds);
    // Confirms that observers were there in the first place, or the check after disposal would
    // prove nothing.
    EXPECT_TRUE(sample->command.canExecute().HasObservers());
    binds.Dispose();
    EXPECT_FALSE(sample->command.canExecute().HasObservers() || sample->drag.canExecute().HasObservers());
}

TEST_F(InputBindsTest, PointerEventsCarryTheirMovement) {
    sample->drag.Subscribe(*sample, [&](Vector2 delta) { sample->Move(delta); });
    for (const char* move : {"Move", "drag"}) {
        // A button that isn't interactable still has to report its pointer events.
        ShowSample(Format(R"(<Button name="Pad" size="200 200" interactable="false">
                               <ButtonActionBind mouseDown="Run" mouseUp="Stop" mouseExit="Stop" mouseMove="{0}"/>
                             </Button>)",
                          move));
        const Vector2 center = CenterOf("Pad");
        Press(center);
        MoveTo(center + Vector2(30, 0));
        MoveTo(center + Vector2(50, 0));
        Release(center + Vector2(50, 0));
        // Movement is given per event: offsets of 30 and then 50 arrive as 30 and 20. mouseUp and
        // mouseExit both name Stop, which is why it appears twice. The exchange also empties the
        // log for the second round.
        EXPECT_THAT(std::exchange(sample->calls, {}),
                    ElementsAre("Run", "Move 30", "Move 20", "Stop", "Stop"));
        Unbind();
    }
}

TEST_F(InputBindsTest, FieldsWriteBackWhatIsTyped) {
    sample->text.SetValue("a");
    ShowSample(R"(
        <InputField name="Plain" anchor="top" size="0 100" label="Shown">
          <Text name="Shown"/><InputFieldBind memberName="Enter"/>
        </InputField>
        <RichInputField name="Rich" size="0 100" label="Shown">
          <Text name="Shown"/><RichInputInputFieldBind memberName="text" submitMemberName="Run"/>
        </RichInputField>
        <RichInputField name="OneWay"  anchor="bottom" size="0 100" label="Shown">
          <Text name="Shown"/><RichInputInputFieldBind memberName="plainText"/>
        </RichInputField>)");
    ClickOn("Plain");
    Type("x");
    ClickOn("OneWay");
    Type("y");
    ClickOn("Rich");
    // Puts the caret behind the "a", wherever the click left it, so that typing "b" yields "ab".
    TapKey(KeyCode::End);
    Type("b");
    TapKey(KeyCode::Return);
    EXPECT_THAT(sample->calls, ElementsAre("x", "Run"));
    EXPECT_EQ(sample->plainText, "y");
    EXPECT_EQ(sample->text.Value(), "ab");
    sample->text.SetValue("c");
    // `text` is observable and works both ways, so a change in the model shows in the field;
    // `plainText` is only written to.
    EXPECT_EQ(Get<InputField>("Rich").text(), "c");
}

TEST_F(InputBindsTest, DropdownsFollowTheirOptionsAndShareTheirIndex) {
    sample->count.SetValue(1);
    sample->ids.Add("hello");
    ShowSample(
        R"(<Dropdown name="Fixed"><RichInputDropdownBind memberName="count" entries="hello; lost menu"/></Dropdown>
                  <Dropdown name="Live"><RichInputDropdownBind memberName="ids"/></Dropdown>)");
    const auto optionsOf = [&](const char* name) {
        Texts texts;
        for (const DropdownOption& option : Get<Dropdown>(name).options) {
            texts.push_back(option.text);
        }
        return texts;
    };
    // Entries are split at the semicolon and trimmed. One with a string is translated, and one
    // without is shown as written.
    EXPECT_THAT(optionsOf("Fixed"), ElementsAre("Hello", "lost menu"));
    EXPECT_EQ(Get<Dropdown>("Fixed").value(), 1);

    sample->ids.Insert(0, "bye");
    sample->ids.Add("gone");
    sample->ids.Set(1, "other");
    sample->ids.RemoveAt(2);
    // The edits lead from hello to bye, hello, then bye, hello, gone, then bye, other, gone and
    // finally bye, other. In this list an id without a string appears with a space after it.
    EXPECT_THAT(optionsOf("Live"), ElementsAre("Bye", "other "));
    Get<Dropdown>("Fixed").SetValue(0);
    Get<Dropdown>("Live").SetValue(1);
    EXPECT_EQ(sample->count.Value(), 0);
    EXPECT_EQ(sample->ids.selectionIndex.Value(), 1);

    // Replaces the whole string table while both dropdowns are bound: "other" gains a text, and
    // "bye" loses the one it had.
    SetStrings({{"hello", "Hallo"}, {"other", "Anders"}});
    EXPECT_THAT(optionsOf("Fixed"), ElementsAre("Hallo", "lost menu"));
    EXPECT_THAT(optionsOf("Live"), ElementsAre("bye ", "Anders"));
    sample->ids.Clear();
    EXPECT_THAT(optionsOf("Live"), IsEmpty());
}

TEST_F(InputBindsTest, SoundsFollowTheirNodesAndStreams) {
    // What is heard while the node is bound, shown, hidden and shown again with `flag`, and then unbound.
    const struct {
        std::string bind;
        Texts heard;
    } cases[] = {
        {R"(SoundOnStartBind soundId="s")", {"s"}},
        {R"(MusicOnStartBind musicId="m" stopOnDisable="true")",
         {"stop music", "music m", "stop music", "stop music"}},
        {R"(SoundOnObjectEnablementBind soundId="s" playOnlyOnce="false" shouldInterruptSelf="true")",
         {"stop s", "s", "stop s", "s"}},
        {R"(SoundActivityBind soundId="s" memberName="flag" stopOnDispose="true")", {"s", "s", "stop s"}},
        {R"(SoundActivityBind soundId="m" memberName="flag" isMusic="true")",
         {"stop music", "music m", "stop music", "music m"}},
        {R"(SoundToStringObservableBind memberName="text" stopOnDispose="true")", {"on", "on", "stop on"}},
    };
    for (const auto& entry : cases) {
        // A new model for each case starts with its flag and text unset, so no state carries over
        // from the case before.
        sample = Make<SampleViewModel>();
        ShowSample("<Node name='Source' active='false'><" + entry.bind + "/></Node>");
        for (const bool on : {true, false, true}) {
            // The node is switched before its members change, so binds that follow the node and
            // binds that follow a stream can share one sequence.
            Find("Source").SetActive(on);
            sample->flag.SetValue(on);
            sample->text.SetValue(on ? "on" : "");
        }
        Unbind();
        // Unbinding is part of the sequence, and the binds with `stopOnDispose` end with a stop
        // because of it. Music played on start is heard once, although its node is shown twice.
        EXPECT_EQ(TakeSounds(), entry.heard) << entry.bind;
    }
}

}  // namespace
}  // namespace Tav::Testing
