#include "Runtime/core/math/VertexKernels.h"

#include <cstring>

#include "Runtime/core/math/KernelSimd.h"

namespace
{
// One vertex with full four-lane loads and stores: each store writes 16 bytes and the
// output pointer then moves by the component's true size, so the next component's
// store overwrites the surplus. Stores go in ascending address order for that reason.
template <int Group, int ExtraSize>
inline void TransformStridedVertex(const SimdMatrix& m, const unsigned char* source, const unsigned char* extra,
                                   const unsigned char* tangent, unsigned char* out)
{
    simd::float4 position = TransformPoint(m, simd::LoadUnaligned(reinterpret_cast<const float*>(source)));
    simd::float4 normal = simd::Zero();
    if (Group != kVertexLayoutP)
        normal = TransformDirection(m, simd::LoadUnaligned(reinterpret_cast<const float*>(source + 12)));
    simd::float4 extra0 = simd::Zero(), extra1 = simd::Zero();
    if (ExtraSize > 0)
        extra0 = simd::LoadUnaligned(reinterpret_cast<const float*>(extra));
    if (ExtraSize > 16)
        extra1 = simd::LoadUnaligned(reinterpret_cast<const float*>(extra + 16));

    simd::StoreUnaligned(reinterpret_cast<float*>(out), position);
    out += 12;
    if (Group != kVertexLayoutP)
    {
        simd::StoreUnaligned(reinterpret_cast<float*>(out), normal);
        out += 12;
    }
    if (ExtraSize > 0)
        simd::StoreUnaligned(reinterpret_cast<float*>(out), extra0);
    if (ExtraSize > 16)
        simd::StoreUnaligned(reinterpret_cast<float*>(out + 16), extra1);
    out += ExtraSize;
    if (Group == kVertexLayoutPNT)
    {
        simd::float4 tangentIn = simd::LoadUnaligned(reinterpret_cast<const float*>(tangent));
        simd::float4 rotated = TransformDirection(m, tangentIn);
        // Lanes x, y, z from the rotated tangent, w copied from the source.
        simd::float4 zw = simd::Shuffle<2, 2, 3, 3>(rotated, tangentIn);
        simd::StoreUnaligned(reinterpret_cast<float*>(out), simd::Shuffle<0, 1, 0, 2>(rotated, zw));
    }
}

template <int Group, int ExtraSize>
void TransformStrided(const void* sourceBegin, const void* sourceEnd, const void* extraSource, const float* matrix,
                      void* destination, int sourceStride, const void* tangentSource)
{
    constexpr int kSourceSize = Group == kVertexLayoutP ? 12 : 24;
    constexpr int kOutputSize = kSourceSize + ExtraSize + (Group == kVertexLayoutPNT ? 16 : 0);

    const unsigned char* source = static_cast<const unsigned char*>(sourceBegin);
    const unsigned char* end = static_cast<const unsigned char*>(sourceEnd);
    const unsigned char* extra = static_cast<const unsigned char*>(extraSource);
    const unsigned char* tangent = static_cast<const unsigned char*>(tangentSource);
    unsigned char* out = static_cast<unsigned char*>(destination);
    if (source >= end)
        return;

    const SimdMatrix m = LoadSimdMatrix(matrix);
    while (end - source > sourceStride)
    {
        TransformStridedVertex<Group, ExtraSize>(m, source, extra, tangent, out);
        source += sourceStride;
        // The streams a layout does not use may be null, which no offset may be added to.
        if (ExtraSize > 0)
            extra += sourceStride;
        if (Group == kVertexLayoutPNT)
            tangent += sourceStride;
        out += kOutputSize;
    }

    // The last vertex goes through padded copies, so the wide loads and stores never
    // touch memory past the ends of the streams.
    alignas(16) unsigned char sourceCopy[32] = {};
    alignas(16) unsigned char extraCopy[32] = {};
    alignas(16) unsigned char tangentCopy[16] = {};
    alignas(16) unsigned char outCopy[kOutputSize + 16];
    std::memcpy(sourceCopy, source, kSourceSize);
    if (ExtraSize > 0)
        std::memcpy(extraCopy, extra, ExtraSize);
    if (Group == kVertexLayoutPNT)
        std::memcpy(tangentCopy, tangent, 16);
    TransformStridedVertex<Group, ExtraSize>(m, sourceCopy, extraCopy, tangentCopy, outCopy);
    std::memcpy(out, outCopy, kOutputSize);
}

// Sprite vertices need no surplus trick: every component is stored at its exact size
// or overwritten by the next component of the same vertex.
template <int Layout>
void TransformSprite(const void* sourceBegin, const void* sourceEnd, const float* matrix, void* destination,
                     uint32_t color)
{
    const unsigned char* source = static_cast<const unsigned char*>(sourceBegin);
    const unsigned char* end = static_cast<const unsigned char*>(sourceEnd);
    unsigned char* out = static_cast<unsigned char*>(destination);

    const SimdMatrix m = LoadSimdMatrix(matrix);
    const simd::float4 normal = simd::Xor(m.column[2], simd::Splat(-0.0f));
    // Column 0 with its w replaced by -1.
    const simd::float4 minusOneW = simd::Shuffle<2, 2, 0, 0>(m.column[0], simd::Splat(-1.0f));
    const simd::float4 tangent = simd::Shuffle<0, 1, 0, 2>(m.column[0], minusOneW);

    for (; source < end; source += kSpriteSourceStride)
    {
        // Lane 3 of this load is the first texture coordinate, inside the source vertex.
        simd::float4 position = TransformPoint(m, simd::LoadUnaligned(reinterpret_cast<const float*>(source)));
        simd::StoreUnaligned(reinterpret_cast<float*>(out), position);
        out += 12;
        if (Layout != kSpriteVertexPlain)
        {
            simd::StoreUnaligned(reinterpret_cast<float*>(out), normal);
            out += 12;
        }
        std::memcpy(out, &color, 4);
        std::memcpy(out + 4, source + 12, 8);
        out += 12;
        if (Layout == kSpriteVertexWithNormalTangent)
        {
            simd::StoreUnaligned(reinterpret_cast<float*>(out), tangent);
            out += 16;
        }
    }
}

const TransformVerticesStridedFunction kSimdTransformVerticesStrided[kTransformVerticesStridedCount] = {
    TransformStrided<kVertexLayoutP, 0>,    TransformStrided<kVertexLayoutP, 4>,
    TransformStrided<kVertexLayoutP, 8>,    TransformStrided<kVertexLayoutP, 12>,
    TransformStrided<kVertexLayoutP, 16>,   TransformStrided<kVertexLayoutP, 20>,
    TransformStrided<kVertexLayoutPN, 0>,   TransformStrided<kVertexLayoutPN, 4>,
    TransformStrided<kVertexLayoutPN, 8>,   TransformStrided<kVertexLayoutPN, 12>,
    TransformStrided<kVertexLayoutPN, 16>,  TransformStrided<kVertexLayoutPN, 20>,
    TransformStrided<kVertexLayoutPNT, 0>,  TransformStrided<kVertexLayoutPNT, 4>,
    TransformStrided<kVertexLayoutPNT, 8>,  TransformStrided<kVertexLayoutPNT, 12>,
    TransformStrided<kVertexLayoutPNT, 16>, TransformStrided<kVertexLayoutPNT, 20>,
};

const TransformSpriteVerticesFunction kSimdTransformSpriteVertices[3] = {
    TransformSprite<kSpriteVertexPlain>,
    TransformSprite<kSpriteVertexWithNormal>,
    TransformSprite<kSpriteVertexWithNormalTangent>,
};
} // namespace

const TransformVerticesStridedFunction* const TransformVerticesStrided = kSimdTransformVerticesStrided;
const TransformSpriteVerticesFunction* const TransformSpriteVertices = kSimdTransformSpriteVertices;
