/*
 * Keeps a mesh's vertices, indices, skin and blend shapes in memory and derives from them the GPU
 * buffer, bounds, bone caches and physics meshes. Loading runs from AwakeFromLoadThreaded, which
 * cooks physics data, to AwakeFromLoad, which checks the stored geometry and then uploads it.
 * Later edits are reported through SetChannelsDirty; its dirty flags make the next GetSharedVBO
 * refill the buffer through CreateSharedVBO. Derived data is mostly built on first request and
 * kept until cleared. Code that resizes or frees the vertex data waits for the render thread
 * first, or runs when the data is no longer to be read.
 */
#include "Runtime/camera/mesh/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/modules/IPhysics.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"

namespace
{
// One pool of small ids shared by the meshes; each mesh takes its id at the end of AwakeFromLoad
// and gives it back in ReleaseResources.
MeshIDAllocator gMeshSmallIDs;

constexpr int kPhysicsKindTriangleMesh = kPhysicsMeshTriangle;
constexpr int kPhysicsKindClothMesh = kPhysicsMeshCloth;
constexpr int kPhysicsKindConvexMesh = kPhysicsMeshConvex;

// Inline: the kits recompute sub-mesh boxes for every mesh they rebuild each frame.
inline void FoldPointIntoBox(MinMaxAABB& box, const Vector3f& point)
{
    // The box's value has to stay the first argument: the comparison with a NaN is false, and
    // std::min and std::max then return their first argument.
    box.min.x = std::min(box.min.x, point.x);
    box.min.y = std::min(box.min.y, point.y);
    box.min.z = std::min(box.min.z, point.z);
    box.max.x = std::max(box.max.x, point.x);
    box.max.y = std::max(box.max.y, point.y);
    box.max.z = std::max(box.max.z, point.z);
}

// MinMaxAABB::IsEmpty inline, for the box of every sub-mesh the kits rebuild.
inline bool IsEmptyBox(const MinMaxAABB& box)
{
    // Matches the untouched start value, where the minimum is still +infinity on all axes or the
    // maximum still -infinity. A box fed only NaN points also stays in that state.
    return (box.min.x == INFINITY && box.min.y == INFINITY && box.min.z == INFINITY) ||
           (box.max.x == -INFINITY && box.max.y == -INFINITY && box.max.z == -INFINITY);
}

// Turns corners into centre and half size: a minimum of 2 and a maximum of 6 on one axis give
// centre 4 and extent 2.
AABB BoxFromMinMax(const MinMaxAABB& box)
{
    AABB result;
    result.center = (box.max + box.min) * 0.5f;
    result.extents = (box.max - box.min) * 0.5f;
    return result;
}
}

// Hands out the most recently released id, or grows the table when none is free. Free ids form a
// linked list inside m_Slots itself: slot 0 holds the first free id, each free slot holds the next
// one, and 0 ends the list. After Release(3) and then Release(5), slot 0 holds 5 and slot 5 holds
// 3, so the next two calls return 5 and then 3.
uint32_t MeshIDAllocator::Allocate()
{
    const uint32_t head = m_Slots[0];
    if (head != 0)
    {
        m_Slots[0] = m_Slots[head];
        // A slot in use holds 0, the same value a newly pushed slot gets below.
        m_Slots[head] = 0;
        return head;
    }
    m_Slots.push_back(0);
    return static_cast<uint32_t>(m_Slots.size() - 1);
}

void MeshIDAllocator::Release(uint32_t id)
{
    // Id 0 means "no id" and its slot is the list head, so it must not be linked in as a free id.
    if (id == 0 || id >= m_Slots.size())
        return;
    // The old head has to be saved in the released slot before slot 0 is overwritten, or the rest
    // of the free list would be lost.
    m_Slots[id] = m_Slots[0];
    m_Slots[0] = id;
}

uint32_t AllocateMeshSmallID()
{
    return gMeshSmallIDs.Allocate();
}

void ReleaseMeshSmallID(uint32_t id)
{
    gMeshSmallIDs.Release(id);
}

void NotifyAssetUsers(AssetUserList& users, int event)
{
    AssetUserNode* node = users.First();
    while (node != nullptr && node != users.End())
    {
        // The next node is read before the callback, so a user that unlinks its own node while
        // being told does not end the walk early.
        AssetUserNode* next = node->GetNext();
        AssetUser* user = node->GetOwner();
        if (event == kAssetDeleted)
            user->OnAssetDeleted();
        else if (event == kAssetBoundsChanged)
            user->OnAssetBoundsChanged();
        node = next;
    }
}

// A new mesh starts with one empty sub-mesh, so sub-mesh 0 can be addressed before any geometry is
// set.
Mesh::Mesh(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    m_SubMeshes.resize(1);
}

