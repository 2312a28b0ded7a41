#include "Runtime/core/math/SkinningKernels.h"

#include "Runtime/core/math/ScalarKernels.h"

#if defined(__SSE2__)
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
    const __m128 w = _mm_set1_ps(weight);
    return SimdMatrix{{_mm_mul_ps(_mm_loadu_ps(bone), w), _mm_mul_ps(_mm_loadu_ps(bone + 4), w),
                       _mm_mul_ps(_mm_loadu_ps(bone + 8), w), _mm_mul_ps(_mm_loadu_ps(bone + 12), w)}};
}

inline void AddWeightedMatrix(SimdMatrix& sum, const float* boneMatrices, uint32_t index, float weight)
{
    const float* bone = boneMatrices + index * 16;
    const __m128 w = _mm_set1_ps(weight);
    sum.column[0] = _mm_add_ps(sum.column[0], _mm_mul_ps(_mm_loadu_ps(bone), w));
    sum.column[1] = _mm_add_ps(sum.column[1], _mm_mul_ps(_mm_loadu_ps(bone + 4), w));
    sum.column[2] = _mm_add_ps(sum.column[2], _mm_mul_ps(_mm_loadu_ps(bone + 8), w));
    sum.column[3] = _mm_add_ps(sum.column[3], _mm_mul_ps(_mm_loadu_ps(bone + 12), w));
}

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
    __m128 position = TransformPoint(skin, _mm_loadu_ps(reinterpret_cast<const float*>(source)));
    _mm_storeu_ps(reinterpret_cast<float*>(out), position);
    if (Channels == kSkinPosition)
        return;
    __m128 normal = TransformDirection(skin, _mm_loadu_ps(reinterpret_cast<const float*>(source + 12)));
    _mm_storeu_ps(reinterpret_cast<float*>(out + 12), normal);
    if (Channels == kSkinPositionNormal)
        return;
    __m128 tangentIn = _mm_loadu_ps(reinterpret_cast<const float*>(source + 24));
    __m128 rotated = TransformDirection(skin, tangentIn);
    __m128 zw = _mm_shuffle_ps(rotated, tangentIn, _MM_SHUFFLE(3, 3, 2, 2));
    _mm_storeu_ps(reinterpret_cast<float*>(out + 24), _mm_shuffle_ps(rotated, zw, _MM_SHUFFLE(2, 0, 1, 0)));
}

template <SkinChannels Channels, class Influence>
void SkinLoop(const float* boneMatrices, const void* sourceBegin, const void* sourceEnd, const Influence* influences,
              void* destination)
{
    constexpr int kStride = SkinVertexStride(Channels);
    const unsigned char* source = static_cast<const unsigned char*>(sourceBegin);
    const unsigned char* end = static_cast<const unsigned char*>(sourceEnd);
    unsigned char* out = static_cast<unsigned char*>(destination);
    if (source >= end)
        return;

    while (end - source > kStride)
    {
        SkinVertex<Channels>(SkinMatrix(boneMatrices, influences), source, out);
        source += kStride;
        out += kStride;
        ++influences;
    }

    // The last vertex through padded copies: no load or store past the arrays' ends.
    alignas(16) unsigned char sourceCopy[kStride + 16] = {};
    alignas(16) unsigned char outCopy[kStride + 16];
    std::memcpy(sourceCopy, source, kStride);
    SkinVertex<Channels>(SkinMatrix(boneMatrices, influences), sourceCopy, outCopy);
    std::memcpy(out, outCopy, kStride);
}

template <class Influence>
void SkinDispatch(SkinChannels channels, const float* boneMatrices, const void* sourceBegin, const void* sourceEnd,
                  const Influence* influences, void* destination)
{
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

#else

void SkinVertices1Bone(SkinChannels channels, const float* boneMatrices, const void* sourceBegin,
                       const void* sourceEnd, const uint32_t* boneIndices, void* destination)
{
    ScalarKernels::SkinVertices1Bone(channels, boneMatrices, sourceBegin, sourceEnd, boneIndices, destination);
}

void SkinVertices2Bones(SkinChannels channels, const float* boneMatrices, const void* sourceBegin,
                        const void* sourceEnd, const BoneInfluence2* influences, void* destination)
{
    ScalarKernels::SkinVertices2Bones(channels, boneMatrices, sourceBegin, sourceEnd, influences, destination);
}

void SkinVertices4Bones(SkinChannels channels, const float* boneMatrices, const void* sourceBegin,
                        const void* sourceEnd, const BoneInfluence* influences, void* destination)
{
    ScalarKernels::SkinVertices4Bones(channels, boneMatrices, sourceBegin, sourceEnd, influences, destination);
}

#endif
