/*
 * Creates short-lived renderers in pool memory, fills them in completely and queues them for
 * drawing. The queueing functions allocate, call Initialize and only then add to the list, because
 * the layer passed to the list is settled by Initialize. While it has a mesh, a renderer stays
 * linked to that mesh through its asset node, and the deletion callback clears the pointer that
 * Render tests. The pools and the camera list hook are shared by all of these renderers.
 */
#include "Runtime/camera/renderers/IntermediateRenderer.h"

#include "Runtime/camera/mesh/MeshDrawing.h"
#include "Runtime/camera/culling/IntermediateRendererList.h"
#include "Runtime/camera/culling/RendererScene.h"
#include "Runtime/core/pools/MemoryPool.h"
#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/gfxdevice/GfxDevice.h"

namespace intermediate_renderers
{
constexpr int kPoolGrowthBytes = 65536;

MemoryPool* gMeshPool = nullptr;
MemoryPool* gSortedMeshPool = nullptr;

void CreateIntermediateRendererPools()
{
    // Each pool is made for blocks of one class's size, which is why the two classes do not share
    // one.
    gMeshPool = new MemoryPool(true, "MeshIntermediateRenderer", sizeof(MeshIntermediateRenderer), kPoolGrowthBytes,
                               kMemDefault);
    gSortedMeshPool = new MemoryPool(true, "MeshIntermediateRendererWithDistanceSortingOrder",
                                     sizeof(MeshIntermediateRendererWithDistanceSortingOrder), kPoolGrowthBytes,
                                     kMemDefault);
}

void DestroyIntermediateRendererPools()
{
    delete gMeshPool;
    delete gSortedMeshPool;
    // Cleared so that PoolOf sees the pools as absent and does not hand out a deleted one.
    gMeshPool = nullptr;
    gSortedMeshPool = nullptr;
}

// The comma expression yields true after registering, which lets the call run as the initializer
// of a namespace-scope constant.
const bool gPoolsRegistered =
    (RegisterStaticInitAndCleanup(&CreateIntermediateRendererPools, &DestroyIntermediateRendererPools, 0), true);

// The pools exist from engine start; a renderer made before (a tool, a test without the
// engine) makes them at once.
MemoryPool& PoolOf(MemoryPool*& pool)
{
    // The pointer is taken by reference so that the return below sees the value just assigned.
    // Both pools are created and destroyed together, so one being null means the other is too.
    if (pool == nullptr)
        CreateIntermediateRendererPools();
    return *pool;
}
}

IntermediateRenderer::IntermediateRenderer() : BaseRenderer(kRendererIntermediate), m_AssetNode(this)
{
}

IntermediateRenderer::~IntermediateRenderer()
{
    // Unlinks from the mesh's user list, so that the mesh cannot later notify a destroyed
    // renderer.
    m_AssetNode.RemoveFromList();
    delete m_Properties;
}

RendererPropertyBlock& IntermediateRenderer::GetPropertyBlock()
{
    // The block is made on first use and owned by the renderer, so the returned reference dies
    // with it. Every call attaches it again, replacing a block set through SetCustomProperties;
    // the stored hash is not updated here.
    if (m_Properties == nullptr)
        m_Properties = new RendererPropertyBlock();
    SetCustomProperties(m_Properties);
    return *m_Properties;
}

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, const AABB& localBounds, InstanceID material,
                                      int layer, bool castShadows, bool receiveShadows)
{
    m_Material = material;
    // The unsigned cast turns negative layers into huge values, so one comparison rejects both
    // ends: -1 and 32 both become 0. This keeps the shift in GetLayerMask within 32 bits.
    m_Layer = static_cast<uint32_t>(layer) < 32 ? layer : 0;
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix = matrix;
    // ClassifyScale reports the scale through its second argument; a scale of 2 gives an inverse
    // of 0.5.
    float scale = 1.0f;
    info.transformType = static_cast<uint32_t>(matrix.ClassifyScale(1e-5f, scale));
    info.invScale = 1.0f / scale;
    info.localAABB = localBounds;
    info.worldAABB = TransformAABB(localBounds, matrix);
    RendererBecameVisible();
    // UpdateTransformInfo is empty for these renderers, so everything must be computed here and
    // marked current. A later refresh would not pick up a new matrix; that takes another
    // Initialize.
    m_TransformDirty = false;
    m_BoundsDirty = false;
}

