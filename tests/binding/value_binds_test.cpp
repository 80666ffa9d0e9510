/*
 * Checks that binds carry view model values into labels, images, sliders, canvases and animators,
 * and that FormatString finds named placeholders. A typical test shows XML bound to `sample`,
 * compares the widgets with the starting values, changes reactive members and compares again. Some
 * tests call the binder directly and keep their binds in a CompositeDisposable. Canvas sorting
 * needs a Step before a change shows. Errors that a test provokes are collected with TakeErrors.
 */
#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/widgets/image.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/canvas/widgets/text.h"
#include "sample_view_models.h"
#include "services/localization/localization.h"
#include "services/localization/localization_source.h"
#include "services/resources/resource_manager.h"

namespace Tav::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ValueBindsTest : public SampleViewTest {
protected:
    // The "after" columns of the tables below depend on these exact values. Plain members stay as
    // they are, so binds to them must read the same before and after.
    void ChangeEverything() {
        sample->flag.SetValue(true);
        sample->count.SetValue(-5);
        sample->share.SetValue(2);
        sample->text.SetValue("new");
        sample->gait.SetValue(Gait::Run);
        sample->id.SetValue("bye");
        sample->child.SetValue(sample->plainChild);
    }
};

TEST_F(ValueBindsTest, LabelsShowTheirMembersUntilUnbound) {
    // `before` belongs to a fresh view model, `after` to one that ChangeEverything has changed. In
    // the format row, count 0 and plainCount 1234 give "0/1,234 0": a placeholder may repeat, and
    // the null `noText` adds nothing.
    const struct {
        std::string bind, before, after;
    } cases[] = {
        {R"(TextBind propertyName="plainText")", "plain", "plain"},
        {R"(TextBind propertyName="plainCount")", "1234", "1234"},
        {R"(TextBind propertyName="noText")", "", ""},
        {R"(TextBind propertyName="text")", "", "new"},
        {R"(TextBind propertyName="flag")", "False", "True"},
        {R"(TextBind propertyName="count")", "0", "-5"},
        {R"(TextBind propertyName="share")", "0.5", "2"},
        {R"(TextBind propertyName="gait")", "Idle", "Run"},
        {R"(TextBind propertyName="child")", "<null>", "RowViewModel"},
        {R"(TextBind formatString="{count}/{plainCount:N0} {count}{noText}")", "0/1,234 0", "-5/1,234 -5"},
        {R"(RichLabelBind propertyName="text")", "", "new"},
        {R"(RichLabelBind formatString="{share:P0}|{gait}")", ToText(0.5f, "P0") + "|Idle",
         ToText(2.0f, "P0") + "|Run"},
        {R"(LocalizedTextBind id="hello")", "Hello", "Hello"},
        {R"(LocalizedTextBind id="lost" context="menu")", "lost menu", "lost menu"},
        {R"(LocalizedTextBind propertyName="plainId")", "Hello", "Hello"},
        {R"(LocalizedTextBind formatId="score" argsPropertyNames="id, count, plainCount")",
         "Hello: 0 of 1,234", "Bye: -5 of 1,234"},
        {R"(LocalizedTextBind formatId="hello")", "unwritten", "unwritten"},
        {R"(LocalizedRichLabelBind propertyName="id")", "Hello", "Bye"},
        {R"(LocalizedRichLabelBind formatPropertyName="id" argsPropertyNames="count")", "Hello", "Bye"},
    };
    std::string content;
    Texts before, after;
    for (const auto& entry : cases) {
        // The labels start as "unwritten", so a bind that writes nothing can be told from one that
        // writes an empty text, as `formatId` without arguments shows.
        content += "<RichLabel name='Label' text='unwritten'><" + entry.bind + "/></RichLabel>";
        before.push_back(entry.before);
        after.push_back(entry.after);
    }
    ShowSample(content);
    EXPECT_EQ(TextsOf(), before);
    ChangeEverything();
    EXPECT_EQ(TextsOf(), after);

    Unbind();
    // Unbinding must drop both the subscriptions and the references: a count of 1 means that only
    // the fixture still holds the view model.
    EXPECT_FALSE(sample->count.HasObservers() || sample->id.HasObservers() || sample->text.HasObservers());
    EXPECT_EQ(sample.use_count(), 1);
}

