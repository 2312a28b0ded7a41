/*
 * Merges several meshes into one by rebuilding the destination's vertices, skin and indices.
 * CombineMeshes checks the inputs before it touches the destination, then runs
 * CombineMeshVertices, CombineMeshIndices and the bounds and format updates in that order. The
 * vertex pass settles the channel set and the array sizes, then fills one channel at a time
 * through CombineChannel and the skin through CombineSkin. The passes share no offset table: each
 * walks the instances in list order and skips the same ones, so their running vertex offsets
 * agree.
 */
#include "Runtime/camera/mesh/CombineMeshes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/logging/FormatString.h"

namespace
{
// 16-bit indices address vertices 0..65535; the mesh keeps to the same count everywhere else.
constexpr uint32_t kMaxCombinedVertexCount = 0xFFFF;

// The one test for whether an instance takes part. Each pass must use it, because a pass that
// skipped a different set would shift its vertex offsets and tie indices or bones to the wrong
// vertices.
bool IsValidCombineInstance(const CombineInstance& instance)
{
    return instance.mesh != nullptr && instance.mesh->HasVertexData() && instance.subMeshIndex >= 0 &&
           static_cast<uint32_t>(instance.subMeshIndex) < instance.mesh->GetSubMeshCount();
}

// An exact comparison with the identity (1, 1, 0, 0). A true result also makes CombineMeshVertices
// create the second texture coordinate channel when no source has one.
bool HasLightmapTilingOffset(const CombineInstance& instance)
{
    const float* t = instance.lightmapTilingOffset;
    return t[0] != 1.0f || t[1] != 1.0f || t[2] != 0.0f || t[3] != 0.0f;
}

// Influences without bind poses, or poses without influences, do not by themselves make the result
// skinned.
bool HasSkinToCombine(const Mesh& mesh)
{
    return !mesh.GetSkin().empty() && !mesh.GetBindposes().empty();
}

// Normals follow the inverse transpose; a uniform scale only needs dividing out, which keeps the
// normals at their source length without renormalising every one.
struct CombineNormalMatrix
{
    // Set up by CombineNormalMatrixOf and applied by CombineTransformedNormal. The renormalize
    // flag is set when the matrix is an inverse transpose, which can change a normal's length.
    Matrix4x4f matrix;
    bool renormalize;
};

CombineNormalMatrix CombineNormalMatrixOf(const Matrix4x4f& transform)
{
    CombineNormalMatrix result{transform, false};
    float scale = 1.0f;
    // A class of 2 takes the inverse transpose. For a scale of (2, 1, 1) that is (0.5, 1, 1), so
    // the normal (0.6, 0.8, 0) becomes (0.3, 0.8, 0) and still needs normalising.
    if (transform.ClassifyScale(0.00001f, scale) == 2)
    {
        transform.InvertAffine(result.matrix);
        result.matrix.Transpose();
        result.renormalize = true;
        return result;
    }
    // With a uniform scale of 2 the matrix is multiplied by 0.5, which leaves the rotation alone.
    const float inverse = 1.0f / scale;
    result.matrix.Scale(Vector3f(inverse, inverse, inverse));
    return result;
}

Vector3f CombineTransformedNormal(const CombineNormalMatrix& normal, const Vector3f& value)
{
    Vector3f result = normal.matrix.MultiplyVector3(value);
    if (normal.renormalize)
    {
        // A zero vector stays zero instead of being divided by its own length.
        const float length = Magnitude(result);
        if (length > 0.0f)
            result = result / length;
    }
    return result;
}

// Determinant of the upper 3x3 part, expanded along the first row; translation plays no part.
// AppendInstanceIndices needs only its sign: a scale of (-1, 1, 1) gives -1, a mirroring
// transform.
float CombineUpperDeterminant(const Matrix4x4f& m)
{
    return m.Get(0, 0) * (m.Get(1, 1) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 1)) -
           m.Get(0, 1) * (m.Get(1, 0) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 0)) +
           m.Get(0, 2) * (m.Get(1, 0) * m.Get(2, 1) - m.Get(1, 1) * m.Get(2, 0));
}

