/*
 * Draws the cloth component found on the same game object and suspends its simulation while no
 * camera sees it. UpdateTransformInfo keeps the culling box in step with the simulated vertices.
 * Render decides whether the vertex buffer is stale, takes over new results through
 * UpdateClothData and then has Upload interleave the channels the shader asks for. The cloth's
 * written vertex count is the signal between them: not 0 means unseen results, and UpdateClothData
 * clears it. The masks of uploaded and missing channels decide whether a draw with no new results
 * can reuse the buffer.
 */
#include "Runtime/dynamics/ClothRenderer.h"

#include <algorithm>
#include <cstring>

#include "Runtime/camera/mesh/VertexData.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/InteractiveCloth.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/RendererPropertyBlock.h"

ClothRenderer::ClothRenderer(MemLabel label, ObjectCreationMode mode) : Renderer(kRendererCloth, label, mode)
{
}

ClothRenderer::~ClothRenderer()
{
    if (m_VBO != nullptr)
    {
        // At shutdown the device may be gone before the renderer, so the buffer is handed back
        // only while there is one.
        if (GfxDevice* device = GetGfxDevicePointer())
            device->DeleteVBO(m_VBO);
        m_VBO = nullptr;
    }
}

void ClothRenderer::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void ClothRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_PauseWhenNotVisible, "m_PauseWhenNotVisible");
}

IMPLEMENT_OBJECT_SERIALIZE(ClothRenderer)

void ClothRenderer::Reset()
{
    Super::Reset();
    m_PauseWhenNotVisible = true;
}

void ClothRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    GfxDevice* device = GetGfxDevicePointer();
    // This runs again on later loads, so an existing buffer is kept. With no device yet, Render
    // makes the buffer at the first draw.
    if (m_VBO == nullptr && device != nullptr)
    {
        m_VBO = device->CreateVBO();
        if (m_VBO != nullptr)
        {
            m_VBO->SetVertexStreamMode(0, kStreamModeDynamic);
            m_VBO->SetIndicesDynamic(true);
        }
    }
    // No channel counts as uploaded now, which makes the next draw fill the buffer again even if
    // the simulation wrote nothing.
    m_UploadedChannels = 0;
    m_MissingChannels = 0;
}

Darev::InteractiveCloth* ClothRenderer::GetCloth() const
{
    // Looked up at each use and not cached, so a cloth added or removed later is noticed. Callers
    // must handle null.
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->QueryComponent<Darev::InteractiveCloth>() : nullptr;
}

void ClothRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    // Only a pause made by this renderer is undone, which keeps the cloth's suspension count
    // balanced. m_PauseWhenNotVisible is not asked here: if it was switched off while the cloth
    // was hidden, the pause still has to end.
    if (!m_PausedByVisibility)
        return;
    m_PausedByVisibility = false;
    if (Darev::InteractiveCloth* cloth = GetCloth())
        cloth->SetSuspended(false);
}

void ClothRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    Darev::InteractiveCloth* cloth = GetCloth();
    // The m_PausedByVisibility test stops a second suspension that a single RendererBecameVisible
    // could not take back.
    if (!m_PauseWhenNotVisible || m_PausedByVisibility || cloth == nullptr)
        return;
    m_PausedByVisibility = true;
    cloth->SetSuspended(true);
}

void ClothRenderer::UpdateClothData()
{
    Darev::InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr)
        return;
    // The cloth takes over its results first. Clearing the count then marks them as seen, and the
    // bounds are measured last, from the arrays that will be drawn.
    cloth->UpdateClothData();
    cloth->ClearWrittenVertexCount();
    UpdateBounds();
}

