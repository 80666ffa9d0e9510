// A choice among options. A click opens a list over the whole screen, with one copy of an item template for
// each option; choosing one, or pressing anywhere else, closes it.
#pragma once

#include <string>
#include <vector>

#include "engine/canvas/widgets/selectable.h"

namespace Tav {

class Image;
class Sprite;
class Text;

struct DropdownOption {
    std::string text;
    Ptr<Sprite> image;
};

class Dropdown : public Selectable {
public:
    /// Edit them freely, and then call `RefreshShownValue`.
    std::vector<DropdownOption> options;
    // Either may be missing.
    Handle<Text> captionText;
    Handle<Image> captionImage;
    /// An inactive node with a height of its own. Its first `Text`, and the `Image` of a descendant named
    /// "Icon", show an option.
    Handle<SceneNode> itemTemplate;

    /// Raised only when the index changes, from code too.
    WidgetEvent<int> onValueChanged;

    /// Kept as it is given. An index that names no option, such as -1, shows an empty caption.
    int value() const { return value_; }
    void SetValue(int index);
    void RefreshShownValue();

    bool isExpanded() const { return list_ != nullptr; }
    void Show();
    void Hide();

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnStart() override { RefreshShownValue(); }
    void OnDisable() override;

private:
    friend void RegisterDropdown(TypeRegistry& types);

    SceneNode& CreateListContent();
    void AddItem(SceneNode& content, int index);

    int value_ = 0;
    Handle<SceneNode> list_;
};

void RegisterDropdown(TypeRegistry& types);

}  // namespace Tav