TEST_F(ValueBindsTest, LocalizedLabelsFollowTheTableAndKeepTheirArguments) {
    ShowSample(R"(<Text name="A"><LocalizedTextBind id="hello"/></Text>
                  <Text name="B"><LocalizedTextBind formatId="score" argsPropertyNames="plainId, count, plainText"/></Text>
                  <Text name="C"><LocalizedTextBind propertyName="id"/></Text>)");
    // A new table refreshes the labels without any change in the view model. The argument
    // `plainId` is itself an id, so it is translated again: "plain Hallo 0".
    SetStrings({{"hello", "Hallo"}, {"score", "{plainText} {plainId} {count}"}});
    EXPECT_THAT(TextsOf(), ElementsAre("Hallo", "plain Hallo 0", "Hallo"));

    sample->id.SetValue({});
    // The lone brace makes this format invalid. Label B then keeps its last good text, with the
    // old "Hallo" in it, and one error is logged, while A moves on to "Salut".
    SetStrings({{"hello", "Salut"}, {"score", "stray } {count}"}});
    EXPECT_THAT(TextsOf(), ElementsAre("Salut", "plain Hallo 0", ""));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("FormatException")));
}

TEST_F(ValueBindsTest, ActivityFollowsFlagsAndValues) {
    // `values` lists texts to compare the member with. For count with values="0" and invert, 0
    // matches and gives false, then -5 does not match and gives true.
    const struct {
        std::string settings;
        bool before, after;
    } cases[] = {
        {R"(propertyName="plainFlag" invert="true")", false, false},
        {R"(propertyName="flag")", false, true},
        {R"(propertyName="flag" invert="true")", true, false},
        {R"(propertyName="plainFlag" values="True")", true, true},
        {R"(propertyName="noText" values="&lt;null&gt;")", true, true},
        {R"(propertyName="gait" values="Walk, Run")", false, true},
        {R"(propertyName="count" values="0" invert="true")", false, true},
        {R"(propertyName="child" values="&lt;null&gt;")", true, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.settings);
        // A fresh view model for each case, because ChangeEverything left the last one changed.
        sample = Make<SampleViewModel>();
        ShowSample(Format(R"(<Node name="Node"><ActivityBind {0}/></Node>
            <Canvas name="Canvas"><ActivityBind activityKind="CanvasEnablement" {0}/></Canvas>
            <CanvasGroup name="Group" alpha="0.3"><ActivityBind activityKind="CanvasGroupAlpha" {0}/></CanvasGroup>)",
                          entry.settings));
        const auto expectShown = [&](bool shown) {
            EXPECT_EQ(IsShown("Node"), shown);
            EXPECT_EQ(Get<Canvas>("Canvas").enabled(), shown);
            // The authored alpha of 0.3 is not kept: the bind writes 1 or 0.
            EXPECT_EQ(Get<CanvasGroup>("Group").alpha, shown ? 1 : 0);
            EXPECT_EQ(Get<CanvasGroup>("Group").interactable, shown);
        };
        expectShown(entry.before);
        ChangeEverything();
        expectShown(entry.after);
        Unbind();
    }
}

TEST_F(ValueBindsTest, ASortingCanvasComesAndGoesAtTheEndOfTheFrame) {
    // One true condition is enough for "Bare": plainFlag stays false here, and the canvas still
    // comes when `flag` turns true.
    sample->plainFlag = false;
    ShowSample(R"(<Node name="Bare"><CanvasBind conditionNames="plainFlag, flag" order="10"/></Node>
                  <Canvas name="Own" sortingOrder="3"><CanvasBind conditionName="flag" order="10"/></Canvas>)");
    const Canvas& own = Get<Canvas>("Own");
    sample->flag.SetValue(true);
    EXPECT_FALSE(own.overrideSorting);
    Step();
    EXPECT_TRUE(own.overrideSorting && own.sortingOrder == 10);
    EXPECT_EQ(Get<Canvas>("Bare").sortingOrder, 10);
    EXPECT_TRUE(Find("Bare").GetComponent<GraphicRaycaster>());

    // An inactive node loses its added canvas even though `flag` is still true.
    Find("Bare").SetActive(false);
    Step();
    EXPECT_FALSE(Find("Bare").GetComponent<Canvas>());
    sample->flag.SetValue(false);
    Step();
    // The canvas that the markup declared is kept and gets its own order 3 back.
    EXPECT_TRUE(!own.overrideSorting && own.sortingOrder == 3);
}

