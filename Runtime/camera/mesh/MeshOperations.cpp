// The operations scripts and engine code build and change meshes with; the kits call them for
// every mesh they rebuild each frame.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/mesh/MeshUtilities.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/serialize/CopySerializedState.h"

namespace
{
// At most 65535 vertices, so the highest index is 65534 and always fits the 16-bit index buffer.
constexpr uint32_t kMaxMeshVertexCount = 0xFFFF;

struct MeshIndexRange
{
    uint32_t smallest = 0;
    uint32_t largest = 0;
};

// Start value of the search: the first index seen sets both ends. With no indices the range stays
// inverted, so callers test the count before using it.
constexpr MeshIndexRange kNoMeshIndices{0xFFFFFFFFu, 0};

// The smallest and largest index; the kits check every index list they set each frame.
template <class Index>
MeshIndexRange FindMeshIndexRange(const Index* indices, uint32_t count)
{
    MeshIndexRange range = kNoMeshIndices;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t index = indices[i];
        range.smallest = index < range.smallest ? index : range.smallest;
        range.largest = index > range.largest ? index : range.largest;
    }
    return range;
}

// 32-bit indices already checked below the vertex count, so below 65536, into 16 bits.
void NarrowCheckedIndices(uint16_t* destination, const uint32_t* indices, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        destination[i] = static_cast<uint16_t>(indices[i]);
}

// Values into one interleaved channel; an absent channel takes nothing.
template <class Value>
void CopyIntoMeshChannel(StrideIterator<Value> destination, const Value* values, uint32_t count)
{
    if (destination.IsNull())
        return;
    // Steps in bytes, because the stride spans the whole interleaved vertex while each copy writes
    // only this channel's part of it.
    uint8_t* out = destination.pointer;
    const uint32_t stride = destination.stride;
    for (uint32_t v = 0; v < count; ++v, out += stride)
        std::memcpy(out, &values[v], sizeof(Value));
}

// Float colours to bytes, each component clamped to [0, 1] (NaN reads as 0), scaled by 255 and
// rounded half up, straight into the interleaved channel.
void ConvertIntoColorChannel(StrideIterator<ColorRGBA32> destination, const ColorRGBAf* colors, uint32_t count)
{
    if (destination.IsNull())
        return;
    uint8_t* out = destination.pointer;
    const uint32_t stride = destination.stride;
    const auto component = [](float value) -> uint8_t {
        // The negated test also catches NaN, for which value > 0 is false.
        if (!(value > 0.0f))
            return 0;
        if (value > 1.0f)
            return 255;
        // 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, which the cast cuts to 255.
        return static_cast<uint8_t>(value * 255.0f + 0.5f);
    };
    for (uint32_t v = 0; v < count; ++v, out += stride)
    {
        const ColorRGBA32 color(component(colors[v].r), component(colors[v].g), component(colors[v].b),
                                component(colors[v].a));
        std::memcpy(out, &color, 4);
    }
}
}

// Replaces the positions and, when the count differs, resizes the storage of all channels. Both
// size checks run before anything is changed, so a refused call leaves the mesh as it was.
void Mesh::SetVertices(const Vector3f* positions, uint32_t count)
{
    if (m_StreamCompression != 0)
        return;
    if (count > kMaxMeshVertexCount)
    {
        LogError("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.", GetInstanceID());
        return;
    }
    const uint32_t oldCount = GetVertexCount();
    // Shrinking must not leave an index pointing past the last vertex: with index 3 in use, a new
    // count of 3 is refused and 4 is accepted. Growing cannot break an index, so it skips the
    // scan.
    if (count < oldCount)
    {
        const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
        for (size_t i = 0; i < m_IndexBuffer.size() / 2; ++i)
        {
            if (indices[i] >= count)
            {
                LogError("Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced "
                         "by the triangles array.",
                         GetInstanceID());
                return;
            }
        }
    }
    // Placed after the checks, so a refused call does not wait, and before the first write to the
    // vertex data.
    WaitOnRenderThreadUse();
    if (count != oldCount)
    {
        // The position bit is added to the mask so that a mesh without channels gets one for the
        // copy below.
        FormatVertices(count, GetAvailableChannels() | kVertexPositionMask);
        const uint32_t others = GetAvailableChannels() & ~kVertexPositionMask;
        // Only the added vertices need defaults: growing from 10 to 12 fills vertices 10 and 11.
        // Positions are left out because the copy below writes all of them.
        if (oldCount != 0 && count > oldCount && others != 0)
            InitChannelsToDefault(oldCount, count - oldCount, others);
    }
    CopyIntoMeshChannel(m_VertexData.GetChannelBegin<Vector3f>(kVertexChannelPosition), positions, count);
    SetChannelsDirty(kVertexPositionMask, false);
    // With an unchanged count the bounds are left alone, so a caller that only moves vertices
    // recalculates them itself.
    if (count != oldCount)
        RecalculateBounds();
}

