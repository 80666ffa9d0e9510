// A dialog of a stand-in. It has a canvas of its own above the game's, and pays no heed to the time scale.
#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/component.h"

namespace Tav {

class LocalDialog final : public Component {
public:
    /// Shows the template "Sdk/<name>". Throws if there is none.
    static LocalDialog& Open(std::string_view name);
    static bool IsAnyOpen();

    /// The node of that name, at any depth. Throws if there is none.
    SceneNode& Part(std::string_view name) const;
    void SetText(std::string_view partName, std::string text) const;
    /// The button closes the dialog, and `action` runs then.
    void CloseWith(std::string_view buttonName, std::function<void()> action);
    void Close();

    /// Runs each frame, with the seconds for which the dialog has been up while the game was not minimised.
    std::function<void(float seconds)> onFrame;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    float secondsShown_ = 0;
};

}  // namespace Tav
