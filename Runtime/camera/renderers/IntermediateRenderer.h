// Intermediate renderers: renderers without a game object, queued by engine code for one
// frame (or one camera render) with a mesh sub-mesh, a material, a matrix and a layer. Culling
// and the render loops treat them as any renderer; the list that holds them destroys them
// (IntermediateRendererList::Resize). A mesh deleted within the frame tells them through its
// user list, and they then draw nothing. Objects come from two memory pools made at engine
// start. Uses meshes, the device and the renderer property block.
#pragma once

#include <cstddef>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/mesh/MeshUsers.h"
#include "Runtime/camera/renderers/BaseRenderer.h"
#include "Runtime/shaders/RendererPropertyBlock.h"

class Camera;
class IntermediateRendererList;

class IntermediateRenderer : public BaseRenderer, public AssetUser
{
public:
    IntermediateRenderer();
    ~IntermediateRenderer() override;

    void Initialize(const Matrix4x4f& matrix, const AABB& localBounds, InstanceID material, int layer,
                    bool castShadows, bool receiveShadows);

    void UpdateTransformInfo() override {}
    int GetLayer() const override { return m_Layer; }
    // For renderers kept across frames by their owner (the terrain's mesh trees).
    void SetLayer(int layer) { m_Layer = static_cast<uint32_t>(layer) < 32 ? layer : 0; }
    int GetMaterialCount() const override { return 1; }
    InstanceID GetMaterial(int) const override { return m_Material; }
    uint32_t GetLayerMask() const { return 1u << m_Layer; }
    void OnAssetBoundsChanged() override {}

    // The values the queueing code gives this renderer's draws; they become its custom
    // properties.
    RendererPropertyBlock& GetPropertyBlock();
    // The sorting key the queueing code gives it (PackGlobalLayeringData).
    void SetGlobalLayeringData(uint32_t data) { m_GlobalLayeringData = data; }

protected:
    AssetUserNode m_AssetNode;

private:
    InstanceID m_Material = 0;
    RendererPropertyBlock* m_Properties = nullptr;
    int m_Layer = 0;
};

class MeshIntermediateRenderer : public IntermediateRenderer
{
public:
    void Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds, InstanceID material, int layer,
                    bool castShadows, bool receiveShadows, int subMeshIndex);

    void Render(int subsetIndex, const ChannelBindings& channels) override;
    int GetSubsetIndex(int) const override { return m_SubMeshIndex; }
    void OnAssetDeleted() override { m_Mesh = nullptr; }
    Mesh* GetMesh() const { return m_Mesh; }

    static void* operator new(size_t size);
    static void operator delete(void* block);

private:
    Mesh* m_Mesh = nullptr;
    int m_SubMeshIndex = 0;
};

class MeshIntermediateRendererWithDistanceSortingOrder : public MeshIntermediateRenderer
{
public:
    explicit MeshIntermediateRendererWithDistanceSortingOrder(uint16_t sortingOrder) : m_SortingOrder(sortingOrder) {}
    uint16_t GetCustomSortOrder() const override { return m_SortingOrder; }

    static void* operator new(size_t size);
    static void operator delete(void* block);

private:
    uint16_t m_SortingOrder;
};

// Queued into the camera's list, or the scene's (for every camera) without a camera.
MeshIntermediateRenderer* AddMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, InstanceID material,
                                                      int layer, bool castShadows, bool receiveShadows,
                                                      int subMeshIndex, Camera* camera);
MeshIntermediateRenderer* AddMeshIntermediateRendererWithSortingOrder(
    const Matrix4x4f& matrix, Mesh* mesh, uint16_t sortingOrder, const AABB& localBounds, InstanceID material,
    int layer, bool castShadows, bool receiveShadows, int subMeshIndex, Camera* camera);

// Queues a renderer made by the caller (initialised first: its layer and bounds are read now)
// into the camera's list, or the scene's without a camera; the list owns it from then on.
void AddIntermediateRenderer(IntermediateRenderer& renderer, Camera* camera);

// The camera module gives the list of a camera's own intermediate renderers.
void SetCameraIntermediateRendererListFunction(IntermediateRendererList* (*listOf)(Camera& camera));
