/*
 * Checks how XML and plain files become templates, scenes and data assets, and how live nodes are
 * copied from them. The probe types below are registered under the names that the XML uses, and
 * each test adds definitions, loads or spawns them, and compares the resulting fields and node
 * tree. Templates are node trees that stay outside the live scene, whereas Spawn and Instantiate
 * make live copies. Tests that write files or change the options call Start afterwards, so that
 * the engine runs with them.
 */
#include "engine/resources/resources.h"

#include "engine/physics/collider.h"
#include "engine/resources/field_reader.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_event.h"
#include "engine/scene/transform.h"
#include "runtime/base/ordered_map.h"
#include "runtime/base/stream.h"
#include "runtime/reflection/type_registry.h"
#include "support/engine/engine_test.h"

namespace Tav {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

enum class Mood { Calm, Angry };

// The defaults matter: an element that gives only some fields leaves the others as they are here.
// The order of registration matters too, since the short form fills the fields by position.
struct Wave {
    int count = 1;
    float delay = 0;
    Handle<SceneNode> place;
};

struct Tactic : virtual Object {};
// Stored through a Ptr to its base, so the element name in the XML decides which class a list
// entry gets.
struct Ambush : Tactic {
    Handle<SceneNode> hideout;
};

// The next link lets one asset pull in another, which the tests use for inline assets, for keeping
// assets loaded and for an asset that needs itself.
struct Tuning : Asset {
    float speed = 1;
    std::vector<Wave> waves;
    Ptr<Tuning> next;
};

struct Flat : Transform {
    Vector2 flatSize;
};

// Holds one field of each kind that the reader has to parse. The fields cache and awakenings are
// left unregistered on purpose of the tests: a copy starts them afresh instead of taking the
// source's values.
struct Probe : Component {
    std::string text;
    Mood mood = Mood::Calm;
    Color tint;
    LayerMask mask;
    std::vector<Vector3> points;
    OrderedMap<std::string, int> scores;
    Wave main;
    std::vector<Wave> waves;
    std::vector<Ptr<Tactic>> tactics;
    Ptr<Tuning> tuning;
    Handle<SceneNode> target;
    Handle<Collider> collider;
    SceneEvent onDone;
    int secret = 0;
    int cache = 0;
    int awakenings = 0;

