// Shows where the aimed shot would fly.
#pragma once

#include "hud/input/launch_projectile_input.h"

namespace Tav {
class LineRenderer;
}

namespace Tav::Kel {

/// Holds the aiming template that the secondary action names, and swaps it when that changes.
class LaunchProjectileInputView final : public View<LaunchProjectileInputViewModel> {
public:
    void Bind(const Ptr<LaunchProjectileInputViewModel>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;
};

/// On such a template: the flight as a line, which ends at a wall, and a marker as wide as the blast.
class LaunchProjectileGizmos final : public View<LaunchProjectileInputViewModel> {
public:
    Handle<LineRenderer> line;
    Handle<SceneNode> landing;  ///< Of radius 1.
    float interval = 0.033f;    ///< Seconds of flight between two points of the line.
    bool animateLine = false;   ///< Tiles the line's texture along it, and scrolls it.
    float tileScale = 1;
    float offsetScale = 1;

    void Bind(const Ptr<LaunchProjectileInputViewModel>& viewModel, ITypedBinder& typedBinder,
              CompositeDisposable& container) override;

protected:
    void OnLoaded() override;

private:
    void Show(bool isShown);
    void DrawLine(const LaunchData& flight, std::optional<Vector3> wall);
    void PlaceLanding(const LaunchData& flight, float radius);
};

void RegisterAimingViews(TypeRegistry& types);

}  // namespace Tav::Kel
