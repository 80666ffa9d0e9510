/*
 * Logs the calls made on the sample view model and gives tests a ready binding environment. The
 * fixture's constructor sets the window size and registers the view models for reflection; SetUp
 * then adds the strings and templates. Markup reaches a member through the text name registered
 * here, and a bound call ends up as an entry in `calls`, which a test can compare. Names in the
 * registry, the strings and the templates must therefore agree.
 */
#include "sample_view_models.h"

#include "runtime/reflection/type_registry.h"

namespace Tav::Testing {

void SampleViewModel::Run() {
    calls.push_back("Run");
    // An empty std::function throws when called, so this check is what makes the hook optional.
    // The entry is logged first, so the hook already finds "Run" in `calls`.
    if (onRun) {
        onRun();
    }
}

void SampleViewModel::Move(Vector2 delta) {
    // Only x is logged, so moves that differ in y alone leave equal entries.
    calls.push_back(Format("Move {0}", delta.x));
}

SampleViewTest::SampleViewTest() {
    // A unit of the canvas is then a pixel.
    options.windowWidth = 1080;
    options.windowHeight = 1920;

    // The registry is global while googletest builds a fixture per test, so these registrations
    // are repeated for each test.
    TypeRegistry& types = TypeRegistry::Global();
    types.Enum<Gait>("Gait", {{"Idle", Gait::Idle}, {"Walk", Gait::Walk}, {"Run", Gait::Run}});
    types.Class<RowViewModel, ISelectable>("RowViewModel").Member<&RowViewModel::label>("label");
    types.Class<NoteViewModel, ITooltipViewModel>("NoteViewModel").Member<&NoteViewModel::label>("label");
    types.Class<SampleViewModel>("SampleViewModel")
        .Member<&SampleViewModel::plainFlag>("plainFlag")
        .Member<&SampleViewModel::plainCount>("plainCount")
        .Member<&SampleViewModel::plainText>("plainText")
        .Member<&SampleViewModel::noText>("noText")
        .Member<&SampleViewModel::plainId>("plainId")
        .Member<&SampleViewModel::plainChild>("plainChild")
        .Member<&SampleViewModel::volume>("volume")
        .Member<&SampleViewModel::flag>("flag")
        .Member<&SampleViewModel::count>("count")
        .Member<&SampleViewModel::total>("total")
        .Member<&SampleViewModel::share>("share")
        .Member<&SampleViewModel::text>("text")
        .Member<&SampleViewModel::tint>("tint")
        .Member<&SampleViewModel::gait>("gait")
        .Member<&SampleViewModel::id>("id")
        .Member<&SampleViewModel::texture>("texture")
        .Member<&SampleViewModel::child>("child")
        .Member<&SampleViewModel::ping>("ping")
        .Member<&SampleViewModel::position>("position")
        .Member<&SampleViewModel::gained>("gained")
        .Member<&SampleViewModel::command>("command")
        .Member<&SampleViewModel::drag>("drag")
        .Member<&SampleViewModel::rows>("rows")
        .Member<&SampleViewModel::ids>("ids")
        .Member<&SampleViewModel::tooltip>("tooltip")
        .Method<&SampleViewModel::Run>("Run")
        .Method<&SampleViewModel::Stop>("Stop")
        .Method<&SampleViewModel::Enter>("Enter")
        .Method<&SampleViewModel::Move>("Move")
        .Method<&SampleViewModel::Ask>("Ask");
}

void SampleViewTest::SetUp() {
    ViewTest::SetUp();
    // With `id` as "hello", count 0 and plainCount 1234, `score` reads "Hello: 0 of 1,234".
    SetStrings({{"hello", "Hello"}, {"bye", "Bye"}, {"score", "{id}: {count} of {plainCount:N0}"}});
    AddAssets(R"(
        <Template name="Row" size="400 100">
          <ReflectiveView/><Text/><TextBind propertyName="label"/><Button/><ButtonBind memberName="select"/>
        </Template>
        <Template name="SmallRow"><ReflectiveView/><Text/><TextBind formatString="small {label}"/></Template>
        <Template name="Note" size="300 100"><ReflectiveView/><Text/><TextBind propertyName="label"/></Template>)");
}

}  // namespace Tav::Testing
