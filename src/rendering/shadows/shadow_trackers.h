// The ways to choose the box of the world that a shadow map covers.
#pragma once

#include "engine/graphics/renderer.h"
#include "engine/scene/transform.h"
#include "rendering/shadows/shadow_light.h"
#include "rendering/shadows/shadow_map_fitting.h"

namespace Tav {

/// Fits the shadow camera around a box that the subclass keeps up to date.
class BoxShadowTracker : public ShadowTracker {
public:
    bool includeLightPosition = false;

    bool InitShadowCamera(ShadowLight& shadowLight, Camera& shadowCamera) override;
    bool UpdateShadowCamera() override;
    bool UpdateShadowCamera(Camera& viewCamera) override;

    const OrthographicShadowMap::BoundsBox& worldBox() const { return worldBox_; }

protected:
    /// Unless `force` is set, the box may be left as it is if nothing has moved. False if there is none.
    virtual bool UpdateBox(bool force) = 0;

    OrthographicShadowMap::BoundsBox worldBox_;

private:
    bool Refresh(bool isViewDependent);

    Handle<Camera> shadowCamera_;
};

/// Covers a slice of a camera's view: by default that of the camera beside it.
class ShadowTrackerCamera : public BoxShadowTracker {
public:
    static constexpr float MIN_NEAR_FAR_SEPARATION = 0.01f;

    float nearDistance() const { return near_; }
    void SetNearDistance(float distance);
    float farDistance() const { return far_; }
    void SetFarDistance(float distance);
    float oversizePercent() const { return oversizePercent_; }
    void SetOversizePercent(float percent);
    void SetMainCamera(Camera* cam);

    bool InitShadowCamera(ShadowLight& shadowLight, Camera& shadowCamera) override;

protected:
    void OnEnable() override;
    bool UpdateBox(bool force) override;

private:
    friend void RegisterShadowTrackers(TypeRegistry& types);

    void MarkChanged();

    float near_ = 1;
    float far_ = 100;
    float oversizePercent_ = 5;
    Handle<Camera> camera_;
};

/// Covers a box that is given in the space of a transform.
class ShadowTrackerPointOfInterest : public BoxShadowTracker {
public:
    Transform* pointOfInterest() const { return point_; }
    void SetPointOfInterest(Transform* point);
    Vector3 boundsMin() const { return bounds_.min; }
    void SetBoundsMin(Vector3 min);
    Vector3 boundsMax() const { return bounds_.max; }
    void SetBoundsMax(Vector3 max);

    bool InitShadowCamera(ShadowLight& shadowLight, Camera& shadowCamera) override;

protected:
    bool UpdateBox(bool force) override;

private:
    friend void RegisterShadowTrackers(TypeRegistry& types);

    void MarkChanged();

    Handle<Transform> point_;
    OrthographicShadowMap::BoundsBox bounds_{{-10, -10, -10}, {10, 10, 10}};
};

/// Covers the renderers below some roots that are on the light's layers.
class ShadowTrackerRendererBounds : public BoxShadowTracker {
public:
    void AddRoot(Transform* root);
    void RemoveRoot(Transform* root);
    /// To be called when renderers were added below the roots.
    void RecacheRenderers() { isCacheDirty_ = true; }

    bool InitShadowCamera(ShadowLight& shadowLight, Camera& shadowCamera) override;
    void OnFieldsChanged() override { RecacheRenderers(); }

protected:
    bool UpdateBox(bool force) override;

private:
    friend void RegisterShadowTrackers(TypeRegistry& types);

    void CacheRenderers();

    std::vector<Handle<Transform>> roots_;
    std::vector<Handle<Renderer>> renderers_;
    bool isCacheDirty_ = true;
};

void RegisterShadowTrackers(TypeRegistry& types);

}  // namespace Tav
