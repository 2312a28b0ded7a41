// Mesh (class 43): the engine's geometry asset. Vertex data in typed channels, one 16-bit
// index buffer shared by the sub-meshes, skinning data, blend shapes, local bounds and the
// device buffer that draws it, uploaded on demand when something changed. Edits send
// "OnDidModifyMesh"/"OnDidModifyMeshBounds" to the object users and tell the intermediate
// users. Uses core, serialize and the device.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/camera/mesh/BlendShapeData.h"
#include "Runtime/camera/mesh/MeshUsers.h"
#include "Runtime/camera/mesh/VertexData.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/SkinningKernels.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/serialize/DynamicArray.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeTraits.h"

struct MessageIdentifier;

struct SubMesh
{
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    int32_t topology = kPrimitiveTriangles;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    AABB localAABB;

    DECLARE_SERIALIZE(SubMesh)
};

// The physics module's shared cooked meshes; between load and awakening each handle may hold
// a stream cooked on the loading thread instead.
struct SharedPhysicsMesh
{
    void* clothMesh = nullptr;
    void* triangleMesh = nullptr;
    void* convexMesh = nullptr;
    // The mesh changed after the shared meshes were cooked: colliders cook their own.
    bool stale = false;

    void MarkStale() { stale = stale || clothMesh != nullptr || triangleMesh != nullptr || convexMesh != nullptr; }
};

enum SetIndicesFlags : uint32_t
{
    kIndices16Bit = 1,
    kIndicesMarkPhysicsStale = 4,
    kIndicesResizeOnly = 8,
    kIndicesWholeMesh = 16,
    kIndicesNoBounds = 32,
};

class VBO;

// The devices of this player prefer vertex colours in the stored byte order.
constexpr bool kDeviceVertexColorsSwapped = false;

