// The CPU skinning of one request: the packed vector kernels and the nine strided loops give
// the same vertices, the vector kernels decline layouts that are not theirs, the job round
// trip through the device's record, blend-only jobs and the request's storage block.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/camera/mesh/BlendShapeData.h"
#include "Runtime/camera/renderers/SkinningRequest.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/SkinningKernels.h"

namespace skinning_request_tests
{
// Bone 0 stays; bone 1 stands at (1, 0, 0) turned 90 degrees about z, with the bind pose
// translation (-1, 0, 0): skin matrices bone 1 world x bind pose.
std::vector<Matrix4x4f> TwoBoneMatrices()
{
    Matrix4x4f bone1;
    bone1.SetTR(Vector3f(1, 0, 0), Quaternionf(0.0f, 0.0f, 0.70710678f, 0.70710678f));
    Matrix4x4f bind;
    bind.SetTranslate(Vector3f(-1, 0, 0));
    Matrix4x4f skin;
    // The bind pose is the right-hand factor and so acts first: (2, 0.25, 0) becomes (1, 0.25, 0),
    // then bone 1 turns and moves it to (0.75, 1, 0).
    MultiplyMatrices4x4(bone1, bind, skin);
    return {kIdentityMatrix4x4f, skin};
}

// An offset has a meaning only when its flag is set; the layouts below leave it 0 otherwise.
struct Layout
{
    int stride;
    int normalOffset;
    int tangentOffset;
    bool normals;
    bool tangents;
};

// Vertex (2, 0.25, 0) with normal (1, 0, 0) and tangent (0, 1, 0, -1), laid out by the layout.
std::vector<uint8_t> OneVertex(const Layout& layout)
{
    // The filler makes bytes that belong to no member recognisable, so a stray write into them can
    // be seen.
    std::vector<uint8_t> bytes(layout.stride, 0xAB);
    const float position[3] = {2.0f, 0.25f, 0.0f};
    std::memcpy(bytes.data(), position, sizeof(position));
    if (layout.normals)
    {
        const float normal[3] = {1, 0, 0};
        std::memcpy(bytes.data() + layout.normalOffset, normal, sizeof(normal));
    }
    if (layout.tangents)
    {
        const float tangent[4] = {0, 1, 0, -1};
        std::memcpy(bytes.data() + layout.tangentOffset, tangent, sizeof(tangent));
    }
    return bytes;
}

const float* At(const std::vector<uint8_t>& bytes, int offset)
{
    return reinterpret_cast<const float*>(bytes.data() + offset);
}

TEST(SkinningRequestTest, EveryBoneCountAndLayoutMovesTheVertexByItsBone)
{
    const std::vector<Matrix4x4f> bones = TwoBoneMatrices();
    const uint32_t oneBone = 1;
    // Weights first, then bones: bone 0 has weight 0 and bone 1 has weight 1. All three influence
    // forms put the vertex wholly on bone 1, so they share the same expected result.
    const BoneInfluence2 twoBones{{0.0f, 1.0f}, {0, 1}};
    const BoneInfluence fourBones{{1.0f, 0.0f, 0.0f, 0.0f}, {1, 0, 0, 0}};
    // Indexed by the bones per vertex; entries 0 and 3 are never used.
    const void* influences[5] = {nullptr, &oneBone, &twoBones, nullptr, &fourBones};
    // Packed layouts go to the vector kernels, the 48-byte one (a colour behind the tangent)
    // to the strided loops; tangents without normals skin positions only.
    const Layout layouts[] = {{12, 0, 0, false, false}, {24, 12, 0, true, false}, {40, 12, 24, true, true},
                              {48, 12, 24, true, true}, {28, 0, 12, false, true}};
    for (const Layout& layout : layouts)
    {
        for (int bonesPerVertex : {1, 2, 4})
        {
            SCOPED_TRACE(testing::Message() << "stride " << layout.stride << ", bones " << bonesPerVertex);
            const std::vector<uint8_t> source = OneVertex(layout);
            // Both outputs start as copies of the source, so bytes that a path does not write keep
            // their old value and still compare equal.
            std::vector<uint8_t> optimized = source;
            std::vector<uint8_t> generic = source;
            SkinningRequest request;
            request.bonesPerVertex = bonesPerVertex;
            request.influences = influences[bonesPerVertex];
            request.boneCount = 2;
            // The request's pointer is not const, but the matrices are only an input here.
            request.boneMatrices = const_cast<Matrix4x4f*>(bones.data());
            request.source = source.data();
            request.sourceStride = request.destinationStride = layout.stride;
            request.normalOffset = layout.normalOffset;
            request.tangentOffset = layout.tangentOffset;
            request.hasNormals = layout.normals;
            request.hasTangents = layout.tangents;
            request.vertexCount = 1;
            // True for strides 12, 24 and 40. The 48-byte layout fails on its size, the 28-byte
            // one because it has tangents without normals.
            const bool packed = layout.stride <= 40 && (layout.normals || !layout.tangents);
            request.destination = optimized.data();
            // The return value tells whether the kernels took the layout. On false the caller has
            // to use the generic loop, as no other result is expected from this call.
            EXPECT_EQ(SkinOptimized(request), packed);
            request.destination = generic.data();
            SkinGeneric(request);
            if (packed)
            {
                // Whole vertices are compared byte for byte, so the two paths may not differ even
                // by rounding.
                EXPECT_EQ(optimized, generic);
            }
            EXPECT_NEAR(At(generic, 0)[0], 0.75f, 1e-6f);
            EXPECT_NEAR(At(generic, 0)[1], 1.0f, 1e-6f);
            if (layout.normals)
            {
                // The normal (1, 0, 0) turns to (0, 1, 0).
                EXPECT_NEAR(At(generic, layout.normalOffset)[1], 1.0f, 1e-6f);
            }
            if (layout.tangents)
            {
                // With normals the tangent turns and keeps its handedness; without, it is left.
                EXPECT_NEAR(At(generic, layout.tangentOffset)[0], layout.normals ? -1.0f : 0.0f, 1e-6f);
                // Compared exactly, since the fourth component is carried over and not computed.
                EXPECT_EQ(At(generic, layout.tangentOffset)[3], -1.0f);
            }
            // Bytes outside the members are not written.
            if (layout.stride == 48)
            {
                // The tangent starts at 24 and takes 16 bytes, so bytes 40 to 47 are the colour
                // and must still hold the filler.
                EXPECT_EQ(generic[44], 0xAB);
            }
        }
    }
}

// The weights add up to 0.5 and both matrices are the identity, so (4, 8, 0) comes out halved as
// (2, 4, 0). Normalised weights would give back (4, 8, 0).
TEST(SkinningRequestTest, TwoBoneWeightsAreUsedAsStored)
{
    std::vector<Matrix4x4f> bones(2, kIdentityMatrix4x4f);
    const BoneInfluence2 influence{{0.25f, 0.25f}, {0, 1}};
    const float source[3] = {4, 8, 0};
    float out[3] = {};
    SkinningRequest request;
    request.bonesPerVertex = 2;
    request.influences = &influence;
    request.boneCount = 2;
    request.boneMatrices = bones.data();
    request.source = source;
    request.destination = out;
    request.sourceStride = request.destinationStride = 12;
    request.vertexCount = 1;
    SkinGeneric(request);
    EXPECT_FLOAT_EQ(out[0], 2.0f);
    EXPECT_FLOAT_EQ(out[1], 4.0f);
}

TEST(SkinningRequestTest, TheJobRunsFromTheDevicesRecordBlendingBeforeTheBones)
{
    // One channel moving vertex 0 up by 1 at full weight 100.
    BlendShapeData shapes;
    BlendShapeVertex delta;
    delta.vertex = Vector3f(0, 1, 0);
    shapes.vertices.push_back(delta);
    MeshBlendShape frame;
    frame.vertexCount = 1;
    shapes.shapes.push_back(frame);
    shapes.fullWeights.push_back(100.0f);
    MeshBlendShapeChannel channel;
    channel.frameCount = 1;
    shapes.channels.push_back(channel);

    const std::vector<Matrix4x4f> bones = TwoBoneMatrices();
    const uint32_t influence = 1;
    const float source[3] = {2, -0.75f, 0};
    // The run without bones covers a blend-only job, where bonesPerVertex and the influences keep
    // their defaults.
    for (bool withBones : {false, true})
    {
        SCOPED_TRACE(withBones);
        float out[3] = {};
        SkinningRequest request;
        // Both counts have to be set before AllocateSkinningBuffer, which decides from them which
        // arrays the block gets.
        request.boneCount = withBones ? 2 : 0;
        request.blendShapeCount = 1;
        AllocateSkinningBuffer(request);
        ASSERT_NE(request.blendWeights, nullptr);
        // The block starts on a 64-byte boundary.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(request.allocation) % 64, 0u);
        request.blendWeights[0] = 100.0f;
        // The shapes are only pointed to, so they have to live until the job is done.
        request.blendShapeData = &shapes;
        if (withBones)
        {
            // The matrices are copied into the request's own block, which the allocation above
            // provided.
            std::memcpy(request.boneMatrices, bones.data(), 2 * sizeof(Matrix4x4f));
            request.bonesPerVertex = 1;
            request.influences = &influence;
        }
        request.source = source;
        request.destination = out;
        request.sourceStride = request.destinationStride = 12;
        request.vertexCount = 1;
        SkinMeshInfo skin = ToSkinMeshInfo(request);
        DeformSkinnedMeshJob(&skin);
        // The block is released through the record, and the request is not released as well,
        // because both refer to the same storage.
        ReleaseSkinningBuffer(skin);
        // Blended to (2, 0.25, 0) first; the bone then takes it to (0.75, 1, 0).
        EXPECT_NEAR(out[0], withBones ? 0.75f : 2.0f, 1e-6f);
        EXPECT_NEAR(out[1], withBones ? 1.0f : 0.25f, 1e-6f);
    }
}

// Without bones and blend shapes nothing is allocated, and releasing such a request is allowed.
// With bones alone the matrices get storage while the weights stay null.
TEST(SkinningRequestTest, AnEmptyRequestHasNoBlock)
{
    SkinningRequest request;
    AllocateSkinningBuffer(request);
    EXPECT_EQ(request.allocation, nullptr);
    ReleaseSkinningBuffer(request);
    request.boneCount = 3;
    AllocateSkinningBuffer(request);
    EXPECT_NE(request.boneMatrices, nullptr);
    EXPECT_EQ(request.blendWeights, nullptr);
    ReleaseSkinningBuffer(request);
    // Release also clears the pointer, so the request does not keep the address of a freed block.
    EXPECT_EQ(request.allocation, nullptr);
}
}