void ClothRenderer::UpdateBounds()
{
    Darev::InteractiveCloth* cloth = GetCloth();
    const uint32_t count = cloth != nullptr ? cloth->GetVertexCount() : 0;
    const DynamicArray<Vector3f>* positions = cloth != nullptr ? &cloth->GetDrawnPositions() : nullptr;
    if (count > 0 && positions != nullptr && !positions->empty())
    {
        // The box starts at the first vertex and not at the world origin, which would otherwise
        // always be inside it. A single vertex gives a box of zero extents there.
        m_ClothBounds = AABB{(*positions)[0], Vector3f::Zero()};
        const size_t n = std::min<size_t>(count, positions->size());
        for (size_t i = 1; i < n; ++i)
            m_ClothBounds.Encapsulate((*positions)[i]);
    }
    else
    {
        m_ClothBounds = AABB{Vector3f::Zero(), Vector3f::Zero()};
    }
    BoundsChanged();
    m_ClothBoundsDirty = false;
}

// The cloth's vertices are in world space already.
void ClothRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix.SetIdentity();
    info.invScale = 1.0f;
    info.transformType = 0;
    Darev::InteractiveCloth* cloth = GetCloth();
    // True until the bounds have been computed once. Without a cloth UpdateClothData returns early
    // and the flag stays set, so a cloth added later is still picked up.
    if (m_ClothBoundsDirty)
        UpdateClothData();
    else if (cloth != nullptr && cloth->GetWrittenVertexCount() != 0)
        UpdateBounds();  // the draw takes the new data over; culling needs where it is now
    info.worldAABB = m_ClothBounds;
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
    // The box is computed in world space, so the local one is derived backwards from it, through a
    // matrix without scale to match the invScale of 1 above.
    info.localAABB = transform != nullptr ? TransformAABB(m_ClothBounds, transform->GetWorldToLocalMatrixNoScale())
                                          : m_ClothBounds;
}

void ClothRenderer::Upload(uint32_t neededChannels)
{
    Darev::InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr || m_VBO == nullptr)
        return;
    const DynamicArray<Vector3f>& positions = cloth->GetDrawnPositions();
    const DynamicArray<Vector3f>& normals = cloth->GetDrawnNormals();
    const size_t n = positions.size();
    DynamicArray<ColorRGBA32>& colors = cloth->GetColors();
    // Colours follow the number of drawn positions, which may grow. Only the new entries turn
    // white: going from 4 to 6 vertices keeps four colours and adds two white ones, so the colour
    // channel can always be offered.
    if (colors.size() != n)
    {
        const size_t old = colors.size();
        colors.resize_initialized(n);
        for (size_t i = old; i < n; ++i)
            colors[i] = ColorRGBA32(255, 255, 255, 255);
    }
    // Normals are kept beside the positions, one each.
    uint32_t available = kVertexPositionMask | kVertexColorMask | (normals.size() == n ? kVertexNormalMask : 0u);
    if (cloth->GetUV().size() == n)
        available |= kVertexTexCoord0Mask;
    if (cloth->GetUV1().size() == n)
        available |= kVertexTexCoord1Mask;
    if (cloth->GetTangents().size() == n)
        available |= kVertexTangentMask;
    // If a shader wants positions, normals and a second UV set but the cloth has no second set,
    // that one bit lands here and the other two are uploaded. Positions are added even when not
    // asked for, because the copy loop writes them unconditionally.
    m_MissingChannels = neededChannels & ~available;
    const uint32_t channels = (neededChannels & available) | kVertexPositionMask;

    VertexBufferData data;
    uint32_t offset = 0;
    // Offsets are handed out in ascending channel order. The copy loop below must write the same
    // channels in the same order and sizes, or the shader reads shifted data. Position, normal and
    // first UV, for example, sit at bytes 0, 12 and 24 of a 32-byte vertex.
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channels & (1u << channel)) == 0)
            continue;
        ChannelInfo& info = data.channels[channel];
        info.stream = 0;
        info.offset = static_cast<uint8_t>(offset);
        info.format = static_cast<uint8_t>(GetDefaultChannelFormat(channel));
        info.dimension = static_cast<uint8_t>(GetDefaultChannelDimension(channel));
        offset += static_cast<uint32_t>(GetDefaultChannelByteSize(channel));
    }
    const uint32_t vertexCount = cloth->GetRenderVertexCount();
    data.streams[0].channelMask = channels;
    data.streams[0].stride = static_cast<uint8_t>(offset);
    data.vertexCount = static_cast<int32_t>(vertexCount);
    m_VBO->SetVertexStreamMode(0, kStreamModeWritePersist);
    m_VBO->UpdateVertexData(data);
    MappedVertexStream mapped;
    if (!m_VBO->MapVertexStream(mapped, 0))
        return;
    // One pass writing each vertex whole, front to back; every copy has a fixed size and the
    // channel tests do not change within the loop. The arrays all hold n entries.
    const uint32_t stride = offset;
    const size_t count = std::min<size_t>(vertexCount, n);
    const bool withNormals = (channels & kVertexNormalMask) != 0;
    const bool withColors = (channels & kVertexColorMask) != 0;
    const bool withUV = (channels & kVertexTexCoord0Mask) != 0;
    const bool withUV1 = (channels & kVertexTexCoord1Mask) != 0;
    const bool withTangents = (channels & kVertexTangentMask) != 0;
    const Vector2f* uv = cloth->GetUV().data();
    const Vector2f* uv1 = cloth->GetUV1().data();
    const Vector4f* tangents = cloth->GetTangents().data();
    uint8_t* vertex = mapped.buffer;
    for (size_t i = 0; i < count; ++i, vertex += stride)
    {
        uint8_t* out = vertex;
        std::memcpy(out, &positions[i], sizeof(Vector3f));
        out += sizeof(Vector3f);
        if (withNormals)
        {
            std::memcpy(out, &normals[i], sizeof(Vector3f));
            out += sizeof(Vector3f);
        }
        if (withColors)
        {
            std::memcpy(out, &colors[i], sizeof(ColorRGBA32));
            out += sizeof(ColorRGBA32);
        }
        if (withUV)
        {
            std::memcpy(out, &uv[i], sizeof(Vector2f));
            out += sizeof(Vector2f);
        }
        if (withUV1)
        {
            std::memcpy(out, &uv1[i], sizeof(Vector2f));
            out += sizeof(Vector2f);
        }
        if (withTangents)
            std::memcpy(out, &tangents[i], sizeof(Vector4f));
    }
    m_VBO->UnmapVertexStream(0);
    // Recorded only after the stream was mapped and filled; a failed map leaves the earlier mask
    // and upload count standing.
    m_UploadedChannels = channels;
    const DynamicArray<uint16_t>& indices = cloth->GetDrawnIndices();
    IndexBufferData indexData;
    indexData.indices = indices.data();
    indexData.count = std::min<uint64_t>(cloth->GetRenderIndexCount(), indices.size());
    m_VBO->UpdateIndexData(indexData);
    ++m_UploadCount;
}

