/*
 * Carries a skinning request from its buffers to deformed vertices. AllocateSkinningBuffer makes
 * the block that the bone matrices and blend weights live in, ToSkinMeshInfo packs the request
 * into the device's record, and DeformSkinnedMeshJob unpacks that record and runs
 * DeformSkinnedMesh. That function applies blend shapes into a scratch copy if there are any, then
 * tries SkinOptimized and falls back to SkinGeneric when the vertex layout is refused. The record
 * holds pointers and no vertex data, so the block, the vertices and the influences must outlive
 * the job.
 */
#include "Runtime/camera/renderers/SkinningRequest.h"

#include <cstring>

#include "Runtime/camera/mesh/BlendShapeApply.h"
#include "Runtime/core/math/SkinningKernels.h"

// Sizes one block from boneCount and blendShapeCount, so both must be set before the call. With 3
// bones and 2 blend shapes it asks for 192 + 8 = 200 bytes, the matrices at byte 0 and the weights
// at byte 192. The contents are left for the caller to fill. A block the request already holds is
// not released here, only its pointer is overwritten.
void AllocateSkinningBuffer(SkinningRequest& request)
{
    const size_t matrixBytes = static_cast<size_t>(request.boneCount) * sizeof(Matrix4x4f);
    const size_t weightBytes = static_cast<size_t>(request.blendShapeCount) * sizeof(float);
    // The pointers are cleared before the size test, so an empty request ends with three nulls
    // instead of whatever it held before.
    request.allocation = nullptr;
    request.boneMatrices = nullptr;
    request.blendWeights = nullptr;
    if (matrixBytes + weightBytes == 0)
        return;
    auto* block = static_cast<uint8_t*>(AllocateSkinningBlock(matrixBytes + weightBytes, 64, kMemSkinningBuffer));
    request.allocation = block;
    if (request.boneCount != 0)
        request.boneMatrices = reinterpret_cast<Matrix4x4f*>(block);
    // With no bones matrixBytes is 0 and the weights start the block; with no shapes the pointer
    // stays null instead of pointing just past the matrices.
    if (request.blendShapeCount != 0)
        request.blendWeights = reinterpret_cast<float*>(block + matrixBytes);
}

// Both inner pointers point into the allocation, so all three are cleared together. A record made
// earlier by ToSkinMeshInfo still holds the old addresses, so its job must have finished first.
void ReleaseSkinningBuffer(SkinningRequest& request)
{
    ReleaseSkinningBlock(request.allocation, kMemSkinningBuffer);
    request.allocation = nullptr;
    request.boneMatrices = nullptr;
    request.blendWeights = nullptr;
}

SkinMeshInfo ToSkinMeshInfo(const SkinningRequest& request)
{
    SkinMeshInfo skin;
    skin.inVertices = request.source;
    skin.outVertices = request.destination;
    // The null test comes first because m_Data is reached through the pointer; a request without
    // bones is passed on as a null matrix pointer.
    skin.boneMatrices = request.boneMatrices != nullptr ? request.boneMatrices->m_Data : nullptr;
    skin.boneInfluences = request.influences;
    skin.temporaryBuffer = request.allocation;
    skin.temporaryBufferLabel = kMemSkinningBuffer;
    skin.vertexCount = request.vertexCount;
    skin.boneCount = request.boneCount;
    skin.bonesPerVertex = request.bonesPerVertex;
    // Tangents without normals have no channel value here and are recorded as positions only. The
    // two flags in the layout below still keep the exact combination.
    skin.channels = request.hasNormals ? (request.hasTangents ? kSkinPositionNormalTangent : kSkinPositionNormal)
                                       : kSkinPosition;
    SkinningRequestLayout layout;
    layout.sourceStride = request.sourceStride;
    layout.destinationStride = request.destinationStride;
    layout.normalOffset = request.normalOffset;
    layout.tangentOffset = request.tangentOffset;
    layout.blendShapeCount = request.blendShapeCount;
    layout.hasNormals = request.hasNormals;
    layout.hasTangents = request.hasTangents;
    layout.blendWeights = request.blendWeights;
    layout.blendShapeData = request.blendShapeData;
    // The layout is copied as raw bytes, so SkinningRequestLayout has to stay trivially copyable
    // and within the size its static_assert checks.
    std::memcpy(skin.rendererData, &layout, sizeof(layout));
    return skin;
}

