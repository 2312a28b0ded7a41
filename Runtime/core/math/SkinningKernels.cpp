/*
 * Skins packed vertices four lanes at a time, blending the bone matrices of each vertex into one
 * matrix and transforming its channels with that. The public functions pass to SkinDispatch, which
 * turns the run-time channel set into a template argument for SkinLoop. The influence pointer's
 * type selects the SkinMatrix overload and with it the number of bones. Loads and stores are 16
 * bytes wide even for 12-byte components, which is why vertices run in ascending order and the
 * last one goes through local buffers.
 */
#include "Runtime/core/math/SkinningKernels.h"

#include <cstring>

#include "Runtime/core/math/KernelSimd.h"

namespace
{
// Skin matrix for one vertex: the weighted sum of its bones' matrices, summed in bone
// order as the scalar reference does.
inline SimdMatrix BoneMatrix(const float* boneMatrices, uint32_t index)
{
    return LoadSimdMatrix(boneMatrices + index * 16);
}

// Written out column by column: a loop over the columns makes the compiler keep the
// matrix in memory instead of registers.
inline SimdMatrix WeightedMatrix(const float* boneMatrices, uint32_t index, float weight)
{
    const float* bone = boneMatrices + index * 16;
    const simd::float4 w = simd::Splat(weight);
    return SimdMatrix{{simd::LoadUnaligned(bone) * w, simd::LoadUnaligned(bone + 4) * w,
                       simd::LoadUnaligned(bone + 8) * w, simd::LoadUnaligned(bone + 12) * w}};
}

// The running sum stays on the left of each addition, keeping the order of the scalar loop. The
// bone is loaded even when its weight is 0, so the index has to be valid.
inline void AddWeightedMatrix(SimdMatrix& sum, const float* boneMatrices, uint32_t index, float weight)
{
    const float* bone = boneMatrices + index * 16;
    const simd::float4 w = simd::Splat(weight);
    sum.column[0] = sum.column[0] + simd::LoadUnaligned(bone) * w;
    sum.column[1] = sum.column[1] + simd::LoadUnaligned(bone + 4) * w;
    sum.column[2] = sum.column[2] + simd::LoadUnaligned(bone + 8) * w;
    sum.column[3] = sum.column[3] + simd::LoadUnaligned(bone + 12) * w;
}

// Chosen for a plain index array: one bone, taken at full strength without a multiplication.
inline SimdMatrix SkinMatrix(const float* boneMatrices, const uint32_t* boneIndex)
{
    return BoneMatrix(boneMatrices, *boneIndex);
}

inline SimdMatrix SkinMatrix(const float* boneMatrices, const BoneInfluence2* influence)
{
    SimdMatrix sum = WeightedMatrix(boneMatrices, influence->boneIndex[0], influence->weight[0]);
    AddWeightedMatrix(sum, boneMatrices, influence->boneIndex[1], influence->weight[1]);
    return sum;
}

// Float addition is not associative, so swapping these calls could change the last bits of the
// result.
inline SimdMatrix SkinMatrix(const float* boneMatrices, const BoneInfluence* influence)
{
    SimdMatrix sum = WeightedMatrix(boneMatrices, influence->boneIndex[0], influence->weight[0]);
    AddWeightedMatrix(sum, boneMatrices, influence->boneIndex[1], influence->weight[1]);
    AddWeightedMatrix(sum, boneMatrices, influence->boneIndex[2], influence->weight[2]);
    AddWeightedMatrix(sum, boneMatrices, influence->boneIndex[3], influence->weight[3]);
    return sum;
}

// Full-width loads and stores; each store's surplus lanes are overwritten by the next
// component (or the next vertex), so stores go in ascending address order.
template <SkinChannels Channels>
inline void SkinVertex(const SimdMatrix& skin, const unsigned char* source, unsigned char* out)
{
    simd::float4 position = TransformPoint(skin, simd::LoadUnaligned(reinterpret_cast<const float*>(source)));
    simd::StoreUnaligned(reinterpret_cast<float*>(out), position);
    if (Channels == kSkinPosition)
        return;
    // The position store has already written 4 bytes into this normal's place in the output, and
    // this store puts them right. It also means source and destination must not overlap: skinning
    // in place would spoil the normal before it is loaded.
    simd::float4 normal = TransformDirection(skin, simd::LoadUnaligned(reinterpret_cast<const float*>(source + 12)));
    simd::StoreUnaligned(reinterpret_cast<float*>(out + 12), normal);
    if (Channels == kSkinPositionNormal)
        return;
    simd::float4 tangentIn = simd::LoadUnaligned(reinterpret_cast<const float*>(source + 24));
    simd::float4 rotated = TransformDirection(skin, tangentIn);
    // Gathers (z, z) of the rotated tangent and (w, w) of the input; the next shuffle then takes
    // x, y and lanes 0 and 2 of this, giving the rotated x, y, z with the original w. The tangent
    // fills all 16 bytes, so this store has no surplus.
    simd::float4 zw = simd::Shuffle<2, 2, 3, 3>(rotated, tangentIn);
    simd::StoreUnaligned(reinterpret_cast<float*>(out + 24), simd::Shuffle<0, 1, 0, 2>(rotated, zw));
}

template <SkinChannels Channels, class Influence>
void SkinLoop(const float* boneMatrices, const void* sourceBegin, const void* sourceEnd, const Influence* influences,
              void* destination)
{
    constexpr int kStride = SkinVertexStride(Channels);
    const unsigned char* source = static_cast<const unsigned char*>(sourceBegin);
    const unsigned char* end = static_cast<const unsigned char*>(sourceEnd);
    unsigned char* out = static_cast<unsigned char*>(destination);
    // Without this test an empty range would still reach the tail below, which handles one vertex
    // unconditionally.
    if (source >= end)
        return;

    // Strictly greater, so exactly one vertex is left over. Three 24-byte vertices give remainders
    // of 72 and 48, which run the loop, and 24, which ends it. Within the loop another vertex
    // follows, so the surplus lanes stay inside the arrays.
    while (end - source > kStride)
    {
        SkinVertex<Channels>(SkinMatrix(boneMatrices, influences), source, out);
        source += kStride;
        out += kStride;
        ++influences;
    }

    // The last vertex through padded copies: no load or store past the arrays' ends.
    alignas(16) unsigned char sourceCopy[kStride + 16] = {};
    // The 16 spare bytes take the surplus of the last store; only kStride bytes are copied on to
    // the destination.
    alignas(16) unsigned char outCopy[kStride + 16];
    std::memcpy(sourceCopy, source, kStride);
    SkinVertex<Channels>(SkinMatrix(boneMatrices, influences), sourceCopy, outCopy);
    std::memcpy(out, outCopy, kStride);
}

template <class Influence>
void SkinDispatch(SkinChannels channels, const float* boneMatrices, const void* sourceBegin, const void* sourceEnd,
                  const Influence* influences, void* destination)
{
    // A value outside these three matches no case and leaves the destination unwritten.
    switch (channels)
    {
    case kSkinPosition:
        SkinLoop<kSkinPosition>(boneMatrices, sourceBegin, sourceEnd, influences, destination);
        break;
    case kSkinPositionNormal:
        SkinLoop<kSkinPositionNormal>(boneMatrices, sourceBegin, sourceEnd, influences, destination);
        break;
    case kSkinPositionNormalTangent:
        SkinLoop<kSkinPositionNormalTangent>(boneMatrices, sourceBegin, sourceEnd, influences, destination);
        break;
    }
}
} // namespace

// Passing the uint32_t pointer on as the influence type is what selects the one-bone SkinMatrix.
void SkinVertices1Bone(SkinChannels channels, const float* boneMatrices, const void* sourceBegin,
                       const void* sourceEnd, const uint32_t* boneIndices, void* destination)
{
    SkinDispatch(channels, boneMatrices, sourceBegin, sourceEnd, boneIndices, destination);
}

void SkinVertices2Bones(SkinChannels channels, const float* boneMatrices, const void* sourceBegin,
                        const void* sourceEnd, const BoneInfluence2* influences, void* destination)
{
    SkinDispatch(channels, boneMatrices, sourceBegin, sourceEnd, influences, destination);
}

void SkinVertices4Bones(SkinChannels channels, const float* boneMatrices, const void* sourceBegin,
                        const void* sourceEnd, const BoneInfluence* influences, void* destination)
{
    SkinDispatch(channels, boneMatrices, sourceBegin, sourceEnd, influences, destination);
}
