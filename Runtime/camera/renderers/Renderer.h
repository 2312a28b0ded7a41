// Renderer: the component (class 25, abstract) that joins the BaseRenderer interface to a
// game object. Owns its material slots (instance ids) and subset table, its membership of
// the renderer scene (entering through the pending list, leaving at once), the lazy
// transform information, its sorting data and the visibility messages. Uses game objects,
// transforms, the tag manager's sorting layers and the renderer scene (culling/).
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/camera/culling/SceneNode.h"
#include "Runtime/camera/renderers/BaseRenderer.h"
#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/DynamicArray.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeTraits.h"

class Transform;

// A material slot: the material's instance id, serialized as "PPtr<Material>". The Material
// class comes with the materials module; slots only carry the id.
struct MaterialReference
{
    InstanceID instanceID = 0;

    InstanceID GetInstanceID() const { return instanceID; }
    void SetInstanceID(InstanceID id) { instanceID = id; }
    static const char* GetTypeString() { return "PPtr<Material>"; }
};

template <>
struct SerializeTraits<MaterialReference> : ReferenceSerializeTraits<MaterialReference>
{
};

class Renderer;

// A link of the pending list: renderers whose scene node must be synchronised.
struct RendererListNode
{
    RendererListNode* previous = nullptr;
    RendererListNode* next = nullptr;
    Renderer* owner = nullptr;

    bool IsInList() const { return previous != nullptr; }
};

// Bit 4 of a game object's message mask: a script there handles "OnWillRenderObject".
constexpr uint32_t kSupportsOnWillRenderObjectMask = 16;

class Renderer : public Component, public BaseRenderer
{
    DECLARE_OBJECT_CLASS(Renderer, Component, 25, true)
    DECLARE_OBJECT_SERIALIZE()

public:
    Renderer(RendererType type, MemLabel label, ObjectCreationMode mode);
    ~Renderer() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void SmartReset() override;
    void SupportedMessagesDidChange(uint32_t mask) override;
    void Deactivate(DeactivateOperation operation) override;

    // BaseRenderer.
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    int GetLayer() const override;
    void UpdateTransformInfo() override;
    int GetMaterialCount() const override { return static_cast<int>(m_Materials.size()); }
    InstanceID GetMaterial(int index) const override { return m_Materials[index].instanceID; }
    int GetSubsetIndex(int index) const override;

    // Recomputes the local bounds from the subclass's geometry; none here.
    virtual void UpdateLocalAABB() {}
    virtual void SetSubsetIndex(int materialIndex, int subsetIndex);
    virtual void SyncSceneNode();

    // Scene membership.
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool GetRenderable() const { return m_Renderable; }
    void SetRenderable(bool renderable);
    bool ShouldBeInScene() const;
    bool IsInScene() const { return m_SceneHandle != kInvalidSceneHandle; }
    SceneHandle GetSceneHandle() const { return m_SceneHandle; }
    // The renderer scene calls this when it moves the node to another index.
    void SetSceneHandle(SceneHandle handle) { m_SceneHandle = handle; }
    void SetPending(bool pending);
    bool IsPending() const { return m_PendingNode.IsInList(); }
    void RemoveFromScene();
    void RefreshSceneNode();
    // No LOD group component exists in this player: every node has group 0 and mask 0.
    void UpdateLODInfo();
    // Once per frame before the cameras, and by a camera right before it culls.
    static void UpdatePendingRenderers();

    void BoundsChanged();
    void TransformChanged();
    void LayerChanged();

    // Materials and the subset table.
    void SetMaterialCount(int count);
    void SetMaterial(int index, InstanceID material) { m_Materials[index].instanceID = material; }
    void UpdateSubsetTable();
    void ClearSubsetIndices();
    const DynamicArray<uint32_t>& GetSubsetIndices() const { return m_SubsetIndices; }

    // The static-batch root (or the hidden identity transform) for a renderer drawing part of
    // a combined mesh, else the game object's transform.
    Transform* GetRenderTransform();
    void SetStaticBatchRoot(InstanceID transform) { m_StaticBatchRoot.SetInstanceID(transform); }
    Vector3f GetLightProbePosition(const Vector3f& boundsCenter);
    bool GetUseLightProbes() const { return m_UseLightProbes; }
    void SetUseLightProbes(bool value) { m_UseLightProbes = value; }
    // The light-probe cell where the last lookup ended; seeds the next one.
    int GetLastLightProbeTetIndex() const { return m_LastLightProbeTetIndex; }
    void SetLastLightProbeTetIndex(int index) { m_LastLightProbeTetIndex = index; }

    // The renderer's own property block, made on first use; it becomes the custom properties
    // of its draws. Whoever changes its values calls UpdateCustomPropertiesHash.
    RendererPropertyBlock& GetOrCreatePropertyBlock();
    // Empties and forgets the block: the draws use the material's values alone again.
    void ClearPropertyBlock();

    // Sorting.
    uint32_t GetSortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(uint32_t uniqueID);
    void SetSortingLayerName(const std::string& name);
    uint32_t GetSortingLayerUserID() const;
    int16_t GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int16_t order);
    int16_t GetSortingLayerIndex() const { return m_SortingLayerIndex; }

private:
    static void InitializeClass();
    static void CleanupClass();

    void RepackLayeringData() { m_GlobalLayeringData = PackGlobalLayeringData(m_SortingOrder, m_SortingLayerIndex); }
    SceneNode* GetSceneNode();

    SceneHandle m_SceneHandle = kInvalidSceneHandle;
    RendererListNode m_PendingNode;
    DynamicArray<MaterialReference> m_Materials;
    DynamicArray<uint32_t> m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    bool m_Enabled = true;
    bool m_Renderable = true;
    bool m_UseLightProbes = false;
    PPtr<Transform> m_LightProbeAnchor;
    int32_t m_LastLightProbeTetIndex = -1;
    RendererPropertyBlock* m_PropertyBlock = nullptr;
    uint32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    int16_t m_SortingLayerIndex = 0;
};

// The bounds of a game object from its renderer, else from its mesh filter's mesh or its sprite
// renderer's sprite. False and a zero box when there is none.
bool CalculateWorldAABB(GameObject& gameObject, AABB& result);
// The same in the game object's own space, from its renderer, else from its mesh filter's mesh
// (sprites are not consulted here). False and a zero box when there is none.
bool CalculateLocalAABB(GameObject& gameObject, AABB& result);