class Mesh : public NamedObject
{
    DECLARE_OBJECT_CLASS(Mesh, NamedObject, 43, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    Mesh(MemLabel label, ObjectCreationMode mode);
    ~Mesh() override;
    static void RegisterClassCallbacks();

    bool ReleaseResources() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    bool SkipInUnusedAssetScan() const override { return true; }

    // Layout choice.
    VertexStreamsLayout GetStreamsLayout() const;
    VertexChannelsLayout GetChannelsLayout() const;
    uint32_t ResizeVertices(uint32_t vertexCount, uint32_t channelMask, const VertexStreamsLayout& streams,
                            const VertexChannelsLayout& channels);
    uint32_t FormatVertices(uint32_t vertexCount, uint32_t channelMask);
    void InitChannelsToDefault(uint32_t firstVertex, uint32_t count, uint32_t channelMask);
    void AddColorsIfRequested(uint32_t channelMask);
    void SwizzleColorsIfNeeded();
    // Whether the colour bytes are in the device's order; the data is not touched.
    void SetColorsInDeviceOrder(bool deviceOrder) { m_ColorsInDeviceOrder = deviceOrder; }

    // Dirty state and messages.
    void SetChannelsDirty(uint32_t channelMask, bool indicesChanged);
    void NotifyObjectUsers(const MessageIdentifier& message)
    {
        if (!m_ObjectUsers.IsEmpty())
            SendToObjectUsers(message);
    }
    // Every edit calls this; only a mesh the render thread still reads waits.
    void WaitOnRenderThreadUse()
    {
        if (m_RenderThreadFencePending)
            WaitOnRenderThreadFence();
    }
    void SetRenderThreadFence(uint32_t fence);
    void AddObjectUser(ObjectUserNode& node) { m_ObjectUsers.PushBack(node); }
    void AddIntermediateUser(AssetUserNode& node) { m_IntermediateUsers.PushFront(node); }

    // Bounds.
    void RecalculateBounds();
    void RecalculateBoundsInternal();
    void RecalculateSubmeshBounds(uint32_t subMesh);
    void SetBounds(const AABB& bounds);
    const AABB& GetBounds() const { return m_LocalAABB; }

    // Device buffer.
    VBO* GetSharedVBO(uint32_t channelMask);
    void CreateSharedVBO(uint32_t channelMask);
    bool UploadToVBO(uint32_t channelMask, VBO& buffer);
    void GetVertexBufferData(VertexBufferData& out, uint32_t channelMask);
    void GetIndexBufferData(IndexBufferData& out) const;
    void MarkDynamic() { m_Dynamic = true; }
    bool IsDynamic() const { return m_Dynamic; }
    void SetBufferFlag(bool flag) { m_BufferFlag = flag; }
    void UploadMeshData(bool markNoLongerReadable);

    // Skinning support: the influence records are the skinning kernels' (BoneInfluence, 32 bytes).
    // The largest bone index of the skin (0 when empty), cached; an index at 2^31 or above
    // (written as negative) gives the largest int32.
    int32_t GetMaxBoneIndex();
    const void* GetBoneWeights(int bonesPerVertex);
    const DynamicArray<MinMaxAABB>& GetCachedBonesBounds();
    const DynamicArray<BoneInfluence>& GetSkin() const { return m_Skin; }
    const DynamicArray<Matrix4x4f>& GetBindposes() const { return m_BindPose; }
    const DynamicArray<uint32_t>& GetBoneNameHashes() const { return m_BoneNameHashes; }
    uint32_t GetRootBoneNameHash() const { return m_RootBoneNameHash; }
    // Written in place by the combine, which lays skin, poses and hashes out for many sources.
    DynamicArray<BoneInfluence>& GetSkinForWriting() { return m_Skin; }
    DynamicArray<Matrix4x4f>& GetBindposesForWriting() { return m_BindPose; }
    DynamicArray<uint32_t>& GetBoneNameHashesForWriting() { return m_BoneNameHashes; }
    void SetRootBoneNameHash(uint32_t hash) { m_RootBoneNameHash = hash; }

    // Physics data.
    SharedPhysicsMesh& GetSharedPhysicsMesh() { return m_SharedPhysics; }
    void* GetSharedTriangleMesh();
    void* GetSharedConvexMesh();
    void* GetSharedClothMesh();

    // Geometry operations.
    void SetVertices(const Vector3f* positions, uint32_t count);
    void SetNormals(const Vector3f* normals, uint32_t count);
    void SetTangents(const float* tangents, uint32_t count); // four floats each
    void SetUv(int set, const float* uvs, uint32_t count);    // two floats each
    void SetColors32(const ColorRGBA32* colors, uint32_t count);
    void SetColors(const ColorRGBAf* colors, uint32_t count);
    bool SetBoneWeights(const BoneInfluence* influences, uint32_t count);
    void SetBindposes(const Matrix4x4f* poses, uint32_t count);
    void RecalculateNormals();
    void UpdateVertexFormat();
    void Clear(bool keepVertexLayout);
    bool SetIndices(const void* indices, uint32_t count, uint32_t subMesh, int topology, uint32_t flags);
    bool SetTriangles(const uint32_t* indices, uint32_t count, uint32_t subMesh);
    void SetSubMeshCount(uint32_t count, bool recalculateBounds);
    void GetTriangles(std::vector<uint32_t>& out) const;
    void GetIndices(std::vector<uint32_t>& out, uint32_t subMesh) const;
    void AppendTriangles(std::vector<uint32_t>& out, uint32_t subMesh) const;
    bool GetTriangle(uint32_t triangle, uint32_t out[3]) const;
    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);

    // Small accessors.
    uint32_t GetAvailableChannels() const { return m_VertexData.GetChannelMask(); }
    uint32_t GetVertexCount() const { return m_VertexData.GetVertexCount(); }
    bool HasVertexData() const { return m_VertexData.GetDataPtr() != nullptr; }
    const VertexData& GetVertexData() const { return m_VertexData; }
    VertexData& GetVertexDataForWriting() { return m_VertexData; }
    bool GetIsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    void SetKeepVertices(bool keep) { m_KeepVertices = keep; }
    void SetKeepIndices(bool keep) { m_KeepIndices = keep; }
    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    uint8_t GetStreamCompression() const { return m_StreamCompression; }
    void SetStreamCompression(uint8_t level) { m_StreamCompression = level; }
    uint32_t GetSubMeshCount() const { return static_cast<uint32_t>(m_SubMeshes.size()); }
    const SubMesh& GetSubMesh(uint32_t index) const { return m_SubMeshes[index]; }
    const uint16_t* GetSubMeshIndexData(uint32_t subMesh) const;
    uint16_t* GetSubMeshIndexDataForWriting(uint32_t subMesh);
    uint32_t GetTotalIndexCount() const { return static_cast<uint32_t>(m_IndexBuffer.size() / 2); }
    const std::vector<uint8_t>& GetIndexBuffer() const { return m_IndexBuffer; }
    uint32_t GetPrimitiveCount() const;
    void ExtractVertexPositions(std::vector<Vector3f>& out) const;
    void ExtractTexCoords(int set, std::vector<float>& out) const;
    BlendShapeData& GetBlendShapeData() { return m_Shapes; }
    const BlendShapeData& GetBlendShapeData() const { return m_Shapes; }
    uint32_t GetMeshID() const { return m_SmallID; }
    InstanceID GetOwnerInstanceID() const { return m_OwnerInstanceID; }
    void SetOwnerInstanceID(InstanceID owner) { m_OwnerInstanceID = owner; }
    bool IsVertexDataDirty() const { return m_VerticesDirty; }
    bool IsIndexDataDirty() const { return m_IndicesDirty; }
    VBO* GetVBOIfCreated() const { return m_VBO; }
    int32_t GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    void SetMeshUsageFlags(int32_t flags) { m_MeshUsageFlags = flags; }

private:
    friend class CompressedMesh;

