/*
 * Transforms vertices and multiplies matrices with plain scalar code over column-major 4x4
 * matrices. The strided, sprite and skinning loops copy each vertex's floats into small local
 * arrays, pass them through TransformPoint and TransformDirection, and store the results as packed
 * bytes. Layout, extra size and bone count are template arguments, and two tables of instances let
 * a caller choose the vertex loops at run time. Nothing is kept between calls, so results depend
 * on the arguments alone.
 */
#include "Runtime/core/math/ScalarKernels.h"

#include <cstring>

// The four-lane kernels' reference: it stays one float at a time so that benchmarks compare
// against plain scalar code.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("no-tree-vectorize", "no-tree-slp-vectorize")
#endif

namespace ScalarKernels
{
namespace
{
// Sums run in the vector kernels' lane order so both give identical bits.
void TransformPoint(const float* m, const float* in, float* out)
{
    // Elements 12 to 14 are the translation: an identity matrix with m[12] = 5 takes (1, 0, 0) to
    // (6, 0, 0). out must not be the same array as in, because out[0] is written before the later
    // rows read in[0].
    for (int row = 0; row < 3; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row];
}

// Leaves out the translation, so moving an object does not bend its normals or tangents. Nothing
// is renormalised: a matrix that scales by 2 returns a direction twice as long.
void TransformDirection(const float* m, const float* in, float* out)
{
    for (int row = 0; row < 3; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2];
}

// Reads and writes go through memcpy: vertex streams carry no alignment guarantee.
void LoadFloats(const unsigned char* source, float* values, int count)
{
    std::memcpy(values, source, sizeof(float) * count);
}

void StoreFloats(unsigned char* destination, const float* values, int count)
{
    std::memcpy(destination, values, sizeof(float) * count);
}

// Reads interleaved vertices sourceStride bytes apart and writes them tightly packed in the order
// position, normal, extra bytes, tangent. With PNT and 8 extra bytes, each output vertex takes 12
// + 12 + 8 + 16 = 48 bytes.
template <int Group, int ExtraSize>
void TransformStrided(const void* sourceBegin, const void* sourceEnd, const void* extraSource, const float* matrix,
                      void* destination, int sourceStride, const void* tangentSource)
{
    const unsigned char* source = static_cast<const unsigned char*>(sourceBegin);
    const unsigned char* end = static_cast<const unsigned char*>(sourceEnd);
    const unsigned char* extra = static_cast<const unsigned char*>(extraSource);
    const unsigned char* tangent = static_cast<const unsigned char*>(tangentSource);
    unsigned char* out = static_cast<unsigned char*>(destination);

    // The extra and tangent pointers advance by the same stride as the position, so those streams
    // must have the position's spacing. The range should hold whole strides, as a partial vertex
    // at the end would still be read as a full one.
    for (; source < end; source += sourceStride, extra += sourceStride, tangent += sourceStride)
    {
        float in[3], result[3];
        LoadFloats(source, in, 3);
        TransformPoint(matrix, in, result);
        StoreFloats(out, result, 3);
        out += 12;
        if (Group != kVertexLayoutP)
        {
            // The normal is expected directly after the position, whatever the stride is.
            LoadFloats(source + 12, in, 3);
            TransformDirection(matrix, in, result);
            StoreFloats(out, result, 3);
            out += 12;
        }
        if (ExtraSize > 0)
        {
            // Copied as raw bytes, so this data may be of any type and is not touched by the
            // matrix.
            std::memcpy(out, extra, ExtraSize);
            out += ExtraSize;
        }
        if (Group == kVertexLayoutPNT)
        {
            float tangentIn[4];
            LoadFloats(tangent, tangentIn, 4);
            // Only the first three floats are rotated. The fourth is stored as it came, since it
            // is not part of the direction.
            TransformDirection(matrix, tangentIn, result);
            StoreFloats(out, result, 3);
            StoreFloats(out + 12, tangentIn + 3, 1);
            out += 16;
        }
    }
}

// Each source vertex supplies a position and the 8 bytes after it; the color, normal and tangent
// are the same for the whole call. Output vertices take 24 bytes plain, 36 with a normal and 52
// with normal and tangent.
template <int Layout>
void TransformSprite(const void* sourceBegin, const void* sourceEnd, const float* matrix, void* destination,
                     uint32_t color)
{
    const unsigned char* source = static_cast<const unsigned char*>(sourceBegin);
    const unsigned char* end = static_cast<const unsigned char*>(sourceEnd);
    unsigned char* out = static_cast<unsigned char*>(destination);
    // These equal the directions (0, 0, -1) and (1, 0, 0) put through the matrix, worked out once
    // because no vertex changes them. They carry the matrix's scale, as they are not normalised.
    const float normal[3] = {-matrix[8], -matrix[9], -matrix[10]};
    const float tangent[4] = {matrix[0], matrix[1], matrix[2], -1.0f};

    for (; source < end; source += kSpriteSourceStride)
    {
        float in[3], result[3];
        LoadFloats(source, in, 3);
        TransformPoint(matrix, in, result);
        StoreFloats(out, result, 3);
        out += 12;
        if (Layout != kSpriteVertexPlain)
        {
            StoreFloats(out, normal, 3);
            out += 12;
        }
        // The color goes in front of the 8 copied source bytes, so the two together fill the next
        // 12 bytes of output.
        std::memcpy(out, &color, 4);
        std::memcpy(out + 4, source + 12, 8);
        out += 12;
        if (Layout == kSpriteVertexWithNormalTangent)
        {
            StoreFloats(out, tangent, 4);
            out += 16;
        }
    }
}

// Transforms one vertex of the given channels with a finished skin matrix.
void SkinOne(SkinChannels channels, const float* skin, const unsigned char* source, unsigned char* out)
{
    float in[4], result[3];
    LoadFloats(source, in, 3);
    TransformPoint(skin, in, result);
    StoreFloats(out, result, 3);
    if (channels == kSkinPosition)
        return;
    // The fixed offsets 12, 24 and 36 match the packed layout behind SkinVertexStride; changing
    // one means changing the other.
    LoadFloats(source + 12, in, 3);
    TransformDirection(skin, in, result);
    StoreFloats(out + 12, result, 3);
    if (channels == kSkinPositionNormal)
        return;
    LoadFloats(source + 24, in, 4);
    TransformDirection(skin, in, result);
    StoreFloats(out + 24, result, 3);
    StoreFloats(out + 36, in + 3, 1);
}

// The skin matrix sums the weighted bone matrices element by element, left to right.
template <int BoneCount, class Influence>
void SkinWeighted(SkinChannels channels, const float* boneMatrices, const void* sourceBegin, const void* sourceEnd,
                  const Influence* influences, void* destination)
{
    const unsigned char* source = static_cast<const unsigned char*>(sourceBegin);
    const unsigned char* end = static_cast<const unsigned char*>(sourceEnd);
    unsigned char* out = static_cast<unsigned char*>(destination);
    const int stride = SkinVertexStride(channels);

    for (; source < end; source += stride, out += stride, ++influences)
    {
        float skin[16];
        // The first bone assigns instead of adding to a zeroed matrix. Starting from zero would
        // turn a -0 product into +0 and lose bit equality with the four-lane sum.
        const float* bone0 = boneMatrices + influences->boneIndex[0] * 16;
        for (int i = 0; i < 16; ++i)
            skin[i] = bone0[i] * influences->weight[0];
        // With weights 0.75 and 0.25, an identity bone and a bone that moves x by 4 give skin[12]
        // = 0 * 0.75 + 4 * 0.25 = 1. A slot of weight 0 still has its matrix read, so its bone
        // index must be valid.
        for (int b = 1; b < BoneCount; ++b)
        {
            const float* bone = boneMatrices + influences->boneIndex[b] * 16;
            for (int i = 0; i < 16; ++i)
                skin[i] = skin[i] + bone[i] * influences->weight[b];
        }
        SkinOne(channels, skin, source, out);
    }
}
} // namespace

// memmove lets the two matrices overlap.
void CopyMatrix4x4(const float* source, float* destination)
{
    std::memmove(destination, source, sizeof(float) * 16);
}

void TransposeMatrix4x4(const float* source, float* destination)
{
    // Built in a local array so that destination may be source itself. source[1] (row 1, column 0)
    // lands in result[4] (row 0, column 1).
    float result[16];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result[column + row * 4] = source[row + column * 4];
    std::memcpy(destination, result, sizeof(result));
}

// Each output column is a times the matching column of b, so the product applies b first and then
// a. The local result allows out to be a or b.
void MultiplyMatrices4x4(const float* a, const float* b, float* out)
{
    float result[16];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            result[row + column * 4] = a[row] * b[column * 4] + a[row + 4] * b[column * 4 + 1] +
                                       a[row + 8] * b[column * 4 + 2] + a[row + 12] * b[column * 4 + 3];
    std::memcpy(out, result, sizeof(result));
}

// out may be exactly a or b, but an overlap shifted by some matrices would overwrite inputs before
// they are read. A count of zero or less does nothing.
void MultiplyMatrixArrayPairs(const float* a, const float* b, float* out, int count)
{
    for (int i = 0; i < count; ++i)
        MultiplyMatrices4x4(a + i * 16, b + i * 16, out + i * 16);
}

// Computes (m * a[i]) * b[i]. The grouping matters, because m * (a[i] * b[i]) can round
// differently. m is read again for each element, so out must not cover it.
void MultiplyMatrixArrays(const float* m, const float* a, const float* b, float* out, int count)
{
    for (int i = 0; i < count; ++i)
    {
        float product[16];
        MultiplyMatrices4x4(m, a + i * 16, product);
        MultiplyMatrices4x4(product, b + i * 16, out + i * 16);
    }
}

// Six entries for each layout, in the order P, PN, PNT, and within a layout one for each extra
// size from 0 to 20 in steps of 4. PN with 8 extra bytes is therefore entry 6 + 8 / 4 = 8.
// Reordering the table breaks any index worked out this way.
const TransformVerticesStridedFunction TransformVerticesStrided[kTransformVerticesStridedCount] = {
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

// Ordered from the smallest output vertex to the largest.
const TransformSpriteVerticesFunction TransformSpriteVertices[3] = {
    TransformSprite<kSpriteVertexPlain>,
    TransformSprite<kSpriteVertexWithNormal>,
    TransformSprite<kSpriteVertexWithNormalTangent>,
};

// With a single bone there is no weight: the bone's matrix is used directly as the skin matrix,
// with no copy or sum.
void SkinVertices1Bone(SkinChannels channels, const float* boneMatrices, const void* sourceBegin,
                       const void* sourceEnd, const uint32_t* boneIndices, void* destination)
{
    const unsigned char* source = static_cast<const unsigned char*>(sourceBegin);
    const unsigned char* end = static_cast<const unsigned char*>(sourceEnd);
    unsigned char* out = static_cast<unsigned char*>(destination);
    const int stride = SkinVertexStride(channels);
    for (; source < end; source += stride, out += stride, ++boneIndices)
        SkinOne(channels, boneMatrices + *boneIndices * 16, source, out);
}

void SkinVertices2Bones(SkinChannels channels, const float* boneMatrices, const void* sourceBegin,
                        const void* sourceEnd, const BoneInfluence2* influences, void* destination)
{
    SkinWeighted<2>(channels, boneMatrices, sourceBegin, sourceEnd, influences, destination);
}

void SkinVertices4Bones(SkinChannels channels, const float* boneMatrices, const void* sourceBegin,
                        const void* sourceEnd, const BoneInfluence* influences, void* destination)
{
    SkinWeighted<4>(channels, boneMatrices, sourceBegin, sourceEnd, influences, destination);
}
} // namespace ScalarKernels