// Plain element types that StrideIterator lays over raw vertex memory. Their size and member order
// have to match the channel's floats, so nothing else may be added to them.
struct CombineFloat2
{
    float x, y;
};
struct CombineFloat4
{
    float x, y, z, w;
};

// Fills one destination channel instance by instance: from the source's channel through the
// conversion when it has one, else with the default value.
template <class T, class Convert>
void CombineChannel(const std::vector<CombineInstance>& instances, const VertexData& destination, int channel,
                    int sourceChannel, const T& missing, Convert convert)
{
    // A null iterator means the destination was created without this channel, so there is nothing
    // to fill.
    StrideIterator<T> out = destination.GetChannelBegin<T>(channel);
    if (out.IsNull())
        return;
    // Runs on across instances and is the position in the destination, while v restarts for each
    // source.
    size_t vertex = 0;
    for (size_t i = 0; i < instances.size(); ++i)
    {
        const CombineInstance& instance = instances[i];
        if (!IsValidCombineInstance(instance))
            continue;
        const VertexData& source = instance.mesh->GetVertexData();
        const uint32_t count = instance.mesh->GetVertexCount();
        int from = sourceChannel;
        // A source without a second texture coordinate set lends its first one, which then goes
        // through the same conversion. The default is used only when it has neither.
        if (channel == kVertexChannelTexCoord1 && !source.HasChannel(from))
            from = kVertexChannelTexCoord0;
        StrideIterator<T> in = source.GetChannelBegin<T>(from);
        // The conversion receives the instance's position in the full list, skipped entries
        // included, so whatever it looks up by i needs an entry for each instance.
        for (uint32_t v = 0; v < count; ++v, ++vertex)
            out[vertex] = in.IsNull() ? missing : convert(i, in[v]);
    }
}

// Fills the skin, bind pose and bone hash arrays, which CombineMeshVertices has already sized and
// set to defaults. Poses are concatenated in instance order and each source's bone indices are
// moved up by the number of poses before it: after a mesh with 3 poses, bone 1 of the next becomes
// bone 4.
void CombineSkin(const std::vector<CombineInstance>& instances, Mesh& destination)
{
    DynamicArray<BoneInfluence>& skin = destination.GetSkinForWriting();
    DynamicArray<Matrix4x4f>& poses = destination.GetBindposesForWriting();
    DynamicArray<uint32_t>& hashes = destination.GetBoneNameHashesForWriting();
    size_t vertex = 0;
    uint32_t poseOffset = 0;
    for (const CombineInstance& instance : instances)
    {
        if (!IsValidCombineInstance(instance))
            continue;
        const Mesh& source = *instance.mesh;
        const DynamicArray<BoneInfluence>& sourceSkin = source.GetSkin();
        for (uint32_t v = 0; v < source.GetVertexCount(); ++v, ++vertex)
        {
            // The loop header still advances the destination vertex, so an unskinned source keeps
            // its default influences and later sources stay aligned.
            if (sourceSkin.empty())
                continue;
            // Relies on a non-empty skin holding one influence per vertex.
            BoneInfluence influence = sourceSkin[v];
            for (uint32_t& bone : influence.boneIndex)
                bone += poseOffset;
            skin[vertex] = influence;
        }
        const DynamicArray<Matrix4x4f>& sourcePoses = source.GetBindposes();
        const DynamicArray<uint32_t>& sourceHashes = source.GetBoneNameHashes();
        // Hashes are used only when there is exactly one per pose; otherwise 0 is written, so the
        // array still matches the poses in length.
        const bool hashPerPose = sourceHashes.size() == sourcePoses.size();
        for (size_t p = 0; p < sourcePoses.size(); ++p)
        {
            poses[poseOffset + p] = sourcePoses[p];
            hashes[poseOffset + p] = hashPerPose ? sourceHashes[p] : 0;
        }
        // Advances for unskinned sources too, because the pose count that sized these arrays
        // included their poses.
        poseOffset += static_cast<uint32_t>(sourcePoses.size());
    }
    // The root comes from the first input that brings a skin: the first entry may be null,
    // invalid or unskinned while a later one holds the bones.
    uint32_t rootHash = 0;
    for (const CombineInstance& instance : instances)
    {
        if (IsValidCombineInstance(instance) && !instance.mesh->GetSkin().empty())
        {
            rootHash = instance.mesh->GetRootBoneNameHash();
            break;
        }
    }
    destination.SetRootBoneNameHash(rootHash);
}
}