Mesh::~Mesh()
{
    // Resources go first because this step still walks both user lists to tell the users; the
    // lists are emptied only afterwards.
    ReleaseResources();
    m_ObjectUsers.Clear();
    m_IntermediateUsers.Clear();
}

void Mesh::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// Tells the users, then frees the physics meshes, the GPU buffer and the small id. Each handle is
// reset once dealt with, so a second call, such as the one from the destructor, finds nothing left
// to free.
bool Mesh::ReleaseResources()
{
    // The render thread may still be reading the buffers that are freed below.
    WaitOnRenderThreadUse();
    NotifyObjectUsers(kOnDidModifyMeshDelete);
    NotifyAssetUsers(m_IntermediateUsers, kAssetDeleted);
    if (IPhysics* physics = GetIPhysics())
    {
        if (m_SharedPhysics.triangleMesh != nullptr)
            physics->ReleaseTriangleMesh(m_SharedPhysics.triangleMesh);
        if (m_SharedPhysics.convexMesh != nullptr)
            physics->ReleaseConvexMesh(m_SharedPhysics.convexMesh);
        if (m_SharedPhysics.clothMesh != nullptr)
            physics->ReleaseClothMesh(m_SharedPhysics.clothMesh);
    }
    m_SharedPhysics.triangleMesh = nullptr;
    m_SharedPhysics.convexMesh = nullptr;
    m_SharedPhysics.clothMesh = nullptr;
    if (m_VBO != nullptr)
    {
        // The device can already be gone at shutdown; the pointer is then only dropped.
        if (GfxDevice* device = GetGfxDevicePointer())
            device->DeleteVBO(m_VBO);
        m_VBO = nullptr;
    }
    if (m_SmallID != 0)
    {
        ReleaseMeshSmallID(m_SmallID);
        m_SmallID = 0;
    }
    return true;
}

// Does the costly cooking ahead of AwakeFromLoad. The results are streams, not finished meshes:
// they sit in the same handle fields until AwakeFromLoad replaces them, so the handles must not be
// used as meshes in between.
void Mesh::AwakeFromLoadThreaded()
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return;
    if ((m_MeshUsageFlags & 4) != 0)
        m_SharedPhysics.triangleMesh = physics->CookMeshToStream(*this, kPhysicsKindTriangleMesh);
    if ((m_MeshUsageFlags & 2) != 0)
        m_SharedPhysics.clothMesh = physics->CookMeshToStream(*this, kPhysicsKindClothMesh);
}

// Finishes loading: turns cooked streams into physics meshes, checks the stored geometry, uploads
// it and takes a small id if the mesh has none yet.
void Mesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeFromLoad(mode);
    // Physics meshes already held are only marked stale here, not released.
    if ((mode & 1) == 0 && (m_SharedPhysics.triangleMesh != nullptr || m_SharedPhysics.clothMesh != nullptr))
        m_SharedPhysics.stale = true;
    if ((mode & 2) != 0)
    {
        IPhysics* physics = GetIPhysics();
        void** handles[2] = {&m_SharedPhysics.triangleMesh, &m_SharedPhysics.clothMesh};
        for (int kind = 0; kind < 2; ++kind)
        {
            // The handle still holds the stream from AwakeFromLoadThreaded. It is copied out first
            // because the handle is overwritten with the finished mesh, after which the stream is
            // deleted.
            void* stream = *handles[kind];
            if (stream == nullptr)
                continue;
            *handles[kind] = physics != nullptr ? physics->CreateMeshFromStream(kind, stream) : nullptr;
            if (physics != nullptr)
                physics->DeleteStream(stream);
        }
    }
    // Must come before the upload, which may free the vertices and indices that the check reads.
    ValidateStoredGeometry();
    UploadMeshData(!m_IsReadable);
    if (m_SmallID == 0)
        m_SmallID = AllocateMeshSmallID();
}

