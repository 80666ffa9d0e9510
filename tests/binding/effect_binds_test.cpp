/*
 * Checks binds that cause effects around a view: scrolling to a list item, particle flights with
 * their sounds, and tooltips. Small recording classes, registered by name so that XML or the
 * binder can create them, write down the calls they get, and the tests compare these logs exactly,
 * so a surplus call fails as well as an absent one. Tooltips run from a TooltipContext through
 * TooltipManager, which asks the fixture's factory for a NoteViewModel and passes it to the
 * observers of that context. The manager's own rules are tested at the end without a view.
 */
#include "binding/bindings/widget_contracts.h"
#include "binding/views/view.h"
#include "engine/animation/particle_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets/scroll_rect.h"
#include "runtime/reflection/type_registry.h"
#include "sample_view_models.h"
#include "services/sound/ui_sound.h"

namespace Tav::Testing {
namespace {

using testing::ElementsAre;

// Takes the place of the real scroller and keeps its calls in one list, so their order can be
// checked too. Targets are rounded to two decimals, which lets thirds be compared as text.
struct RecordingScroller : Component, ISmoothScroller {
    Texts calls;

    void MoveTo(Vector2 target) override { calls.push_back(Format("{0:F2} {1:F2}", target.x, target.y)); }
    void DisableScroll() override { calls.push_back("off"); }
    void EnableScroll() override { calls.push_back("on"); }
};

/// Tells of its node's bindings ending and of the node being sent away.
struct Farewell : View<Object>, IDestruction {
    // Static because the instance comes from a template and the test can't pass it anything. Point
    // it at a living list before a Farewell is bound, since both writers use it unchecked.
    static inline Texts* log = nullptr;

    void Bind(const Ptr<Object>&, ITypedBinder&, CompositeDisposable& container) override {
        // Runs when the bindings' container is disposed, so its place in the log relative to
        // "destroyed" shows which came first.
        container.Add(MakeDisposable([] { log->push_back("unbound"); }));
    }
    void Destroy() override {
        log->push_back("destroyed");
        // The qualification is needed: inside this class, a plain Destroy would find the member,
        // which takes no argument.
        Tav::Destroy(&sceneNode());
    }
};

/// Keeps what each copy of its template was bound to.
struct Witness : View<Object> {
    // Owning pointers keep the seen objects alive, so a later object can't reuse an address and
    // look identical. Being static, the list has to be cleared by the test that uses it.
    static inline std::vector<Ptr<Object>> seen;

    void Bind(const Ptr<Object>& viewModel, ITypedBinder&, CompositeDisposable&) override {
        seen.push_back(viewModel);
    }
};

struct NumberContext : TooltipContext {
    explicit NumberContext(int first, int rest = 0) : TooltipContext(Parameters(first, rest)) {}

    /// Too many for the first to be hashed.
    static std::vector<Value> Parameters(int first, int rest) {
        // Builds nine values and then overwrites the first: Parameters(2, 0) gives 2 followed by
        // eight zeros. Contexts that differ only in `first` therefore share a hash.
        std::vector<Value> parameters(9, Value::From(rest));
        parameters.front() = Value::From(first);
        return parameters;
    }
};

class EffectBindsTest : public SampleViewTest {
protected:
    EffectBindsTest() {
        TypeRegistry::Global().Class<RecordingScroller, Component>(ISmoothScroller::DefaultClassName);
        TypeRegistry::Global().Class<Farewell, ViewBase>("Farewell");
        TypeRegistry::Global().Class<Witness, ViewBase>("Witness");
        // The lambda calls `makeNote` anew for each tooltip, so a test may swap that function
        // after the factory has been set up.
        factory->Register<NumberContext>([this](const Ptr<NumberContext>&) { return makeNote(); });
    }