    void Add(int amount) { secret += amount; }
    void OnAwake() override { ++awakenings; }
    // Throws once the fields are read, so a complaint from a component's own code can be checked
    // for its place in the XML.
    void OnLoaded() override {
        if (text == "reject") {
            throw ArgumentException("rejected");
        }
    }
};

void RegisterProbes(TypeRegistry& types) {
    types.Enum<Mood>("ProbeMood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    types.Class<Wave>("ProbeWave")
        .Member<&Wave::count>("count")
        .Member<&Wave::delay>("delay")
        .Member<&Wave::place>("place");
    types.Class<Tactic>("Tactic");
    types.Class<Ambush, Tactic>("Ambush").Member<&Ambush::hideout>("hideout");
    types.Class<Tuning, Asset>("Tuning")
        .Member<&Tuning::speed>("speed")
        .Member<&Tuning::waves>("waves")
        .Member<&Tuning::next>("next");
    types.Class<Flat, Transform>("Flat").Member<&Flat::flatSize>("flatSize");
    // The registered names, not the C++ ones, appear in XML and in error messages. A leading
    // underscore is dropped in XML, so "_secret" is written as secret.
    types.Class<Probe, Component>("FieldProbe")
        .Member<&Probe::text>("text")
        .Member<&Probe::mood>("mood")
        .Member<&Probe::tint>("tint")
        .Member<&Probe::mask>("mask")
        .Member<&Probe::points>("points")
        .Member<&Probe::scores>("scores")
        .Member<&Probe::main>("main")
        .Member<&Probe::waves>("waves")
        .Member<&Probe::tactics>("tactics")
        .Member<&Probe::tuning>("tuning")
        .Property<&Probe::target, [](Probe& probe, Handle<SceneNode> node) { probe.target = node; }>("target")
        .Member<&Probe::collider>("collider")
        .Member<&Probe::onDone>("onDone")
        .Member<&Probe::secret>("_secret")
        .Method<&Probe::Add>("Add");
}

/// "a(b c(d))": the names of a subtree.
std::string Outline(const SceneNode& node) {
    // A node without children gives its bare name, and the space goes before each child but the
    // first, so a with children b and c gives "a(b c)".
    std::string inner;
    for (const SceneNode* child : node.children()) {
        inner += (inner.empty() ? "" : " ") + Outline(*child);
    }
    return inner.empty() ? node.name() : node.name() + "(" + inner + ")";
}

// An empty name means the given node itself; otherwise the probe is taken from the named
// descendant. With several probes on one node, use GetComponents instead.
Probe& ProbeOf(const SceneNode& root, std::string_view name = "") {
    return Require((name.empty() ? root : Require(root.FindDescendant(name))).GetComponent<Probe>());
}

class ResourcesTest : public Testing::EngineTest {
protected:
    ResourcesTest() {
        // GoogleTest builds a new fixture for each test, so this registration is repeated against
        // the global registry and has to stay repeatable.
        RegisterProbes(TypeRegistry::Global());
        // Keeps a single asset root, so a test that needs a second one appends it and restarts the
        // engine.
        options.assetRoots.resize(1);
    }
};

TEST_F(ResourcesTest, ReadsEveryKindOfField) {
    AddAssets(R"(<Constants red="#ff0000" danger="$red"/>
                 <Layers><Layer index="8" name="Units"/></Layers>
                 <Tuning name="Fast" speed="3"/>)");
    // An element without a name, such as this FieldProbe, becomes a component of the enclosing
    // node, here the root. That is why the node A is child 0.
    const SceneNode& root = SpawnXml(R"(
        <FieldProbe mood="Angry" tint="$danger 0.5" mask="Everything, -Units" points="1 2 3; 4" secret="7"
                    scores="a=1, b=2" main.delay="${1 / 4}" tuning="Fast" enabled="false">
          <text>$$1 or $2<![CDATA[ <b>$red</b>]]></text>
          <waves><Wave count="3"/><Wave>5 1.5</Wave></waves>
        </FieldProbe>
        <Node name="A" layer="Units" active="false" position="1,2,3" rotation="0 90 0" scale="2"><Node/></Node>)");

    const Probe& probe = ProbeOf(root);
    // A doubled dollar sign gives one, "$2" stays because it is no parameter name, and nothing is
    // substituted inside CDATA.
    EXPECT_EQ(probe.text, "$1 or $2 <b>$red</b>");
    EXPECT_EQ(probe.mood, Mood::Angry);
    // The constant danger leads to red, and the 0.5 that follows replaces the alpha.
    EXPECT_EQ(probe.tint, Color(1, 0, 0, 0.5f));
    // Entries apply from left to right: all bits are set, then bit 8 of Units is cleared.
    EXPECT_EQ(probe.mask.value, ~(1 << 8));
    // Semicolons separate the vectors, and a single number fills all three components.
    EXPECT_THAT(probe.points, ElementsAre(Vector3(1, 2, 3), Vector3(4, 4, 4)));
    EXPECT_EQ(probe.scores.at("b"), 2);
    EXPECT_EQ(probe.secret, 7);
    // Expressions divide as real numbers; integer division would give 0 here.
    EXPECT_EQ(probe.main.delay, 0.25f);
    ASSERT_EQ(probe.waves.size(), 2u);
    EXPECT_EQ(probe.waves[0].count, 3);
    // The text "5 1.5" fills count and then delay, in the order of registration.
    EXPECT_EQ(probe.waves[1].delay, 1.5f);
    EXPECT_EQ(probe.tuning, Resources::Load<Tuning>("Fast"));
    EXPECT_FALSE(probe.enabled());

    const SceneNode& child = root.GetChild(0);
    EXPECT_FALSE(child.activeSelf());
    // The inner node names no layer and takes the one of its parent.
    EXPECT_EQ(child.GetChild(0).layer(), 8);
    // Scaling (0, 0, 1) by 2 gives (0, 0, 2), the turn of 90 degrees gives (2, 0, 0), and the
    // position (1, 2, 3) brings it to (3, 2, 3).
    EXPECT_TRUE(Vector3::Approximately(child.transform().TransformPoint({0, 0, 1}), {3, 2, 3}));
}

TEST_F(ResourcesTest, ShortFormAndKindsOfTransform) {
    // A component element with a name makes a node of its own. The attribute flatSize belongs to
    // no field of FieldProbe but to Flat, and so it also decides the node's kind of transform.
    const SceneNode& root = SpawnXml(R"(
        <FieldProbe name="Panel" text="hi" flatSize="3 4" main.count="9">
          <BoxCollider/>
          <Node name="Inherits"/>
          <Node name="OptsOut"><Transform/></Node>
        </FieldProbe>)");
    const SceneNode& panel = root.GetChild(0);
    EXPECT_EQ(Outline(panel), "Panel(Inherits OptsOut)");
    EXPECT_EQ(ProbeOf(panel).text, "hi");
    EXPECT_EQ(ProbeOf(panel).main.count, 9);
    EXPECT_NE(panel.GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(Require(panel.GetComponent<Flat>()).flatSize, Vector2(3, 4));
    // Panel and Inherits have a Flat: a child takes its parent's kind of transform unless it
    // states one, as OptsOut does.
    EXPECT_EQ(root.GetComponentsInChildren<Flat>().size(), 2u);
}

// Definitions are layered from Base through Variant and Screen to Extended. Parameters are settled
// before the content that uses them, so an outer value also changes whatever an inner default
// computes from it.
TEST_F(ResourcesTest, VariantsOverrideParametersFieldsAndInnerNodes) {
    AddAssets(R"(
        <Preset name="Loud" mood="Angry" text="!"/>
        <Template name="Base">
          <Params label="none" count="1" fancy="false" twice="${count * 2}"/>
          <FieldProbe secret="$twice"><main count="2" delay="3"/><waves><Wave/><Wave/></waves></FieldProbe>
          <Node name="Frame">
            <FieldProbe name="Title" text="$label"/>
            <Node name="Body"><Slot/><Node name="Footer"/></Node>
          </Node>
          <Node name="Trim" if="$fancy"/>
          <BoxCollider name="Plain" unless="$fancy"/>
        </Template>
        <Template name="Variant" use="Base" label="variant" count="2" fancy="true"/>
        <Template name="Screen">
          <Node use="Variant" label="outer" mood="Angry" Title.tint="white" main.count="8">
            <Override path="Frame/Title" position="0 5 0"><FieldProbe use="Loud" add="true" text="?"/></Override>
            <Remove path="Trim"/>
            <FieldProbe><waves append="true"><Wave count="4"/></waves></FieldProbe>
            <Repeat each="x; y"><Node name="$item$i"/></Repeat>
          </Node>
          <Node use="Base" name="Second"><FieldProbe><waves><Wave count="6"/></waves></FieldProbe></Node>
        </Template>
        <Template name="Extended" use="Screen"><Node name="Last"/></Template>)");

    const SceneNode& root = Spawn("Extended");
    // The repeated nodes take the place of the Slot, before Footer, and the Slot itself leaves no
    // node. In the first child fancy is true, which drops Plain, and Remove takes Trim away again.
    // Second keeps the defaults, so it has Plain and no Trim.
    EXPECT_EQ(
        Outline(root),
        "Extended(Variant(Frame(Title Body(x0 y1 Footer))) Second(Frame(Title Body(Footer)) Plain) Last)");
    const SceneNode& first = root.GetChild(0);
    // Variant sets count to 2, and the default of twice is worked out from that value, giving 4
    // rather than 2.
    EXPECT_EQ(ProbeOf(first).secret, 4);
    EXPECT_EQ(ProbeOf(first).mood, Mood::Angry);
    EXPECT_EQ(ProbeOf(first).main.count, 8);
    // Overriding main.count leaves the delay from Base in place.
    EXPECT_EQ(ProbeOf(first).main.delay, 3);
    // With append the new wave joins the two from Base; without it, as in Second, the list is
    // replaced.
    EXPECT_EQ(ProbeOf(first).waves.size(), 3u);
    EXPECT_EQ(ProbeOf(root, "Second").waves.size(), 1u);

    const std::vector<Probe*> title = first.FindDescendant("Title")->GetComponents<Probe>();
    // add="true" puts a second probe on the node rather than changing the first. Its own text "?"
    // wins over the "!" of the preset, while the mood still comes from the preset.
    ASSERT_EQ(title.size(), 2u);
    EXPECT_EQ(title[0]->text, "outer");
    EXPECT_EQ(title[0]->tint, Color::white);
    EXPECT_EQ(title[0]->transform().localPosition().y, 5);
    EXPECT_EQ(title[1]->mood, Mood::Angry);
    EXPECT_EQ(title[1]->text, "?");
}

TEST_F(ResourcesTest, IncludesAndDataAssetsTakeParametersToo) {
    AddAssets(R"(
        <Preset name="Row"><Params n="1"/><Repeat count="$n"><Node name="N$i"/></Repeat></Preset>
        <Tuning name="Base" speed="$pace"><Params pace="1"/><waves><Wave count="$pace"/></waves></Tuning>
        <Tuning name="Fast" use="Base" pace="4"><next speed="9"/></Tuning>)");
    const SceneNode& root =
        SpawnXml(R"(<Include use="Row" n="2"/><FieldProbe><tuning use="Fast" pace="5"/></FieldProbe>)");
    EXPECT_EQ(Outline(root), "Inline1(N0 N1)");
    // Passing a parameter at the place of use makes a separate Tuning with pace 5. The shared
    // asset Fast keeps its pace of 4, as checked below.
    EXPECT_EQ(ProbeOf(root).tuning->waves.at(0).count, 5);

    const Ptr<Tuning> fast = Resources::Load<Tuning>("Fast");
    EXPECT_EQ(fast->name, "Fast");
    EXPECT_EQ(fast->speed, 4);
    EXPECT_EQ(fast->next->speed, 9);
}

// References that point into the copied tree must move to the copy, while those that lead outside
// must stay. Spark and Gun name each other with "@", so loading one must not require the other to
// be finished.
TEST_F(ResourcesTest, CopiesKeepTheirReferencesToThemselves) {
    AddAssets(R"(
        <Template name="Spark"><FieldProbe target="@Gun"/></Template>
        <Template name="Gun">
          <FieldProbe target="Muzzle" collider="Muzzle:SphereCollider" main.place="@Spark">
            <waves><Wave place="."/></waves>
            <tactics><Ambush hideout="Muzzle"/></tactics>
            <onDone><Call target="." method="Add" argument="5"/></onDone>
          </FieldProbe>
          <Node name="Muzzle"><BoxCollider/><SphereCollider/></Node>
        </Template>
        <Template name="Tank"><Node use="Gun" name="Left"/><Node use="Gun" name="Right"/></Template>)");
    SceneNode& tank = Spawn("Tank");
    ProbeOf(tank, "Right").cache = 1;
    // The first BoxCollider in tree order belongs to Left, so this reference leads out of the part
    // that is copied next.
    ProbeOf(tank, "Right").collider = tank.GetComponentInChildren<BoxCollider>();
    // The copy must be made before the loop below, because Invoke changes the registered field
    // secret, which would be copied as well.
    SceneNode& liveCopy = Instantiate(tank.GetChild(1));

    for (SceneNode* gun : {&tank.GetChild(0), &tank.GetChild(1), &liveCopy}) {
        Probe& probe = ProbeOf(*gun);
        EXPECT_EQ(probe.target, &gun->GetChild(0));
        EXPECT_EQ(probe.waves.at(0).place, gun);
        EXPECT_EQ(Cast<Ambush>(probe.tactics.at(0))->hideout, &gun->GetChild(0));
        // "@" refers to the template itself, which all copies share.
        EXPECT_EQ(probe.main.place, Resources::LoadTemplate("Spark"));
        probe.onDone.Invoke();
        // Exactly 5 shows that each event calls its own probe; if the copies still called a common
        // target, the amounts would pile up there.
        EXPECT_EQ(probe.secret, 5);
    }
    // The name after the colon picks the component by type, even though a BoxCollider comes first
    // on the Muzzle.
    EXPECT_EQ(ProbeOf(tank, "Left").collider, tank.GetComponentInChildren<SphereCollider>());
    EXPECT_EQ(ProbeOf(liveCopy).collider, tank.GetComponentInChildren<BoxCollider>());
    EXPECT_EQ(ProbeOf(liveCopy).cache, 0);
}

TEST_F(ResourcesTest, TemplatesNeverAwakeAndPassOnTheirActiveFlag) {
    AddAssets(R"(<Template name="Unit"><FieldProbe/></Template>)");
    Probe& source = *Resources::Load<Probe>("Unit");
    // Instantiating a component copies its whole node and returns the matching component of the
    // copy. The template's active flag is copied too, so the second copy does not awake.
    EXPECT_EQ(Instantiate(source).awakenings, 1);
    source.sceneNode().SetActive(false);
    EXPECT_EQ(Instantiate(source).awakenings, 0);
    source.sceneNode().SetActive(true);
    EXPECT_EQ(source.awakenings, 0);
    // Only the first copy counts: the search passes over the template and the inactive copy.
    EXPECT_EQ(Scenes::FindAll<Probe>().size(), 1u);
}

TEST_F(ResourcesTest, MistakesNameTheirFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Nonsense/>)", "there is no component called Nonsense"},
        {R"(<FieldProbe colour="red"/>)", "FieldProbe has no field 'colour'"},
        {R"(<FieldProbe mood="Sad"/>)", "'Sad' is not a valid ProbeMood"},
        {R"(<FieldProbe points="1 2"/>)", "'1 2' is not a valid Vector3"},
        {R"(<FieldProbe target="Nobody"/>)", "there is no node 'Nobody'"},
        {R"(<FieldProbe collider="."/>)", "the node 'Bad' has no Collider"},
        {R"(<FieldProbe tuning="Nothing"/>)", "there is no Tuning 'Nothing'"},
        {R"(<FieldProbe text="$unknown"/>)", "there is no parameter or constant 'unknown'"},
        {R"(<FieldProbe text="${1 / 0}"/>)", "cannot work out"},
        {R"(<FieldProbe text="reject"/>)", "rejected"},
        {R"(<Node layer="Sky"/>)", "there is no layer 'Sky'"},
        {R"(<Node use="Good" typo="1"/>)", "there is no field or parameter 'typo'"},
        {R"(<Node use="Good" Title.text="1"/>)", "there is no node, component or field 'Title'"},
        {R"(<Node use="Good"><Override path="Title"/></Node>)", "there is nothing at 'Title'"},
        {R"(<Node use="Missing"/>)", "there is no asset 'Missing'"},
        {R"(<Node name="a" name="b"/>)", "attribute 'name' is given twice"},
        {R"(<Node use="Bad"/></Template><Template name="Good">)", "'Good' is defined already"},
        {R"(<Node></Nod>)", ""},
    };
    for (const auto& [xml, message] : cases) {
        const auto load = [&] {
            AddAssets(fmt::format("<Template name=\"Good\"/>\n<Template name=\"Bad\">\n{}</Template>", xml));
            Resources::LoadTemplate("Bad");
        };
        EXPECT_THAT(load, ThrowsMessage<AssetException>(HasSubstr(std::string("inline.xml:3: ") + message)))
            << xml;
    }
}

// Each definition would go on without end or for far too long. Self doubles at every level, and
// the nested repeats of Huge make 9999 * 9999 passes, about 100 million, without producing a node,
// so a limit on nodes alone would not stop them. Ring needs itself as a finished asset, unlike the
// "@" references between templates.
TEST_F(ResourcesTest, EndlessDefinitionsAreErrors) {
    AddAssets(R"(<Constants loop="$loop"/>
                 <Template name="Self"><Node use="Self"/><Node use="Self"/></Template>
                 <Template name="Huge"><Repeat count="9999"><Repeat count="9999"/></Repeat><Repeat count="9999999"/></Template>
                 <Tuning name="Ring" next="Ring"/>)");
    EXPECT_THROW(Resources::Constant("loop"), AssetException);
    EXPECT_THROW(Resources::LoadTemplate("Self"), AssetException);
    EXPECT_THROW(Resources::LoadTemplate("Huge"), AssetException);
    EXPECT_THROW(Resources::Load<Tuning>("Ring"), AssetException);
}

TEST_F(ResourcesTest, PathsStayInsideTheRootsAndTheFirstRootWins) {
    WriteAsset("Texts/hello.txt", "\xEF\xBB\xBFhello");
    WriteAsset("Texts/table.xml", "<table/>");
    WriteAsset("../second/Texts/hello.txt", "hidden");
    // The comment comes first so that the kind of file has to be judged by its root element. The
    // folder attribute, not the file's own path, gives the names their prefix, and next="B" is
    // found within that folder.
    WriteAsset("../second/any/place.xml", R"(<!-- <table> --><Assets folder="Data">
        <Tuning name="A" next="B"/><Tuning name="B" speed="2"/></Assets>)");
    WriteAsset("../secret.txt", "secret");
    options.assetRoots.push_back(folder() / "second");
    Start();

    // The byte order mark is removed, and the file of the same path in the second root stays
    // hidden.
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/hello")->text, "hello");
    // An XML file whose root element is not Assets is read as plain text.
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/table")->text, "<table/>");
    EXPECT_EQ(Resources::Load<Tuning>("Data/A")->next->speed, 2);
    // A relative way out, an absolute path and an asset of another type all give null instead of
    // an exception.
    for (const std::string& path :
         {std::string("../secret"), (folder() / "secret").string(), std::string("Data/A")}) {
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
    }
    EXPECT_EQ(Resources::LoadTemplate("Texts/hello"), nullptr);
}

TEST_F(ResourcesTest, LoadersAreCachedUntilNothingHoldsTheirAssets) {
    WriteAsset("slow.tuning", "0.5");
    Start();
    int loads = 0;
    // The loader captures loads by reference, so it must not run after this test body has ended.
    Resources::RegisterFileLoader<Tuning>({".tuning"}, [&](const AssetFile& file) {
        ++loads;
        auto tuning = Make<Tuning>();
        tuning->speed = std::stof(file.Read());
        return tuning;
    });
    AddAssets(R"(<Tuning name="holder" next="slow"/>)");

    Ptr<Tuning> holder = Resources::Load<Tuning>("holder");
    Resources::UnloadUnused();
    // The holder keeps slow in use through next, so asking for it by its base type returns the
    // same object without a second load.
    EXPECT_EQ(Resources::Load<Asset>("slow"), holder->next);
    EXPECT_EQ(loads, 1);
    // The holder was the last owner, so the next UnloadUnused drops both assets and a later Load
    // runs the loader again.
    holder.reset();
    Resources::UnloadUnused();
    EXPECT_EQ(Resources::Load<Tuning>("slow")->speed, 0.5f);
    EXPECT_EQ(loads, 2);
}

TEST_F(ResourcesTest, CheckFindsEveryBrokenAssetAndLeavesNoNodes) {
    AddAssets(R"(<Template name="Fine"/><Preset name="Part" anything="1"/><Scene name="Open"><Node/></Scene>
                 <Scene name="Shut"><BoxCollider/></Scene><Tuning name="Odd" speed="fast"/><Tunnig name="Typo"/>)");
    std::vector<std::string> broken;
    for (const AssetEntry& entry : Resources::List()) {
        try {
            Resources::Check(entry);
        } catch (const AssetException&) {
            broken.push_back(entry.path);
        }
    }
    // The list is ordered by path, not by definition. Part passes although nothing called anything
    // exists, since a preset is not tied to a type. Shut fails because a component without a name
    // has no node to sit on at the top of a scene.
    EXPECT_THAT(broken, ElementsAre("Odd", "Scenes/Shut", "Typo"));
    EXPECT_THAT(Scenes::allRootNodes(), IsEmpty());
}

}  // namespace
}  // namespace Tav
