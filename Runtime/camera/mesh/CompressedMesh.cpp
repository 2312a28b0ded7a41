/*
 * Converts a mesh to and from bit-packed vectors and defines how those vectors are stored.
 * Compress quantises positions, texture coordinates, normals and tangents to a level's bit sizes
 * and packs indices, colours and skin as integers. Decompress first drops the vectors that
 * contradict themselves or the vertex count, then sizes the mesh from what remains and unpacks
 * into it. The two must agree on the item order within each vector, above all in the skin stream,
 * where the weights themselves mark where a vertex ends.
 */
#include "Runtime/camera/mesh/CompressedMesh.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// Bits per stored component. Tangents share the size given for normals.
struct CompressionBits
{
    int vertices;
    int uv;
    int normals;
};

// Higher levels store fewer bits: a position component can take 1,048,576 values at level 1 and
// 1,024 at level 3. Any level outside 1 to 3 gets 0 bits throughout.
CompressionBits BitsForLevel(int level)
{
    switch (level)
    {
    case 1: return {20, 16, 8};
    case 2: return {16, 10, 8};
    case 3: return {10, 8, 6};
    default: return {0, 0, 0};
    }
}

// Decompress drops the geometry when the positions describe more vertices than this, and the index
// limit below is derived from it.
constexpr uint32_t kMaxCompressedVertexCount = 0xFFFF;
// Items of bit size 0 take no stored bytes, so a count the vertex count does not bound is bounded
// here: the indices by 256 a vertex of the largest mesh, the bind poses by the bones 16-bit
// indices can name.
constexpr uint32_t kMaxCompressedIndexCount = kMaxCompressedVertexCount * 256;
constexpr uint32_t kMaxCompressedBindPoseCount = 0xFFFF;

// A vector whose stored bit size or bytes cannot hold its items is dropped whole.
void DropInconsistent(PackedBitVector& vector, const char* name)
{
    // Has to run before anything is unpacked, because the later checks and buffer sizes trust
    // m_NumItems.
    if (vector.IsConsistent())
        return;
    LogError(std::string("Compressed mesh data '") + name + "' does not hold its stored items; it is dropped.");
    vector.Clear();
}

// A float vector whose range or start is no finite number would decode every item as no number
// (NaN or infinite geometry); it is dropped whole.
void DropUnquantised(PackedBitVector& vector, const char* name)
{
    // An empty vector decodes nothing, so its range and start do not matter.
    if (vector.IsEmpty() || (std::isfinite(vector.m_Range) && std::isfinite(vector.m_Start)))
        return;
    LogError(std::string("Compressed mesh data '") + name + "' has a range that is no finite number; it is dropped.");
    vector.Clear();
}

// A unit vector from its stored first two components and the sign of the third. A pair that
// quantisation pushed past the unit circle is scaled back onto it, with a third component of 0.
Vector3f UnitVectorFromPair(float x, float y, bool negativeZ)
{
    // For the pair (0.6, 0) this is 0.64, so z is 0.8. For (0.8, 0.8) it is -0.28, and the pair is
    // divided by its length of about 1.13 to give (0.707, 0.707, 0).
    const float zz = 1.0f - x * x - y * y;
    float z = 0.0f;
    if (zz >= 0.0f)
        z = std::sqrt(zz);
    else
    {
        // This branch is reached only with a length above 1, so the division cannot be by zero.
        const float length = std::sqrt(x * x + y * y);
        x /= length;
        y /= length;
    }
    return Vector3f(x, y, negativeZ ? -z : z);
}
}

// The two stored forms of a packed vector; which one a field uses is the field's.
struct PackedFloatsField
{
    // Holds a reference, so transferring the wrapper reads or writes the mesh's own vector. The
    // wrapper's type is what selects the SerializeTraits below.
    PackedBitVector& vector;
};
struct PackedIntsField
{
    PackedBitVector& vector;
};

