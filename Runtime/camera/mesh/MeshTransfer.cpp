// The mesh's one transfer body: 17 fields (version 8), geometry raw or, in files written
// with a compression level, in a CompressedMesh. In-memory copies always carry it raw.
#include "Runtime/camera/mesh/CompressedMesh.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/mesh/SerializeAABB.h"
#include "Runtime/serialize/TransferFunctions.h"

// The order of these calls is the field order in the stream, for reading and writing alike.
template <class TransferFunction>
void SubMesh::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TRANSFER(firstByte);
    TRANSFER(indexCount);
    TRANSFER(topology);
    TRANSFER(firstVertex);
    TRANSFER(vertexCount);
    TRANSFER(localAABB);
}

// Stored as its memory: four weights, then four bone indices (written as "int").
template <>
struct SerializeTraits<BoneInfluence>
{
    static const char* GetTypeString() { return "BoneInfluence"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    // Copying whole arrays at once is valid only while the struct is exactly these eight 4-byte
    // values in the order Transfer visits them.
    static constexpr bool kAllowBulkCopy = true;
    // Four weights and four indices of 4 bytes each: 16 + 16 = 32.
    static constexpr size_t kMinimumBinarySize = 32;
    template <class TransferFunction>
    static void Transfer(BoneInfluence& data, TransferFunction& transfer)
    {
        static const char* const kWeights[4] = {"weight[0]", "weight[1]", "weight[2]", "weight[3]"};
        static const char* const kBones[4] = {"boneIndex[0]", "boneIndex[1]", "boneIndex[2]", "boneIndex[3]"};
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(data.weight[i], kWeights[i]);
        for (int i = 0; i < 4; ++i)
        {
            // The signed local works in both directions: a write sends the member's value, and a
            // read brings back the stored one for the assignment below.
            int32_t index = static_cast<int32_t>(data.boneIndex[i]);
            transfer.Transfer(index, kBones[i]);
            data.boneIndex[i] = static_cast<uint32_t>(index);
        }
    }
};

// One body serves reading and writing, so moving a call changes the stored layout. The settings
// come before the geometry because the compression level decides which form the geometry takes.
template <class TransferFunction>
void Mesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(8);

    // Colours travel in the stored byte order; the devices here keep that order, so only the
    // flag moves.
    const bool colorsWereInDeviceOrder = m_ColorsInDeviceOrder;
    m_ColorsInDeviceOrder = false;

    constexpr uint32_t kTopLevel = kHideInEditorMetaFlag;
    transfer.Transfer(m_SubMeshes, "m_SubMeshes", kTopLevel);
    transfer.Transfer(m_Shapes, "m_Shapes", kTopLevel);
    transfer.Transfer(m_BindPose, "m_BindPose", kTopLevel);
    transfer.Transfer(m_BoneNameHashes, "m_BoneNameHashes", kTopLevel);
    transfer.Transfer(m_RootBoneNameHash, "m_RootBoneNameHash", kTopLevel);
    transfer.Transfer(m_MeshCompression, "m_MeshCompression", kTopLevel);
    transfer.Transfer(m_StreamCompression, "m_StreamCompression", kTopLevel);
    transfer.Transfer(m_IsReadable, "m_IsReadable", kTopLevel);
    transfer.Transfer(m_KeepVertices, "m_KeepVertices", kTopLevel);
    transfer.Transfer(m_KeepIndices, "m_KeepIndices", kTopLevel);
    // Readers and writers have to align at the same points, or the following fields are read from
    // the wrong offset.
    transfer.Align();

    // The level has been transferred by now, so a reader decides by the stored value. With
    // kTransferSkipObjectLinks set the geometry goes raw whatever the level.
    const bool compressed = m_MeshCompression != 0 && (transfer.GetFlags() & kTransferSkipObjectLinks) == 0;
    if (!compressed)
    {
        transfer.Transfer(m_IndexBuffer, "m_IndexBuffer", kTopLevel);
        transfer.Align();
        transfer.Transfer(m_Skin, "m_Skin", kTopLevel);
        transfer.Transfer(m_VertexData, "m_VertexData", kTopLevel);
        transfer.Align();
        // Transferred even though it is empty, so that both branches produce the same fields in
        // the same order.
        CompressedMesh empty;
        transfer.Transfer(empty, "m_CompressedMesh", kTopLevel);
    }
    else
    {
        // Locals take the place of the raw fields, so a write stores them empty while the mesh
        // keeps the data that Compress reads below.
        std::vector<uint8_t> indexBuffer;
        DynamicArray<BoneInfluence> skin;
        VertexData vertexData;
        transfer.Transfer(indexBuffer, "m_IndexBuffer", kTopLevel);
        transfer.Align();
        transfer.Transfer(skin, "m_Skin", kTopLevel);
        transfer.Transfer(vertexData, "m_VertexData", kTopLevel);
        transfer.Align();
        CompressedMesh compressedMesh;
        // Compressing has to come before the transfer when writing, and unpacking after it when
        // reading.
        if constexpr (TransferFunction::IsWriting())
            compressedMesh.Compress(*this, m_MeshCompression);
        transfer.Transfer(compressedMesh, "m_CompressedMesh", kTopLevel);
        // Unpacking runs before the bounds are transferred, so the stored bounds are the ones that
        // remain.
        if constexpr (TransferFunction::IsReading())
            compressedMesh.Decompress(*this);
    }
    transfer.Transfer(m_LocalAABB, "m_LocalAABB", kTopLevel);
    transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags", kTopLevel);

    if constexpr (TransferFunction::IsReading())
    {
        // Geometry just read has not been uploaded yet, and skin caches built from the former data
        // no longer match it.
        m_VerticesDirty = true;
        m_IndicesDirty = true;
        ClearSkinCaches();
    }
    m_ColorsInDeviceOrder = colorsWereInDeviceOrder;
}

IMPLEMENT_OBJECT_SERIALIZE(Mesh)