// Common first step of the channel setters. It returns true when the channel is ready for count
// values or, for null or empty input, has been removed; false means that no channel was changed
// and the setter must stop.
bool Mesh::PrepareChannel(int channel, const char* name, bool hasValues, uint32_t count)
{
    if (m_StreamCompression != 0)
        return false;
    WaitOnRenderThreadUse();
    const uint32_t mask = 1u << channel;
    if (!hasValues || count == 0)
    {
        // Formatting with the channel's bit cleared drops its data and keeps the other channels.
        FormatVertices(GetVertexCount(), GetAvailableChannels() & ~mask);
        return true;
    }
    if (count != GetVertexCount())
    {
        LogError(std::string("Mesh.") + name +
                     " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.",
                 GetInstanceID());
        return false;
    }
    // Formatting can replace the storage, so setters fetch their channel iterator only after this
    // method has returned.
    if (!m_VertexData.HasChannel(channel))
        FormatVertices(GetVertexCount(), GetAvailableChannels() | mask);
    return true;
}

// Channel must have the size and layout of one stored element, since its bytes are copied
// unconverted.
template <class Channel>
bool Mesh::SetChannel(int channel, const char* name, const Channel* values, uint32_t count)
{
    if (!PrepareChannel(channel, name, values != nullptr, count))
        return false;
    // A non-null pointer with a count of 0 also gets here, after the channel was removed; the copy
    // then writes nothing.
    if (values != nullptr)
        CopyIntoMeshChannel(m_VertexData.GetChannelBegin<Channel>(channel), values, count);
    return true;
}

namespace
{
// Groups a flat float array into elements for SetChannel, so one vertex takes 8 bytes here and 16
// with the four-float type below.
struct Float2
{
    float values[2];
};
struct Float4
{
    float values[4];
};
}

void Mesh::SetNormals(const Vector3f* normals, uint32_t count)
{
    if (!SetChannel(kVertexChannelNormal, "normals", normals, count))
        return;
    // Reached after a removal as well as after a copy, because both change the vertex data.
    m_VerticesDirty = true;
    NotifyObjectUsers(kOnDidModifyMesh);
}

// The array holds four floats per vertex and count is in vertices: 10 vertices read 40 floats.
void Mesh::SetTangents(const float* tangents, uint32_t count)
{
    if (!SetChannel(kVertexChannelTangent, "tangents", reinterpret_cast<const Float4*>(tangents), count))
        return;
    m_VerticesDirty = true;
    NotifyObjectUsers(kOnDidModifyMesh);
}

// Set 0 selects the first texture coordinate channel and any other value the second. The array
// holds two floats per vertex, and count is in vertices.
void Mesh::SetUv(int set, const float* uvs, uint32_t count)
{
    const int channel = set == 0 ? kVertexChannelTexCoord0 : kVertexChannelTexCoord1;
    if (!SetChannel(channel, set == 0 ? "uv" : "uv2", reinterpret_cast<const Float2*>(uvs), count))
        return;
    SetChannelsDirty(1u << channel, false);
}

void Mesh::SetColors32(const ColorRGBA32* colors, uint32_t count)
{
    if (!SetChannel(kVertexChannelColor, "colors", colors, count))
        return;
    // The flag describes the byte order of the stored colours, so it has to be set again whenever
    // they are replaced; the old value belonged to the old bytes.
    m_ColorsInDeviceOrder = kDeviceVertexColorsSwapped;
    m_VerticesDirty = true;
    NotifyObjectUsers(kOnDidModifyMesh);
}