// Makes stored data fit for the code that later indexes without tests. A bad sub-mesh is emptied
// but kept, so the numbers of the other sub-meshes do not shift; bad skin or blend shapes are
// dropped whole.
void Mesh::ValidateStoredGeometry()
{
    const uint32_t vertexCount = GetVertexCount();
    // Indices are 2 bytes wide, so an odd last byte is ignored: 13 stored bytes count as 12.
    const size_t indexBytes = m_IndexBuffer.size() & ~size_t(1);
    for (size_t i = 0; i < m_SubMeshes.size(); ++i)
    {
        SubMesh& subMesh = m_SubMeshes[i];
        // The start is tested before the length, so the subtraction cannot wrap below zero, and
        // the byte count is formed in 64 bits so that a huge index count cannot overflow. With 12
        // bytes and a start of 4, 4 indices need 8 bytes and pass, while 5 need 10 and fail.
        bool valid = (subMesh.firstByte & 1u) == 0 && subMesh.topology >= kPrimitiveTriangles &&
                     subMesh.topology <= kPrimitivePoints && subMesh.firstByte <= indexBytes &&
                     static_cast<uint64_t>(subMesh.indexCount) * 2 <= indexBytes - subMesh.firstByte;
        if (valid)
        {
            const uint8_t* bytes = m_IndexBuffer.data() + subMesh.firstByte;
            for (uint32_t k = 0; k < subMesh.indexCount && valid; ++k)
            {
                uint16_t index;
                // Copied rather than read through a cast pointer, so the read depends on neither
                // alignment nor aliasing.
                std::memcpy(&index, bytes + k * 2, 2);
                valid = index < vertexCount;
            }
        }
        if (!valid)
        {
            LogError("Mesh sub-mesh " + std::to_string(i) + " of '" + GetName() +
                         "' describes indices outside its buffer or vertices; it is emptied.",
                     GetInstanceID());
            subMesh.indexCount = 0;
            subMesh.firstVertex = 0;
            subMesh.vertexCount = 0;
            subMesh.topology = kPrimitiveTriangles;
            // Keeps the start even and within the buffer: a start of 15 with 12 index bytes
            // becomes 14 and then 12, where GetSubMeshIndexData returns null.
            subMesh.firstByte = std::min<uint32_t>(subMesh.firstByte & ~1u, static_cast<uint32_t>(indexBytes));
            subMesh.localAABB = AABB{};
        }
    }
    // An empty skin is legal and means the mesh is not skinned. Otherwise there has to be one
    // entry per vertex, as the skin is indexed by vertex number.
    if (!m_Skin.empty() && m_Skin.size() != vertexCount)
    {
        LogError(std::string("Mesh '") + GetName() + "' stores bone weights for another vertex count; they are dropped.",
                 GetInstanceID());
        m_Skin.clear();
    }
    if (!m_Shapes.IsConsistent(vertexCount))
    {
        LogError(std::string("Mesh '") + GetName() + "' stores blend shapes out of range; they are dropped.",
                 GetInstanceID());
        m_Shapes.Clear();
    }
}

// Blend shapes choose the skinned layout even when there are no bone weights.
VertexStreamsLayout Mesh::GetStreamsLayout() const
{
    if (!m_Skin.empty() || !m_Shapes.channels.empty())
        return kSkinnedStreamsLayout;
    return kSingleStreamLayout;
}

VertexChannelsLayout Mesh::GetChannelsLayout() const
{
    // The compressed layouts are used only where the device reads half floats; elsewhere the
    // compression setting has no effect and the default layout applies.
    if (GetDeviceCapabilities().hasHalfFloatVertex)
    {
        if (m_StreamCompression == 2)
            return kCompressedAggressiveChannelsLayout;
        if (m_StreamCompression == 1)
            return kCompressedChannelsLayout;
    }
    return kDefaultChannelsLayout;
}

// Brings the vertex data to the given count, channels and layout, and returns the mask of channels
// that were not there before, so the caller knows which ones need values. A return of 0 means no
// channel was added, not that nothing changed: the count or layout may still differ.
uint32_t Mesh::ResizeVertices(uint32_t vertexCount, uint32_t channelMask, const VertexStreamsLayout& streams,
                              const VertexChannelsLayout& channels)
{
    const uint32_t oldMask = m_VertexData.GetChannelMask();
    if (vertexCount == m_VertexData.GetVertexCount() && channelMask == oldMask &&
        m_VertexData.ConformsToStreamsLayout(streams) && m_VertexData.ConformsToChannelsLayout(channels))
        return 0;
    // Resizing can move the storage, so the render thread must be done with it; the early return
    // above spares an unchanged mesh this wait.
    WaitOnRenderThreadUse();
    m_VertexData.Resize(vertexCount, channelMask, streams, channels);
    // The skin follows the vertex count so that both keep one entry per vertex.
    if (!m_Skin.empty())
        m_Skin.resize_initialized(vertexCount, BoneInfluence{});
    return channelMask & ~oldMask;
}

uint32_t Mesh::FormatVertices(uint32_t vertexCount, uint32_t channelMask)
{
    return ResizeVertices(vertexCount, channelMask, GetStreamsLayout(), GetChannelsLayout());
}