    // Also stores the newest view model in `note`. A null `note` thus means that no tooltip was
    // ever created.
    std::function<Ptr<NoteViewModel>()> makeNote = [this] { return note = Make<NoteViewModel>(); };
    Ptr<NoteViewModel> note;
    Ptr<TooltipFactory> factory = Make<TooltipFactory>();
    // Must stay below `factory`, because members are initialised in the order they are declared.
    Ptr<TooltipManager> tooltips = Make<TooltipManager>(factory);
    Ptr<TooltipContext> context = Make<NumberContext>(1);
};

TEST_F(EffectBindsTest, ScrollingCentresAnItemAndMirrorsTheOtherAxis) {
    for (int i = 0; i < 10; ++i) {
        sample->rows.Add(Make<RowViewModel>("row"));
    }
    // Set before the view is shown, so binding itself asks for the first scroll. With rows 100
    // high, row 6 has its centre at 650, the 500 high view starts at 400, and 1 - 400 / (1000 -
    // 500) gives the expected 0.20.
    sample->count.SetValue(6);
    ShowSample(R"(<ScrollRect name="Scroll" size="400 500">
                    <ScrollRectHelpBind memberSelected="count" memberEnableScroll="flag" memberNormalize="position"
                        scrollRect="." childrenList="List"/>
                    <VerticalLayoutGroup name="List" anchor="top">
                      <ContentSizeFitter vertical="true"/><CollectionBind propertyName="rows"/>
                    </VerticalLayoutGroup>
                  </ScrollRect>)");
    // Ten rows end at index 9, so this request is ignored and adds no entry to the log.
    sample->count.SetValue(10);
    sample->flag.SetValue(true);
    // Notifies again with an unchanged value; the log still has a single "on".
    sample->flag.SetValueAndForceNotify(true);
    sample->position.OnNext({0.25f, 0.5f});
    // An item that has only just come is laid out before it is scrolled to.
    sample->rows.Add(Make<RowViewModel>("row"));
    // The count is already 10, so a plain SetValue might not notify. Row 10 now exists: its centre
    // is at 1050, the view would start at 800, and 1 - 800 / (1100 - 500) is -0.33. The target is
    // not clamped to the range from 0 to 1.
    sample->count.SetValueAndForceNotify(10);

    // Both axes, and a scroller that has switched them off while it moves: one request that centres on both.
    for (const bool hasAxes : {true, false}) {
        Get<ScrollRect>("Scroll").horizontal = Get<ScrollRect>("Scroll").vertical = hasAxes;
        // The index differs on each pass so that each one notifies. Row 5 gives 1 - 300 / 600 =
        // 0.50 and row 4 gives 1 - 200 / 600 = 0.67.
        sample->count.SetValue(hasAxes ? 5 : 4);
    }
    // Alone, a horizontal axis mirrors the vertical one.
    Get<ScrollRect>("Scroll").horizontal = true;
    Get<ScrollRect>("Scroll").vertical = false;
    sample->count.SetValue(3);
    EXPECT_THAT(Get<RecordingScroller>("Scroll").calls,
                ElementsAre("off", "1.00 0.20", "on", "0.25 0.50", "1.00 -0.33", "0.00 0.50", "0.00 0.67",
                            "0.00 0.00"));
}

TEST_F(EffectBindsTest, ScrollingReachesEveryChildOfTheListAndNotOnlyTheCollectionsItems) {
    // The ten nodes stand in the markup and no collection is bound, yet child 6 gives the same
    // 0.20 as a bound row would.
    sample->count.SetValue(6);
    ShowSample(R"(<ScrollRect name="Scroll" size="400 500">
                    <ScrollRectHelpBind memberSelected="count" scrollRect="." childrenList="List"/>
                    <VerticalLayoutGroup name="List" anchor="top">
                      <ContentSizeFitter vertical="true"/><ChildrenList/>
                      <Repeat count="10"><Node size="100 100"/></Repeat>
                    </VerticalLayoutGroup>
                  </ScrollRect>)");
    sample->count.SetValue(10);
    // Both 10 and -1 lie outside the children 0 to 9, so the first request stays the only one.
    sample->count.SetValue(-1);
    EXPECT_THAT(Get<RecordingScroller>("Scroll").calls, ElementsAre("1.00 0.20"));
}

TEST_F(EffectBindsTest, AListBoundOutOfSightScrollsToItsLastRequestWhenShown) {
    sample->count.SetValue(6);
    ShowSample(R"(<Node name="Page" active="false">
                    <ScrollRect name="Scroll" size="400 500">
                      <ScrollRectHelpBind memberSelected="count" scrollRect="." childrenList="List"/>
                      <VerticalLayoutGroup name="List" anchor="top">
                        <ContentSizeFitter vertical="true"/><ChildrenList/>
                        <Repeat count="10"><Node size="100 100"/></Repeat>
                      </VerticalLayoutGroup>
                    </ScrollRect>
                  </Node>)");
    // Replaces the pending request for 6 while the page is hidden; only 7 may be carried out when
    // it appears.
    sample->count.SetValue(7);
    // The scroller isn't named in the markup and does not exist until the page is first shown.
    EXPECT_FALSE(Find("Scroll").GetComponent<RecordingScroller>());
    Find("Page").SetActive(true);
    // Shown again, the list stays where it was left.
    Find("Page").SetActive(false);
    Find("Page").SetActive(true);
    // Child 7 gave 1 - 500 / 500 = 0.00 on the first showing. Child 2 has its centre at 250, so
    // the view starts at 0 and the result is 1.00. Nothing stands between the two, as hiding and
    // showing again asks for no scroll.
    sample->count.SetValue(2);
    EXPECT_THAT(Get<RecordingScroller>("Scroll").calls, ElementsAre("1.00 0.00", "1.00 1.00"));
}

TEST_F(EffectBindsTest, EachParticleBouncesOnceAndAFlightStaysUntilItsContainerGoes) {
    AddAssets(R"(<Clip name="nod" length="0.1"/>
                 <Template name="Coins" size="10 10">
                   <ParticleSystem burst="3" duration="0.1" lifetime="1" shape="Burst" speed="50" simulationSpace="World"/>
                 </Template>)");
    ShowSample(R"(<Node name="Chest" size="10 10"/>
                  <Animation name="Purse" anchor="top" size="10 10" clips="nod">
                    <VfxParticleBind propertyEmitName="gained" propertyBounceName="ping" prototype="@Coins" speed="3000"
                        distBounce="20" start="0.3" sourcePosition="Chest" destination="." bounceAnimation="." bounceClip="nod"
                        startSoundId="burst" bounceSoundId="clink"/>
                  </Animation>)");
    int arrivals = 0;
    sample->ping.Subscribe(*sample, [&] { ++arrivals; });
    sample->gained.OnNext({});
    // Stops short of the 0.3 given as `start`. At their own speed of 50 the particles have covered
    // at most 12.5, well within the 20 checked below; at the flight's 3000 they would be far
    // outside it.
    Advance(0.25);
    const auto particles = Get<ParticleSystem>("Coins").particles();
    ASSERT_EQ(particles.size(), 3u);
    EXPECT_LT(Vector3::Distance(particles[0].position, Find("Chest").transform().position()), 20);

    Advance(1);
    EXPECT_EQ(arrivals, 3);
    // The start sound is heard once for the flight, the bounce sound once for each of the three
    // particles.
    EXPECT_THAT(TakeSounds(), ElementsAre("burst", "clink", "clink", "clink"));
    // The particles are gone but their node stays, since it is the binding that owns it.
    ASSERT_TRUE(TryFind("Coins"));
    EXPECT_TRUE(Get<ParticleSystem>("Coins").particles().empty());

    // A second flight has a copy of its own, and both go with the binding.
    sample->gained.OnNext({});
    Step();
    // The first flight's empty node is not reused, so the two copies now lie side by side under
    // one parent.
    EXPECT_EQ(Find("Coins").parent()->childCount(), 2);
    Unbind();
    EXPECT_FALSE(TryFind("Coins"));
}

TEST_F(EffectBindsTest, AFlightReleasesItsSoundsWhenItsParticlesAreDownAndNotWhenItGoes) {
    struct Sound : IUISound, WithCompositeDisposable {
        void Play() override {}
        void Stop() override {}
    };
    // Keeps what it creates, so the test can look at the sounds after the flight has dropped them.
    struct Sounds : IUISoundFactory {
        std::vector<Ptr<Sound>> made;

        Ptr<IUISound> Create(const std::string&) override { return made.emplace_back(Make<Sound>()); }
    };
    const auto sounds = Make<Sounds>();
    binder->services().uiSoundFactory = sounds;
    AddAssets(R"(<Template name="Coins" size="10 10"><ParticleSystem burst="1" lifetime="0.5"/></Template>
                 <Template name="Stones" size="10 10"><ParticleSystem burst="1" lifetime="9"/></Template>)");
    ShowSample(
        R"(<VfxParticleBind propertyEmitName="gained" prototype="@Coins" destination="." startSoundId="a" bounceSoundId="b"/>
                  <VfxParticleBind propertyEmitName="gained" prototype="@Stones" destination="." startSoundId="c" bounceSoundId="d"/>)");
    sample->gained.OnNext({});
    Step(2);
    // Two binds with a start and a bounce sound each make four. The first two belong to Coins,
    // which last 0.5 seconds, and the other two to Stones, which last 9.
    ASSERT_EQ(sounds->made.size(), 4u);
    EXPECT_TRUE(std::ranges::none_of(sounds->made, &Sound::IsDisposed));
    Advance(1);
    EXPECT_TRUE(sounds->made[0]->IsDisposed() && sounds->made[1]->IsDisposed());
    // Shows that the sounds were released because the particles ended, not because the node did.
    EXPECT_TRUE(TryFind("Coins"));

    // Cut short, the flight leaves its sounds alone, and lets go of them with itself.
    EXPECT_FALSE(sounds->made[2]->IsDisposed() || sounds->made[3]->IsDisposed());
    Unbind();
    EXPECT_FALSE(sounds->made[2]->IsDisposed() || sounds->made[3]->IsDisposed());
    // One owner means that just the `made` list still holds the sound: the flight has let go of it
    // without disposing it.
    EXPECT_EQ(sounds->made[2].use_count(), 1);
    EXPECT_EQ(sounds->made[3].use_count(), 1);
}

TEST_F(EffectBindsTest, ATooltipOpensOnAClickFollowsItsOriginAndClosesOnTheNextRelease) {
    sample->tooltip = AddTo(tooltips->Observe(context), *sample);
    // Shows a new context equal to the observed one but not the same object, so the manager must
    // match contexts by value.
    sample->onRun = [&] { tooltips->Show(Make<NumberContext>(1)); };
    ShowSample(R"(<Button name="Info" anchor="top" size="100 100">
                    <ButtonBind memberName="Run"/>
                    <TooltipBind propertyName="tooltip" prototype="@Note" supportedDirections="Top, Bottom" origin="."/>
                  </Button>)");
    ClickOn("Info");
    Step(3);
    // The note is still open here, so the release that belongs to the opening click doesn't close
    // it.
    EXPECT_EQ(TextOf("TooltipsLayer"), "note");
    // Info sits at the top edge, so the note goes below it, although Top is listed first.
    EXPECT_EQ(CenterOf("Note"), CenterOf("Info") - Vector2(0, 100));

    Get<RectTransform>("Info").SetAnchoredPosition({-480, -500});
    Step();
    // Once Info has moved down, the note follows and changes sides, from 100 below to 100 above.
    // Its x is checked against a fixed 150, not against Info's centre.
    EXPECT_EQ(CenterOf("Note"), Vector2(150, CenterOf("Info").y + 100));

    Click({5, 5});
    EXPECT_FALSE(TryFind("Note"));
    // The closing release ends the view model along with its node.
    EXPECT_TRUE(note->IsDisposed());
}

TEST_F(EffectBindsTest, AFlagShowsATooltipThatNoReleaseCloses) {
    AddAssets(R"(<Template name="Hint" size="200 100"/>)");
    ShowSample(
        R"(<Node name="Info" size="100 100"><TooltipBind propertyName="flag" prototype="@Hint" origin="."/></Node>)");
    sample->flag.SetValue(true);
    // The same click closes a tooltip opened through the manager; one shown by a flag stays until
    // the flag is false.
    Click({5, 5});
    // No directions are given and the hint lands on the left: half of Info's 100 plus half of the
    // hint's 200 is 150.
    EXPECT_EQ(CenterOf("Hint"), CenterOf("Info") - Vector2(150, 0));
    sample->flag.SetValue(false);
    Step();
    EXPECT_FALSE(TryFind("Hint"));
}

TEST_F(EffectBindsTest, EveryFlagShowsTheOneEmptyTooltip) {
    std::vector<Ptr<Object>>& seen = Witness::seen;
    seen.clear();
    AddAssets(R"(<Template name="Hint" size="200 100"><Witness/></Template>)");
    ShowSample(
        R"(<Node name="Info" size="100 100"><TooltipBind propertyName="flag" prototype="@Hint" origin="."/></Node>
                  <Node name="More" size="100 100"><TooltipBind propertyName="flag" prototype="@Hint" origin="."/></Node>)");
    sample->flag.SetValue(true);
    sample->flag.SetValue(false);
    sample->flag.SetValue(true);
    Unbind();
    ShowSample(
        R"(<Node name="Info" size="100 100"><TooltipBind propertyName="flag" prototype="@Hint" origin="."/></Node>)");
    // Two binds show the hint for each of the two times the flag turns true, which makes four. The
    // flag is still true when the second view is shown, which adds the fifth.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_TRUE(std::ranges::all_of(seen, [&](const Ptr<Object>& shown) { return shown == seen.front(); }));
    // What the flags share is a real tooltip view model, not null, so a hint's view can be bound
    // to it like any other.
    EXPECT_TRUE(As<ITooltipViewModel>(seen.front()));
}

TEST_F(EffectBindsTest, ATooltipAtThePointerStaysWhereThePointerWas) {
    AddAssets(R"(<Template name="Hint" size="200 100"/>)");
    ShowSample(R"(<TooltipBind propertyName="flag" prototype="@Hint" supportedDirections="Top"/>)");
    Click({300, 700});
    sample->flag.SetValue(true);
    // Moves the pointer away after opening, so that a tooltip which kept following it would be
    // caught.
    Click({5, 5});
    Get<RectTransform>("Hint").SetSizeDelta({200, 300});
    Step();
    // The lower edge stays at the pointer's old height: 700 plus half of the new height of 300 is
    // 850.
    EXPECT_EQ(CenterOf("Hint"), Vector2(300, 850));
}

TEST_F(EffectBindsTest, AReplacedTooltipLeavesWhileItsBindingsStillHold) {
    Texts log;
    Farewell::log = &log;
    AddAssets(R"(<Template name="Parting" size="200 100"><Farewell/></Template>)");
    ShowSample(R"(<Node name="Info" size="100 100">
                    <TooltipBind propertyName="flag" prototype="@Parting" origin="."/>
                  </Node>)");
    sample->flag.SetValue(true);
    sample->flag.SetValue(false);
    // When the flag turns false, the view is sent away first, so it can still use its bindings as
    // it leaves.
    EXPECT_THAT(log, ElementsAre("destroyed", "unbound"));

    // Disposal undoes the bindings first.
    sample->flag.SetValue(true);
    // Empties the log after the tooltip has opened again, so that only the entries of Unbind are
    // compared.
    log.clear();
    Unbind();
    EXPECT_THAT(log, ElementsAre("unbound", "destroyed"));
}

TEST_F(EffectBindsTest, ATooltipThatOutgrowsEverySideHidesIfItIsToldTo) {
    AddAssets(R"(<Template name="Shy" size="200 100"><TooltipView hideIfLayoutFailed="true"/></Template>)");
    sample->tooltip = AddTo(tooltips->Observe(context), *sample);
    ShowSample(
        R"(<Node name="Info" size="100 100"><TooltipBind propertyName="tooltip" prototype="@Shy" origin="."/></Node>)");
    tooltips->Show(context);
    Step();
    // A tooltip that fits must stay; this separates hiding for lack of room from hiding at once.
    EXPECT_FALSE(note->IsDisposed());
    // A width of 5000 leaves no room on any side, and hiding then also disposes the view model.
    Get<RectTransform>("Shy").SetSizeDelta({5000, 100});
    Step(2);
    EXPECT_TRUE(note->IsDisposed());
    EXPECT_FALSE(TryFind("Shy"));
}

TEST_F(EffectBindsTest, ContextsWithOneHashAreStillDifferentTooltips) {
    const auto other = Make<NumberContext>(2);
    ASSERT_EQ(other->GetHashCode(), context->GetHashCode());
    // Has to stay alive during Show: it makes `context` an observed key whose hash `other` shares.
    const ITooltipObserver observer = tooltips->Observe(context);
    tooltips->Show(other);
    // Nobody observes `other`, so the factory is never asked. A match by hash alone would have
    // created a note.
    EXPECT_FALSE(note);
}

TEST_F(EffectBindsTest, ATooltipSurvivesAFailingFactoryAndEndsWithItsLastObserver) {
    const ITooltipObserver first = tooltips->Observe(context);
    // The exchange keeps the working function while a throwing one stands in for it. The second
    // Show then has to succeed, so the failed one may leave nothing behind that blocks it.
    const auto working = std::exchange(makeNote, []() -> Ptr<NoteViewModel> { throw FormatException(); });
    EXPECT_THROW(tooltips->Show(context), FormatException);
    makeNote = working;
    tooltips->Show(context);
    ASSERT_TRUE(note);

    const ITooltipObserver late = tooltips->Observe(context);
    std::vector<Ptr<ITooltipViewModel>> seen;
    // Subscribed after the tooltip opened, this still receives the current note at once.
    const Disposable watch =
        late.Subscribe([&](const Ptr<ITooltipViewModel>& shown) { seen.push_back(shown); });
    // Another observer remains, so the tooltip stays; the last one to go disposes it.
    first.Dispose();
    EXPECT_FALSE(note->IsDisposed());
    late.Dispose();
    EXPECT_TRUE(note->IsDisposed() && !note->hide.HasObservers());
    // The log holds the note and nothing after it, so a disposed observer isn't sent a closing
    // null.
    EXPECT_THAT(seen, ElementsAre(note));
}

TEST_F(EffectBindsTest, HidingEveryTooltipSaysWhetherOneWasShown) {
    const auto other = Make<NumberContext>(2);
    const ITooltipObserver first = tooltips->Observe(context);
    const ITooltipObserver second = tooltips->Observe(other);
    EXPECT_FALSE(tooltips->HideAll());
    tooltips->Show(context);
    // Kept separately because the next Show overwrites `note`.
    const Ptr<NoteViewModel> shown = note;
    tooltips->Show(other);
    // The view that leaves with one tooltip may end the watch of the other.
    const Disposable watch =
        first.Where([](const Ptr<ITooltipViewModel>& tooltip) { return !tooltip; }).Subscribe([&] {
            // Runs in the middle of HideAll, which must tolerate losing an observer while it goes
            // through the tooltips.
            second.Dispose();
        });

    EXPECT_TRUE(tooltips->HideAll());
    EXPECT_TRUE(shown->IsDisposed() && note->IsDisposed());
    // Nothing is shown any more, so the answer is false again, as it was before the first Show.
    EXPECT_FALSE(tooltips->HideAll());
}

TEST_F(EffectBindsTest, ATooltipCannotBeChangedFromItsOwnNotification) {
    const ITooltipObserver observer = tooltips->Observe(context);
    // Hiding from inside the notification is refused, and the exception passes through Show to its
    // caller.
    Disposable watch = observer.Subscribe([&] { tooltips->Hide(context); });
    EXPECT_THROW(tooltips->Show(context), NotSupportedException);
    // The subscription must go first; otherwise the notification of the Hide below would call Hide
    // again from within.
    watch = nullptr;
    tooltips->Hide(context);

    // Skips the value delivered on subscribing, so the lambda first runs during Show. Observing
    // the context and letting go of it there is refused with a different exception.
    watch = observer.Skip(1).Subscribe([&] { tooltips->Observe(context).Dispose(); });
    EXPECT_THROW(tooltips->Show(context), InvalidOperationException);
}

}  // namespace
}  // namespace Tav::Testing
