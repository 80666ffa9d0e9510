/*
 * Runs the registered panels once a frame and draws what they built. In the Gui phase the module
 * passes screen size, time and pointer to the library, begins a window over the whole screen,
 * calls the panels and turns the resulting draw lists into meshes. The widget functions add to
 * that open frame and throw when no panel is running. The library counts y down from the top,
 * while pointer input and scissor count up from the bottom, so y is flipped on the way in and
 * again on the way out.
 */
#include "engine/system/gui.h"

#include <imgui.h>

#include "engine/engine.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/system/guarded.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"
#include "runtime/reactive/subject.h"

namespace Tav {
namespace {

constexpr std::string_view kShaderName = "UI/Default";
constexpr ImGuiWindowFlags kFixedWindow =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollWithMouse;

ImVec2 ToGui(Vector2 vector) {
    return {vector.x, vector.y};
}

ImVec4 ToGui(Color color) {
    return {color.r, color.g, color.b, color.a};
}

class GuiSystem final : public EngineModule {
public:
    // The first context created also becomes the current one, which `GetIO` below needs.
    GuiSystem() : context_(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        // Without a file name the library neither loads nor saves window settings.
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        // This also builds the font atlas, which must exist before the first frame. The pixels
        // still belong to the atlas.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        // The rows stay in the library's order, and so do its texture coordinates.
        font_ = Make<Texture2D>(width, height);
        font_->SetBytes({0, 0, width, height}, {pixels, static_cast<size_t>(width * height * 4)});
    }

    ~GuiSystem() override { ImGui::DestroyContext(context_); }

    void OnPhase(FramePhase phase) override {
        // With no panel subscribed the whole library frame is skipped.
        if (phase == FramePhase::Gui && panels.HasObservers()) {
            RunPanels();
            Draw(*ImGui::GetDrawData());
        }
    }

    void OnShutdown() override { material_.reset(); }

    Subject<> panels;
    bool isInPanel = false;
    int buttonCount = 0;

private:
    void RunPanels() {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ToGui(Screen::safeArea().size());
        // The library requires time to advance between frames, so a step of 0 becomes 0.0001
        // seconds.
        io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
        // At a height of 600, a pointer 100 above the bottom edge lands at y = 500.
        io.MousePos = {Input::mousePosition().x, io.DisplaySize.y - Input::mousePosition().y};
        // A press still counts when the button is no longer held by the time the frame reads it.
        io.MouseDown[0] = Input::GetMouseButton(0) || Input::GetMouseButtonDown(0);
        io.MouseWheel = Input::mouseScrollDelta().y;
        ImGui::NewFrame();

        // Widgets outside any window live in an invisible one that covers the screen.
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("##screen", nullptr,
                     kFixedWindow | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus);
        // Counting afresh gives a button the same number each frame, as long as equally many come
        // before it.
        buttonCount = 0;
        isInPanel = true;
        panels.OnNext();
        // Reached even when a panel throws, since `AddPanel` guards each one.
        isInPanel = false;
        ImGui::End();
        ImGui::Render();
    }

    void Draw(const ImDrawData& data) {
        // The panels have run by now, so without a graphics context they still work, only unseen.
        if (!Engine::Current().hasGraphicsContext()) {
            return;
        }
        // Made at the first draw, when a graphics context is sure to exist.
        if (!material_) {
            material_ = Material::Create(kShaderName);
            material_->SetMainTexture(font_);
        }
        const Graphics::StateScope restore;
        Graphics::SetRenderTarget({});
        // The bottom edge is the height and the top edge 0, so vertices can keep the library's
        // downward y.
        Graphics::SetMatrices(Matrix4x4::identity,
                              Matrix4x4::Ortho(0, data.DisplaySize.x, data.DisplaySize.y, 0, -1, 1));
        material_->SetPass(0);
        for (const ImDrawList* list : std::span(data.CmdLists, static_cast<size_t>(data.CmdListsCount))) {
            // One mesh serves every list, so a list's commands are drawn before the next list
            // replaces its contents. Their offsets count from the start of this list's indices.
            Fill(mesh_.Edit(), *list);
            for (const ImDrawCmd& command : list->CmdBuffer) {
                const ImVec4& clip = command.ClipRect;
                // The clip rectangle holds left, top, right and bottom. At a height of 600, a top
                // of 100 and a bottom of 300 become the span from 300 to 500.
                Graphics::SetScissor(RectInt::Round(Rect::MinMax({clip.x, data.DisplaySize.y - clip.w},
                                                                 {clip.z, data.DisplaySize.y - clip.y})));
                Graphics::DrawMeshRange(mesh_, Matrix4x4::identity, static_cast<int>(command.IdxOffset),
                                        static_cast<int>(command.ElemCount));
            }
        }
    }

