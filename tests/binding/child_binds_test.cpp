/*
 * Checks how child view models, and collections of them, become scene nodes under a bound view.
 * Several tests show XML whose binds name members of the fixture's `sample`, change those members
 * and compare the texts that result; others drive `binder` or a SelectionContainer directly. Nodes
 * may outlive the model change that removes them, so the tests step the engine before they count
 * what is left. Letting go is tested as closely as showing: once unbound, observers, references
 * and children have to be gone.
 */
#include <random>

#include "binding/lists/children_list.h"
#include "engine/canvas/canvas.h"
#include "engine/system/time.h"
#include "sample_view_models.h"

namespace Tav::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using ChildBindsTest = SampleViewTest;

Ptr<RowViewModel> Row(std::string label) {
    return Make<RowViewModel>(std::move(label));
}

TEST_F(ChildBindsTest, EveryKindOfSubviewShowsOneChildOrAStreamOfThem) {
    // The third and fourth cases use this as the child's view in place of a template, either
    // beside the bind or inside the node that `inPlaceSubview` names.
    const std::string inPlace = R"(<ReflectiveView/><Text/><TextBind propertyName="label"/>)";
    const struct {
        std::string content, prefix;
    } cases[] = {
        {R"(<SubviewBind propertyName="{0}" subviewType="Fabricated"/>)", ""},
        {R"(<SubviewBind propertyName="{0}" prototype="@SmallRow"/>)", "small "},
        {R"(<SubviewBind propertyName="{0}"/>)" + inPlace, ""},
        {R"(<SubviewBind propertyName="{0}" inPlaceSubview="Inner"/><Node name="Inner">)" + inPlace +
             "</Node>",
         ""},
        {R"(<ContextFabricatedSubviewBind propertyName="{0}" templateNameFormat="Small{{name}}"/>)",
         "small "},
    };
    // Each case is formatted twice, with `plainChild` under One and `child` under Many, so a fixed
    // member and a changing one meet the same markup.
    for (const auto& [content, prefix] : cases) {
        SCOPED_TRACE(content);
        ShowSample("<Node name='One'>" + Format(content, "plainChild") + "</Node><Node name='Many'>" +
                   Format(content, "child") + "</Node>");
        const std::string only = prefix + "only";
        EXPECT_THAT(TextsOf(), ElementsAre(only));
        // An empty label stands for a null child, so the sequence replaces a child, clears it,
        // shows another and clears again. With the prefix "small ", label "b" expects "small only"
        // and "small b", while null leaves just "small only".
        for (const std::string label : {"a", "b", "", "c", ""}) {
            sample->child.SetValue(label.empty() ? nullptr : Row(label));
            Step();
            EXPECT_EQ(TextsOf(), label.empty() ? Texts{only} : Texts({only, prefix + label}));
        }
        Unbind();
        EXPECT_FALSE(sample->child.HasObservers());
        // The one remaining owner is the view model itself; a view or binding that still held the
        // child would raise the count.
        EXPECT_EQ(sample->plainChild.use_count(), 1);
    }
}

TEST_F(ChildBindsTest, AnEmptySubviewCanBeHiddenByItsCanvasOrItsGroup) {
    constexpr const char* subview = R"(<{0} name="{0}">
        <SubviewBind propertyName="child" inPlaceActivityKind="{1}"/><ReflectiveView/><Text/><TextBind propertyName="label"/>
      </{0}>)";
    ShowSample("<Node name='Views'>" + Format(subview, "Canvas", "CanvasEnablement") +
               Format(subview, "CanvasGroup", "CanvasGroupAlpha") + "</Node>");
    for (const bool isShown : {true, false}) {
        sample->child.SetValue(isShown ? Row("a") : nullptr);
        EXPECT_EQ(Get<Canvas>("Views/Canvas").enabled(), isShown);
        EXPECT_EQ(Get<CanvasGroup>("Views/CanvasGroup").alpha, isShown ? 1 : 0);
        // Null disables the canvas or sets the group's alpha to 0 but leaves the last child's text
        // in place, which is why both still read "a" on the second pass.
        EXPECT_THAT(TextsOf(), ElementsAre("a", "a"));
    }
}

