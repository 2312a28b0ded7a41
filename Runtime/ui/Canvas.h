// UI::Canvas (class 223): the root of an engine UI hierarchy. Every canvas renderer below it,
// up to the next canvas, is one of its elements; it keeps them in its element list, batches
// them into meshes and is drawn in one of three modes: over the screen, on a plane in front of
// a camera, or in the world. Canvases nest: a nested canvas draws as part of its parent unless
// it overrides sorting. A root screen-space canvas drives its rect transform to cover the
// screen or the camera's view. Uses the rect transform, the element list, the batch builder,
// the canvas manager, the cameras, meshes, materials and the device.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/ui/CanvasBatchBuilder.h"
#include "Runtime/ui/CanvasElementList.h"

class Camera;
class Transform;
namespace Darev
{
class Material;
}

namespace UI
{
class RectTransform;

enum CanvasRenderMode : int32_t
{
    kScreenSpaceOverlay = 0,
    kScreenSpaceCamera = 1,
    kWorldSpace = 2,
};

class Canvas : public ::Behaviour
{
    DECLARE_OBJECT_CLASS(Canvas, ::Behaviour, 223, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    Canvas(MemLabel label, ObjectCreationMode mode);
    ~Canvas() override;
    // Initialisation makes the canvas manager; clean-up destroys it.
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The root's stored mode, except that a camera canvas without a live camera is an overlay.
    int GetRenderMode();
    int GetStoredRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    Canvas& GetRootCanvas();
    Canvas* GetParentCanvas() const { return m_ParentCanvas; }
    bool IsRootCanvas() const { return m_ParentCanvas == nullptr; }
    // The m_VaderPerfect of the first canvas upwards that has no parent or overrides it.
    bool GetVaderPerfect();
    // Of the root: set on any canvas of the hierarchy, read from the root.
    float GetScaleFactor() { return GetRootCanvas().m_ScaleFactor; }
    void SetScaleFactor(float value);
    float GetReferencePixelsPerUnit() { return GetRootCanvas().m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value);
    // The root's camera reference, resolved; none when it does not resolve.
    Camera* GetRootCamera();

    PPtr<Camera>& GetCameraReference() { return m_Camera; }
    float GetPlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float distance) { m_PlaneDistance = distance; }
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }
    bool GetStoredVaderPerfect() const { return m_VaderPerfect; }
    void SetVaderPerfect(bool value) { m_VaderPerfect = value; }
    void SetOverrideVaderPerfect(bool value) { m_OverrideVaderPerfect = value; }
    int16_t GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int16_t order) { m_SortingOrder = order; }
    uint32_t GetSortingLayerID() const { return m_SortingLayerID; }
    int16_t GetCachedSortingLayerValue() const { return m_CachedSortingLayerValue; }
    float GetNestedOrderIndex() const { return m_NestedOrderIndex; }
    const std::vector<Canvas*>& GetNestedCanvases() const { return m_NestedCanvases; }

    // The root's screen-space rect transform follows the screen (or the camera's view); then
    // every nested canvas, with camera placement.
    void UpdateCanvasRectTransform(bool placeInFrontOfCamera);
    // Moves a root camera canvas onto its plane in front of the camera; adds the changed bits.
    void PlaceInFrontOfCamera(uint32_t& mask);
    void UpdateCameraPlacement();
    // Re-resolves the parent canvas and re-files this canvas under it or in the manager.
    void UpdateParentCanvas();
    void UpdateWorldToCanvasMatrix();

    // Made on first use and kept for the run: "UI/Default" and "UI/Default Font".
    static Darev::Material* GetDefaultCanvasMaterial();
    static Darev::Material* GetDefaultCanvasTextMaterial();

    // Batching and drawing (CanvasBatching.cpp).
    CanvasElementList& GetElementList() { return m_Elements; }
    // Brings the canvas up to date; whether its meshes hold any batch.
    bool PrepareForRendering();
    void RebuildElementList();
    void AssignAbsoluteDepths();
    float GetCanvasAlpha();
    void DrawOverlay();
    void QueueBatches(Camera* camera, uint16_t& counter, bool updateRectTransform);
    AABB GetBounds();
    const CanvasBatchedMeshes& GetBatchedMeshes() const { return m_BatchedMeshes; }
    int GetBatchCount() const;

    void SetBoundsDirty() { m_BoundsDirty = true; }
    void MarkHierarchyDirty() { m_Elements.SetHierarchyDirty(true); }
    void OnTransformChanged(uint32_t mask);
    void OnCanvasHierarchyChanged();

    // The canvas's own transform: its rect transform, or the plain transform stored data may
    // have put it on; none without a game object.
    Transform* GetCanvasTransform() const;
    // None on a plain transform: the canvas then drives no rectangle and its nested placeholder
    // is empty.
    RectTransform* GetRectTransform() const;

private:
    void SetBoundsDirtyUpwards();
    void DestroyBatchedMeshes();
    void NumberDepths(int& counter);
    void DrawBatches(const Matrix4x4f& projection);
    void RecomputeCachedSortingLayerValue();

    // Serialized.
    int32_t m_RenderMode = kWorldSpace;
    PPtr<Camera> m_Camera;
    float m_PlaneDistance = 100.0f;
    bool m_VaderPerfect = false;
    bool m_ReceivesEvents = true;
    bool m_OverrideSorting = false;
    bool m_OverrideVaderPerfect = false;
    uint32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;

    // Of the root only.
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;

    Canvas* m_ParentCanvas = nullptr;
    std::vector<Canvas*> m_NestedCanvases;
    float m_NestedOrderIndex = 0.0f;
    int16_t m_CachedSortingLayerValue = 0;

    CanvasElementList m_Elements;
    CanvasBatchedMeshes m_BatchedMeshes;
    MinMaxAABB m_Bounds = MinMaxAABB::Empty();
    bool m_BoundsDirty = true;
};

// The canvas of a game object, exactly of class Canvas; none without.
Canvas* CanvasOf(GameObject& gameObject);
} // namespace UI
