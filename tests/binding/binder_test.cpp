/*
 * Checks how view models are bound to the widgets of a template, and how faults in such bindings
 * are reported. Most tests show a small template over the fixture's sample view model, then
 * compare the texts of its nodes or the errors that were logged. Errors are taken out of the log
 * by the test that expects them, and Unbind comes before the next template or before a test's own
 * providers go away. The last tests run the lint, which has to find the same faults in a template
 * without binding it.
 */
#include "binding/views/binding_lint.h"
#include "binding/views/view.h"
#include "engine/canvas/widgets/text.h"
#include "engine/resources/resources.h"
#include "sample_view_models.h"
#include "services/localization/localization.h"

namespace Tav::Testing {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

using BinderTest = SampleViewTest;

// Does nothing with the view model it gets and only counts the calls, so a test can tell whether
// the binder reached this view.
template <class T>
struct CountingView : View<T> {
    int binds = 0;

    void Bind(const Ptr<T>& /*viewModel*/, ITypedBinder& /*binder*/,
              CompositeDisposable& /*container*/) override {
        ++binds;
    }
};

// The cut is made at the first "ViewModel", so "BarViewModelViewModel" gives "Bar" and not
// "BarViewModel". A name without one stays whole, and so does "ViewModelBase", where the cut would
// leave nothing.
TEST(TemplateNameTest, IsCutBeforeTheFirstViewModel) {
    for (const auto& [className, templateName] : {std::pair("HomeScreenViewModel", "HomeScreen"),
                                                  {"BarViewModelViewModel", "Bar"},
                                                  {"HintViewModelBase", "Hint"},
                                                  {"ListElement", "ListElement"},
                                                  {"ViewModelBase", "ViewModelBase"}}) {
        EXPECT_EQ(ITypedBinder::TemplateNameFromClassName(className), templateName);
    }
}

TEST_F(BinderTest, AFailingViewStopsTheOthersOnlyWhenNobodyListens) {
    // A binder of the test's own, so that it decides whether anybody listens to the suppressed
    // errors.
    const auto quiet = Make<TypedBinder>();
    const Handle<SceneNode> node = &SceneNode::Create();
    CompositeDisposable binds;
    EXPECT_THROW(quiet->Bind(sample, node, binds), BindingException);

    // This view wants the sample itself, so it fails when the child is bound below. The view after
    // it asks only for an interface that the child has, and can bind.
    node->AddComponent<CountingView<SampleViewModel>>();
    const auto& overInterface = node->AddComponent<CountingView<ISelectable>>();
    int reports = 0;
    Disposable listener = quiet->suppressedErrors().Subscribe([&] { ++reports; });
    quiet->Bind(sample->plainChild, node, binds);
    // With a listener, the failure of the first view is reported once and the second view is bound
    // all the same.
    EXPECT_EQ(std::pair(reports, overInterface.binds), std::pair(1, 1));

    // Drops the subscription. The same failure is now thrown, the second view is not reached and
    // its count stays at 1.
    listener = nullptr;
    EXPECT_THROW((void)quiet->CreateFromExisting(sample->plainChild, node), InvalidCastException);
    EXPECT_EQ(overInterface.binds, 1);
    Step();
    // The node that could not be bound is destroyed, which the handle shows only after the next
    // step.
    EXPECT_FALSE(node);
}

TEST_F(BinderTest, AWidgetThatDiesBeforeItsBindingIsReported) {
    ShowSample(R"(<Text name="Label"><TextBind propertyName="count"/></Text>)");
    // Destroys the widget while its binding still listens to the count. The next change of the
    // value must end in one reported error.
    DestroyImmediate(&Find("Label"));
    Step();
    sample->count.SetValue(1);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(BinderTest, AReflectiveViewBindsWhatItCanAndNamesTheRest) {
    // Collects what listeners receive, which is a single exception for the whole view, while the
    // log has a line for each failed binding as well.
    std::vector<std::exception_ptr> reported;
    const Disposable listener =
        binder->suppressedErrors().Subscribe([&](std::exception_ptr error) { reported.push_back(error); });
    ShowSample(R"(<Text name="A"><TextBind propertyName="Count"/></Text>
                  <Text name="B"><TextBind propertyName="count"/></Text>
                  <Image name="C"><ImageBind memberFillName="count"/></Image>)");
    // Member names are matched by case, so "Count" fails where "count" works. This label stands
    // between two failing ones and must still show its value.
    EXPECT_EQ(TextOf("B"), "0");
    EXPECT_THAT(TakeErrors(),
                ElementsAre(AllOf(HasSubstr("InlineView1/A"), HasSubstr("could not find property Count")),
                            AllOf(HasSubstr("InlineView1/C"), HasSubstr("Property count is")),
                            HasSubstr("failed with 2 exceptions.")));
    ASSERT_EQ(reported.size(), 1u);
    // The exception can only be examined by throwing it again. One of another type would pass the
    // handler by and fail the test.
    try {
        std::rethrow_exception(reported.front());
    } catch (const ViewBindingException& error) {
        EXPECT_EQ(error.bindingExceptions.size(), 2u);
        EXPECT_EQ(error.viewContext.get(), &Find("InlineView1"));
    }
}

TEST_F(BinderTest, AViewIsReflectedAnewForAnotherClass) {
    SceneNode& node = Spawn("Note", screenLayer);
    CompositeDisposable binds;
    binder->Bind(sample->plainChild, &node, binds);
    EXPECT_EQ(TextOf("Note"), "only");
    // The same node and the same view now get another class. Members looked up for the first class
    // must not be used for it, or the label would not find its text.
    binder->Bind(Make<NoteViewModel>(), &node, binds);
    EXPECT_EQ(TextOf("Note"), "note");
}

TEST_F(BinderTest, LabelsAskTheFontAndFormatProviders) {
    const std::string labels = R"(<Text name="Fancy"><LocalizedTextBind id="hello" fontId="serif"/></Text>
                                  <Text name="Sum"><TextBind formatString="{plainCount}"/></Text>)";
    ShowSample(labels);
    // Without a provider a font id cannot be resolved. That is reported as an error, and the other
    // label can still lend its font below.
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("with fontId serif when fontProvider isn't set")));
    const Ptr<Font> font = Get<Text>("Sum").font();
    Unbind();

    Texts asked;
    // Notes every request and answers with the borrowed font. The label asks once when it is bound
    // and again when the strings change, hence two entries.
    binder->services().fontProvider = [&](const std::string& fontId, const Locale&) {
        asked.push_back(fontId);
        return font;
    };
    binder->services().formatProvider = [](std::string_view format, std::span<const FormatArg> arguments) {
        // The mark in front shows that the text came through this provider: 1234 becomes "~1234".
        return "~" + FormatList(format, arguments);
    };
    ShowSample(labels);
    EXPECT_EQ(TextOf("Sum"), "~1234");
    SetStrings({{"hello", "Hallo"}});
    EXPECT_THAT(asked, ElementsAre("serif", "serif"));
    // Both providers live on in the binder, and the first refers to locals of this test. The
    // labels are unbound before those go out of scope, so that no later change of strings makes
    // them ask again.
    Unbind();
}