TEST_F(ChildBindsTest, AChildThatOnlyItsStreamMadeLivesAsLongAsItIsShown) {
    CompositeDisposable binds;
    WeakPtr<RowViewModel> made;
    // The lambda hands its row over and keeps a weak pointer, so the test itself never prolongs
    // the row's life.
    const auto children = sample->count.Select([&](int count) {
        const auto row = Row(ToText(count));
        made = row;
        return row;
    });
    binder->BindFabricatedChildToObservable(children, &screenLayer->transform(), binds);
    Step();
    // Proves that the bound view holds the row; without this check, a row that died at once would
    // also pass the last one.
    ASSERT_FALSE(made.expired());
    binds.Dispose();
    Step();
    EXPECT_TRUE(made.expired());
}

TEST_F(ChildBindsTest, ANodeLeavesThroughItsFirstDestructionEvenWhilePaused) {
    AddAssets(R"(<Clip name="close" length="0.5"/>)");
    // Each case takes 0.5 seconds to leave. The first pairs a delay with an animation destruction,
    // and the delay decides; the last runs on unscaled time, so it must finish although the time
    // scale is 0.
    const struct {
        std::string content;
        float timeScale;
    } cases[] = {
        {R"(<DelayedDestruction delay="0.5"/><AnimationDestruction/>)", 1},
        {R"(<Animation clips="close"/><AnimationDestruction destructionAnimation="close"/>)", 1},
        {R"(<Animation clips="close" unscaledTime="true"/><AnimationClipDestruction clip="close"/>)", 0},
    };
    for (const auto& entry : cases) {
        Time::SetTimeScale(entry.timeScale);
        const Handle<SceneNode> node = &ShowSample(entry.content);
        Unbind();
        // The checks fall on either side of the 0.5 seconds, at 0.4 and 0.6. The handle turns
        // false once the node is destroyed.
        Advance(0.4);
        EXPECT_TRUE(node) << entry.content;
        Advance(0.2);
        EXPECT_FALSE(node) << entry.content;
    }
}

TEST_F(ChildBindsTest, AListKeepsTheModelsOrderAmongDyingAndPooledChildren) {
    AddAssets(R"(<Template name="SlowRow" use="Row"><DelayedDestruction delay="0.05"/></Template>)");
    // Swaps in the slow variant for rows made by name, so that removed rows linger for 0.05
    // seconds among the living ones and could upset their order.
    binder->services().templateFactory = [](const std::string& name, Transform* parent) -> SceneNode& {
        return TemplateLoader::Load(name == "Row" ? "SlowRow" : name, parent);
    };
    ShowSample(R"(<Node name="Made"><CollectionBind propertyName="rows"/></Node>
                  <Node name="Pooled"><CollectionBind propertyName="rows" prototype="@Row"/></Node>)");
    const auto& rows = sample->rows;
    // The fixed seed repeats the same edits on every run, so a failure can be reproduced.
    std::mt19937 random(1);
    // `limit` must be above zero because it is the divisor; that is why an empty list goes to the
    // insert branch below.
    const auto below = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
    int mostRows = 0;
    for (int round = 0; round < 60; ++round) {
        for (int edit = 0; edit < 5; ++edit) {
            // Of the 20 equally likely kinds, 0 to 8 insert, 9 to 14 remove, 15 to 18 replace and
            // 19 clears.
            const int kind = below(20);
            if (kind < 9 || rows.Count() == 0) {
                // The extra one lets a row go in after the last. Round and edit make each label
                // unique, as "3.2" for round 3, edit 2, so two swapped rows can't go unnoticed.
                rows.Insert(below(rows.Count() + 1), Row(Format("{0}.{1}", round, edit)));
            } else if (kind < 15) {
                rows.RemoveAt(below(rows.Count()));
            } else if (kind < 19) {
                rows.Set(below(rows.Count()), Row(Format("{0}.{1}", round, edit)));
            } else {
                rows.Clear();
            }
            // Taken after each edit and not once a round, since the peak may come in the middle of
            // a batch.
            mostRows = std::max(mostRows, rows.Count());
        }
        Step(5);
        Texts labels;
        std::ranges::transform(rows, std::back_inserter(labels), &RowViewModel::label);
        ASSERT_EQ(TextsOf("Made"), labels);
        ASSERT_EQ(TextsOf("Pooled"), labels);
    }
    // Over 300 edits the pooled list has to reuse its children: it may hold at most one more than
    // the largest number of rows that ever existed together.
    EXPECT_LE(Find("Pooled").childCount(), mostRows + 1);
}