// Inverse of ToSkinMeshInfo for the fields the CPU work reads. useGPU and gpuSkinningInfo are not
// in the record and keep their defaults.
SkinningRequest FromSkinMeshInfo(const SkinMeshInfo& skin)
{
    SkinningRequestLayout layout;
    std::memcpy(&layout, skin.rendererData, sizeof(layout));
    // A record that no renderer laid out holds packed vertices of its channels.
    if (layout.sourceStride == 0)
    {
        const SkinChannels channels = static_cast<SkinChannels>(skin.channels);
        layout.sourceStride = layout.destinationStride = SkinVertexStride(channels);
        layout.hasNormals = channels != kSkinPosition;
        layout.hasTangents = channels == kSkinPositionNormalTangent;
        // In packed vertices the three position floats fill bytes 0 to 11, so the normal starts at
        // 12 and the tangent, after three more floats, at 24.
        layout.normalOffset = 12;
        layout.tangentOffset = 24;
    }
    SkinningRequest request;
    request.bonesPerVertex = skin.bonesPerVertex;
    request.influences = skin.boneInfluences;
    request.boneCount = skin.boneCount;
    request.source = skin.inVertices;
    request.destination = skin.outVertices;
    request.sourceStride = layout.sourceStride;
    request.destinationStride = layout.destinationStride;
    request.normalOffset = layout.normalOffset;
    request.tangentOffset = layout.tangentOffset;
    request.hasNormals = layout.hasNormals;
    request.hasTangents = layout.hasTangents;
    request.vertexCount = skin.vertexCount;
    request.allocation = skin.temporaryBuffer;
    // The record stores the matrices as const floats; the casts only restore the request's pointer
    // types, and the skinning code in this file does not write through them.
    request.boneMatrices = reinterpret_cast<Matrix4x4f*>(const_cast<float*>(skin.boneMatrices));
    request.blendWeights = const_cast<float*>(layout.blendWeights);
    request.blendShapeCount = layout.blendShapeCount;
    request.blendShapeData = layout.blendShapeData;
    return request;
}

namespace
{
enum class SkinMembers
{
    kPositions,
    kNormals,
    kTangents,
};

// The 3x4 part of a bone's matrix, blended.
struct BlendedMatrix
{
    float m[12];
};

// Starts a blend by overwriting out, so it must come before any AddMatrix. Matrices are stored by
// columns, and the fourth row is dropped: the translation at m_Data[12] to [14] lands in m[9] to
// [11].
inline void LoadMatrix(const Matrix4x4f& bone, float weight, BlendedMatrix& out)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            out.m[c * 3 + r] = bone.m_Data[c * 4 + r] * weight;
}

inline void AddMatrix(const Matrix4x4f& bone, float weight, BlendedMatrix& out)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            out.m[c * 3 + r] += bone.m_Data[c * 4 + r] * weight;
}

// Builds one vertex's matrix as the weighted sum of its bones. Weights are used as they stand:
// 0.75 and 0.25 on x translations of 4 and 8 give 3 + 2 = 5, while weights that sum to less than 1
// pull the vertex toward the origin. Indices go straight into the bone array and must be below the
// bone count.
template <int kBones>
inline void BlendMatrix(const Matrix4x4f* bones, const void* influences, int32_t vertex, BlendedMatrix& out)
{
    if constexpr (kBones == 1)
    {
        const uint32_t bone = static_cast<const uint32_t*>(influences)[vertex];
        LoadMatrix(bones[bone], 1.0f, out);
    }
    else if constexpr (kBones == 2)
    {
        const BoneInfluence2& influence = static_cast<const BoneInfluence2*>(influences)[vertex];
        LoadMatrix(bones[influence.boneIndex[0]], influence.weight[0], out);
        AddMatrix(bones[influence.boneIndex[1]], influence.weight[1], out);
    }
    else
    {
        const BoneInfluence& influence = static_cast<const BoneInfluence*>(influences)[vertex];
        LoadMatrix(bones[influence.boneIndex[0]], influence.weight[0], out);
        for (int k = 1; k < 4; ++k)
            AddMatrix(bones[influence.boneIndex[k]], influence.weight[k], out);
    }
}

