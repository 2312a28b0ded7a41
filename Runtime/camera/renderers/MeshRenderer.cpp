/*
 * Draws meshes for game objects, alone or in runs merged into one device call. Mesh and transform
 * messages only set flags; the next GetMeshUsedForRendering reads them and picks the cached mesh
 * or a copy with the non-uniform scale baked in. RenderMultiple walks the instances in order,
 * sends renderers with subset indices to static batching and small meshes to dynamic batching, and
 * draws the rest one by one. A renderer sits in its cached mesh's user list, which brings the
 * mesh's messages to it.
 */
#include "Runtime/camera/renderers/MeshRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "Runtime/camera/mesh/MeshDrawing.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/GfxDeviceBatching.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/shaders/RendererPropertyBlock.h"

namespace mesh_renderer
{
constexpr uint32_t kMaxDynamicBatchVertices = 300;
// This limit is the tighter one from four channels up: 900 / 4 allows 225 vertices, while three
// channels still allow the full 300.
constexpr uint32_t kMaxDynamicBatchVertexChannelProducts = 900;
// Tested with >=, so a run holds at most 65535 vertices, a count that 16-bit indices can address.
constexpr uint32_t kMaxDynamicBatchRunVertices = 65536;
constexpr uint32_t kMaxDynamicBatchRunIndices = 32000;
constexpr uint32_t kMaxDynamicBatchInstanceIndices = 31999;

AABB UnionOfBoxes(const AABB& a, const MinMaxAABB& b)
{
    MinMaxAABB result = b;
    result.Encapsulate(a.GetMin());
    result.Encapsulate(a.GetMax());
    return AABB{(result.min + result.max) * 0.5f, (result.max - result.min) * 0.5f};
}

// The mesh must have at least one sub-mesh: with none, the upper bound would be -1 and std::clamp
// is undefined for reversed bounds. Callers therefore test the count first. With three sub-meshes,
// index 7 gives sub-mesh 2.
const SubMesh& SubMeshClamped(const Mesh& mesh, int index)
{
    const int last = static_cast<int>(mesh.GetSubMeshCount()) - 1;
    return mesh.GetSubMesh(static_cast<uint32_t>(std::clamp(index, 0, last)));
}

void HandOverCustomProperties(const BaseRenderer& renderer)
{
    if (const RendererPropertyBlock* block = renderer.GetCustomProperties())
        GetGfxDevice().SetMaterialProperties(block->GetView());
}

// One instance drawn alone with its own matrix.
void DrawBatchInstanceAlone(const RendererBatchEntry& instance, const ChannelBindings& channels)
{
    auto* renderer = static_cast<MeshRenderer*>(instance.renderer);
    Mesh* mesh = renderer->GetMeshUsedForRendering();
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return;
    // The buffer is asked for by the channels the shader reads; without one the instance is
    // skipped before any device state is touched.
    VBO* buffer = mesh->GetSharedVBO(channels.sourceMask);
    if (buffer == nullptr)
        return;
    HandOverCustomProperties(*renderer);
    GfxDevice& device = GetGfxDevice();
    device.SetInverseScale(renderer->GetTransformInfo().invScale);
    device.SetWorldMatrixAndType(instance.matrix, instance.transformType);
    DrawVBOSubMesh(channels, *buffer, *mesh, instance.subsetIndex);
}

// The renderers from instances[begin] on that draw sub-meshes of one combined mesh with
// the same transform type, topology and buffer, drawn by one call over their index ranges
// within the device's index limit (alone when the run is one, or the mesh has no indices).
// Returns the index after the run.
int DrawStaticBatchRun(const RendererBatchEntry* instances, int begin, int count, const ChannelBindings& channels,
                       Mesh& mesh, int staticBatch)
{
    const RendererBatchEntry& first = instances[begin];
    const uint32_t channelMask = channels.sourceMask;
    VBO* buffer = mesh.GetSharedVBO(channelMask);
    const uint32_t available = mesh.GetAvailableChannels();
    const SubMesh& firstSub = SubMeshClamped(mesh, first.subsetIndex);
    // A triangle strip counts three extra indices towards the limit, so a strip of 10 costs 13.
    const auto indicesOf = [](const SubMesh& sub) {
        return sub.indexCount + (sub.topology == kPrimitiveTriangleStrip ? 3u : 0u);
    };
    // The first instance is not held against the limit itself. If it alone exceeds it, no second
    // one can join and it is drawn alone below.
    uint32_t indexTotal = indicesOf(firstSub);
    int end = begin + 1;
    while (end < count)
    {
        const RendererBatchEntry& next = instances[end];
        auto* nextRenderer = static_cast<MeshRenderer*>(next.renderer);
        // Equal static batch indices mean the same cached mesh, and a renderer without subsets
        // reports 0, which never matches here because the caller passes a nonzero index.
        if (next.transformType != first.transformType || nextRenderer->GetStaticBatchIndex() != staticBatch)
            break;
        Mesh* nextMesh = nextRenderer->GetMeshUsedForRendering();
        if (nextMesh == nullptr || nextMesh->GetSubMeshCount() == 0)
            break;
        const SubMesh& nextSub = SubMeshClamped(*nextMesh, next.subsetIndex);
        // One call draws the run from a single vertex buffer with a single topology, so a
        // difference in either ends it. The renderer that breaks the run starts the next one in
        // RenderMultiple.
        if (nextSub.topology != firstSub.topology || nextMesh->GetSharedVBO(channelMask) != buffer ||
            nextMesh->GetAvailableChannels() != available ||
            indexTotal + indicesOf(nextSub) > GetStaticBatchIndexLimit())
            break;
        indexTotal += indicesOf(nextSub);
        ++end;
    }
    if (end - begin < 2 || mesh.GetIndexBuffer().empty())
    {
        for (int k = begin; k < end; ++k)
            DrawBatchInstanceAlone(instances[k], channels);
        return end;
    }
    GfxDevice& device = GetGfxDevice();
    // The first instance's property block, matrix and transform type stand for the whole run.
    HandOverCustomProperties(*first.renderer);
    device.BeginStaticBatching(channels, static_cast<PrimitiveTopology>(firstSub.topology));
    const auto* indices = reinterpret_cast<const uint16_t*>(mesh.GetIndexBuffer().data());
    for (int k = begin; k < end; ++k)
    {
        const SubMesh& part = SubMeshClamped(mesh, instances[k].subsetIndex);
        // firstByte is an offset in bytes, not in indices, although the index pointer is typed as
        // 16-bit.
        device.StaticBatchMesh(part.firstVertex, part.vertexCount, indices, part.firstByte, part.indexCount);
    }
    device.EndStaticBatching(*buffer, first.matrix, first.transformType, static_cast<int>(available));
    // The fence goes in after the draw and is recorded on the mesh, which ties the mesh to the
    // point where the render thread has finished reading it.
    mesh.SetRenderThreadFence(device.InsertCPUFence());
    return end;
}
}

