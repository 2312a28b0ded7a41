/*
 * Runs the matrix, vertex and skinning kernels next to their ScalarKernels counterparts on the
 * same input and requires byte-identical output. GuardedBuffer receives the vertex output and
 * shows writes past its end, while the matrix arrays use spare floats for that. Since two kernels
 * could agree on a wrong answer, the tests also compare chosen results with matrix methods, copied
 * input or values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/MatrixKernels.h"
#include "Runtime/core/math/ScalarKernels.h"
#include "Runtime/core/math/SkinningKernels.h"
#include "Runtime/core/math/VertexKernels.h"

namespace
{
// Fills every GuardedBuffer before a kernel runs; a guard byte with another value afterwards means
// a write went past the end.
constexpr uint8_t kGuardByte = 0xA5;
constexpr size_t kGuardSize = 16;

// The seed is fixed per call, so a failure can be repeated. Values stay within -2 to 2, which lets
// callers use a number such as 7 as a marker that cannot come from the input.
std::vector<float> RandomFloats(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> distribution(-2.0f, 2.0f);
    std::vector<float> values(count);
    for (float& v : values)
        v = distribution(random);
    return values;
}

// Mixes translation, rotation and a different scale on each axis, so that swapped rows, columns or
// axes change the result instead of cancelling out.
Matrix4x4f SomeMatrix(float seed)
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(seed, -2 * seed, 0.5f), EulerToQuaternion(Vector3f(seed, 0.3f, -seed)), Vector3f(1.5f, 0.5f, 2));
    return m;
}

// A destination of size bytes followed by a guard that no kernel may touch.
struct GuardedBuffer
{
    // Both initialisers read the parameter, which hides the member of the same name. The payload
    // gets the guard value too, so two buffers start out equal and differ only through what the
    // kernels write.
    explicit GuardedBuffer(size_t size) : bytes(size + kGuardSize, kGuardByte), size(size) {}
    uint8_t* Data() { return bytes.data(); }
    bool GuardIntact() const
    {
        for (size_t i = size; i < bytes.size(); ++i)
            if (bytes[i] != kGuardByte)
                return false;
        return true;
    }
    // Covers payload and guard alike, so a byte that one kernel writes and the other skips also
    // counts as a difference, unless it happens to get the fill value.
    bool SameContents(const GuardedBuffer& other) const { return bytes == other.bytes; }

    std::vector<uint8_t> bytes;
    size_t size;
};
} // namespace

TEST(MatrixKernels, ProductsMatchTheReferenceAndAllowAliasing)
{
    Matrix4x4f identity, translation, b = SomeMatrix(0.7f), out;
    identity.SetIdentity();
    translation.SetTranslate(Vector3f(3, 4, 5));
    // 64 is the size in bytes of the sixteen floats of a matrix.
    MultiplyMatrices4x4(identity.m_Data, b.m_Data, out.m_Data);
    EXPECT_EQ(std::memcmp(out.m_Data, b.m_Data, 64), 0);
    MultiplyMatrices4x4(translation.m_Data, identity.m_Data, out.m_Data);
    EXPECT_EQ(out.GetPosition(), Vector3f(3, 4, 5));
    EXPECT_EQ(out.Get(3, 3), 1.0f);

    std::vector<float> a = RandomFloats(16, 1), c = RandomFloats(16, 2);
    float simd[16], scalar[16];
    MultiplyMatrices4x4(a.data(), c.data(), simd);
    ScalarKernels::MultiplyMatrices4x4(a.data(), c.data(), scalar);
    EXPECT_EQ(std::memcmp(simd, scalar, sizeof(simd)), 0);

    // The output may be the left or the right operand. A kernel that stored part of the result
    // before reading the rest of that operand would fail here, so both cases are compared with the
    // result computed into separate storage.
    std::vector<float> inPlace = a;
    MultiplyMatrices4x4(inPlace.data(), c.data(), inPlace.data());
    EXPECT_EQ(std::memcmp(inPlace.data(), scalar, sizeof(scalar)), 0);
    inPlace = c;
    MultiplyMatrices4x4(a.data(), inPlace.data(), inPlace.data());
    EXPECT_EQ(std::memcmp(inPlace.data(), scalar, sizeof(scalar)), 0);

    float copy[16], transposed[16];
    CopyMatrix4x4(a.data(), copy);
    EXPECT_EQ(std::memcmp(copy, a.data(), sizeof(copy)), 0);
    TransposeMatrix4x4(a.data(), transposed);
    // Compares by index, for example transposed[1] with a[4], so it does not rely on another
    // kernel.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(transposed[row * 4 + column], a[column * 4 + row]);
}

TEST(MatrixKernels, MatrixArrays)
{
    // A single matrix, an even count and an odd count, so that a kernel working on several
    // matrices at once must also handle a remainder.
    for (int count : {1, 2, 5})
    {
        std::vector<float> m = RandomFloats(16, 3), a = RandomFloats(16 * count, 4), b = RandomFloats(16 * count, 5);
        // The four extra floats hold 7, and the first of them is checked after the call to catch a
        // write past the last matrix. The reference needs no such tail.
        std::vector<float> pairs(16 * count + 4, 7.0f), reference(16 * count);
        MultiplyMatrixArrayPairs(a.data(), b.data(), pairs.data(), count);
        ScalarKernels::MultiplyMatrixArrayPairs(a.data(), b.data(), reference.data(), count);
        EXPECT_EQ(std::memcmp(pairs.data(), reference.data(), reference.size() * 4), 0);
        EXPECT_EQ(pairs[16 * count], 7.0f);

        std::vector<float> separate(16 * count + 4, 7.0f);
        MultiplyMatrixArrays(m.data(), a.data(), b.data(), separate.data(), count);
        ScalarKernels::MultiplyMatrixArrays(m.data(), a.data(), b.data(), reference.data(), count);
        EXPECT_EQ(std::memcmp(separate.data(), reference.data(), reference.size() * 4), 0);
        EXPECT_EQ(separate[16 * count], 7.0f);

        // In place over the a array, as skin matrices are computed.
        std::vector<float> inPlace = a;
        MultiplyMatrixArrays(m.data(), inPlace.data(), b.data(), inPlace.data(), count);
        EXPECT_EQ(std::memcmp(inPlace.data(), reference.data(), reference.size() * 4), 0);
    }
}

TEST(VertexKernels, EveryStridedLayoutMatchesTheReferenceAndStopsAtTheEnd)
{
    const Matrix4x4f matrix = SomeMatrix(0.4f);
    const int vertexCount = 5;
    // Goes through each layout group with each extra size in steps of 4 bytes, the same
    // combinations from which TransformVerticesStridedIndex picks a table entry.
    for (int group = kVertexLayoutP; group <= kVertexLayoutPNT; ++group)
        for (int extraSize = 0; extraSize <= kMaxStridedExtraSize; extraSize += 4)
        {
            // Interleaved source: position, [normal], extra, [tangent], exactly sized.
            const int positionSize = group == kVertexLayoutP ? 12 : 24;
            // With tangents and 4 extra bytes, for instance, a vertex takes 24 + 4 + 16 = 44
            // bytes, and five take 220 bytes or 55 floats.
            const int tangentSize = group == kVertexLayoutPNT ? 16 : 0;
            const int stride = positionSize + extraSize + tangentSize;
            std::vector<float> floats = RandomFloats(stride * vertexCount / 4, 10 + group * 6 + extraSize);
            const uint8_t* source = reinterpret_cast<const uint8_t*>(floats.data());

            const size_t outSize = static_cast<size_t>(stride) * vertexCount;
            GuardedBuffer simd(outSize), scalar(outSize);
            const int index = TransformVerticesStridedIndex(static_cast<VertexLayoutGroup>(group), extraSize);
            // One stride serves all the input streams, which here are pointers into the same
            // interleaved vertex. In the layouts without a tangent, the last pointer already lies
            // at the start of the next vertex.
            TransformVerticesStrided[index](source, source + outSize, source + positionSize, matrix.m_Data,
                                            simd.Data(), stride, source + positionSize + extraSize);
            ScalarKernels::TransformVerticesStrided[index](source, source + outSize, source + positionSize,
                                                           matrix.m_Data, scalar.Data(), stride,
                                                           source + positionSize + extraSize);
            EXPECT_TRUE(simd.GuardIntact()) << group << " " << extraSize;
            EXPECT_TRUE(simd.SameContents(scalar)) << group << " " << extraSize;

            // Output order: position, normal, extra, tangent; the last vertex checked.
            const uint8_t* last = source + stride * (vertexCount - 1);
            const uint8_t* lastOut = simd.Data() + stride * (vertexCount - 1);
            Vector3f position;
            std::memcpy(&position, last, 12);
            Vector3f expected = matrix.MultiplyPoint3(position), written;
            std::memcpy(&written, lastOut, 12);
            // Allows a tolerance because MultiplyPoint3 may round differently from the kernel;
            // only the two kernels must agree bit for bit.
            EXPECT_TRUE(CompareApproximately(written, expected, 1e-5f));
            const int extraOut = group == kVertexLayoutP ? 12 : 24;
            // The extra bytes must pass through unchanged. With no extra the comparison covers
            // zero bytes and holds trivially.
            EXPECT_EQ(std::memcmp(lastOut + extraOut, last + positionSize, extraSize), 0);
            if (group == kVertexLayoutPNT)
            {
                // The fourth float of the tangent, 12 bytes in, is copied and not transformed.
                EXPECT_EQ(std::memcmp(lastOut + extraOut + extraSize + 12, last + positionSize + extraSize + 12, 4), 0);
            }
        }
}

TEST(VertexKernels, PackedOutputSizes)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    // P with no extra on 3 vertices writes exactly 36 bytes.
    std::vector<float> positions = RandomFloats(9, 20);
    GuardedBuffer out(36);
    const uint8_t* source = reinterpret_cast<const uint8_t*>(positions.data());
    // This layout has neither extra data nor tangents, so both pointers may be null.
    TransformVerticesStrided[TransformVerticesStridedIndex(kVertexLayoutP, 0)](source, source + 36, nullptr,
                                                                               identity.m_Data, out.Data(), 12,
                                                                               nullptr);
    EXPECT_TRUE(out.GuardIntact());
    EXPECT_EQ(std::memcmp(out.Data(), positions.data(), 36), 0);

    // PNT with a 4-byte extra from separate streams: 44 bytes a vertex.
    std::vector<float> vertices = RandomFloats(2 * 6, 21), tangents = RandomFloats(2 * 6, 22);
    // The stride of 24 bytes applies to the colour stream too, so the second vertex takes its
    // colour from element 6 (6 * 4 = 24). The zeros between are skipped.
    const uint32_t colors[2 * 6] = {0x11223344u, 0, 0, 0, 0, 0, 0x55667788u};
    GuardedBuffer packed(88);
    const uint8_t* vertexSource = reinterpret_cast<const uint8_t*>(vertices.data());
    // The end pointer counts vertex input only: 48 bytes at a stride of 24 are two vertices, which
    // produce 2 * 44 = 88 bytes.
    TransformVerticesStrided[TransformVerticesStridedIndex(kVertexLayoutPNT, 4)](
        vertexSource, vertexSource + 48, colors, identity.m_Data, packed.Data(), 24, tangents.data());
    EXPECT_TRUE(packed.GuardIntact());
    uint32_t color;
    // The second output vertex starts at byte 44. Position and normal fill its first 24 bytes, the
    // colour follows, and the tangent starts at 28.
    std::memcpy(&color, packed.Data() + 44 + 24, 4);
    EXPECT_EQ(color, 0x55667788u);
    EXPECT_EQ(std::memcmp(packed.Data() + 44 + 28, &tangents[6], 16), 0);
}

TEST(VertexKernels, SpriteLayouts)
{
    const Matrix4x4f matrix = SomeMatrix(-0.6f);
    const int vertexCount = 3;
    // A source vertex is five floats, 20 bytes: a position and two more floats that are copied
    // through.
    std::vector<float> source = RandomFloats(5 * vertexCount, 30);
    const uint8_t* begin = reinterpret_cast<const uint8_t*>(source.data());
    // Indexed by layout. Position, colour and the two copied floats take 12 + 4 + 8 = 24 bytes; a
    // normal adds 12 and a tangent 16, giving 36 and 52.
    const int outputSizes[3] = {24, 36, 52};
    for (int layout = kSpriteVertexPlain; layout <= kSpriteVertexWithNormalTangent; ++layout)
    {
        const size_t outSize = static_cast<size_t>(outputSizes[layout]) * vertexCount;
        GuardedBuffer simd(outSize), scalar(outSize);
        TransformSpriteVertices[layout](begin, begin + 20 * vertexCount, matrix.m_Data, simd.Data(), 0xFF8040C0u);
        ScalarKernels::TransformSpriteVertices[layout](begin, begin + 20 * vertexCount, matrix.m_Data,
                                                       scalar.Data(), 0xFF8040C0u);
        EXPECT_TRUE(simd.GuardIntact());
        EXPECT_TRUE(simd.SameContents(scalar)) << layout;

        for (int v = 0; v < vertexCount; ++v)
        {
            const uint8_t* vertex = simd.Data() + outputSizes[layout] * v;
            // The normal, when present, sits between position and colour and moves the colour from
            // byte 12 to 24.
            const int colorOffset = layout == kSpriteVertexPlain ? 12 : 24;
            uint32_t color;
            std::memcpy(&color, vertex + colorOffset, 4);
            EXPECT_EQ(color, 0xFF8040C0u);
            EXPECT_EQ(std::memcmp(vertex + colorOffset + 4, &source[5 * v + 3], 8), 0);
            if (layout != kSpriteVertexPlain)
            {
                Vector3f normal;
                std::memcpy(&normal, vertex + 12, 12);
                // The source has no normals, so every vertex gets the same one, taken from the
                // matrix: its negated z axis. The tangent below is likewise its x axis, with -1 as
                // fourth float.
                EXPECT_EQ(normal, -matrix.GetAxisZ());
            }
            if (layout == kSpriteVertexWithNormalTangent)
            {
                float tangent[4];
                std::memcpy(tangent, vertex + 36, 16);
                EXPECT_EQ(Vector3f(tangent[0], tangent[1], tangent[2]), matrix.GetAxisX());
                EXPECT_EQ(tangent[3], -1.0f);
            }
        }
    }
}

TEST(SkinningKernels, EveryVariantMatchesTheReferenceAndStopsAtTheEnd)
{
    // More vertices than bones, so the indices below wrap round: vertex 5 uses bone 1 again.
    const int boneCount = 4, vertexCount = 7;
    std::vector<float> bones;
    for (int b = 0; b < boneCount; ++b)
    {
        Matrix4x4f m = SomeMatrix(0.3f * b);
        // The matrices lie back to back, so bone b starts at float 16 * b.
        bones.insert(bones.end(), m.m_Data, m.m_Data + 16);
    }
    std::vector<uint32_t> single(vertexCount);
    std::vector<BoneInfluence2> pairs(vertexCount);
    std::vector<BoneInfluence> quads(vertexCount);
    for (int v = 0; v < vertexCount; ++v)
    {
        single[v] = v % boneCount;
        pairs[v] = {{0.75f, 0.25f}, {uint32_t(v % boneCount), uint32_t((v + 1) % boneCount)}};
        // The weights add up to 1. The last index is fixed at 3, so some vertices name a bone
        // twice: vertex 1 has 1, 2, 3, 3, and both weights must count.
        quads[v] = {{0.4f, 0.3f, 0.2f, 0.1f}, {uint32_t(v % 4), uint32_t((v + 1) % 4), uint32_t((v + 2) % 4), 3}};
    }

    for (int channels = kSkinPosition; channels <= kSkinPositionNormalTangent; ++channels)
    {
        const SkinChannels skinChannels = static_cast<SkinChannels>(channels);
        // The stride follows from the channels and is the same for input and output, so one size
        // fits both the source and the buffers.
        const int stride = SkinVertexStride(skinChannels);
        std::vector<float> source = RandomFloats(stride / 4 * vertexCount, 40 + channels);
        const uint8_t* begin = reinterpret_cast<const uint8_t*>(source.data());
        const uint8_t* end = begin + stride * vertexCount;
        const size_t outSize = static_cast<size_t>(stride) * vertexCount;

        // Each bone count has its own kernel and its own influence type, hence three separate
        // calls on the same source vertices.
        for (int bonesPerVertex : {1, 2, 4})
        {
            GuardedBuffer simd(outSize), scalar(outSize);
            if (bonesPerVertex == 1)
            {
                SkinVertices1Bone(skinChannels, bones.data(), begin, end, single.data(), simd.Data());
                ScalarKernels::SkinVertices1Bone(skinChannels, bones.data(), begin, end, single.data(),
                                                 scalar.Data());
            }
            else if (bonesPerVertex == 2)
            {
                SkinVertices2Bones(skinChannels, bones.data(), begin, end, pairs.data(), simd.Data());
                ScalarKernels::SkinVertices2Bones(skinChannels, bones.data(), begin, end, pairs.data(),
                                                  scalar.Data());
            }
            else
            {
                SkinVertices4Bones(skinChannels, bones.data(), begin, end, quads.data(), simd.Data());
                ScalarKernels::SkinVertices4Bones(skinChannels, bones.data(), begin, end, quads.data(),
                                                  scalar.Data());
            }
            EXPECT_TRUE(simd.GuardIntact()) << channels << " " << bonesPerVertex;
            EXPECT_TRUE(simd.SameContents(scalar)) << channels << " " << bonesPerVertex;
        }
    }

    // One bone: the vertex moves by that bone's matrix, unweighted.
    const float position[3] = {1, 2, 3};
    const uint32_t boneIndex = 2;
    GuardedBuffer out(12);
    // Exactly one vertex, with input end and output size at 12 bytes, so handling more than that
    // would reach the guard.
    SkinVertices1Bone(kSkinPosition, bones.data(), position, position + 3, &boneIndex, out.Data());
    EXPECT_TRUE(out.GuardIntact());
    Vector3f moved;
    std::memcpy(&moved, out.Data(), 12);
    Matrix4x4f bone2;
    // Bone 2 starts at float 2 * 16 = 32.
    bone2.SetFromFloats(bones.data() + 32);
    EXPECT_TRUE(CompareApproximately(moved, bone2.MultiplyPoint3(Vector3f(1, 2, 3)), 1e-5f));
}

// Moves of +2 and -2 along x at half weight each sum to 0, so the blended matrix is the identity.
// All the numbers involved are exact in binary, which is why the vertex can be compared byte for
// byte.
TEST(SkinningKernels, TwoOpposedBonesAtHalfWeightCancel)
{
    Matrix4x4f left, right;
    left.SetTranslate(Vector3f(2, 0, 0));
    right.SetTranslate(Vector3f(-2, 0, 0));
    float bones[32];
    std::memcpy(bones, left.m_Data, 64);
    std::memcpy(bones + 16, right.m_Data, 64);

    // Position, normal and tangent: translations leave directions and w alone.
    const float vertex[10] = {1, 2, 3, 0, 1, 0, 1, 0, 0, -1};
    const BoneInfluence2 influence = {{0.5f, 0.5f}, {0, 1}};
    // Ten floats make 40 bytes: position 12, normal 12 and tangent 16.
    GuardedBuffer out(40);
    SkinVertices2Bones(kSkinPositionNormalTangent, bones, vertex, vertex + 10, &influence, out.Data());
    EXPECT_TRUE(out.GuardIntact());
    EXPECT_EQ(std::memcmp(out.Data(), vertex, 40), 0);
}