TEST_F(ValueBindsTest, ImagesAndSlidersFollowTheirMembers) {
    sample->text.SetValue("Icons/coin");
    sample->plainText = "#00ff00";
    // 7 lies between the minimum 0.5 and the maximum 10, so the slider need not clamp it; the
    // default 0 would fall below.
    sample->count.SetValue(7);
    ShowSample(R"(
        <Image name="Icon"><ImageBind memberName="text" memberFillName="share" memberColorName="tint"/></Image>
        <Image name="Html"><ImageBind memberName="plainCount" memberColorName="plainText"/></Image>
        <Image name="NoColor"><ImageBind memberName="texture" memberColorName="text"/></Image>
        <RawImage name="Raw"><ImageRawBind memberName="texture"/></RawImage>
        <Slider name="Bar"><SliderBind valuePropertyName="count" minValuePropertyName="share"
            maxValuePropertyName="total" inputMemberName="volume" interactivityPropertyName="flag"/></Slider>
        <Button name="Key"><InteractivityBind propertyName="flag" invert="true"/></Button>)");
    const Image& icon = Get<Image>("Icon");
    ASSERT_TRUE(icon.sprite());
    EXPECT_EQ(icon.sprite(), ResourceManager::LoadSprite("Icons/coin"));
    EXPECT_EQ(icon.fillAmount(), 0.5f);
    EXPECT_EQ(icon.color(), Color::red);
    EXPECT_EQ(Get<Image>("Html").color(), Color(0, 1, 0));
    // The colour member holds "Icons/coin" here, and a text that is no colour gives transparent
    // black.
    EXPECT_EQ(Get<Image>("NoColor").color(), Color(0, 0, 0, 0));
    const Slider& bar = Get<Slider>("Bar");
    EXPECT_EQ(Vector3(bar.minValue(), bar.value(), bar.maxValue()), Vector3(0.5f, 7, 10));
    EXPECT_TRUE(!bar.interactable && Get<Button>("Key").interactable);

    const auto picture = Make<IGameTexture>(icon.sprite()->texture);
    picture->uv = {0, 0, 0.5f, 1};
    sample->texture.SetValue(picture);
    // A null texture leaves the last one in place: the raw image keeps its texture and uv, and the
    // image keeps its sprite.
    sample->texture.SetValue(nullptr);
    EXPECT_EQ(Get<RawImage>("Raw").texture(), picture->texture);
    EXPECT_EQ(Get<RawImage>("Raw").uvRect(), picture->uv);
    EXPECT_TRUE(Get<Image>("NoColor").sprite());

    // An empty path, unlike a null texture, clears the sprite.
    sample->text.SetValue("");
    sample->count.SetValue(9);
    sample->flag.SetValue(true);
    EXPECT_FALSE(icon.sprite());
    // The value travels on from `count` through the slider into the plain member `volume`.
    EXPECT_EQ(sample->volume, 9);
    EXPECT_TRUE(bar.interactable && !Get<Button>("Key").interactable);
}

TEST_F(ValueBindsTest, AnAnimatorGetsValuesButNoTriggersThatCameWhileItWasInactive) {
    ShowSample(R"(<Animator name="Doll" active="false">
                    <AnimatorBind animParams="Trigger ping; Bool flag; Int count; Float share; Enum gait"/>
                  </Animator>)");
    const Animator& animator = Get<Animator>("Doll");
    // Values that change while the animator is inactive are applied on waking, but a trigger from
    // that time is lost.
    ChangeEverything();
    sample->ping.OnNext();
    EXPECT_EQ(animator.GetInteger("count"), 0);

    Find("Doll").SetActive(true);
    EXPECT_EQ(animator.GetInteger("count"), -5);
    EXPECT_EQ(animator.GetFloat("share"), 2);
    // An enumeration is spread over one bool per entry, such as "gait=Run", so the old entry's
    // bool must be cleared when the value changes.
    EXPECT_TRUE(animator.GetBool("flag") && animator.GetBool("gait=Run"));
    EXPECT_FALSE(animator.GetBool("ping"));

    sample->gait.SetValue(Gait::Walk);
    sample->ping.OnNext();
    EXPECT_TRUE(animator.GetBool("ping") && animator.GetBool("gait=Walk"));
    EXPECT_FALSE(animator.GetBool("gait=Run"));
}

TEST_F(ValueBindsTest, APlainLabelKeepsTheTableItWasBoundWithAndARichLabelAsksTheBinder) {
    ShowSample(R"(<Text name="Plain"/><RichLabel name="Rich"/>)");
    CompositeDisposable binds;
    binder->BindLocalizedTextStatic(&Get<Text>("Plain"), "hello", "", "", binds);
    binder->BindLocalizedRichLabelStatic(&Get<RichLabel>("Rich"), "hello", "", binds);
    struct French : ILocalizationSource {
        const std::optional<std::string>& localizationResourceName() const override { return name; }
        std::vector<LocalizationEntry> GetEntriesForLocale(const Locale&) override {
            return {{"hello", "", "Bonjour"}};
        }
        std::optional<std::string> name;
    };
    // The swap comes after both binds. The later SetStrings therefore gives "Hallo" to the label
    // tied to the first localization, while the rich label asks the binder's current services and
    // gets "Bonjour".
    binder->services().localization = Make<Localization>(Locale{"fr"}, Make<French>());
    SetStrings({{"hello", "Hallo"}});
    EXPECT_THAT(TextsOf(), ElementsAre("Hallo", "Bonjour"));
}