MeshRenderer::MeshRenderer(MemLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode)
{
    // The mesh's user list holds only this node, so the owner is what leads a message back to the
    // renderer.
    m_MeshNode.SetOwner(this);
}

MeshRenderer::~MeshRenderer()
{
    FreeScaledMesh();
    // The node is part of this object, so it must leave the mesh's list before the memory goes.
    m_MeshNode.RemoveFromList();
}

void MeshRenderer::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, nullptr);
}

void MeshRenderer::InitializeClass()
{
    // Takes the place of the plain transform handler for this class: besides marking the transform
    // dirty it notes a changed scale, so a mere move or rotation does not cause the scaled copy to
    // be checked again.
    RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) {
            auto* renderer = static_cast<MeshRenderer*>(receiver);
            if ((data.data & kScaleChanged) != 0)
                renderer->m_CheckScaledMesh = true;
            renderer->TransformChanged();
        },
        kOnTransformChanged.parameterType);
    RegisterMessageHandler(
        kClassID, kOnDidModifyMeshBounds,
        [](Object* receiver, int, MessageData&) {
            auto* renderer = static_cast<MeshRenderer*>(receiver);
            // The transform must be marked dirty along with the bounds. After a non-uniform scale
            // the stored world matrix no longer contains the scale, and fresh unscaled bounds put
            // through it would come out too small: half width 1 under a scale of 2 would stay 1
            // instead of 2.
            renderer->m_TransformDirty = true;
            renderer->BoundsChanged();
        },
        kOnDidModifyMeshBounds.parameterType);
    // Drops the raw pointer before it can dangle. m_Mesh keeps its ID, so a later UpdateCachedMesh
    // resolves the mesh anew.
    RegisterMessageHandler(
        kClassID, kOnDidModifyMeshDelete,
        [](Object* receiver, int, MessageData&) { static_cast<MeshRenderer*>(receiver)->m_CachedMesh = nullptr; },
        kOnDidModifyMeshDelete.parameterType);
    RegisterMessageHandler(
        kClassID, kOnDidModifyMesh,
        [](Object* receiver, int, MessageData&) { static_cast<MeshRenderer*>(receiver)->OnDidModifyMesh(); },
        kOnDidModifyMesh.parameterType);
}