// Writes start values for the masked channels over the vertices from firstVertex up to firstVertex
// + count: white for colours, a copy of uv0 for uv1 if uv0 exists, and zero for the rest. Masked
// channels the mesh does not have are skipped.
void Mesh::InitChannelsToDefault(uint32_t firstVertex, uint32_t count, uint32_t channelMask)
{
    const VertexData& data = m_VertexData;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if ((channelMask & (1u << channel)) == 0 || !data.HasChannel(channel))
            continue;
        StrideIterator<uint8_t> it = data.GetChannelBegin<uint8_t>(channel);
        const ChannelInfo& info = data.GetChannel(channel);
        const uint32_t size = GetChannelFormatSize(info.format) * info.dimension;
        const bool copyUv0 = channel == kVertexChannelTexCoord1 && data.HasChannel(kVertexChannelTexCoord0);
        StrideIterator<uint8_t> uv0 = data.GetChannelBegin<uint8_t>(kVertexChannelTexCoord0);
        for (uint32_t v = firstVertex; v < firstVertex + count; ++v)
        {
            uint8_t* destination = &it[v];
            if (channel == kVertexChannelColor)
            {
                const uint32_t white = 0xFFFFFFFFu;
                std::memcpy(destination, &white, 4);
            }
            else if (copyUv0)
                std::memcpy(destination, &uv0[v], size);
            else
                std::memset(destination, 0, size);
        }
    }
}

// Adds a white colour channel when one is asked for and missing. This can reformat the vertex
// data, so pointers into it taken earlier may no longer hold.
void Mesh::AddColorsIfRequested(uint32_t channelMask)
{
    if (!HasVertexData() || (channelMask & kVertexColorMask) == 0 || m_VertexData.HasChannel(kVertexChannelColor))
        return;
    FormatVertices(GetVertexCount(), GetAvailableChannels() | kVertexColorMask);
    InitChannelsToDefault(0, GetVertexCount(), kVertexColorMask);
}

// The devices here keep colours in the stored byte order, so only the flag follows the
// preference.
void Mesh::SwizzleColorsIfNeeded()
{
    if (m_ColorsInDeviceOrder != kDeviceVertexColorsSwapped)
        m_ColorsInDeviceOrder = !m_ColorsInDeviceOrder;
}

// Has to be called after vertices or indices are edited: it schedules the upload, drops what was
// derived from the old shape and tells the users. The flags are only ever added to here;
// CreateSharedVBO clears them.
void Mesh::SetChannelsDirty(uint32_t channelMask, bool indicesChanged)
{
    m_VerticesDirty |= channelMask != 0;
    m_IndicesDirty |= indicesChanged;
    // Physics meshes and bone boxes depend on shape alone, so a change of colours or uvs leaves
    // them in place.
    if ((channelMask & kVertexPositionMask) != 0 || indicesChanged)
    {
        m_SharedPhysics.MarkStale();
        // Most meshes never had bone boxes: no call into the allocator for them.
        if (m_CachedBonesBounds.data() != nullptr)
            m_CachedBonesBounds.clear();
    }
    NotifyObjectUsers(kOnDidModifyMesh);
}

void Mesh::SendToObjectUsers(const MessageIdentifier& message)
{
    ObjectUserNode* node = m_ObjectUsers.First();
    while (node != nullptr && node != m_ObjectUsers.End())
    {
        // Read before sending, as the receiver may take itself off the list while handling the
        // message.
        ObjectUserNode* next = node->GetNext();
        MessageData data;
        data.type = kClassID;
        data.data = reinterpret_cast<uintptr_t>(this);
        SendMessageToObject(node->GetOwner(), message, data);
        node = next;
    }
}

// Blocks until the GPU device reports the stored fence as passed. Without a device there is
// nothing to wait for, and the pending mark is cleared all the same.
void Mesh::WaitOnRenderThreadFence()
{
    if (GfxDevice* device = GetGfxDevicePointer())
        device->WaitOnCPUFence(m_RenderThreadFence);
    m_RenderThreadFencePending = false;
}

void Mesh::SetRenderThreadFence(uint32_t fence)
{
    m_RenderThreadFence = fence;
    m_RenderThreadFencePending = true;
}

void Mesh::NotifyBoundsChanged()
{
    NotifyObjectUsers(kOnDidModifyMeshBounds);
    NotifyAssetUsers(m_IntermediateUsers, kAssetBoundsChanged);
}

void Mesh::RecalculateBounds()
{
    RecalculateBoundsInternal();
    NotifyBoundsChanged();
}