void ClothRenderer::Render(int, const ChannelBindings& channels)
{
    Darev::InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr || (cloth->GetVertexCount() == 0 && cloth->GetWrittenVertexCount() == 0))
        return;
    if (m_VBO == nullptr)
    {
        GfxDevice* device = GetGfxDevicePointer();
        if (device == nullptr || (m_VBO = device->CreateVBO()) == nullptr)
            return;
        m_VBO->SetVertexStreamMode(0, kStreamModeDynamic);
        m_VBO->SetIndicesDynamic(true);
    }
    // Read before UpdateClothData, which resets the count.
    const bool newData = cloth->GetWrittenVertexCount() != 0;
    // A channel the cloth cannot give is asked for once, not at every draw.
    const bool newChannels = (channels.sourceMask & ~(m_UploadedChannels | m_MissingChannels)) != 0;
    if (newData || newChannels || m_UploadedChannels == 0 || m_VBO->IsVertexBufferLost())
    {
        if (newData)
            UpdateClothData();
        Upload(channels.sourceMask);
    }
    if (const RendererPropertyBlock* block = GetCustomProperties())
        GetGfxDevice().SetMaterialProperties(block->GetView());
    // The count is limited to the indices that exist, the same limit Upload applies.
    const uint32_t indexCount = std::min<uint32_t>(cloth->GetRenderIndexCount(),
                                                   static_cast<uint32_t>(cloth->GetDrawnIndices().size()));
    m_VBO->DrawVBO(channels, 0, indexCount, kPrimitiveTriangles, 0, cloth->GetRenderVertexCount());
}