// Each refusal happens before the first change to the destination. An instance with a bad sub-mesh
// index is only warned about here, yet it still passes through the access and self-combination
// checks, so it can still stop the whole call.
void CombineMeshes(const std::vector<CombineInstance>& instances, Mesh& destination, bool mergeSubMeshes,
                   bool useMatrices)
{
    if (!destination.GetIsReadable())
    {
        LogError(FormatString("Cannot combine into mesh that does not allow access: %s", destination.GetName()),
                 destination.GetInstanceID());
        return;
    }
    // A 64-bit sum cannot wrap below the limit it is compared with. Only instances that take part
    // are counted.
    uint64_t vertexCount = 0;
    for (size_t i = 0; i < instances.size(); ++i)
    {
        const CombineInstance& instance = instances[i];
        if (instance.mesh == nullptr)
        {
            LogWarning(FormatString("Combine mesh instance %zu is null.", i), destination.GetInstanceID());
            continue;
        }
        Mesh& source = *instance.mesh;
        if (instance.subMeshIndex < 0 || static_cast<uint32_t>(instance.subMeshIndex) >= source.GetSubMeshCount())
            LogWarning(FormatString("Submesh index %d is invalid for mesh %s.", instance.subMeshIndex, source.GetName()),
                       source.GetInstanceID());
        if (!source.GetIsReadable())
        {
            LogError(FormatString("Cannot combine mesh that does not allow access: %s", source.GetName()),
                     source.GetInstanceID());
            return;
        }
        // The vertex pass clears the destination before it reads the sources, so a source that is
        // also the destination would lose its data.
        if (&source == &destination)
        {
            LogError(FormatString("Cannot combine into a mesh that is also in the CombineInstances input: %s",
                                  destination.GetName()),
                     destination.GetInstanceID());
            return;
        }
        if (IsValidCombineInstance(instance))
            vertexCount += source.GetVertexCount();
    }
    // Past this the 16-bit indices of the result would wrap onto the wrong vertices.
    if (vertexCount > kMaxCombinedVertexCount)
    {
        LogError(FormatString("Cannot combine into mesh %s: the result would have %llu vertices, more than the %u a "
                              "mesh may have.",
                              destination.GetName(), static_cast<unsigned long long>(vertexCount),
                              kMaxCombinedVertexCount),
                 destination.GetInstanceID());
        return;
    }

    // Copied because the vertex pass clears the destination and only afterwards sets the name
    // again; the copy does not depend on the mesh's own storage.
    const std::string name = destination.GetName();
    // Vertices go first, since this pass clears the destination; bounds and format follow once
    // vertices and indices are both in place.
    CombineMeshVertices(instances, name.c_str(), destination, useMatrices);
    CombineMeshIndices(instances, destination, mergeSubMeshes);
    destination.RecalculateBounds();
    destination.UpdateVertexFormat();
}