// All three inputs are loaded before the first write, so in and out may be the same address.
inline void TransformPoint(const BlendedMatrix& m, const float* in, float* out)
{
    const float x = in[0], y = in[1], z = in[2];
    out[0] = m.m[0] * x + m.m[3] * y + m.m[6] * z + m.m[9];
    out[1] = m.m[1] * x + m.m[4] * y + m.m[7] * z + m.m[10];
    out[2] = m.m[2] * x + m.m[5] * y + m.m[8] * z + m.m[11];
}

// Leaves out the translation column, since moving a bone must not change a direction. The length
// is not restored: a bone that scales by 2 doubles the vector.
inline void TransformDirection(const BlendedMatrix& m, const float* in, float* out)
{
    const float x = in[0], y = in[1], z = in[2];
    out[0] = m.m[0] * x + m.m[3] * y + m.m[6] * z;
    out[1] = m.m[1] * x + m.m[4] * y + m.m[7] * z;
    out[2] = m.m[2] * x + m.m[5] * y + m.m[8] * z;
}

// Both choices are template parameters, so the loop does no per-vertex test for them. Source and
// destination advance by their own strides but share the member offsets. Destination bytes outside
// the skinned members are not written.
template <int kBones, SkinMembers kMembers>
void SkinStrided(const SkinningRequest& request)
{
    const auto* source = static_cast<const uint8_t*>(request.source);
    auto* destination = static_cast<uint8_t*>(request.destination);
    BlendedMatrix matrix;
    for (int32_t v = 0; v < request.vertexCount; ++v)
    {
        BlendMatrix<kBones>(request.boneMatrices, request.influences, v, matrix);
        // Read whole members first: source and destination may be the same vertices.
        const auto* in = reinterpret_cast<const float*>(source);
        auto* out = reinterpret_cast<float*>(destination);
        TransformPoint(matrix, in, out);
        if constexpr (kMembers != SkinMembers::kPositions)
        {
            TransformDirection(matrix, reinterpret_cast<const float*>(source + request.normalOffset),
                               reinterpret_cast<float*>(destination + request.normalOffset));
        }
        if constexpr (kMembers == SkinMembers::kTangents)
        {
            const auto* tangentIn = reinterpret_cast<const float*>(source + request.tangentOffset);
            auto* tangentOut = reinterpret_cast<float*>(destination + request.tangentOffset);
            // TransformDirection writes three floats, so the tangent's fourth is carried across
            // separately and unchanged.
            const float handedness = tangentIn[3];
            TransformDirection(matrix, tangentIn, tangentOut);
            tangentOut[3] = handedness;
        }
        source += request.sourceStride;
        destination += request.destinationStride;
    }
}

template <int kBones>
void SkinStridedForMembers(const SkinningRequest& request)
{
    // Normals are tested first, so a request with tangents but no normals has only its positions
    // skinned.
    if (!request.hasNormals)
        SkinStrided<kBones, SkinMembers::kPositions>(request);
    else if (!request.hasTangents)
        SkinStrided<kBones, SkinMembers::kNormals>(request);
    else
        SkinStrided<kBones, SkinMembers::kTangents>(request);
}
}

void SkinGeneric(const SkinningRequest& request)
{
    if (request.boneMatrices == nullptr || request.influences == nullptr)
        return;
    // Maps the runtime bone count to the instantiation that reads the matching influence type; a
    // wrong count would read the influence array with the wrong element size.
    switch (request.bonesPerVertex)
    {
    case 1:
        SkinStridedForMembers<1>(request);
        break;
    case 2:
        SkinStridedForMembers<2>(request);
        break;
    case 4:
        SkinStridedForMembers<4>(request);
        break;
    default:
        break;
    }
}