// Rebuilds the box of the mesh and of each sub-mesh without telling the users; RecalculateBounds
// adds that step.
void Mesh::RecalculateBoundsInternal()
{
    MinMaxAABB box = MinMaxAABB::Empty();
    StrideIterator<Vector3f> positions = m_VertexData.GetChannelBegin<Vector3f>(kVertexChannelPosition);
    const uint32_t vertexCount = positions.IsNull() ? 0 : GetVertexCount();
    for (uint32_t v = 0; v < vertexCount; ++v)
        FoldPointIntoBox(box, positions[v]);
    // Each blend shape offset is added on its own to the base position: a vertex at x = 1 with an
    // offset of 2 also folds in x = 3. Offsets from several shapes are not summed.
    for (const BlendShapeVertex& delta : m_Shapes.vertices)
    {
        if (delta.index < vertexCount)
            FoldPointIntoBox(box, positions[delta.index] + delta.vertex);
    }
    m_LocalAABB = GetVertexCount() == 0 ? AABB{} : BoxFromMinMax(box);
    for (uint32_t s = 0; s < GetSubMeshCount(); ++s)
        RecalculateSubmeshBounds(s);
}

void Mesh::RecalculateSubmeshBounds(uint32_t subMesh)
{
    RecalculateSubmeshBounds(subMesh, false);
}

// Builds the box from the base positions the sub-mesh's indices refer to, without blend shapes.
// Pass true for indicesChecked only if every index is known to be below the vertex count, since
// that turns off the test on each one.
void Mesh::RecalculateSubmeshBounds(uint32_t subMesh, bool indicesChecked)
{
    SubMesh& record = m_SubMeshes[subMesh];
    const uint16_t* indices = GetSubMeshIndexData(subMesh);
    StrideIterator<Vector3f> positions = m_VertexData.GetChannelBegin<Vector3f>(kVertexChannelPosition);
    if (record.indexCount == 0 || indices == nullptr || positions.IsNull())
    {
        record.localAABB = AABB{};
        return;
    }
    // Every point in index order; std::min and std::max keep the box's value when the point's is
    // NaN or equal to it. An index past the vertices is skipped; indices the caller has just
    // checked need no test.
    const uint32_t vertexCount = GetVertexCount();
    MinMaxAABB box = MinMaxAABB::Empty();
    for (uint32_t i = 0; i < record.indexCount; ++i)
    {
        const uint32_t index = indices[i];
        if (!indicesChecked && index >= vertexCount)
            continue;
        FoldPointIntoBox(box, positions[index]);
    }
    // If no usable point was folded in, the corners are still infinite and their sum would give a
    // NaN centre, so a default box is stored instead.
    record.localAABB = IsEmptyBox(box) ? AABB{} : BoxFromMinMax(box);
}

void Mesh::SetBounds(const AABB& bounds)
{
    m_LocalAABB = bounds;
    NotifyBoundsChanged();
}

// Returns the mesh's GPU buffer, refilled first if data changed or a channel was never uploaded.
// The result is null when the mesh has no indices and never had a buffer.
VBO* Mesh::GetSharedVBO(uint32_t channelMask)
{
    // UploadMeshData may already have freed the source arrays of such a mesh, so its buffer is
    // returned as it is, whatever channels are asked for.
    if (!m_IsReadable && !m_KeepVertices && m_VBO != nullptr)
        return m_VBO;
    // A dynamic buffer can lose its contents on the device; marking the vertices dirty makes the
    // code below fill it again.
    if (m_Dynamic && m_VBO != nullptr && m_VBO->IsVertexBufferLost())
        m_VerticesDirty = true;
    if (channelMask == 0)
        channelMask = kVertexPositionMask;
    if ((channelMask & ~m_UploadedChannels) != 0 || m_VerticesDirty || m_IndicesDirty)
        CreateSharedVBO(channelMask);
    return m_VBO;
}

void Mesh::CreateSharedVBO(uint32_t channelMask)
{
    if (m_IndexBuffer.empty())
    {
        if (m_VBO != nullptr)
        {
            GetGfxDevice().DeleteVBO(m_VBO);
            m_VBO = nullptr;
        }
        return;
    }
    if (m_VBO == nullptr)
        m_VBO = GetGfxDevice().CreateVBO();
    // Channels uploaded once stay in the set, so users asking for different channels in turn do
    // not force an upload each time. With mask 3 uploaded, a request for 4 uploads 7, and later
    // requests for 3 or 4 find all they need.
    const uint32_t channels = channelMask | m_UploadedChannels;
    if (m_VerticesDirty || channels != m_UploadedChannels)
    {
        if (m_Dynamic)
            m_VBO->SetVertexStreamMode(0, kStreamModeDynamic);
        VertexBufferData vertices;
        GetVertexBufferData(vertices, channels);
        m_VBO->UpdateVertexData(vertices);
    }
    if (m_IndicesDirty)
    {
        if (m_Dynamic)
            m_VBO->SetIndicesDynamic(true);
        IndexBufferData indices;
        GetIndexBufferData(indices);
        m_VBO->UpdateIndexData(indices);
    }
    m_VerticesDirty = false;
    m_IndicesDirty = false;
    m_UploadedChannels = channels;
}