// Converted straight into the channel: no intermediate array.
void Mesh::SetColors(const ColorRGBAf* colors, uint32_t count)
{
    if (!PrepareChannel(kVertexChannelColor, "colors", colors != nullptr, count))
        return;
    if (colors != nullptr)
        ConvertIntoColorChannel(m_VertexData.GetChannelBegin<ColorRGBA32>(kVertexChannelColor), colors, count);
    m_ColorsInDeviceOrder = kDeviceVertexColorsSwapped;
    m_VerticesDirty = true;
    NotifyObjectUsers(kOnDidModifyMesh);
}

// Takes one influence per vertex, or a count of 0 to remove the skin. A wrong count returns false
// and keeps the old influences, but the skin caches have been dropped by then.
bool Mesh::SetBoneWeights(const BoneInfluence* influences, uint32_t count)
{
    WaitOnRenderThreadUse();
    ClearSkinCaches();
    if (count != 0)
    {
        if (count != GetVertexCount())
        {
            LogError("Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the "
                     "Mesh.vertices array.",
                     GetInstanceID());
            return false;
        }
        m_Skin.assign(influences, influences + count);
        NotifyObjectUsers(kOnDidModifyMesh);
    }
    else
        m_Skin.clear();
    FormatVertices(GetVertexCount(), GetAvailableChannels());
    SwizzleColorsIfNeeded();
    return true;
}

// Replaces the whole list, and a count of 0 empties it. The number of poses is not compared with
// the bone indices in the influences.
void Mesh::SetBindposes(const Matrix4x4f* poses, uint32_t count)
{
    m_BindPose.assign(poses, poses + count);
}

// Derives the normals from the positions and the triangles of all sub-meshes together, so vertices
// shared between sub-meshes are smoothed across them. Strips and quads take part as triangles;
// line and point sub-meshes add nothing and log an error.
void Mesh::RecalculateNormals()
{
    if (m_StreamCompression != 0)
        return;
    WaitOnRenderThreadUse();
    if (GetVertexCount() != 0 && m_VertexData.HasChannel(kVertexChannelPosition))
    {
        // The channel has to exist before the iterators are taken below, because a missing one has
        // no storage to write to.
        if (!m_VertexData.HasChannel(kVertexChannelNormal))
            FormatVertices(GetVertexCount(), GetAvailableChannels() | kVertexNormalMask);
        std::vector<uint32_t> triangles;
        GetTriangles(triangles);
        CalculateVertexNormals(m_VertexData.GetChannelBegin<Vector3f>(kVertexChannelPosition), triangles.data(),
                               GetVertexCount(), static_cast<uint32_t>(triangles.size() / 3),
                               m_VertexData.GetChannelBegin<Vector3f>(kVertexChannelNormal));
    }
    m_VerticesDirty = true;
    NotifyObjectUsers(kOnDidModifyMesh);
}

void Mesh::UpdateVertexFormat()
{
    FormatVertices(GetVertexCount(), GetAvailableChannels());
    SwizzleColorsIfNeeded();
}

// Leaves one default sub-mesh rather than none, so indices can be set for sub-mesh 0 straight away
// without a call to SetSubMeshCount.
void Mesh::Clear(bool keepVertexLayout)
{
    WaitOnRenderThreadUse();
    // Read before the storage goes: the dirty marking at the end needs the channels the mesh had,
    // not the ones left.
    const uint32_t oldChannels = GetAvailableChannels();
    m_SubMeshes.assign(1, SubMesh{});
    m_Shapes.Clear();
    m_IndexBuffer.clear();
    if (GetVertexCount() != 0)
    {
        // Keeping the layout formats the same channels for zero vertices. Otherwise the data is
        // swapped into a local, which releases it at the end of its scope and leaves the mesh with
        // no channels.
        if (keepVertexLayout)
            FormatVertices(0, GetAvailableChannels());
        else
        {
            VertexData empty;
            m_VertexData.Swap(empty);
        }
    }
    m_Skin.clear();
    m_ColorsInDeviceOrder = false;
    ClearSkinCaches();
    SetChannelsDirty(oldChannels, true);
}