// Two flags are needed to renew the scaled copy: m_CheckScaledMesh gets past the early return in
// GetMeshUsedForRendering, and m_MeshChanged forces a new copy even when the scale is the same.
void MeshRenderer::OnDidModifyMesh()
{
    m_MeshChanged = true;
    m_CheckScaledMesh = true;
    m_TransformDirty = true;
    BoundsChanged();
}

void MeshRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Renderer::AwakeFromLoad(mode);
    UpdateCachedMesh();
}

void MeshRenderer::Deactivate(DeactivateOperation operation)
{
    Renderer::Deactivate(operation);
    FreeScaledMesh();
}

void MeshRenderer::SetSubsetIndex(int materialIndex, int subsetIndex)
{
    Renderer::SetSubsetIndex(materialIndex, subsetIndex);
    FreeScaledMesh();
}

void MeshRenderer::SetSharedMesh(InstanceID mesh)
{
    m_Mesh.SetInstanceID(mesh);
    UpdateCachedMesh();
}

// Does nothing when the mesh is unchanged. On the first load the cached pointer is still null, so
// subset indices read from disk survive; only replacing an existing mesh clears them.
void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh.Get();
    if (mesh == m_CachedMesh)
        return;
    // A new mesh drops the static batching subsets of the old one.
    if (m_CachedMesh != nullptr)
        ClearSubsetIndices();
    m_CheckScaledMesh = true;
    m_MeshChanged = true;
    m_CachedMesh = mesh;
    m_TransformDirty = true;
    BoundsChanged();
    // The node can be in one list at a time, so it leaves the old mesh's list before joining the
    // new one. With no mesh it stays unlinked.
    m_MeshNode.RemoveFromList();
    if (mesh != nullptr)
        mesh->AddObjectUser(m_MeshNode);
}

// Writes unscaled bounds into the transform information; UpdateTransformInfo applies a non-uniform
// scale afterwards and relies on getting the raw box here each time.
void MeshRenderer::UpdateLocalAABB()
{
    AABB& local = m_TransformInfo.localAABB;
    if (m_CachedMesh == nullptr)
    {
        local = AABB{};
        return;
    }
    if (GetSubsetIndices().empty() || m_CachedMesh->GetSubMeshCount() == 0)
    {
        local = m_CachedMesh->GetBounds();
        return;
    }
    // Subsets of a statically batched renderer name sub-meshes of its combined mesh; a stored
    // subset past the mesh's sub-meshes is clamped to the last one, as the draws do.
    const Mesh& mesh = *m_CachedMesh;
    const int materials = GetMaterialCount();
    if (materials == 1)
    {
        local = mesh_renderer::SubMeshClamped(mesh, GetSubsetIndex(0)).localAABB;
        return;
    }
    MinMaxAABB bounds = MinMaxAABB::Empty();
    AABB result{};
    for (int i = 0; i < materials; ++i)
    {
        // The running box starts empty, so the first pass yields just the first sub-mesh's box and
        // later passes grow it.
        result = mesh_renderer::UnionOfBoxes(mesh_renderer::SubMeshClamped(mesh, GetSubsetIndex(i)).localAABB, bounds);
        bounds.min = result.GetMin();
        bounds.max = result.GetMax();
    }
    local = materials > 0 ? result : AABB{};
}

void MeshRenderer::FreeScaledMesh()
{
    if (m_ScaledMesh == nullptr)
        return;
    // The renderer owns both parts: the copy is an engine object and goes through object
    // destruction, while its holder is plain heap memory.
    DestroySingleObject(m_ScaledMesh->mesh);
    delete m_ScaledMesh;
    m_ScaledMesh = nullptr;
    m_CheckScaledMesh = false;
}