// The return value says whether the layout was accepted, not whether vertices were written.
// DeformSkinnedMesh runs the strided loops only on false, which is returned before anything is
// written.
bool SkinOptimized(const SkinningRequest& request)
{
    if (request.hasTangents && !request.hasNormals)
        return false;
    const SkinChannels channels = request.hasNormals
                                      ? (request.hasTangents ? kSkinPositionNormalTangent : kSkinPositionNormal)
                                      : kSkinPosition;
    // The vector loops read and write packed vertices only.
    const int stride = SkinVertexStride(channels);
    if (request.sourceStride != stride || request.destinationStride != stride ||
        (request.hasNormals && request.normalOffset != 12) || (request.hasTangents && request.tangentOffset != 24))
        return false;
    // Comes after the layout tests and returns true: there is nothing to skin, so the fallback has
    // nothing to do either.
    if (request.vertexCount <= 0 || request.boneMatrices == nullptr || request.influences == nullptr)
        return true;
    const auto* begin = static_cast<const uint8_t*>(request.source);
    // Both factors are widened before multiplying, so a large mesh does not overflow 32-bit
    // arithmetic.
    const uint8_t* end = begin + static_cast<size_t>(request.vertexCount) * static_cast<size_t>(stride);
    const float* matrices = request.boneMatrices->m_Data;
    switch (request.bonesPerVertex)
    {
    case 1:
        SkinVertices1Bone(channels, matrices, begin, end, static_cast<const uint32_t*>(request.influences),
                          request.destination);
        break;
    case 2:
        SkinVertices2Bones(channels, matrices, begin, end, static_cast<const BoneInfluence2*>(request.influences),
                           request.destination);
        break;
    case 4:
        SkinVertices4Bones(channels, matrices, begin, end, static_cast<const BoneInfluence*>(request.influences),
                           request.destination);
        break;
    // Any other bone count writes nothing and still reports true; SkinGeneric would skip the same
    // counts.
    default:
        break;
    }
    return true;
}

void DeformSkinnedMesh(const SkinningRequest& request)
{
    if (request.destination == nullptr || request.source == nullptr || request.vertexCount <= 0)
        return;
    const bool withBones = request.boneCount > 0 && request.boneMatrices != nullptr && request.influences != nullptr;
    const bool blending = request.blendShapeCount > 0 && request.blendShapeData != nullptr;
    const size_t bytes = static_cast<size_t>(request.sourceStride) * static_cast<size_t>(request.vertexCount);
    // With neither bones nor shapes the output is the source vertices as they are, so the
    // destination still gets filled.
    if (!withBones && !blending)
    {
        std::memcpy(request.destination, request.source, bytes);
        return;
    }
    void* blended = nullptr;
    // A copy, because the bone pass may have to read from the scratch vertices while the caller's
    // request is const.
    SkinningRequest boneRequest = request;
    if (blending)
    {
        // The scratch keeps the source's stride and offsets, so boneRequest needs only its source
        // pointer changed.
        blended = AllocateSkinningBlock(bytes, 16, kMemSkinningBuffer);
        BlendShapeSkinInput input;
        input.sourceVertices = request.source;
        input.stride = request.sourceStride;
        input.vertexCount = request.vertexCount;
        input.normalOffset = request.normalOffset;
        input.tangentOffset = request.tangentOffset;
        input.hasNormals = request.hasNormals;
        input.hasTangents = request.hasTangents;
        input.weights = request.blendWeights;
        input.weightCount = request.blendShapeCount;
        input.shapes = request.blendShapeData;
        ApplyBlendShapes(input, blended);
        if (withBones)
            boneRequest.source = blended;
        else
            std::memcpy(request.destination, blended, bytes);
    }
    if (withBones && !SkinOptimized(boneRequest))
        SkinGeneric(boneRequest);
    // Released last because the bone pass reads from it; without blending the pointer is still
    // null here.
    ReleaseSkinningBlock(blended, kMemSkinningBuffer);
}

// The pointer is cast without a check, so the user data must be a SkinMeshInfo. The record's block
// is not released here; that stays with the request's owner.
void* DeformSkinnedMeshJob(void* skinMeshInfo)
{
    DeformSkinnedMesh(FromSkinMeshInfo(*static_cast<const SkinMeshInfo*>(skinMeshInfo)));
    return nullptr;
}