// Indices are read as 32-bit, since the 16-bit flag is not passed. The sub-mesh bounds are
// recalculated as well, because kIndicesNoBounds is not passed either.
bool Mesh::SetTriangles(const uint32_t* indices, uint32_t count, uint32_t subMesh)
{
    return SetIndices(indices, count, subMesh, kPrimitiveTriangles, kIndicesMarkPhysicsStale);
}

// Runs all checks before the first change, so a false return leaves the index buffer and the
// sub-mesh records untouched. Then it replaces the stored indices, sets the vertex range and
// bounds as the flags ask, and marks the indices dirty. The pointer is read as 16-bit values with
// kIndices16Bit and as 32-bit ones without it; it may be null when count is 0 or only the size
// changes.
bool Mesh::SetIndices(const void* indices, uint32_t count, uint32_t subMesh, int topology, uint32_t flags)
{
    WaitOnRenderThreadUse();
    const bool resizeOnly = (flags & kIndicesResizeOnly) != 0;
    const bool sixteenBit = (flags & kIndices16Bit) != 0;
    if (indices == nullptr && count != 0 && !resizeOnly)
    {
        LogError("failed setting triangles. triangles is NULL", GetInstanceID());
        return false;
    }
    if (subMesh >= GetSubMeshCount())
    {
        LogError("Failed setting triangles. Submesh index is out of bounds.", GetInstanceID());
        return false;
    }
    // Seven indices are refused and six accepted. Other topologies are not checked for a whole
    // number of primitives.
    if (topology == kPrimitiveTriangles && count % 3 != 0)
    {
        LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
                 GetInstanceID());
        return false;
    }
    // The check's pass also finds the range of vertices the indices use, which the sub-mesh
    // keeps: the stored 16-bit copies hold the same values once every index is in range.
    MeshIndexRange range;
    // A resize supplies no values to check; its vertex range is found later from the stored
    // indices.
    if (!resizeOnly)
    {
        range = sixteenBit ? FindMeshIndexRange(static_cast<const uint16_t*>(indices), count)
                           : FindMeshIndexRange(static_cast<const uint32_t*>(indices), count);
        // The count test lets an empty list through on a mesh without vertices, where the default
        // largest value of 0 would otherwise count as out of bounds.
        if (count != 0 && range.largest >= GetVertexCount())
        {
            LogError("Failed setting triangles. Some indices are referencing out of bounds vertices.",
                     GetInstanceID());
            return false;
        }
    }
    ReplaceSubMeshIndices(subMesh, count, indices, topology, flags);
    SubMesh& record = m_SubMeshes[subMesh];
    // With this flag the sub-mesh takes the full vertex range and the mesh's own bounds, so no
    // bounds are computed here and the range found above is not used.
    if ((flags & kIndicesWholeMesh) != 0)
    {
        record.firstVertex = 0;
        record.vertexCount = GetVertexCount();
        record.localAABB = m_LocalAABB;
    }
    else
    {
        if (resizeOnly)
            UpdateSubMeshVertexRange(subMesh);
        else
        {
            record.firstVertex = count == 0 ? 0 : range.smallest;
            // Indices 4, 9 and 6 give first vertex 4 and count 9 - 4 + 1 = 6, counting unused
            // vertices in between. An empty list needs its own case, because the inverted start
            // range would wrap to a count of 2.
            record.vertexCount = count == 0 ? 0 : range.largest - range.smallest + 1;
        }
        if ((flags & kIndicesNoBounds) == 0)
        {
            RecalculateSubmeshBounds(subMesh, !resizeOnly);
            NotifyBoundsChanged();
        }
    }
    if ((flags & kIndicesMarkPhysicsStale) != 0)
        m_SharedPhysics.MarkStale();
    // No channel bit is passed because only the indices changed.
    SetChannelsDirty(0, true);
    return true;
}

