// Live 3D models inside flat screens. Each is drawn by a camera of its own into a texture of its own, until
// it is disposed. The texture may be held for longer; it is then blank.
#pragma once

#include <string>

#include "content/fwd.h"
#include "runtime/base/disposable.h"

namespace Tav {

class IGameTexture;
class RenderTexture;

class IModelRenderer : public virtual IDisposable {
public:
    virtual Ptr<RenderTexture> GetTexture() const = 0;
    /// Adds the second model that the render properties name, if they do.
    virtual void SpawnSubModel() = 0;
};

/// The whole of the renderer's texture, for a view.
Ptr<IGameTexture> GetGameTexture(const IModelRenderer& renderer);

class IModelUI : public virtual IDisposable {
public:
    virtual const Ptr<IModelRenderer>& modelRenderer() const = 0;
};

/// A vehicle or pet that the player can turn. Calls out of order are ignored.
class IVehicleModelUI : public virtual IModelUI {
public:
    virtual void StartDrag() = 0;
    /// The model spins on if it was still moving, and then returns to its front view.
    virtual void StopDrag() = 0;
    /// `angle` is the horizontal part of the drag since the last call, in pixels.
    virtual void Drag(float angle) = 0;
    virtual void StartAppearance() = 0;
};

/// Each operation fires one trigger of the chest's animator.
class IChestModelUI : public virtual IModelUI {
public:
    virtual void StartIdle() = 0;
    virtual void StartIdlePopup() = 0;
    virtual void StartLocked() = 0;
    virtual void StartReadyToOpen() = 0;
    virtual void StartUnlocking() = 0;
    virtual void DoAddingNew() = 0;
    virtual void StartOpening() = 0;
    virtual void DoSharing() = 0;
    virtual void StartOpened() = 0;
};

/// Shows a record's `uiModel`. `scheme` is the path of its render properties; if it is empty, they are sought
/// at the template's own path. The caller disposes what it is given.
class IModelUICollection : public virtual Object {
public:
    virtual Ptr<IVehicleModelUI> CreateBikeUIModel(const Kel::VehicleRef& vehicleRef,
                                                   const std::string& scheme) = 0;
    virtual Ptr<IChestModelUI> CreateChestUIModel(const Kel::ChestRef& chestRef,
                                                  const std::string& scheme) = 0;
    virtual Ptr<IVehicleModelUI> CreatePetUIModel(const Kel::PetRef& petRef, const std::string& scheme) = 0;
};

}  // namespace Tav
