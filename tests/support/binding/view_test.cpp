/*
 * Builds a canvas and a binder for each test, shows view models on it, and lets the test look up,
 * read and click the resulting nodes. Every view goes into views_, which Unbind and TearDown
 * empty. Lookups all go through TryFind, which walks a path with Matches, so reading, clicking and
 * visibility checks agree on which node a path means. Sounds are not played but written to a log
 * shared by the recorder and the sounds it creates.
 */
#include "support/binding/view_test.h"

#include <deque>

#include "binding/binding_types.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/events/pointer_events.h"
#include "engine/canvas/widgets/text.h"
#include "runtime/base/text.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"
#include "services/localization/localization_source.h"
#include "services/sound/ui_sound.h"

namespace Tav::Testing {
namespace {

using SoundLog = Ptr<std::vector<std::string>>;

// Writes to the log it was given, so the order of events across several sounds and the music is
// kept. Disposing leaves no entry.
class RecordedSound final : public IUISound {
public:
    RecordedSound(std::string id, SoundLog log) : id_(std::move(id)), log_(std::move(log)) {}

    void Play() override { log_->push_back(id_); }
    void Stop() override { log_->push_back("stop " + id_); }
    void Dispose() override {}

private:
    std::string id_;
    SoundLog log_;
};

// One object stands in for both the sound factory and the music, which puts both into the same
// log.
class SoundRecorder final : public IUISoundFactory, public IUIMusic {
public:
    explicit SoundRecorder(SoundLog log) : log_(std::move(log)) {}

    Ptr<IUISound> Create(const std::string& soundId) override { return Make<RecordedSound>(soundId, log_); }
    void Play(const std::string& musicId, bool /*interruptItself*/) override {
        log_->push_back("music " + musicId);
    }
    void Stop() override { log_->push_back("stop music"); }

private:
    SoundLog log_;
};

// Returns the same entries whatever locale is asked for, and its resource name stays unset.
class FixedStrings final : public ILocalizationSource {
public:
    std::vector<LocalizationEntry> entries;