TEST_F(ChildBindsTest, AnItemWithoutATemplateKeepsItsPlace) {
    sample->rows.Add(Row("a"));
    sample->rows.Add(Make<StrayViewModel>());
    sample->rows.Add(Row("c"));
    ShowSample(R"(<Node name="List"><CollectionBind propertyName="rows"/></Node>)");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Couldn't load template Stray from resources")));
    // Positions count from zero, so "c" at 2 shows that the failed item still takes up position 1
    // instead of letting later rows move up.
    EXPECT_EQ(TextOf("List/#2"), "c");
}

TEST_F(ChildBindsTest, AListSharesItsSelectionAndTakesItsChildrenWhenUnbound) {
    const auto container = Make<SelectionContainer<RowViewModel>>();
    container->items.Add(Row("a"));
    container->items.Add(Row("b"));
    // List is a child of the spawned node, so destroying `node` at the end takes the list with it.
    SceneNode& node = SpawnXml(
        R"(<Node name="List"><VerticalLayoutGroup/><ChildrenList/></Node><RectTransform/>)", screenLayer);
    auto& list = Get<ChildrenList>("List");
    CompositeDisposable binds;
    binder->BindSelectionCollection(Value::From(container->items), &list, &Spawn("Row"), binds);
    EXPECT_EQ(list.selectionIndex().Value(), -1);

    ClickOn("List/#1");
    // The index is shared both ways: a click on the second row sets it to 1, and writing 0 to the
    // list's index selects "a" in the container.
    EXPECT_EQ(list.selectionIndex().Value(), 1);
    list.selectionIndex().SetValue(0);
    EXPECT_EQ(container->selectedItem.Value()->label, "a");

    // `binds` is filled again further down, so it is cleared here and disposed only at the end.
    binds.Clear();
    Step();
    EXPECT_EQ(list.sceneNode().childCount(), 0);

    // The control may also die first.
    binder->BindSelectionCollection(Value::From(container->items), &list, &Spawn("Row"), binds);
    // Reverses the order used above: the list is gone before its bindings are disposed, and
    // disposing must cope with that.
    DestroyImmediate(&node);
    Step();
    EXPECT_NO_THROW(binds.Dispose());
}

TEST(SelectionContainerTest, FlagsFollowTheIndexAndOnlyPresentItemsCanSelect) {
    const auto container = Make<SelectionContainer<RowViewModel>>();
    const auto& items = container->items;
    const auto a = Row("a"), b = Row("b"), c = Row("c");
    items.Add(a);
    items.Add(b);
    a->select.Execute();
    EXPECT_TRUE(a->isSelected.Value());

    // The selection belongs to the index, not the item: index 0 stays selected, and `b` moves into
    // it as `a` leaves.
    items.RemoveAt(0);
    EXPECT_TRUE(!a->isSelected.Value() && b->isSelected.Value());
    items.Set(0, c);
    // Removal by RemoveAt and replacement by Set both have to detach the container from the item's
    // command, or an item outside the list could still select itself.
    EXPECT_FALSE(a->select.HasObservers() || b->select.HasObservers());

    // With only `c` left at index 0, 5 points past the end, which counts as no selection and not
    // as an error.
    items.selectionIndex.SetValue(5);
    EXPECT_FALSE(container->selectedItem.Value() || b->isSelected.Value());
    c->select.Execute();
    EXPECT_EQ(container->selectedItem.Value(), c);
    container->Dispose();
    // Disposing drops the command subscriptions but doesn't reset the flag.
    EXPECT_TRUE(c->isSelected.Value() && !c->select.HasObservers());
}

}  // namespace
}  // namespace Tav::Testing
