#include "Runtime/core/math/VertexKernels.h"

#include "Runtime/core/math/ScalarKernels.h"

#if defined(__SSE2__)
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
    __m128 position = TransformPoint(m, _mm_loadu_ps(reinterpret_cast<const float*>(source)));
    __m128 normal = _mm_setzero_ps();
    if (Group != kVertexLayoutP)
        normal = TransformDirection(m, _mm_loadu_ps(reinterpret_cast<const float*>(source + 12)));
    __m128 extra0 = _mm_setzero_ps(), extra1 = _mm_setzero_ps();
    if (ExtraSize > 0)
        extra0 = _mm_loadu_ps(reinterpret_cast<const float*>(extra));
    if (ExtraSize > 16)
        extra1 = _mm_loadu_ps(reinterpret_cast<const float*>(extra + 16));

    _mm_storeu_ps(reinterpret_cast<float*>(out), position);
    out += 12;
    if (Group != kVertexLayoutP)
    {
        _mm_storeu_ps(reinterpret_cast<float*>(out), normal);
        out += 12;
    }
    if (ExtraSize > 0)
        _mm_storeu_ps(reinterpret_cast<float*>(out), extra0);
    if (ExtraSize > 16)
        _mm_storeu_ps(reinterpret_cast<float*>(out + 16), extra1);
    out += ExtraSize;
    if (Group == kVertexLayoutPNT)
    {
        __m128 tangentIn = _mm_loadu_ps(reinterpret_cast<const float*>(tangent));
        __m128 rotated = TransformDirection(m, tangentIn);
        // Lanes x, y, z from the rotated tangent, w copied from the source.
        __m128 zw = _mm_shuffle_ps(rotated, tangentIn, _MM_SHUFFLE(3, 3, 2, 2));
        _mm_storeu_ps(reinterpret_cast<float*>(out), _mm_shuffle_ps(rotated, zw, _MM_SHUFFLE(2, 0, 1, 0)));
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
    const __m128 normal = _mm_xor_ps(m.column[2], _mm_set1_ps(-0.0f));
    // Column 0 with its w replaced by -1.
    const __m128 minusOneW = _mm_shuffle_ps(m.column[0], _mm_set1_ps(-1.0f), _MM_SHUFFLE(0, 0, 2, 2));
    const __m128 tangent = _mm_shuffle_ps(m.column[0], minusOneW, _MM_SHUFFLE(2, 0, 1, 0));

    for (; source < end; source += kSpriteSourceStride)
    {
        // Lane 3 of this load is the first texture coordinate, inside the source vertex.
        __m128 position = TransformPoint(m, _mm_loadu_ps(reinterpret_cast<const float*>(source)));
        _mm_storeu_ps(reinterpret_cast<float*>(out), position);
        out += 12;
        if (Layout != kSpriteVertexPlain)
        {
            _mm_storeu_ps(reinterpret_cast<float*>(out), normal);
            out += 12;
        }
        std::memcpy(out, &color, 4);
        std::memcpy(out + 4, source + 12, 8);
        out += 12;
        if (Layout == kSpriteVertexWithNormalTangent)
        {
            _mm_storeu_ps(reinterpret_cast<float*>(out), tangent);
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

#else

const TransformVerticesStridedFunction* const TransformVerticesStrided = ScalarKernels::TransformVerticesStrided;
const TransformSpriteVerticesFunction* const TransformSpriteVertices = ScalarKernels::TransformSpriteVertices;

#endif