// Resizes the sub-mesh's byte range inside the shared index buffer, moves the later sub-meshes
// along and stores the new values as 16 bits. It checks neither the sub-mesh number nor the
// indices; SetIndices has done that.
void Mesh::ReplaceSubMeshIndices(uint32_t subMesh, uint32_t count, const void* indices, int topology, uint32_t flags)
{
    SubMesh& record = m_SubMeshes[subMesh];
    // Both ends are limited to the buffer size, so a record that reaches past the buffer cannot
    // produce an iterator beyond its end.
    const size_t begin = std::min<size_t>(record.firstByte, m_IndexBuffer.size());
    const size_t oldEnd = std::min<size_t>(begin + static_cast<size_t>(record.indexCount) * 2, m_IndexBuffer.size());
    const size_t newSize = static_cast<size_t>(count) * 2;
    const size_t oldSize = oldEnd - begin;
    // Going from 6 indices to 3 erases the last 6 of 12 bytes; going from 3 to 6 inserts 6 zero
    // bytes at the old end. The part that remains keeps its values, which a pure resize relies on.
    if (newSize < oldSize)
        m_IndexBuffer.erase(m_IndexBuffer.begin() + begin + newSize, m_IndexBuffer.begin() + oldEnd);
    else if (newSize > oldSize)
        m_IndexBuffer.insert(m_IndexBuffer.begin() + oldEnd, newSize - oldSize, 0);
    record.firstByte = static_cast<uint32_t>(begin);
    record.indexCount = count;
    record.topology = topology;
    // Sub-meshes lie back to back, so each start follows from the one before: counts of 6, 3 and 3
    // start at bytes 0, 12 and 18. The changed record must already hold its new count here.
    for (size_t s = subMesh + 1; s < m_SubMeshes.size(); ++s)
        m_SubMeshes[s].firstByte = m_SubMeshes[s - 1].firstByte + 2 * m_SubMeshes[s - 1].indexCount;
    if ((flags & kIndicesResizeOnly) != 0 || count == 0)
        return;
    // Taken only now, because the erase or insert above can move the buffer's memory.
    uint16_t* destination = reinterpret_cast<uint16_t*>(m_IndexBuffer.data() + begin);
    if ((flags & kIndices16Bit) != 0)
        std::memcpy(destination, indices, newSize);
    else
        NarrowCheckedIndices(destination, static_cast<const uint32_t*>(indices), count);
}

// Finds the range from the stored indices, for a resize where the caller gave none. Zeros added by
// growing count as uses of vertex 0 and pull the first vertex down to 0.
void Mesh::UpdateSubMeshVertexRange(uint32_t subMesh)
{
    SubMesh& record = m_SubMeshes[subMesh];
    const uint16_t* indices = GetSubMeshIndexData(subMesh);
    if (record.indexCount == 0 || indices == nullptr)
    {
        record.firstVertex = 0;
        record.vertexCount = 0;
        return;
    }
    uint32_t smallest = 0xFFFF, largest = 0;
    for (uint32_t i = 0; i < record.indexCount; ++i)
    {
        smallest = std::min<uint32_t>(smallest, indices[i]);
        largest = std::max<uint32_t>(largest, indices[i]);
    }
    record.firstVertex = smallest;
    record.vertexCount = largest - smallest + 1;
}

// Adds or removes sub-meshes at the end of the list; the ones before keep their records and
// indices.
void Mesh::SetSubMeshCount(uint32_t count, bool recalculateBounds)
{
    WaitOnRenderThreadUse();
    const uint32_t current = GetSubMeshCount();
    if (count == current)
        return;
    if (count == 0)
    {
        m_IndexBuffer.clear();
        m_SubMeshes.clear();
    }
    else if (count < current)
    {
        // Cuts all indices from the first removed sub-mesh on, which works because sub-meshes are
        // stored in order. Its record has to be read before the next line drops it.
        m_IndexBuffer.resize(std::min<size_t>(m_SubMeshes[count].firstByte, m_IndexBuffer.size()));
        m_SubMeshes.resize(count);
    }
    else
    {
        SubMesh added;
        // New sub-meshes all start at the end of the buffer, so setting indices for one later
        // inserts them after the existing ones.
        added.firstByte = static_cast<uint32_t>(m_IndexBuffer.size());
        m_SubMeshes.resize(count, added);
        if (recalculateBounds)
            RecalculateBounds();
    }
    // Cut or added ranges change what the buffer must hold: the next upload carries them.
    m_IndicesDirty = true;
}