// Fills a buffer owned by the caller and leaves the dirty flags and the mesh's own buffer alone.
// Returns false, with the buffer untouched, if there are no indices.
bool Mesh::UploadToVBO(uint32_t channelMask, VBO& buffer)
{
    if (m_IndexBuffer.empty())
        return false;
    VertexBufferData vertices;
    GetVertexBufferData(vertices, channelMask);
    buffer.UpdateVertexData(vertices);
    IndexBufferData indices;
    GetIndexBufferData(indices);
    buffer.UpdateIndexData(indices);
    return true;
}

void Mesh::GetVertexBufferData(VertexBufferData& out, uint32_t channelMask)
{
    // Must come first: adding colours can reformat the vertex data, which would outdate the layout
    // and the data pointer copied below.
    AddColorsIfRequested(channelMask);
    std::copy(m_VertexData.GetChannels(), m_VertexData.GetChannels() + kVertexChannelCount, out.channels);
    std::copy(m_VertexData.GetStreams(), m_VertexData.GetStreams() + kMaxVertexStreams, out.streams);
    // A shader reading uv1 of a mesh without it reads uv0, without a second copy.
    if (!m_VertexData.HasChannel(kVertexChannelTexCoord1) && m_VertexData.HasChannel(kVertexChannelTexCoord0))
    {
        const ChannelInfo& uv0 = out.channels[kVertexChannelTexCoord0];
        // Both channels now describe the same bytes, so the stream holding uv0 must list uv1 in
        // its mask too. Only the copies in the output change, not the mesh.
        out.channels[kVertexChannelTexCoord1] = uv0;
        out.streams[uv0.stream].channelMask |= kVertexTexCoord1Mask;
    }
    out.buffer = m_VertexData.GetDataPtr();
    out.bufferSize = static_cast<int32_t>(m_VertexData.GetDataSize());
    out.vertexCount = static_cast<int32_t>(m_VertexData.GetVertexCount());
}

void Mesh::GetIndexBufferData(IndexBufferData& out) const
{
    out.indices = m_IndexBuffer.empty() ? nullptr : reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
    out.count = m_IndexBuffer.size() / 2;
}

// Brings the vertices to the current layout, fills the GPU buffer and, for a mesh that is no
// longer readable, frees the arrays it need not keep. The readable flag is only ever cleared here.
void Mesh::UploadMeshData(bool markNoLongerReadable)
{
    if (markNoLongerReadable)
        m_IsReadable = false;
    ClearSkinCaches();
    FormatVertices(GetVertexCount(), GetAvailableChannels());
    SwizzleColorsIfNeeded();
    // A skinned mesh keeps its arrays and gets no shared buffer at this point; without a device
    // there is nothing to upload to.
    if (!m_Skin.empty() || !IsGfxDeviceCreated())
        return;
    if (m_IsReadable)
    {
        CreateSharedVBO(GetAvailableChannels());
        return;
    }
    // Once the vertices are freed, a missing colour channel can no longer be added, so it is
    // uploaded now in case a later user asks for it.
    CreateSharedVBO(GetAvailableChannels() | (m_KeepVertices ? 0u : kVertexColorMask));
    // The arrays may go only if the buffer does not itself rely on client memory for its data.
    if (!m_KeepVertices && m_VBO != nullptr && !m_VBO->IsVertexDataInClientMemory())
    {
        m_VertexData.Deallocate();
        m_VBO->UnloadSourceData();
    }
    if (!m_KeepIndices && m_VBO != nullptr && !m_VBO->IsIndexDataInClientMemory())
    {
        // Swapping with an empty vector gives the memory back, whereas clear() would keep the
        // capacity.
        std::vector<uint8_t>().swap(m_IndexBuffer);
    }
}

void Mesh::ClearSkinCaches()
{
    m_CachedBonesBounds.clear();
    m_CachedSkin2.clear();
    m_CachedSkin1.clear();
    m_MaxBoneIndex = -1;
}

// Finds the largest bone index in the skin and keeps it until ClearSkinCaches. All four entries of
// a vertex count, even those with zero weight; an empty skin gives 0.
int32_t Mesh::GetMaxBoneIndex()
{
    if (m_MaxBoneIndex != -1)
        return m_MaxBoneIndex;
    // Compared unsigned, as the kernels index with them: an index written as negative lies past
    // every bone and reads as the largest int, so no bone count accepts it.
    uint32_t largest = 0;
    for (const BoneInfluence& influence : m_Skin)
    {
        for (int k = 0; k < 4; ++k)
            largest = std::max(largest, influence.boneIndex[k]);
    }
    // The limit also protects the cache: 0xFFFFFFFF cast directly would be -1, the mark for "not
    // computed", but it is stored as 2147483647.
    m_MaxBoneIndex = static_cast<int32_t>(std::min<uint32_t>(largest, std::numeric_limits<int32_t>::max()));
    return m_MaxBoneIndex;
}

