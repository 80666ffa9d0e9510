/*
 * Opens a list of options when clicked and announces the chosen one. `Show` builds the list anew
 * each time under the root canvas: a layer that closes it on a click, a scrolling window, and a
 * copy of `itemTemplate` for each option. `Hide` destroys it, and `list_` is set while it is open.
 * Clicking an item closes the list and passes its index to `SetValue`, which refreshes the caption
 * and then tells the listeners.
 */
#include "engine/canvas/widgets/dropdown.h"

#include "engine/canvas/canvas_space.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/widgets/image.h"
#include "engine/canvas/widgets/scroll_rect.h"
#include "engine/canvas/widgets/text.h"
#include "engine/graphics/sprite.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

constexpr int kListSortingOrder = 30000;
constexpr std::size_t kMostItemsInView = 6;

void ShowOption(const DropdownOption& option, Text* label, Image* icon) {
    if (label) {
        label->SetText(option.text);
    }
    if (icon) {
        icon->SetSprite(option.image);
        icon->SetEnabled(option.image != nullptr);
    }
}

}  // namespace

// Any index is accepted, and setting the current one again announces nothing. The event comes last
// because a listener may destroy the widget.
void Dropdown::SetValue(int index) {
    if (Change(value_, index)) {
        RefreshShownValue();
        onValueChanged.Invoke(index);
    }
}

void Dropdown::RefreshShownValue() {
    // An index outside the options, such as -1, shows an empty caption without an image.
    const bool isChosen = value_ >= 0 && value_ < std::ssize(options);
    ShowOption(isChosen ? options[value_] : DropdownOption(), captionText, captionImage);
}

void Dropdown::OnPointerClick(const PointerEventData& /*event*/) {
    if (IsInteractable()) {
        Show();
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the root canvas, not under this node, so it would otherwise stay open.
    Hide();
}

void Dropdown::Show() {
    if (list_ || options.empty() || !isActiveAndEnabled() || !FindRootCanvas(sceneNode())) {
        return;
    }
    // Checked before the first node is created, so that a failure leaves no half-built list.
    if (!itemTemplate) {
        throw InvalidOperationException(ToString() + " has no item template");
    }
    SceneNode& content = CreateListContent();
    for (int index = 0; index < std::ssize(options); ++index) {
        AddItem(content, index);
    }
}

void Dropdown::Hide() {
    // `list_` is cleared before the node goes, so a repeated call does nothing.
    if (const Handle<SceneNode> list = std::exchange(list_, nullptr)) {
        list->SetActive(false);
        Destroy(list);
    }
}

SceneNode& Dropdown::CreateListContent() {
    const Canvas& root = *FindRootCanvas(sceneNode());
    list_ = &SceneNode::Create("Dropdown List", &root.sceneNode());
    Canvas& layer = list_->AddComponent<Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = kListSortingOrder;
    layer.rectTransform().StretchOverParent();
    list_->AddComponent<GraphicRaycaster>();
    Button& blocker = list_->AddComponent<Button>();
    blocker.showsState = false;
    // The button lies on the layer that covers the canvas, so a click beside the items closes the
    // list.
    blocker.onClick.AddListener([this] { Hide(); });

    // Below the dropdown, or as far down as the screen allows.
    const Rect own = LocalToAncestor(sceneNode(), &root.sceneNode()).MapRect(rectTransform().rect());
    // At most six items are in view and the rest scroll: ten options of height 40 give a window of
    // 240.
    const float height = RectTransform::GetOrAdd(*itemTemplate).ownSize().y *
                         static_cast<float>(std::min(options.size(), kMostItemsInView));
    // With the dropdown's lower edge at -400, a height of 240 and the screen ending at -540, the
    // bottom is -540 rather than -640. The window then reaches up to -300 and overlaps the
    // dropdown.
    const float bottom = std::max(own.yMin() - height, root.rectTransform().rect().yMin());
    RectTransform& window = SceneNode::Create("Window", list_).AddComponent<ScrollRect>().rectTransform();
    window.SetOffsets({own.xMin(), bottom}, {own.xMax(), bottom + height});

    SceneNode& content = SceneNode::Create("Content", &window.sceneNode());
    RectTransform& contentRect = content.AddComponent<VerticalLayoutGroup>().rectTransform();
    // Fixed to the window's upper edge with the pivot at the top, so that the content grows
    // downward as items are added.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    content.AddComponent<ContentSizeFitter>().vertical = true;
    return content;
}

void Dropdown::AddItem(SceneNode& content, int index) {
    SceneNode& item = Instantiate(*itemTemplate, &content);
    const SceneNode* icon = item.FindDescendant("Icon");
    ShowOption(options[index], item.GetComponentInChildren<Text>(true),
               icon ? icon->GetComponent<Image>() : nullptr);
    item.GetOrAddComponent<Button>().onClick.AddListener([this, index] {
        // Closed first, because a listener called by `SetValue` may destroy the dropdown or open
        // the list again.
        Hide();
        SetValue(index);
    });
    // The template may be kept inactive in the scene, and its copies would be too.
    item.SetActive(true);
}

void RegisterDropdown(TypeRegistry& types) {
    types.Class<DropdownOption>("DropdownOption")
        .Member<&DropdownOption::text>("text")
        .Member<&DropdownOption::image>("image");
    types.Class<Dropdown, Selectable>("Dropdown")
        .Member<&Dropdown::options>("options")
        .Member<&Dropdown::captionText>("captionText")
        .Member<&Dropdown::captionImage>("captionImage")
        .Member<&Dropdown::itemTemplate>("itemTemplate")
        .Member<&Dropdown::value_>("value");
}

}  // namespace Tav