// Joins the sub-meshes in order into one triangle list; the borders between them are not kept.
void Mesh::GetTriangles(std::vector<uint32_t>& out) const
{
    out.clear();
    for (uint32_t s = 0; s < GetSubMeshCount(); ++s)
        AppendTriangles(out, s);
}

void Mesh::GetIndices(std::vector<uint32_t>& out, uint32_t subMesh) const
{
    out.clear();
    AppendTriangles(out, subMesh);
}

// Adds to the list without clearing it, which lets GetTriangles collect several sub-meshes. A bad
// index or a line or point topology logs an error and adds nothing.
void Mesh::AppendTriangles(std::vector<uint32_t>& out, uint32_t subMesh) const
{
    if (subMesh >= GetSubMeshCount())
    {
        LogError("Failed getting triangles. Submesh index is out of bounds.", GetInstanceID());
        return;
    }
    const SubMesh& record = m_SubMeshes[subMesh];
    if (record.topology == kPrimitiveLines || record.topology == kPrimitiveLineStrip ||
        record.topology == kPrimitivePoints)
    {
        LogError("Failed getting triangles. Submesh topology is lines or points.", GetInstanceID());
        return;
    }
    const uint16_t* indices = GetSubMeshIndexData(subMesh);
    if (indices == nullptr)
        return;
    // Limits the count to what the buffer holds from the sub-mesh's start: a record of 12 indices
    // with 16 bytes left yields 8.
    const uint32_t count = std::min<uint32_t>(
        record.indexCount, static_cast<uint32_t>((m_IndexBuffer.size() - record.firstByte) / 2));
    switch (record.topology)
    {
    case kPrimitiveTriangles: out.insert(out.end(), indices, indices + count); break;
    case kPrimitiveTriangleStrip: AppendStripAsTriangles(indices, count, out); break;
    case kPrimitiveQuads: QuadsToTriangles(indices, count, out); break;
    default: break;
    }
}

// The number counts triangles over the whole mesh after strips and quads are converted. Every call
// builds the full list, so a loop over many triangles should call GetTriangles once instead. On
// false the output is not written.
bool Mesh::GetTriangle(uint32_t triangle, uint32_t out[3]) const
{
    std::vector<uint32_t> triangles;
    GetTriangles(triangles);
    // Triangle 2 occupies entries 6 to 8, so the list needs at least 9.
    if (triangles.size() < 3 * (static_cast<size_t>(triangle) + 1))
        return false;
    for (int k = 0; k < 3; ++k)
        out[k] = triangles[triangle * 3 + k];
    return true;
}