// Returns the skin as 4, 2 or 1 bones per vertex, or null for another count or no skin. The
// element type differs with the count, and for 1 it is a bare bone index without a weight. The
// reduced forms are built once and belong to the mesh; the pointer holds until the skin or its
// caches change.
const void* Mesh::GetBoneWeights(int bonesPerVertex)
{
    if (m_Skin.empty())
        return nullptr;
    if (bonesPerVertex == 4)
        return m_Skin.data();
    if (bonesPerVertex == 2)
    {
        if (m_CachedSkin2.empty())
        {
            m_CachedSkin2.resize_uninitialized(m_Skin.size());
            for (size_t v = 0; v < m_Skin.size(); ++v)
            {
                const BoneInfluence& source = m_Skin[v];
                BoneInfluence2& target = m_CachedSkin2[v];
                const float sum = source.weight[0] + source.weight[1];
                // Two zero weights would divide 0 by 0: the first bone takes the vertex.
                if (sum == 0.0f)
                {
                    target.weight[0] = 1.0f;
                    target.weight[1] = 0.0f;
                }
                else
                {
                    // Scales the two kept weights to add up to 1 again: 0.5 and 0.3 have sum 0.8
                    // and inverse 1.25, which gives 0.625 and 0.375.
                    const float inverse = 1.0f / sum;
                    target.weight[0] = source.weight[0] * inverse;
                    target.weight[1] = inverse * source.weight[1];
                }
                target.boneIndex[0] = source.boneIndex[0];
                target.boneIndex[1] = source.boneIndex[1];
            }
        }
        return m_CachedSkin2.data();
    }
    if (bonesPerVertex == 1)
    {
        if (m_CachedSkin1.empty())
        {
            m_CachedSkin1.resize_uninitialized(m_Skin.size());
            for (size_t v = 0; v < m_Skin.size(); ++v)
                m_CachedSkin1[v] = static_cast<int32_t>(m_Skin[v].boneIndex[0]);
        }
        return m_CachedSkin1.data();
    }
    return nullptr;
}

// Gives one box per bone, in that bone's own space, around the vertices it influences. A bone
// without such vertices keeps the empty box, so callers have to expect it.
const DynamicArray<MinMaxAABB>& Mesh::GetCachedBonesBounds()
{
    const size_t boneCount = m_BindPose.size();
    // The size alone tells whether the cache is filled, which is why a change of shape has to
    // clear the array.
    if (m_CachedBonesBounds.size() == boneCount)
        return m_CachedBonesBounds;
    m_CachedBonesBounds.clear();
    m_CachedBonesBounds.resize_initialized(boneCount, MinMaxAABB::Empty());
    StrideIterator<Vector3f> positions = m_VertexData.GetChannelBegin<Vector3f>(kVertexChannelPosition);
    const uint32_t vertexCount = positions.IsNull() ? 0 : std::min<uint32_t>(GetVertexCount(), m_Skin.size());

    // With blend shapes, each vertex is first widened to a box over its base position and every
    // single offset: x = 1 with offsets 2 and -3 spans -2 to 3. Both corners are then taken into
    // bone space.
    std::vector<Vector3f> minCorners;
    std::vector<Vector3f> maxCorners;
    const bool withShapes = !m_Shapes.vertices.empty();
    if (withShapes)
    {
        minCorners.resize(vertexCount);
        maxCorners.resize(vertexCount);
        for (uint32_t v = 0; v < vertexCount; ++v)
            minCorners[v] = maxCorners[v] = positions[v];
        for (const BlendShapeVertex& delta : m_Shapes.vertices)
        {
            if (delta.index >= vertexCount)
                continue;
            const Vector3f moved = positions[delta.index] + delta.vertex;
            MinMaxAABB corner{minCorners[delta.index], maxCorners[delta.index]};
            corner.Encapsulate(moved);
            minCorners[delta.index] = corner.min;
            maxCorners[delta.index] = corner.max;
        }
    }
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        const BoneInfluence& influence = m_Skin[v];
        for (int k = 0; k < 4; ++k)
        {
            const uint32_t bone = influence.boneIndex[k];
            if (influence.weight[k] <= 0.0f || bone >= boneCount)
                continue;
            const Matrix4x4f& pose = m_BindPose[bone];
            if (withShapes)
            {
                m_CachedBonesBounds[bone].Encapsulate(pose.MultiplyPoint3(minCorners[v]));
                m_CachedBonesBounds[bone].Encapsulate(pose.MultiplyPoint3(maxCorners[v]));
            }
            else
                m_CachedBonesBounds[bone].Encapsulate(pose.MultiplyPoint3(positions[v]));
        }
    }
    return m_CachedBonesBounds;
}