    // For indices just checked against the vertex count: no index is tested again.
    void RecalculateSubmeshBounds(uint32_t subMesh, bool indicesChecked);
    // Indices already checked against the vertex count (SetIndices): 32-bit ones narrow unchecked.
    void ReplaceSubMeshIndices(uint32_t subMesh, uint32_t count, const void* indices, int topology, uint32_t flags);
    void UpdateSubMeshVertexRange(uint32_t subMesh);
    void ClearSkinCaches();
    void WaitOnRenderThreadFence();
    void SendToObjectUsers(const MessageIdentifier& message);
    void NotifyBoundsChanged();
    // Checks what a file or a copy stored before anything reads through it: the index ranges
    // of the sub-meshes, the skin and the blend shapes. Faulty parts are logged and emptied.
    void ValidateStoredGeometry();
    // Checks an assignment of count values to a channel and lays the channel out for it: false
    // after a logged refusal; true, with the channel removed, when there are no values.
    bool PrepareChannel(int channel, const char* name, bool hasValues, uint32_t count);
    template <class Channel>
    bool SetChannel(int channel, const char* name, const Channel* values, uint32_t count);

    // What every edit and upload touches comes first, so a mesh rebuilt each frame spans few
    // cache lines; skinning and blend shapes follow.
    VertexData m_VertexData;
    uint8_t m_MeshCompression = 0;
    uint8_t m_StreamCompression = 0;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    bool m_RenderThreadFencePending = false;
    bool m_VerticesDirty = true;
    bool m_IndicesDirty = true;
    bool m_Dynamic = false;
    bool m_BufferFlag = false;
    bool m_ColorsInDeviceOrder = false;
    uint32_t m_RenderThreadFence = 0;
    uint32_t m_UploadedChannels = 0;
    uint32_t m_SmallID = 0;
    int32_t m_MeshUsageFlags = 0;
    InstanceID m_OwnerInstanceID = 0;
    VBO* m_VBO = nullptr;
    std::vector<uint8_t> m_IndexBuffer;
    std::vector<SubMesh> m_SubMeshes;
    AABB m_LocalAABB;
    SharedPhysicsMesh m_SharedPhysics;
    ObjectUserList m_ObjectUsers;
    AssetUserList m_IntermediateUsers;
    DynamicArray<MinMaxAABB> m_CachedBonesBounds{kMemGeometry};

    DynamicArray<Matrix4x4f> m_BindPose{kMemGeometry};
    BlendShapeData m_Shapes;
    DynamicArray<uint32_t> m_BoneNameHashes{kMemGeometry};
    uint32_t m_RootBoneNameHash = 0;
    int32_t m_MaxBoneIndex = -1;
    DynamicArray<BoneInfluence> m_Skin{kMemGeometry};
    DynamicArray<BoneInfluence2> m_CachedSkin2{kMemGeometry};
    DynamicArray<int32_t> m_CachedSkin1{kMemGeometry};
};

// The owner's private copy of a mesh (the same mesh when it already is the owner's); a mesh
// without CPU vertex data is taken over rather than copied.
Mesh* InstantiateMeshForOwner(Mesh* mesh, Object& owner);

// Small per-mesh ids for sort keys: 0 is never handed out, the first are 1, 2, 3, and the last
// released is handed out next (free slots chain the free ids; slot 0 heads the chain).
class MeshIDAllocator
{
public:
    uint32_t Allocate();
    void Release(uint32_t id);

private:
    std::vector<uint32_t> m_Slots{0};
};

uint32_t AllocateMeshSmallID();
void ReleaseMeshSmallID(uint32_t id);