    const std::optional<std::string>& localizationResourceName() const override { return name_; }
    std::vector<LocalizationEntry> GetEntriesForLocale(const Locale& /*locale*/) override { return entries; }

private:
    std::optional<std::string> name_;
};

/// All the nodes that one step of a path may mean, the shallowest first.
std::vector<SceneNode*> Matches(SceneNode& from, const std::string& step) {
    std::vector<SceneNode*> matches;
    // Counts direct children only, from zero and without the inactive ones: with A hidden and B, C
    // and D shown, "#2" is D. An index past the end matches nothing, whereas a step with no number
    // after the "#" makes stoul throw.
    if (step.starts_with('#')) {
        std::vector<SceneNode*> active = from.children();
        std::erase_if(active, [](const SceneNode* child) { return !child->activeSelf(); });
        if (const size_t index = std::stoul(step.substr(1)); index < active.size()) {
            matches.push_back(active[index]);
        }
        return matches;
    }
    // A queue visits the tree level by level, which gives the order promised above. The search
    // goes on below a match, so a node of the same name nested inside it is found too, and
    // inactive nodes count as well.
    for (std::deque<SceneNode*> open{&from}; !open.empty(); open.pop_front()) {
        for (SceneNode* child : open.front()->children()) {
            open.push_back(child);
            if (child->name() == step) {
                matches.push_back(child);
            }
        }
    }
    return matches;
}

}  // namespace

void ViewTest::SetUp() {
    RegisterBindingTypes(TypeRegistry::Global());
    EngineTest::SetUp();
    // Later siblings are drawn over earlier ones, so the order here keeps effects above the
    // screens and tooltips above both.
    canvas = &SpawnXml(R"(<Canvas/><GraphicRaycaster/>
                          <Node name="ScreenLayer"/><Node name="VfxLayer"/><Node name="TooltipsLayer"/>)");
    screenLayer = canvas->Find("ScreenLayer");
    localization =
        Make<Localization>(Locale{"en"}, Make<ResourcesLocalizationSource>("Localization/LocaleMap"));

    binder = Make<TypedBinder>();
    BinderServices& services = binder->services();
    const auto recorder = Make<SoundRecorder>(sounds_);
    services.uiSoundFactory = recorder;
    services.uiMusic = recorder;
    services.localization = localization;
    services.vfxLayer = &canvas->Find("VfxLayer")->transform();
    services.tooltipsLayer = RectTransform::Of(*canvas->Find("TooltipsLayer"));
    errorSubscription_ = binder->suppressedErrors().Subscribe(&EngineLog::LogException);
}

// Undoes SetUp from the top down: the views are disposed while their binder and canvas still
// exist, and the engine goes last.
void ViewTest::TearDown() {
    views_.Clear();
    errorSubscription_ = nullptr;
    binder = nullptr;
    EngineTest::TearDown();
}

SceneNode& ViewTest::Show(const Ptr<Object>& viewModel, const std::string& templateName) {
    const std::string name =
        templateName.empty() ? ITypedBinder::TemplateNameFromViewModel(viewModel) : templateName;
    // The name is settled beforehand, so the selector ignores what it is passed.
    const auto view =
        binder->CreateChild(viewModel, &screenLayer->transform(), [&](const auto&) { return name; });
    views_.Add(view);
    Step();
    return *view->sceneNode();
}

SceneNode& ViewTest::ShowXml(const Ptr<Object>& viewModel, const std::string& content) {
    // Raised before use, so the first template is InlineView1, and no later one in the same test
    // takes the name of an earlier one.
    const std::string name = Format("InlineView{0}", ++templateCount_);
    AddAssets(Format(R"(<Template name="{0}"><ReflectiveView/>{1}</Template>)", name, content));
    return Show(viewModel, name);
}

void ViewTest::Unbind() {
    views_.Clear();
    Step();
}

// Each step is looked for below every node that the step before it matched, not just the first.
// With two nodes named Offers, "Offers/Label" therefore finds the label even if only the second
// has one.
SceneNode* ViewTest::TryFind(std::string_view path) const {
    std::vector<SceneNode*> found{canvas};
    for (const std::string& step : Split(path, '/')) {
        for (SceneNode* from : std::exchange(found, {})) {
            std::ranges::copy(Matches(*from, step), std::back_inserter(found));
        }
    }
    // Stable, so that among the active nodes, and likewise among the hidden ones, the order of the
    // search is kept. A hidden node is returned only when no active one fits the path.
    std::ranges::stable_partition(found, &SceneNode::activeInHierarchy);
    return found.empty() ? nullptr : found.front();
}

SceneNode& ViewTest::Find(std::string_view path) const {
    SceneNode* node = TryFind(path);
    if (!node) {
        throw KeyNotFoundException(Format("There is no node '{0}'", path));
    }
    return *node;
}

bool ViewTest::IsShown(std::string_view path) const {
    const SceneNode* node = TryFind(path);
    return node && node->activeInHierarchy();
}

std::string ViewTest::TextOf(std::string_view path) const {
    const SceneNode& node = Find(path);
    // Hidden labels are considered only if the node itself is hidden; on a visible node the text
    // has to come from a label that is active.
    return Require(node.GetComponentInChildren<Text>(!node.activeInHierarchy())).text();
}

std::vector<std::string> ViewTest::TextsOf(std::string_view path) const {
    std::vector<std::string> texts;
    // An empty path skips the lookup and starts from the canvas itself.
    for (const Text* label : (path.empty() ? *canvas : Find(path)).GetComponentsInChildren<Text>()) {
        if (label->isActiveAndEnabled()) {
            texts.push_back(label->text());
        }
    }
    return texts;
}

Vector2 ViewTest::CenterOf(std::string_view path) const {
    // Brings the layout up to date first; otherwise a change made since the last frame could leave
    // the rectangle at its old place.
    Canvas::ForceUpdateCanvases();
    return Get<RectTransform>(path).ScreenRect().center();
}

void ViewTest::ClickOn(std::string_view path) {
    const SceneNode& node = Find(path);
    const Vector2 point = CenterOf(path);
    const SceneNode* target = EventSystem::FindPressTarget(point);
    // The target may lie below the node, as when a button is named and a part of it takes the
    // press, or above it, as when the label inside a button is named. Checking before the click
    // means that a covered node fails here instead of pressing something else.
    if (!node.activeInHierarchy() || !target || !(target->IsChildOf(node) || node.IsChildOf(*target))) {
        // The message names what the raycast meets, because there may be no press target to name.
        const SceneNode* hit = EventSystem::Raycast(point);
        throw InvalidOperationException(
            Format("A click on '{0}' would hit {1}", node.path(), hit ? hit->path() : "nothing"));
    }
    Click(point);
}

// Each call makes a new source, so strings from an earlier call are gone unless they are given
// again.
void ViewTest::SetStrings(const std::vector<std::pair<LocalizedStringId, std::string>>& strings) {
    const auto source = Make<FixedStrings>();
    for (const auto& [id, text] : strings) {
        source->entries.push_back({id.id(), id.context(), text});
    }
    localization->SetSourceAndLocale(Locale{"en"}, source);
}

}  // namespace Tav::Testing