// The float form carries m_Range and m_Start, needed to turn stored integers back into floats. The
// order of the calls is the stored order.
template <>
struct SerializeTraits<PackedFloatsField>
{
    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 20;
    template <class TransferFunction>
    static void Transfer(PackedFloatsField& field, TransferFunction& transfer)
    {
        transfer.Transfer(field.vector.m_NumItems, "m_NumItems");
        transfer.Transfer(field.vector.m_Range, "m_Range");
        transfer.Transfer(field.vector.m_Start, "m_Start");
        transfer.Transfer(field.vector.m_Data, "m_Data");
        // The data is a run of bytes of any length, so the stream is padded before the next field
        // and again after the bit size.
        transfer.Align();
        transfer.Transfer(field.vector.m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

// The integer form leaves out the range and start but reports the same type string. Its minimum
// size is 8 bytes smaller, the two absent floats.
template <>
struct SerializeTraits<PackedIntsField>
{
    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 12;
    template <class TransferFunction>
    static void Transfer(PackedIntsField& field, TransferFunction& transfer)
    {
        transfer.Transfer(field.vector.m_NumItems, "m_NumItems");
        transfer.Transfer(field.vector.m_Data, "m_Data");
        transfer.Align();
        transfer.Transfer(field.vector.m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

// Transfers the float vectors first, then the integer ones. The position in these arrays is the
// stored order, and each name must sit at the same place as its vector; a new entry also needs the
// loop's bound raised.
template <class TransferFunction>
void CompressedMesh::Transfer(TransferFunction& transfer)
{
    PackedBitVector* floats[] = {&m_Vertices, &m_UV, &m_BindPoses, &m_Normals, &m_Tangents};
    const char* floatNames[] = {"m_Vertices", "m_UV", "m_BindPoses", "m_Normals", "m_Tangents"};
    for (int i = 0; i < 5; ++i)
    {
        PackedFloatsField field{*floats[i]};
        transfer.Transfer(field, floatNames[i]);
    }
    PackedBitVector* ints[] = {&m_Weights, &m_NormalSigns, &m_TangentSigns, &m_BoneIndices, &m_Triangles, &m_Colors};
    const char* intNames[] = {"m_Weights", "m_NormalSigns", "m_TangentSigns", "m_BoneIndices", "m_Triangles",
                              "m_Colors"};
    for (int i = 0; i < 6; ++i)
    {
        PackedIntsField field{*ints[i]};
        transfer.Transfer(field, intNames[i]);
    }
}

template void CompressedMesh::Transfer(BinaryReadTransfer&);
template void CompressedMesh::Transfer(BinaryWriteTransfer&);
template void CompressedMesh::Transfer(RemapPPtrTransfer&);
template void CompressedMesh::Transfer(TypeTreeTransfer&);

// Fills only the vectors for data the mesh has and clears none of the others, so it expects a
// newly made or emptied object. Bind poses are not packed here.
void CompressedMesh::Compress(Mesh& mesh, int level)
{
    const CompressionBits bits = BitsForLevel(level);
    const VertexData& data = mesh.GetVertexData();
    const int vertexCount = static_cast<int>(mesh.GetVertexCount());
    const bool hasData = data.GetDataPtr() != nullptr;

    if (hasData && data.HasChannel(kVertexChannelPosition))
    {
        StrideIterator<float> positions = data.GetChannelBegin<float>(kVertexChannelPosition);
        // Packs three floats per vertex straight from the interleaved buffer, stepping by the
        // channel's stride.
        m_Vertices.PackFloats(&*positions, 3, static_cast<int>(positions.stride),
                              vertexCount, bits.vertices, false);
    }
    const std::vector<uint8_t>& indexBuffer = mesh.GetIndexBuffer();
    // The index buffer is raw bytes holding 16-bit indices, so the item count is half its size.
    m_Triangles.PackInts16(reinterpret_cast<const uint16_t*>(indexBuffer.data()),
                           static_cast<int>(indexBuffer.size() / 2));

    const bool hasUv0 = hasData && data.HasChannel(kVertexChannelTexCoord0);
    const bool hasUv1 = hasData && data.HasChannel(kVertexChannelTexCoord1);
    if (hasUv0 && hasUv1)
    {
        std::vector<float> uv0, uv1;
        mesh.ExtractTexCoords(0, uv0);
        mesh.ExtractTexCoords(1, uv1);
        // The second set is appended whole after the first, not interleaved, and both share one
        // quantisation range. With 100 vertices, items 0 to 199 are the first set and 200 to 399
        // the second, the layout Decompress reads back.
        uv0.insert(uv0.end(), uv1.begin(), uv1.end());
        m_UV.PackFloats(uv0.data(), 2, 8, vertexCount * 2, bits.uv, true);
    }
    else if (hasUv0)
    {
        StrideIterator<float> uvs = data.GetChannelBegin<float>(kVertexChannelTexCoord0);
        m_UV.PackFloats(&*uvs, 2, static_cast<int>(uvs.stride), vertexCount, bits.uv, true);
    }
    else if (hasUv1)
        LogWarning("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. UVs "
                   "will be dropped.",
                   mesh.GetInstanceID());

    // Stores x and y plus one sign per vertex; z is rebuilt from the unit length, so normals are
    // expected to be normalised. (0.6, 0, -0.8) is stored as the pair (0.6, 0) with sign 0. A z of
    // exactly 0 also gets sign 0.
    if (hasData && data.HasChannel(kVertexChannelNormal))
    {
        StrideIterator<Vector3f> normals = data.GetChannelBegin<Vector3f>(kVertexChannelNormal);
        std::vector<float> pairs(static_cast<size_t>(vertexCount) * 2);
        std::vector<uint32_t> signs(vertexCount);
        for (int v = 0; v < vertexCount; ++v)
        {
            pairs[v * 2] = normals[v].x;
            pairs[v * 2 + 1] = normals[v].y;
            signs[v] = normals[v].z > 0.0f ? 1 : 0;
        }
        m_Normals.PackFloats(pairs.data(), 2, 8, vertexCount, bits.normals, false);
        m_NormalSigns.PackInts(signs.data(), vertexCount);
    }
    if (hasData && data.HasChannel(kVertexChannelTangent))
    {
        StrideIterator<float> tangents = data.GetChannelBegin<float>(kVertexChannelTangent);
        std::vector<float> pairs(static_cast<size_t>(vertexCount) * 2);
        std::vector<uint32_t> signs(static_cast<size_t>(vertexCount) * 2);
        for (int v = 0; v < vertexCount; ++v)
        {
            // The iterator steps by whole vertices, so the address of its element gives access to
            // all four floats of the tangent.
            const float* t = &tangents[v];
            pairs[v * 2] = t[0];
            pairs[v * 2 + 1] = t[1];
            // Two signs per vertex, for z and then w. Only the sign of w survives, so it comes
            // back as 1 or -1.
            signs[v * 2] = t[2] > 0.0f ? 1 : 0;
            signs[v * 2 + 1] = t[3] > 0.0f ? 1 : 0;
        }
        m_Tangents.PackFloats(pairs.data(), 2, 8, vertexCount, bits.normals, false);
        m_TangentSigns.PackInts(signs.data(), vertexCount * 2);
    }
    if (hasData && data.HasChannel(kVertexChannelColor))
    {
        StrideIterator<uint32_t> colors = data.GetChannelBegin<uint32_t>(kVertexChannelColor);
        std::vector<uint32_t> values(vertexCount);
        for (int v = 0; v < vertexCount; ++v)
            values[v] = colors[v];
        m_Colors.PackInts(values.data(), vertexCount);
    }

    // Weights are stored in steps of 1/31, and a vertex's weights end where their sum reaches 31.
    // No count per vertex is stored, so each vertex must either reach 31 or use all three stored
    // weights.
    const DynamicArray<BoneInfluence>& skin = mesh.GetSkin();
    if (!skin.empty())
    {
        std::vector<uint32_t> weights;
        std::vector<uint32_t> bones;
        for (const BoneInfluence& influence : skin)
        {
            // The last slot with a non-zero weight; slots after it are not written. If all weights
            // are zero it stays 0, and the vertex ends up fully bound to its first bone.
            int last = 0;
            for (int j = 0; j < 4; ++j)
            {
                if (influence.weight[j] != 0.0f)
                    last = j;
            }
            uint32_t sum = 0;
            // At most three weights are written, and writing stops once the sum reaches 31, so a
            // first weight of 1 takes a single entry.
            for (int j = 0; j < 3 && j <= last && sum <= 30; ++j)
            {
                // The conversion truncates, so a vertex's sum can fall a little short of 31.
                const uint32_t q = static_cast<uint32_t>(std::max(0.0f, influence.weight[j]) * 31.0f);
                weights.push_back(q);
                bones.push_back(influence.boneIndex[j]);
                sum += q;
            }
            // The fourth weight is implied and only its bone is stored. Weights of 0.4, 0.3, 0.2
            // and 0.1 give 12, 9 and 6, and the decoder takes the remaining 4 for the fourth.
            if (last == 3 && sum <= 30)
                bones.push_back(influence.boneIndex[3]);
            else if (last <= 2 && sum <= 30 && !weights.empty())
                weights.back() += 31 - sum;
        }
        m_Weights.PackInts(weights.data(), static_cast<int>(weights.size()));
        m_BoneIndices.PackInts(bones.data(), static_cast<int>(bones.size()));
    }
}

// Replaces the mesh's geometry with the unpacked data. The checks run from the single vector
// outwards: first each one's own consistency, then its agreement with the vertex count taken from
// the positions. Whatever fails is logged and cleared, which also changes this object, and the
// code below treats a cleared vector as absent.
void CompressedMesh::Decompress(Mesh& mesh)
{
    DropInconsistent(m_Vertices, "m_Vertices");
    DropInconsistent(m_UV, "m_UV");
    DropInconsistent(m_BindPoses, "m_BindPoses");
    DropInconsistent(m_Normals, "m_Normals");
    DropInconsistent(m_Tangents, "m_Tangents");
    DropInconsistent(m_Weights, "m_Weights");
    DropInconsistent(m_NormalSigns, "m_NormalSigns");
    DropInconsistent(m_TangentSigns, "m_TangentSigns");
    DropInconsistent(m_BoneIndices, "m_BoneIndices");
    DropInconsistent(m_Triangles, "m_Triangles");
    DropInconsistent(m_Colors, "m_Colors");
    // Only the float vectors are tested, since the integer ones have no range or start to decode
    // with.
    for (auto [vector, name] : {std::pair{&m_Vertices, "m_Vertices"}, std::pair{&m_UV, "m_UV"},
                                std::pair{&m_BindPoses, "m_BindPoses"}, std::pair{&m_Normals, "m_Normals"},
                                std::pair{&m_Tangents, "m_Tangents"}})
        DropUnquantised(*vector, name);

    // The positions alone decide the vertex count. If they are dropped it becomes 0, and
    // per-vertex data that is still present then fails the checks below.
    uint32_t vertexCount = m_Vertices.m_NumItems / 3;
    if (m_Vertices.m_NumItems % 3 != 0 || vertexCount > kMaxCompressedVertexCount)
    {
        LogError("Compressed mesh positions are not whole vertices or too many; the geometry is dropped.");
        m_Vertices.Clear();
        vertexCount = 0;
    }
    // Every other stored part must describe exactly the vertices the positions give.
    const uint64_t v = vertexCount;
    auto requireItems = [&](PackedBitVector& vector, const char* name, bool matches) {
        if (vector.IsEmpty() || matches)
            return;
        LogError(std::string("Compressed mesh data '") + name + "' does not match the vertex count; it is dropped.");
        vector.Clear();
    };
    // Two items per vertex mean one texture coordinate set, four mean both.
    requireItems(m_UV, "m_UV", m_UV.m_NumItems == 2 * v || m_UV.m_NumItems == 4 * v);
    // The signs are checked together with the pairs, so dropped signs take the normals with them.
    // At least one sign per vertex is needed for reading; the upper limit bounds the buffer they
    // are unpacked into.
    requireItems(m_Normals, "m_Normals",
                 m_Normals.m_NumItems == 2 * v && m_NormalSigns.m_NumItems >= v && m_NormalSigns.m_NumItems <= 4 * v);
    requireItems(m_Tangents, "m_Tangents",
                 m_Tangents.m_NumItems == 2 * v && m_TangentSigns.m_NumItems >= 2 * v &&
                     m_TangentSigns.m_NumItems <= 4 * v);
    requireItems(m_Colors, "m_Colors", m_Colors.m_NumItems == v);
    // Each stored weight needs a bone, and an implied fourth weight adds one without a weight, so
    // there may be more bones than weights but not fewer.
    requireItems(m_Weights, "m_Weights",
                 m_BoneIndices.m_NumItems >= m_Weights.m_NumItems && v != 0 && m_Weights.m_NumItems <= 4 * v &&
                     m_BoneIndices.m_NumItems <= 4 * v);
    auto requireAtMost = [](PackedBitVector& vector, const char* name, bool within) {
        if (vector.IsEmpty() || within)
            return;
        LogError(std::string("Compressed mesh data '") + name + "' holds more items than a mesh can use; it is dropped.");
        vector.Clear();
    };
    // A bind pose is 16 floats, so a remainder would mean an incomplete matrix.
    requireAtMost(m_BindPoses, "m_BindPoses",
                  m_BindPoses.m_NumItems % 16 == 0 && m_BindPoses.m_NumItems / 16 <= kMaxCompressedBindPoseCount);
    requireAtMost(m_Triangles, "m_Triangles", m_Triangles.m_NumItems <= kMaxCompressedIndexCount);

    // Two bytes per index. The swap replaces the mesh's old indices even when no triangles are
    // stored.
    std::vector<uint8_t> indexBuffer(static_cast<size_t>(m_Triangles.m_NumItems) * 2);
    m_Triangles.UnpackInts16(reinterpret_cast<uint16_t*>(indexBuffer.data()));
    mesh.m_IndexBuffer.swap(indexBuffer);

    // Must follow the checks, so that a channel is created only for data that was kept. The usual
    // three start set and are removed when empty; the others are added when present.
    uint32_t channels = kVertexPositionMask | kVertexNormalMask | kVertexTexCoord0Mask;
    if (m_Vertices.IsEmpty())
        channels &= ~kVertexPositionMask;
    if (m_Normals.IsEmpty())
        channels &= ~kVertexNormalMask;
    if (m_UV.IsEmpty())
        channels &= ~kVertexTexCoord0Mask;
    if (!m_UV.IsEmpty() && m_UV.m_NumItems == 4 * v)
        channels |= kVertexTexCoord1Mask;
    if (!m_Tangents.IsEmpty())
        channels |= kVertexTangentMask;
    if (!m_Colors.IsEmpty())
        channels |= kVertexColorMask;
    // Decompressed channels are floats whatever upload format the mesh picks later.
    mesh.m_Skin.clear();
    // The old skin is cleared before the vertex count changes and is rebuilt below only if weights
    // were stored.
    mesh.ResizeVertices(vertexCount, channels, mesh.GetStreamsLayout(), kDefaultChannelsLayout);
    VertexData& data = mesh.m_VertexData;
    if (vertexCount != 0 && data.GetDataPtr() != nullptr)
    {
        if (!m_Vertices.IsEmpty())
        {
            StrideIterator<float> positions = data.GetChannelBegin<float>(kVertexChannelPosition);
            m_Vertices.UnpackFloats(&*positions, 3, static_cast<int>(positions.stride), 0, vertexCount);
        }
        if (!m_UV.IsEmpty())
        {
            StrideIterator<float> uv0 = data.GetChannelBegin<float>(kVertexChannelTexCoord0);
            m_UV.UnpackFloats(&*uv0, 2, static_cast<int>(uv0.stride), 0, vertexCount);
            if (m_UV.m_NumItems == 4 * v)
            {
                StrideIterator<float> uv1 = data.GetChannelBegin<float>(kVertexChannelTexCoord1);
                // The start is counted in items, not vertices: the second set begins after the
                // first set's two floats per vertex.
                m_UV.UnpackFloats(&*uv1, 2, static_cast<int>(uv1.stride), static_cast<int>(2 * v), vertexCount);
            }
        }
        if (!m_Normals.IsEmpty())
        {
            std::vector<float> pairs(m_Normals.m_NumItems);
            std::vector<uint32_t> signs(m_NormalSigns.m_NumItems);
            // Unpacks all items into one tight float array, since the pairs need the sign and the
            // rebuilt z before they can go into the vertex buffer.
            m_Normals.UnpackFloats(pairs.data(), 1, 4, 0, -1);
            m_NormalSigns.UnpackInts(signs.data());
            StrideIterator<Vector3f> normals = data.GetChannelBegin<Vector3f>(kVertexChannelNormal);
            for (uint32_t i = 0; i < vertexCount; ++i)
                normals[i] = UnitVectorFromPair(pairs[i * 2], pairs[i * 2 + 1], signs[i] == 0);
        }
        if (!m_Tangents.IsEmpty())
        {
            std::vector<float> pairs(m_Tangents.m_NumItems);
            std::vector<uint32_t> signs(m_TangentSigns.m_NumItems);
            m_Tangents.UnpackFloats(pairs.data(), 1, 4, 0, -1);
            m_TangentSigns.UnpackInts(signs.data());
            StrideIterator<float> tangents = data.GetChannelBegin<float>(kVertexChannelTangent);
            for (uint32_t i = 0; i < vertexCount; ++i)
            {
                // Signs alternate between z and w, so vertex i has its z sign at i * 2 and its w
                // sign right after.
                const Vector3f direction = UnitVectorFromPair(pairs[i * 2], pairs[i * 2 + 1], signs[i * 2] == 0);
                float* t = &tangents[i];
                t[0] = direction.x;
                t[1] = direction.y;
                t[2] = direction.z;
                t[3] = signs[i * 2 + 1] == 1 ? 1.0f : -1.0f;
            }
        }
        if (!m_Colors.IsEmpty())
        {
            std::vector<uint32_t> values(m_Colors.m_NumItems);
            m_Colors.UnpackInts(values.data());
            StrideIterator<uint32_t> colors = data.GetChannelBegin<uint32_t>(kVertexChannelColor);
            for (uint32_t i = 0; i < vertexCount; ++i)
                colors[i] = values[i];
        }
    }
    // Separate from the vertex block, so poses are restored even when there are no vertices.
    // Without stored poses the mesh keeps those it has.
    if (!m_BindPoses.IsEmpty())
    {
        const uint32_t count = m_BindPoses.m_NumItems / 16;
        mesh.m_BindPose.clear();
        mesh.m_BindPose.resize_initialized(count, Matrix4x4f().SetZero());
        // Each matrix is one group of 16 floats, 64 bytes apart.
        m_BindPoses.UnpackFloats(mesh.m_BindPose.data()->GetPtr(), 16, 64, 0, static_cast<int>(count));
    }
    if (!m_Weights.IsEmpty())
    {
        std::vector<uint32_t> weights(m_Weights.m_NumItems);
        std::vector<uint32_t> bones(m_BoneIndices.m_NumItems);
        m_Weights.UnpackInts(weights.data());
        m_BoneIndices.UnpackInts(bones.data());
        mesh.m_Skin.clear();
        mesh.m_Skin.resize_initialized(vertexCount, BoneInfluence{});
        // Position in the weight stream: the vertex, its next slot and the sum so far. The bone
        // position moves on its own, because a fourth bone has no stored weight.
        uint32_t vertex = 0, slot = 0, sum = 0;
        size_t bone = 0;
        // Stops at the end of the weights or of the vertices, whichever comes first; vertices not
        // reached keep the default influence.
        for (size_t i = 0; i < weights.size() && vertex < vertexCount; ++i)
        {
            BoneInfluence& influence = mesh.m_Skin[vertex];
            influence.weight[slot] = static_cast<float>(weights[i]) / 31.0f;
            // When the bones run out, index 0 is used instead of reading past the end.
            influence.boneIndex[slot] = bone < bones.size() ? bones[bone++] : 0;
            sum += weights[i];
            if (sum < 31)
            {
                // Three weights short of 31 mean a fourth influence with the remainder: 12, 9 and
                // 6 leave 4/31. The vertex ends here, so slot never goes past 2 in this loop.
                if (slot == 2)
                {
                    influence.weight[3] = static_cast<float>(31 - sum) / 31.0f;
                    influence.boneIndex[3] = bone < bones.size() ? bones[bone++] : 0;
                    ++vertex;
                    slot = 0;
                    sum = 0;
                }
                else
                    ++slot;
            }
            else
            {
                // Reaching 31 ends the vertex. The unused slots are zeroed explicitly, so they do
                // not depend on the default influence.
                for (uint32_t rest = slot + 1; rest < 4; ++rest)
                {
                    influence.weight[rest] = 0.0f;
                    influence.boneIndex[rest] = 0;
                }
                ++vertex;
                slot = 0;
                sum = 0;
            }
        }
    }
}