TEST_F(ValueBindsTest, AFormatThatHasNoIdYetFailsItsLookUpAndKeepsTheText) {
    ShowSample(R"(<Text name="Label" text="unwritten"/>)");
    const Subject<LocalizedStringId> ids;
    CompositeDisposable binds;
    const auto label = binder->BindLocalizedTextDynamicFormat(&Get<Text>("Label"), ids, "", binds);
    // The subject has sent no id so far, so this table change makes the label look up its format
    // without one, which logs an error and leaves the text alone.
    SetStrings({{"score", "{count} left"}});
    EXPECT_EQ(TextOf("Label"), "unwritten");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("lsid")));

    ids.OnNext("score");
    label->WithArg("count", Value::From(3));
    EXPECT_EQ(TextOf("Label"), "3 left");
}

TEST_F(ValueBindsTest, AFormattedLabelReadsTheFormatOfItsOwner) {
    ShowSample(R"(<Text name="Label"/>)");
    const auto format = Make<FormatString>("{a} and {b}");
    const TextFormatBindFluent label = binder->BindTextFormat(&Get<Text>("Label"), format);
    label.WithArg("a", Value::From(1));
    // The bind shares this object rather than a copy of its text. Adding `b` formats again with
    // the new wording and the stored `a`: "1 or 2".
    format->SetFormat("{a} or {b}");
    label.WithArg("b", Value::From(2));
    EXPECT_EQ(TextOf("Label"), "1 or 2");
}

TEST_F(ValueBindsTest, AnEnumerationHearsItsNodeBeforeItsStreamAndOtherParametersTheOtherWayRound) {
    ShowSample(R"(<Animator name="Doll" active="false"/>)");
    Animator& animator = Get<Animator>("Doll");
    // Gives its value while the node is inactive, and only then wakes the node.
    const auto wakingWith = [&]<class T>(const T& value) {
        return Observables::Create<T>([&, value](const Observer<T>& observer) {
            observer.OnNext(value);
            animator.sceneNode().SetActive(true);
            return Disposable();
        });
    };
    CompositeDisposable binds;
    binder->BindAnimatorToObservableEnum(wakingWith(Value::From(Gait::Run)), TypeOf<Gait>(), "gait",
                                         &animator, binds);
    // The bind listens to the node first, so it holds the value while the node is inactive and
    // applies it when the stream wakes the node.
    EXPECT_TRUE(animator.GetBool("gait=Run"));
    EXPECT_FALSE(animator.GetBool("gait=Idle"));

    animator.sceneNode().SetActive(false);
    binder->BindAnimatorParamToObservableInt(wakingWith(7), "count", &animator, binds);
    // Here the stream comes first: the value and the waking are both over before the bind hears
    // the node, so the 7 is not applied.
    EXPECT_EQ(animator.GetInteger("count"), 0);
}

TEST(FormatStringTest, FindsExactlyTheNamedPlaceholders) {
    // A repeated name reuses its number but is listed again: a, b, a gives 0, 1, 0. Digits count
    // as names and are renumbered, and doubled braces do not escape. A backslash before the brace,
    // an alignment such as {b,5} or an empty name leaves the text untouched.
    const struct {
        std::string named, positional;
        Texts names;
    } cases[] = {
        {"{a} of {b:N0} by {a}", "{0} of {1:N0} by {0}", {"a", "b", "a"}},
        {"{1} {0}", "{0} {1}", {"1", "0"}},
        {"{{a}} {число_2}", "{{0}} {1}", {"a", "число_2"}},
        {"\\{a} {b,5} {} {c:}", "\\{a} {b,5} {} {c:}", {}},
        {"{संख्या} {Ⅳ}", "{0} {Ⅳ}", {"संख्या"}},
        {"{a:} {b}", "{0:} {1}", {"a", "b"}},
        {"{a:\nx}", "{a:\nx}", {}},
    };
    for (const auto& entry : cases) {
        // A trailing {c:} is left alone, whereas {a:} is found when {b} follows it. Combining
        // marks belong to a name, but the numeral Ⅳ does not.
        const FormatString format(entry.named);
        EXPECT_EQ(format.stringFormat(), entry.positional);
        EXPECT_EQ(format.propertyNames(), entry.names);
        EXPECT_EQ(format.format(), entry.named);
    }
}

}  // namespace
}  // namespace Tav::Testing