TEST_F(BinderTest, WhatFailsWhenBoundIsFoundByTheLintBeforehand) {
    AddAssets(R"(<Template name="Spark" size="10 10"><ParticleSystem burst="1"/></Template>)");
    // Every case is a fragment for one node and a part of the error it must raise when bound. The
    // lint has to object to the same fragment.
    const struct {
        std::string content, failure;
    } cases[] = {
        {R"(<Text/><TextBind/>)", "propertyName must not be empty"},
        {R"(<Text/><TextBind formatString="{Run}"/>)", "could not find property Run"},
        {R"(<TextBind propertyName="text"/>)", "ArgumentNullException: text"},
        {R"(<RichLabel/><RichLabelBind propertyName="count"/>)", "NotImplementedException"},
        {R"(<Text/><LocalizedTextBind propertyName="text"/>)", "must be of type LocalizedStringId"},
        {R"(<ActivityBind propertyName="count"/>)", "must be of type bool or IObservable<bool>"},
        {R"(<CanvasBind conditionName="count"/>)", "Condition getter 'count'"},
        {R"(<Image/><ImageBind memberColorName="plainCount"/>)", "Unsupported color property type"},
        {R"(<Slider/><SliderBind inputMemberName="plainCount"/>)", "must be of type"},
        {R"(<Slider/><SliderBind valuePropertyName="text"/>)", "InvalidCastException"},
        {R"(<Animator/><AnimatorBind animParams="Enum count"/>)", "IObservable<SomeEnum>"},
        {R"(<Button/><ButtonBind memberName="Ask"/>)", "must not have any return value"},
        {R"(<Button/><ButtonBind memberName="Enter"/>)", "must have no parameters"},
        {R"(<Button/><ButtonBind memberName="ping"/>)", "InvalidCastException"},
        {R"(<Button/><ButtonActionBind mouseDown="Run" mouseUp="Run" mouseMove="Run"/>)",
         "exactly one Vector2"},
        {R"(<InputField/><InputFieldBind memberName="Move"/>)", "must have exactly one"},
        {R"(<Dropdown/><RichInputDropdownBind memberName="nothing"/>)", "NullReferenceException"},
        {R"(<CollectionBind propertyName="child"/>)", "must be ISelectionCollectionModel<>"},
        {R"(<SubviewBind propertyName="plainChild"/>)", "View behaviour missing"},
        {R"(<SubviewBind propertyName="plainChild"/><ReflectiveView/><ActivityBind propertyName="flag"/>)",
         "could not find property flag"},
        {R"(<ContextFabricatedSubviewBind propertyName="plainChild" templateNameFormat="No{name}"/>)",
         "NoRow"},
        {R"(<TooltipBind propertyName="count" prototype="@Note"/>)", "is not supported"},
        {R"(<SoundOnStartBind/>)", "must not be null or empty"},
        // Only the template names the widgets that these drive, even on their own node.
        {R"(<ScrollRect/><ScrollRectHelpBind memberNormalize="position"/>)", "RawImage must not be null"},
        {R"(<VfxParticleBind propertyEmitName="gained" prototype="@Spark"/>)",
         "destination must not be null when binding prototyped vfx (prototype: Spark"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.content);
        // The wrapping node gives each fault a known name. The lint's finding must contain it,
        // whatever the widget inside is called.
        const std::string name = ShowSample("<Node name='Faulty'>" + entry.content + "</Node>").name();
        EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr(entry.failure)));
        // Loads the same template again by its name and checks it against the type alone, with no
        // view model at hand. Exactly one finding is allowed, so a lint that reports a fault twice
        // fails too.
        EXPECT_THAT(LintView(*Resources::LoadTemplate(name), TypeOf<SampleViewModel>()),
                    ElementsAre(HasSubstr("Faulty")));
        // Takes the faulty view down, so that its bindings cannot add errors to the next case.
        Unbind();
    }
}

TEST_F(BinderTest, TheLintPassesSoundTemplatesAndFindsSilentFaults) {
    AddAssets(R"(<Template name="Sample">
        <ReflectiveView/>
        <Node name="Rows"><CollectionBind propertyName="rows" prototype="@SmallRow"/></Node>
        <Node name="Tip"><TooltipBind propertyName="tooltip" prototype="@Note"/></Node>
        <Text name="Score"><LocalizedTextBind formatId="score" argsPropertyNames="id, count"/></Text>
        <Text name="Lost"><LocalizedTextBind id="lost"/></Text>
        <Image name="Icon"><ImageBind memberName="count"/><ActivityBind propertyName="gait" values="Run, Fly"/></Image>
      </Template>)");
    // The findings come in the order of the template. The rows and the tip are sound and give
    // none. The score lacks an argument for a placeholder, the next label names a string that does
    // not exist, and the icon has two faults: a member of the wrong type and "Fly", which is not
    // among the values of its property.
    EXPECT_THAT(LintViewTemplates(localization.get()),
                ElementsAre(HasSubstr("placeholder plainCount"), HasSubstr("no string 'lost'"),
                            HasSubstr("count must be"), HasSubstr("Fly")));
}

}  // namespace
}  // namespace Tav::Testing