Mesh* MeshRenderer::GetMeshUsedForRendering()
{
    if (m_CachedMesh == nullptr)
        return nullptr;
    // With no check pending the last choice stands. A renderer with subset indices draws from a
    // combined mesh, for which no scaled copy is made.
    if (!m_CheckScaledMesh || !GetSubsetIndices().empty())
        return m_ScaledMesh != nullptr ? m_ScaledMesh->mesh : m_CachedMesh;

    // Cleared before the work, so further calls in the same frame return at once until a message
    // sets it again.
    m_CheckScaledMesh = false;
    Transform* transform = GetRenderTransform();
    Matrix4x4f world;
    Matrix4x4f scale;
    float uniformScale = 1.0f;
    uint8_t type = 0;
    if (transform != nullptr)
        type = transform->CalculateTransformMatrixWithScale(world, scale, uniformScale);
    // Only a non-uniform scale without the odd-negative bit's help keeps a copy: the value 2 of
    // the two low bits, as the renderer base tests it.
    if ((type & 3) != kNonUniformScaleTransform || !m_CachedMesh->HasVertexData())
    {
        FreeScaledMesh();
        m_MeshChanged = false;
        return m_CachedMesh;
    }
    // An existing copy is kept if the mesh is unchanged and each scale entry lies within 1e-5:
    // going from 2 to 2.000001 reuses it, going to 2.001 refills it.
    if (m_ScaledMesh != nullptr && !m_MeshChanged)
    {
        bool equal = true;
        for (int i = 0; i < 16 && equal; ++i)
            equal = std::fabs(m_ScaledMesh->scale.m_Data[i] - scale.m_Data[i]) <= 1e-5f;
        if (equal)
            return m_ScaledMesh->mesh;
    }
    // The copy is created once and refilled on later changes, so the same Mesh object serves until
    // FreeScaledMesh.
    if (m_ScaledMesh == nullptr)
    {
        m_ScaledMesh = new ScaledMesh();
        Mesh* copy = CreateObjectOfType<Mesh>();
        copy->SetHideFlags(13);
        copy->AwakeFromLoad(kAwakeInstantiated);
        m_ScaledMesh->mesh = copy;
    }
    m_MeshChanged = false;
    m_ScaledMesh->scale = scale;
    // The source is the cached mesh and not the previous copy, so successive scales do not
    // multiply up.
    m_ScaledMesh->mesh->CopyTransformed(*m_CachedMesh, scale);
    return m_ScaledMesh->mesh;
}

void MeshRenderer::Render(int subsetIndex, const ChannelBindings& channels)
{
    Mesh* mesh = GetMeshUsedForRendering();
    if (mesh == nullptr)
        return;
    mesh_renderer::HandOverCustomProperties(*this);
    DrawMeshSubMesh(channels, *mesh, subsetIndex);
}

// The instance ID of the combined mesh, shared by the renderers that draw parts of it; 0 means not
// statically batched.
int MeshRenderer::GetStaticBatchIndex() const
{
    return (!GetSubsetIndices().empty() && m_CachedMesh != nullptr) ? m_CachedMesh->GetInstanceID() : 0;
}

uint32_t MeshRenderer::GetMeshIDSmall() const
{
    return m_CachedMesh != nullptr ? m_CachedMesh->GetMeshID() : 0;
}

bool MeshRenderer::CanDynamicBatch(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount)
{
    if (mesh.GetStreamCompression() != 0 || mesh.GetIndexBuffer().empty() ||
        vertexCount > mesh_renderer::kMaxDynamicBatchVertices)
        return false;
    // Counts the set bits of the mask as channels. With four, 225 vertices make 900 and pass,
    // while 226 make 904 and are refused.
    return vertexCount * static_cast<uint32_t>(std::popcount(channelMask)) <=
           mesh_renderer::kMaxDynamicBatchVertexChannelProducts;
}