    static void Fill(MeshData& mesh, const ImDrawList& list) {
        mesh.Clear();
        for (const ImDrawVert& vertex : list.VtxBuffer) {
            mesh.vertices.emplace_back(vertex.pos.x, vertex.pos.y, 0);
            mesh.uv[0].emplace_back(vertex.uv.x, vertex.uv.y, 0, 0);
            mesh.colors.push_back(std::bit_cast<Color32>(vertex.col));
        }
        mesh.triangles.assign(list.IdxBuffer.begin(), list.IdxBuffer.end());
    }

    ImGuiContext* context_;
    Ptr<Texture2D> font_;
    Ptr<Material> material_;
    Mesh mesh_;
};

// Outside a panel no library frame is open to take a widget, so this throws before the library is
// touched.
GuiSystem& RequirePanel() {
    GuiSystem* system = TryGetModule<GuiSystem>();
    if (!system || !system->isInPanel) {
        throw InvalidOperationException("The immediate-mode interface can only be used inside a panel");
    }
    return *system;
}

}  // namespace

// Every body is guarded: the library needs each window that was begun to be ended.
Disposable Gui::AddPanel(std::function<void()> panel) {
    return GetModule<GuiSystem>().panels.Subscribe([panel = std::move(panel)](Unit) { Guarded(panel); });
}

bool Gui::Button(Rect area, const std::string& label, std::optional<Color> background) {
    // The number keeps buttons with equal labels apart, and their `##layer` children too, as the
    // library hashes names together with the pushed id.
    ImGui::PushID(++RequirePanel().buttonCount);
    // Without a background the current colour is pushed over itself, so the pop below always has
    // its match. Hover and press colours stay the library's.
    ImGui::PushStyleColor(ImGuiCol_Button,
                          background ? ToGui(*background) : ImGui::GetStyleColorVec4(ImGuiCol_Button));
    // A layer of its own puts it above a scroll view that was named before it.
    const ImVec2 cursor = ImGui::GetCursorPos();
    ImGui::SetCursorPos(ToGui(area.position()));
    ImGui::BeginChild("##layer", ToGui(area.size()), false, kFixedWindow);
    const bool isClicked = ImGui::Button(label.c_str(), ToGui(area.size()));
    ImGui::EndChild();
    // Whatever the panel lays out next continues where it would have without the button.
    ImGui::SetCursorPos(cursor);
    ImGui::PopStyleColor();
    ImGui::PopID();
    return isClicked;
}

const Gui::LabelStyle& Gui::skinLabelStyle() {
    static const LabelStyle style{.margin = {4, 4, 2, 2}, .padding = {2, 2, 1, 1}};
    return style;
}

void Gui::Label(const std::string& text, Color color, const LabelStyle& style) {
    RequirePanel();
    // One side's full inset: a margin of 4, a border of 0 and a padding of 2 give 6.
    const auto inset = [&style](float RectOffset::* side) {
        return style.margin.*side + style.border.*side + style.padding.*side;
    };
    ImGui::PushStyleColor(ImGuiCol_Text, ToGui(color));
    // No spacing, or the library would add its own gap to the empty items that make up the top and
    // bottom insets.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    // The library reads an indent of 0 as its own default one.
    const float left = inset(&RectOffset::left);
    if (const float top = inset(&RectOffset::top); top > 0) ImGui::Dummy(ImVec2(0, top));
    if (left > 0) ImGui::Indent(left);
    ImGui::PushTextWrapPos(ImGui::GetContentRegionMax().x - inset(&RectOffset::right));
    // Drawn as it stands, so a percent sign in the text is not read as a format.
    ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
    ImGui::PopTextWrapPos();
    if (left > 0) ImGui::Unindent(left);
    if (const float bottom = inset(&RectOffset::bottom); bottom > 0) ImGui::Dummy(ImVec2(0, bottom));
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
}

void Gui::Line(Vector2 from, Vector2 to, Color color) {
    RequirePanel();
    // The draw list works in screen coordinates, the caller in those of the window: with the
    // window at (10, 20), the point (5, 5) is drawn at (15, 25).
    const ImVec2 origin = ImGui::GetWindowPos();
    ImGui::GetWindowDrawList()->AddLine({origin.x + from.x, origin.y + from.y},
                                        {origin.x + to.x, origin.y + to.y}, ImGui::GetColorU32(ToGui(color)));
}

void Gui::Window(int id, Rect area, const std::function<void()>& body) {
    RequirePanel();
    ImGui::SetNextWindowPos(ToGui(area.position()));
    ImGui::SetNextWindowSize(ToGui(area.size()));
    // The id is part of the hidden name by which the library recognises the window from frame to
    // frame.
    ImGui::Begin(fmt::format("##window{}", id).c_str(), nullptr, kFixedWindow);
    Guarded(body);
    ImGui::End();
}

// The caller must pass the result back in the next frame. If the user scrolls from 0 to 30, 30 is
// returned and remembered; passing 30 again changes nothing, while passing 0 counts as a new
// position and scrolls back.
Vector2 Gui::ScrollView(Vector2 scroll, const std::function<void()>& body) {
    RequirePanel();
    ImGui::BeginChild("##scroll");
    // The library applies a position one frame late, so the caller's is passed on only when it is a new one.
    ImGuiStorage& storage = *ImGui::GetStateStorage();
    float& lastX = *storage.GetFloatRef(ImGui::GetID("x"));
    Vector2 result(ImGui::GetScrollX(), ImGui::GetScrollY());
    if (scroll.x != lastX) {
        ImGui::SetScrollX(scroll.x);
        // The result already tells where the view will be: 500 asked for with a maximum of 200
        // gives 200.
        result.x = Mathf::Clamp(scroll.x, 0.0f, ImGui::GetScrollMaxX());
    }
    // Written before the next lookup, because adding a key to the storage may move its values and
    // leave this reference dangling.
    lastX = result.x;
    float& lastY = *storage.GetFloatRef(ImGui::GetID("y"));
    if (scroll.y != lastY) {
        ImGui::SetScrollY(scroll.y);
        result.y = Mathf::Clamp(scroll.y, 0.0f, ImGui::GetScrollMaxY());
    }
    lastY = result.y;
    Guarded(body);
    ImGui::EndChild();
    return result;
}

std::optional<Vector2> Gui::pointerDrag() {
    RequirePanel();
    const ImGuiIO& io = ImGui::GetIO();
    const Rect window(ImGui::GetWindowPos().x, ImGui::GetWindowPos().y, ImGui::GetWindowWidth(),
                      ImGui::GetWindowHeight());
    const Vector2 delta(io.MouseDelta.x, io.MouseDelta.y);
    // The drag belongs to the window in which the press began, even after the pointer has left it.
    // Movement in the frame of the press itself is not counted, as it led up to the press.
    const bool isDragged = io.MouseDown[0] && !io.MouseClicked[0] && delta != Vector2::zero &&
                           window.Contains({io.MouseClickedPos[0].x, io.MouseClickedPos[0].y});
    return isDragged ? std::optional(delta) : std::nullopt;
}

float Gui::scrollbarWidth() {
    RequirePanel();
    return ImGui::GetStyle().ScrollbarSize + ImGui::GetStyle().WindowPadding.x;
}

// The panel captures this component, so it must be disabled before it is destroyed.
void GuiComponent::OnEnable() {
    panel_ = Gui::AddPanel([this] { OnGui(); });
}

void GuiComponent::OnDisable() {
    panel_.reset();
}

}  // namespace Tav
