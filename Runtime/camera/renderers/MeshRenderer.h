// MeshRenderer (class 23): draws the mesh its game object's MeshFilter names. Follows the
// mesh's changes through the mesh's user list, takes its bounds from the mesh or the drawn
// sub-meshes, keeps a CPU-scaled copy of the mesh for non-uniformly scaled transforms, and
// draws runs of renderers that share a pass in one call by dynamic batching. Uses meshes,
// transforms and the device's batching.
#pragma once

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/camera/renderers/RendererBatchEntry.h"

class MeshRenderer : public Renderer
{
    DECLARE_OBJECT_CLASS(MeshRenderer, Renderer, 23, false)

public:
    MeshRenderer(MemLabel label, ObjectCreationMode mode);
    ~MeshRenderer() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void UpdateLocalAABB() override;
    void SetSubsetIndex(int materialIndex, int subsetIndex) override;
    void Render(int subsetIndex, const ChannelBindings& channels) override;
    int GetStaticBatchIndex() const override;
    uint32_t GetMeshIDSmall() const override;

    void SetSharedMesh(InstanceID mesh);
    InstanceID GetSharedMesh() const { return m_Mesh.GetInstanceID(); }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    void UpdateCachedMesh();
    // The cached mesh, or its scaled copy while the render transform scales non-uniformly.
    Mesh* GetMeshUsedForRendering();
    // The scaled copy while one exists (for tests and statistics).
    Mesh* GetScaledMesh() const { return m_ScaledMesh != nullptr ? m_ScaledMesh->mesh : nullptr; }
    void FreeScaledMesh();

    // The batch draw the device's renderer batch calls for runs of mesh renderers.
    static void RenderMultiple(const RendererBatchEntry* instances, int count, const ChannelBindings& channels);
    // Small enough, uncompressed, indexed meshes: at most 300 vertices and 900 vertex-channel
    // products.
    static bool CanDynamicBatch(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount);

private:
    static void InitializeClass();
    void OnDidModifyMesh();

    struct ScaledMesh
    {
        Matrix4x4f scale{};
        Mesh* mesh = nullptr;
    };

    ObjectUserNode m_MeshNode;
    Mesh* m_CachedMesh = nullptr;
    PPtr<Mesh> m_Mesh;
    ScaledMesh* m_ScaledMesh = nullptr;
    bool m_CheckScaledMesh = true;
    bool m_MeshChanged = false;
};