// Works in two rounds: the first gathers vertex and pose counts and the channel set, the second
// fills the resized destination. The destination must not be among the instances, and the total
// must fit 16-bit indices; CombineMeshes checks both, other callers must do so themselves.
void CombineMeshVertices(const std::vector<CombineInstance>& instances, const char* destinationName,
                         Mesh& destination, bool useMatrices)
{
    uint32_t vertexCount = 0;
    uint32_t poseCount = 0;
    uint32_t channels = kVertexPositionMask;
    bool combineSkin = false;
    for (const CombineInstance& instance : instances)
    {
        if (!IsValidCombineInstance(instance))
            continue;
        const Mesh& source = *instance.mesh;
        vertexCount += source.GetVertexCount();
        poseCount += static_cast<uint32_t>(source.GetBindposes().size());
        // The result holds each listed channel that at least one source has. The mask keeps out
        // channels that no CombineChannel call below would fill.
        channels |= source.GetAvailableChannels() &
                    (kVertexNormalMask | kVertexColorMask | kVertexTexCoord0Mask | kVertexTexCoord1Mask |
                     kVertexTangentMask);
        if (HasLightmapTilingOffset(instance))
            channels |= kVertexTexCoord1Mask;
        combineSkin = combineSkin || HasSkinToCombine(source);
    }

    destination.Clear(true);
    destination.ResizeVertices(vertexCount, channels, destination.GetStreamsLayout(), destination.GetChannelsLayout());
    destination.SetName(destinationName);
    destination.SetColorsInDeviceOrder(kDeviceVertexColorsSwapped);
    if (combineSkin)
    {
        // Clearing first makes each element a new one, so resize_initialized sets them all to the
        // default and no old entry survives.
        destination.GetSkinForWriting().clear();
        destination.GetSkinForWriting().resize_initialized(vertexCount, BoneInfluence{});
        destination.GetBindposesForWriting().clear();
        destination.GetBindposesForWriting().resize_initialized(poseCount, kIdentityMatrix4x4f);
        destination.GetBoneNameHashesForWriting().clear();
        destination.GetBoneNameHashesForWriting().resize_initialized(poseCount, 0u);
    }

    // One matrix per instance, skipped ones included, so that the index passed to the conversions
    // below fits. Built only when normals or tangents exist.
    std::vector<CombineNormalMatrix> normalMatrices;
    if ((channels & (kVertexNormalMask | kVertexTangentMask)) != 0)
    {
        normalMatrices.reserve(instances.size());
        for (const CombineInstance& instance : instances)
            normalMatrices.push_back(CombineNormalMatrixOf(instance.transform));
    }

    const VertexData& data = destination.GetVertexData();
    const auto copy = [](size_t, const auto& value) { return value; };
    CombineChannel<Vector3f>(instances, data, kVertexChannelPosition, kVertexChannelPosition, Vector3f(),
                             [&](size_t i, const Vector3f& position) {
                                 return useMatrices ? instances[i].transform.MultiplyPoint3(position) : position;
                             });
    // Vertices from a source without normals point up the y axis, and this default is not
    // transformed.
    CombineChannel<Vector3f>(instances, data, kVertexChannelNormal, kVertexChannelNormal, Vector3f(0.0f, 1.0f, 0.0f),
                             [&](size_t i, const Vector3f& normal) {
                                 return useMatrices ? CombineTransformedNormal(normalMatrices[i], normal) : normal;
                             });
    CombineChannel<CombineFloat4>(instances, data, kVertexChannelTangent, kVertexChannelTangent,
                                CombineFloat4{1.0f, 0.0f, 0.0f, 1.0f}, [&](size_t i, const CombineFloat4& tangent) {
                                    if (!useMatrices)
                                        return tangent;
                                    const Vector3f direction =
                                        CombineTransformedNormal(normalMatrices[i], Vector3f(tangent.x, tangent.y, tangent.z));
                                    return CombineFloat4{direction.x, direction.y, direction.z, tangent.w};
                                });
    CombineChannel<CombineFloat2>(instances, data, kVertexChannelTexCoord0, kVertexChannelTexCoord0, CombineFloat2{0, 0},
                                copy);
    // Each instance places its coordinates by its own tiling and offset: (0.5, 0.5) with (0.5,
    // 0.5, 0.25, 0) becomes (0.5, 0.25).
    CombineChannel<CombineFloat2>(instances, data, kVertexChannelTexCoord1, kVertexChannelTexCoord1, CombineFloat2{0, 0},
                                [&](size_t i, const CombineFloat2& uv) {
                                    if (!HasLightmapTilingOffset(instances[i]))
                                        return uv;
                                    const float* t = instances[i].lightmapTilingOffset;
                                    return CombineFloat2{uv.x * t[0] + t[2], uv.y * t[1] + t[3]};
                                });
    // Sources without colours get all bits set, which is opaque white in any channel order.
    CombineChannel<uint32_t>(instances, data, kVertexChannelColor, kVertexChannelColor, 0xFFFFFFFFu, copy);
    if (combineSkin)
        CombineSkin(instances, destination);
}