// Creates the physics mesh on first request and keeps it in the handle. Without a physics module
// the result is null and the next call tries again. The convex and cloth versions below work the
// same way.
void* Mesh::GetSharedTriangleMesh()
{
    if (m_SharedPhysics.triangleMesh == nullptr)
    {
        if (IPhysics* physics = GetIPhysics())
            m_SharedPhysics.triangleMesh =
                physics->CreateSharedMesh(*this, kPhysicsKindTriangleMesh, Matrix4x4f().SetIdentity(), 0);
    }
    return m_SharedPhysics.triangleMesh;
}

void* Mesh::GetSharedConvexMesh()
{
    if (m_SharedPhysics.convexMesh == nullptr)
    {
        if (IPhysics* physics = GetIPhysics())
            m_SharedPhysics.convexMesh =
                physics->CreateSharedMesh(*this, kPhysicsKindConvexMesh, Matrix4x4f().SetIdentity(), 0);
    }
    return m_SharedPhysics.convexMesh;
}

void* Mesh::GetSharedClothMesh()
{
    if (m_SharedPhysics.clothMesh == nullptr)
    {
        if (IPhysics* physics = GetIPhysics())
            m_SharedPhysics.clothMesh =
                physics->CreateSharedMesh(*this, kPhysicsKindClothMesh, Matrix4x4f().SetIdentity(), 0);
    }
    return m_SharedPhysics.clothMesh;
}

// Returns null if the buffer is empty or the sub-mesh starts at its end, as an emptied one can.
// The sub-mesh number itself is not checked.
const uint16_t* Mesh::GetSubMeshIndexData(uint32_t subMesh) const
{
    const SubMesh& record = m_SubMeshes[subMesh];
    if (m_IndexBuffer.empty() || record.firstByte >= m_IndexBuffer.size())
        return nullptr;
    return reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + record.firstByte);
}

// Writing through this pointer marks nothing as changed; SetChannelsDirty with indicesChanged set
// has to follow for the GPU buffer and physics to pick it up.
uint16_t* Mesh::GetSubMeshIndexDataForWriting(uint32_t subMesh)
{
    return const_cast<uint16_t*>(GetSubMeshIndexData(subMesh));
}

// Adds up the primitives of all sub-meshes, with a quad counted as two triangles. Incomplete ones
// are left out: 10 quad indices give 10 / 4 * 2 = 4.
uint32_t Mesh::GetPrimitiveCount() const
{
    uint32_t count = 0;
    for (const SubMesh& subMesh : m_SubMeshes)
    {
        const uint32_t n = subMesh.indexCount;
        switch (subMesh.topology)
        {
        case kPrimitiveTriangles: count += n / 3; break;
        // The test keeps the unsigned subtraction from wrapping for strips too short to hold a
        // triangle; 5 indices give 3.
        case kPrimitiveTriangleStrip: count += n > 2 ? n - 2 : 0; break;
        case kPrimitiveQuads: count += n / 4 * 2; break;
        case kPrimitiveLines: count += n / 2; break;
        case kPrimitiveLineStrip: count += n > 1 ? n - 1 : 0; break;
        case kPrimitivePoints: count += n; break;
        default: break;
        }
    }
    return count;
}

void Mesh::ExtractVertexPositions(std::vector<Vector3f>& out) const
{
    out.clear();
    StrideIterator<Vector3f> positions = m_VertexData.GetChannelBegin<Vector3f>(kVertexChannelPosition);
    if (positions.IsNull())
        return;
    out.resize(GetVertexCount());
    for (uint32_t v = 0; v < GetVertexCount(); ++v)
        out[v] = positions[v];
}

// Writes u and v in turn, two floats per vertex, so vertex 3 lands at 6 and 7. Any set other than
// 0 reads uv1, and a missing channel leaves the output empty.
void Mesh::ExtractTexCoords(int set, std::vector<float>& out) const
{
    out.clear();
    const int channel = set == 0 ? kVertexChannelTexCoord0 : kVertexChannelTexCoord1;
    StrideIterator<float> uvs = m_VertexData.GetChannelBegin<float>(channel);
    if (uvs.IsNull())
        return;
    out.resize(static_cast<size_t>(GetVertexCount()) * 2);
    for (uint32_t v = 0; v < GetVertexCount(); ++v)
    {
        const float* uv = &uvs[v];
        out[v * 2] = uv[0];
        out[v * 2 + 1] = uv[1];
    }
}