// Rebuilds this mesh from the source's geometry: positions, normals and tangents are transformed,
// while the other channels, influences and indices are copied as they are. Blend shapes and bind
// poses of this mesh are not touched.
void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix)
{
    WaitOnRenderThreadUse();
    const uint32_t count = source.GetVertexCount();
    const uint32_t channels = source.GetAvailableChannels();
    m_Skin.assign(source.m_Skin.begin(), source.m_Skin.end());
    FormatVertices(count, channels);
    const VertexData& from = source.m_VertexData;
    const VertexData& to = m_VertexData;

    Matrix4x4f inverse;
    // A matrix that cannot be inverted, such as one with a zero scale, falls back to identity;
    // normals then keep their direction and are only normalised.
    if (!matrix.InvertFull(inverse))
        inverse.SetIdentity();
    // With a scale of 2 along x the inverse holds 0.5 there, so (1, 1, 0) turns into (0.5, 1, 0)
    // before it is normalised.
    auto transformNormal = [&](const Vector3f& n) {
        // The inverse transpose of the 3x3 part carries normals.
        Vector3f result(inverse.Get(0, 0) * n.x + inverse.Get(1, 0) * n.y + inverse.Get(2, 0) * n.z,
                        inverse.Get(0, 1) * n.x + inverse.Get(1, 1) * n.y + inverse.Get(2, 1) * n.z,
                        inverse.Get(0, 2) * n.x + inverse.Get(1, 2) * n.y + inverse.Get(2, 2) * n.z);
        const float length = std::sqrt(result.x * result.x + result.y * result.y + result.z * result.z);
        // A vector this short has no usable direction, so the result is zero instead of a division
        // by almost nothing.
        return length > 1e-5f ? result * (1.0f / length) : Vector3f(0.0f, 0.0f, 0.0f);
    };
    if (from.GetDataPtr() != nullptr && to.GetDataPtr() != nullptr)
    {
        StrideIterator<Vector3f> sourcePositions = from.GetChannelBegin<Vector3f>(kVertexChannelPosition);
        StrideIterator<Vector3f> positions = to.GetChannelBegin<Vector3f>(kVertexChannelPosition);
        StrideIterator<Vector3f> sourceNormals = from.GetChannelBegin<Vector3f>(kVertexChannelNormal);
        StrideIterator<Vector3f> normals = to.GetChannelBegin<Vector3f>(kVertexChannelNormal);
        StrideIterator<Float4> sourceTangents = from.GetChannelBegin<Float4>(kVertexChannelTangent);
        StrideIterator<Float4> tangents = to.GetChannelBegin<Float4>(kVertexChannelTangent);
        for (uint32_t v = 0; v < count; ++v)
        {
            if (!positions.IsNull() && !sourcePositions.IsNull())
                positions[v] = matrix.MultiplyPoint3(sourcePositions[v]);
            if (!normals.IsNull() && !sourceNormals.IsNull())
                normals[v] = transformNormal(sourceNormals[v]);
            if (!tangents.IsNull() && !sourceTangents.IsNull())
            {
                const Float4& t = sourceTangents[v];
                const Vector3f turned = transformNormal(Vector3f(t.values[0], t.values[1], t.values[2]));
                // Only the first three components are a direction; the fourth is carried over
                // unchanged.
                tangents[v] = Float4{{turned.x, turned.y, turned.z, t.values[3]}};
            }
        }
        CopyChannels(count, channels & (kVertexColorMask | kVertexTexCoord0Mask | kVertexTexCoord1Mask),
                     from.GetStreams(), from.GetChannels(), from.GetDataPtr(), to.GetStreams(), to.GetChannels(),
                     to.GetDataPtr());
    }
    // The vertices keep their count and order, so the source's indices stay valid here without a
    // check.
    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_ColorsInDeviceOrder = source.m_ColorsInDeviceOrder;
    m_LocalAABB = source.m_LocalAABB;
    SetChannelsDirty(channels, true);
    ClearSkinCaches();
}

// Returns a mesh that belongs to the owner: the given one if it already does, a named copy if it
// has vertex data, or else the given or a new mesh reset to empty. Callers must go on with the
// returned pointer, which can differ from the one passed in. A null mesh is accepted.
Mesh* InstantiateMeshForOwner(Mesh* mesh, Object& owner)
{
    if (mesh != nullptr && mesh->GetOwnerInstanceID() == owner.GetInstanceID())
        return mesh;
    if (mesh != nullptr && mesh->HasVertexData())
    {
        Mesh* copy = CreateObjectOfType<Mesh>();
        CopySerializedState(*mesh, *copy);
        copy->SetName((std::string(mesh->GetName()) + " Instance").c_str());
        // Makes the first test succeed on the next call, so repeated calls return this copy
        // instead of copying again. Name and owner are set after the state copy so that it cannot
        // replace them.
        copy->SetOwnerInstanceID(owner.GetInstanceID());
        return copy;
    }
    // A mesh without vertex data has no geometry worth copying, so the object itself is reset and
    // claimed by the owner.
    Mesh* target = mesh != nullptr ? mesh : CreateObjectOfType<Mesh>();
    target->Reset();
    target->SetName(owner.GetName());
    target->SetOwnerInstanceID(owner.GetInstanceID());
    target->AwakeFromLoad(kAwakeInstantiated);
    return target;
}