// Each round takes the run that starts at i and moves i past it, so instances are drawn in the
// order given. A run is static, dynamic or a single instance.
void MeshRenderer::RenderMultiple(const RendererBatchEntry* instances, int count, const ChannelBindings& channels)
{
    using namespace mesh_renderer;
    GfxDevice& device = GetGfxDevice();
    const uint32_t channelMask = channels.sourceMask;
    int i = 0;
    while (i < count)
    {
        const RendererBatchEntry& first = instances[i];
        auto* renderer = static_cast<MeshRenderer*>(first.renderer);
        Mesh* mesh = renderer->GetMeshUsedForRendering();
        if (mesh == nullptr || mesh->GetSubMeshCount() == 0 || mesh->GetSharedVBO(channelMask) == nullptr)
        {
            ++i;
            continue;
        }
        const SubMesh& subMesh = SubMeshClamped(*mesh, first.subsetIndex);
        const uint32_t available = mesh->GetAvailableChannels();
        if (const int staticBatch = renderer->GetStaticBatchIndex(); staticBatch != 0)
        {
            i = DrawStaticBatchRun(instances, i, count, channels, *mesh, staticBatch);
            continue;
        }
        // Line strips stay out of merged runs, since joining two would connect the end of one to
        // the start of the next.
        const bool batchable = CanDynamicBatch(*mesh, channelMask, subMesh.vertexCount) &&
                               subMesh.indexCount <= kMaxDynamicBatchInstanceIndices &&
                               subMesh.topology != kPrimitiveLineStrip;
        int end = i + 1;
        uint32_t vertexTotal = subMesh.vertexCount;
        uint32_t indexTotal = subMesh.indexCount + (subMesh.topology == kPrimitiveTriangleStrip ? 3 : 0);
        if (batchable)
        {
            while (end < count)
            {
                const RendererBatchEntry& next = instances[end];
                auto* nextRenderer = static_cast<MeshRenderer*>(next.renderer);
                // A statically batched renderer ends the run, so that the outer loop can start a
                // static run with it.
                if (next.transformType != first.transformType || nextRenderer->GetStaticBatchIndex() != 0)
                    break;
                Mesh* nextMesh = nextRenderer->GetMeshUsedForRendering();
                if (nextMesh == nullptr || nextMesh->GetSubMeshCount() == 0)
                    break;
                const SubMesh& nextSub = SubMeshClamped(*nextMesh, next.subsetIndex);
                const uint32_t indices = nextSub.indexCount + (nextSub.topology == kPrimitiveTriangleStrip ? 3 : 0);
                // Limits are tested on the totals before the candidate is added. With 65400
                // vertices gathered, 135 more make 65535 and fit, while 136 more end the run.
                // Equal available channels give the merged vertices a single layout.
                if (nextSub.topology != subMesh.topology ||
                    !CanDynamicBatch(*nextMesh, channelMask, nextSub.vertexCount) ||
                    vertexTotal + nextSub.vertexCount >= kMaxDynamicBatchRunVertices ||
                    indexTotal + indices > kMaxDynamicBatchRunIndices ||
                    nextMesh->GetSharedVBO(channelMask) == nullptr || nextMesh->GetAvailableChannels() != available)
                    break;
                vertexTotal += nextSub.vertexCount;
                indexTotal += indices;
                ++end;
            }
        }
        if (end - i >= 2)
        {
            // A run without vertices or indices is passed over without opening a batch, but i
            // still moves past it.
            if (vertexTotal > 0 && indexTotal > 0)
            {
                // The fence number is fetched ahead so that each mesh can be marked while it is
                // being added; the matching fence is inserted only after the batch has ended.
                const uint32_t fence = device.GetNextCPUFence();
                device.BeginDynamicBatching(channels, available, vertexTotal, indexTotal,
                                            static_cast<PrimitiveTopology>(subMesh.topology));
                int lastType = first.transformType;
                for (int k = i; k < end; ++k)
                {
                    // The scaled copy was settled when the run was gathered, so this call returns
                    // the mesh that was measured there.
                    Mesh* instanceMesh = static_cast<MeshRenderer*>(instances[k].renderer)->GetMeshUsedForRendering();
                    const SubMesh& part = SubMeshClamped(*instanceMesh, instances[k].subsetIndex);
                    VertexBufferData vertices;
                    instanceMesh->GetVertexBufferData(vertices, available);
                    instanceMesh->SetRenderThreadFence(fence);
                    device.DynamicBatchMesh(instances[k].matrix, vertices, part.firstVertex, part.vertexCount,
                                            reinterpret_cast<const uint16_t*>(instanceMesh->GetIndexBuffer().data()),
                                            part.firstByte, part.indexCount);
                    lastType = instances[k].transformType;
                }
                // The batch is in world space: a uniform scale of the last instance is no longer
                // one the device can undo by a scalar.
                if ((lastType & kUniformScaleTransform) != 0)
                    lastType = (lastType & ~kUniformScaleTransform) | kNonUniformScaleTransform;
                // The vertices already carry each instance's matrix, so there is no scale left for
                // the device to undo.
                device.SetInverseScale(1.0f);
                device.EndDynamicBatching(lastType);
                device.InsertCPUFence();
            }
            i = end;
            continue;
        }
        DrawBatchInstanceAlone(first, channels);
        ++i;
    }
}