uint32_t AppendInstanceIndices(std::vector<uint32_t>& scratch, const CombineInstance& instance,
                               uint32_t& vertexOffset, std::vector<uint16_t>& output)
{
    // The scratch vector is not cleared here, so this relies on GetIndices replacing its contents.
    instance.mesh->GetIndices(scratch, static_cast<uint32_t>(instance.subMeshIndex));
    const uint32_t offset = vertexOffset;
    // Grows by the whole mesh's vertex count, even if the sub-mesh uses few of them, because the
    // vertex pass copies all of them. Two instances of one mesh therefore get separate copies.
    vertexOffset += instance.mesh->GetVertexCount();
    const size_t first = output.size();
    // The narrowing to 16 bits keeps the value only while the combined vertex count stays within
    // the limit CombineMeshes enforces.
    for (uint32_t index : scratch)
        output.push_back(static_cast<uint16_t>(offset + index));
    // A mirroring transform turns every triangle inside out; reversing the list turns them back.
    if (CombineUpperDeterminant(instance.transform) < 0.0f)
        std::reverse(output.begin() + static_cast<std::ptrdiff_t>(first), output.end());
    return static_cast<uint32_t>(scratch.size());
}

// Must get the same instance list as CombineMeshVertices, in the same order, since the vertex
// offsets are counted again here from zero.
void CombineMeshIndices(const std::vector<CombineInstance>& instances, Mesh& destination, bool mergeSubMeshes)
{
    size_t total = 0;
    size_t largest = 0;
    for (const CombineInstance& instance : instances)
    {
        if (!IsValidCombineInstance(instance))
            continue;
        const size_t count = instance.mesh->GetSubMesh(static_cast<uint32_t>(instance.subMeshIndex)).indexCount;
        total += count;
        largest = std::max(largest, count);
    }
    // Strips expand into more triangle indices than they store: the vectors grow as needed.
    std::vector<uint16_t> indices;
    // Merging collects everything in one list, while separate sub-meshes reuse the list and need
    // room only for the largest. The extra one gives the vector storage even when no index is
    // expected.
    indices.reserve((mergeSubMeshes ? total : largest) + 1);
    std::vector<uint32_t> scratch;
    scratch.reserve(indices.capacity());
    uint32_t vertexOffset = 0;

    if (mergeSubMeshes)
    {
        destination.SetSubMeshCount(1, false);
        for (const CombineInstance& instance : instances)
        {
            if (IsValidCombineInstance(instance))
                AppendInstanceIndices(scratch, instance, vertexOffset, indices);
        }
        destination.SetIndices(indices.data(), static_cast<uint32_t>(indices.size()), 0, kPrimitiveTriangles,
                               kIndices16Bit);
        return;
    }
    // One sub-mesh per input, skipped inputs included, so that sub-mesh j always belongs to
    // instance j. A skipped input's sub-mesh is given no indices.
    destination.SetSubMeshCount(static_cast<uint32_t>(instances.size()), false);
    for (size_t j = 0; j < instances.size(); ++j)
    {
        if (!IsValidCombineInstance(instances[j]))
            continue;
        // Only the index list restarts; the vertex offset carries on, because all sub-meshes share
        // one vertex buffer.
        indices.clear();
        AppendInstanceIndices(scratch, instances[j], vertexOffset, indices);
        destination.SetIndices(indices.data(), static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(j),
                               kPrimitiveTriangles, kIndices16Bit);
    }
}