void MeshIntermediateRenderer::Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                          InstanceID material, int layer, bool castShadows, bool receiveShadows,
                                          int subMeshIndex)
{
    m_Mesh = mesh;
    if (mesh != nullptr)
    {
        // Leaves the list of an earlier mesh first, so that initializing again does not link the
        // same node twice.
        m_AssetNode.RemoveFromList();
        mesh->AddIntermediateUser(m_AssetNode);
        // An index outside the mesh falls back to the first sub-mesh: with two sub-meshes, 2
        // becomes 0. Without a mesh the index is stored unchecked, which does no harm because
        // Render returns early.
        if (subMeshIndex < 0 || subMeshIndex >= static_cast<int>(mesh->GetSubMeshCount()))
            subMeshIndex = 0;
    }
    m_SubMeshIndex = subMeshIndex;
    IntermediateRenderer::Initialize(matrix, localBounds, material, layer, castShadows, receiveShadows);
}

// The subset argument is ignored, as the sub-mesh was fixed by Initialize and GetSubsetIndex
// reports the same one.
void MeshIntermediateRenderer::Render(int, const ChannelBindings& channels)
{
    if (m_Mesh == nullptr)
        return;
    // The values must reach the device before the draw call that uses them.
    if (const RendererPropertyBlock* block = GetCustomProperties())
        GetGfxDevice().SetMaterialProperties(block->GetView());
    DrawMeshSubMesh(channels, *m_Mesh, m_SubMeshIndex);
}

void* MeshIntermediateRenderer::operator new(size_t size)
{
    return intermediate_renderers::PoolOf(intermediate_renderers::gMeshPool).Allocate(size);
}

// The destructor is virtual, so deleting through a base pointer still selects the operator of the
// actual class and returns the block to the pool it came from.
void MeshIntermediateRenderer::operator delete(void* block)
{
    intermediate_renderers::PoolOf(intermediate_renderers::gMeshPool).Deallocate(block);
}

// Declared again for this class because the inherited operator would take its memory from the
// other pool.
void* MeshIntermediateRendererWithDistanceSortingOrder::operator new(size_t size)
{
    return intermediate_renderers::PoolOf(intermediate_renderers::gSortedMeshPool).Allocate(size);
}

void MeshIntermediateRendererWithDistanceSortingOrder::operator delete(void* block)
{
    intermediate_renderers::PoolOf(intermediate_renderers::gSortedMeshPool).Deallocate(block);
}

namespace intermediate_renderers
{
// The camera's own list lives with the camera module, above this one.
IntermediateRendererList* (*gCameraListOf)(Camera& camera) = nullptr;

IntermediateRendererList& ListFor(Camera* camera)
{
    // Without an installed function even a camera's renderer goes to the scene list. The
    // function's result is dereferenced unchecked, so it must return a list for every camera.
    if (camera != nullptr && gCameraListOf != nullptr)
        return *gCameraListOf(*camera);
    return GetRendererScene().GetIntermediateRenderers();
}
}

void SetCameraIntermediateRendererListFunction(IntermediateRendererList* (*listOf)(Camera& camera))
{
    intermediate_renderers::gCameraListOf = listOf;
}

void AddIntermediateRenderer(IntermediateRenderer& renderer, Camera* camera)
{
    intermediate_renderers::ListFor(camera).Add(&renderer, renderer.GetLayer());
}

MeshIntermediateRenderer* AddMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, InstanceID material,
                                                      int layer, bool castShadows, bool receiveShadows,
                                                      int subMeshIndex, Camera* camera)
{
    // A null mesh is still queued, with default bounds, and draws nothing.
    const AABB bounds = mesh != nullptr ? mesh->GetBounds() : AABB{};
    auto* renderer = new MeshIntermediateRenderer();
    renderer->Initialize(matrix, mesh, bounds, material, layer, castShadows, receiveShadows, subMeshIndex);
    intermediate_renderers::ListFor(camera).Add(renderer, renderer->GetLayer());
    return renderer;
}

MeshIntermediateRenderer* AddMeshIntermediateRendererWithSortingOrder(
    const Matrix4x4f& matrix, Mesh* mesh, uint16_t sortingOrder, const AABB& localBounds, InstanceID material,
    int layer, bool castShadows, bool receiveShadows, int subMeshIndex, Camera* camera)
{
    // Bounds come from the caller here, not from the mesh. The order stays reachable through the
    // virtual GetCustomSortOrder although the result is returned as the base type.
    auto* renderer = new MeshIntermediateRendererWithDistanceSortingOrder(sortingOrder);
    renderer->Initialize(matrix, mesh, localBounds, material, layer, castShadows, receiveShadows, subMeshIndex);
    intermediate_renderers::ListFor(camera).Add(renderer, renderer->GetLayer());
    return renderer;
}
