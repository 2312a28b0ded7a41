// The skinned mesh renderer on the OpenGL ES 3.0 device: bones skinned by transform feedback
// match the workers' result, and a renderer with active blend shapes stays on the CPU.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstring>

#include "Runtime/gfxdevice/opengles30/DataBufferGLES30.h"
#include "Runtime/gfxdevice/opengles30/VBOGLES30.h"
#include "Tests/Runtime/camera/renderers/SkinnedMeshTestSupport.h"
#include "Tests/Support/GLES30TestDevice.h"

using namespace SkinnedMeshTestSupport;

namespace skinned_mesh_gles30_tests
{
// GetVertexBuffer is cast to GLES3VBO in these tests, so each renderer has to be made after SetUp
// has created the GLES device. TearDown runs before members are destroyed, so m_GLES still exists
// while the meshes go.
class SkinnedMeshGLES30Test : public SkinnedMeshRendererTest
{
protected:
    void SetUp() override
    {
        SkinnedMeshRendererTest::SetUp();
        std::string error;
        ASSERT_TRUE(m_GLES.Create(64, 64, error)) << error;
    }

    static void SetGPUSkinning(bool on)
    {
        // Only the gpuSkinning entry is replaced in a copy of the current settings, so the others
        // stay as they were. The base fixture puts the saved settings back in TearDown.
        SkinnedMeshSettingsFunctions settings = GetSkinnedMeshSettingsFunctions();
        // Unary plus turns each captureless lambda into a plain function pointer, so both arms
        // have one type.
        settings.gpuSkinning = on ? +[] { return true; } : +[] { return false; };
        SetSkinnedMeshSettingsFunctions(settings);
    }

    // Stream 0 of the renderer's buffer as the GL buffer holds it.
    static std::vector<Vector3f> ReadBack(SkinnedMeshRenderer& renderer)
    {
        auto* buffer = static_cast<GLES3VBO*>(renderer.GetVertexBuffer());
        const int stride = renderer.GetCachedMesh()->GetVertexData().GetStream(0).stride;
        const int count = static_cast<int>(renderer.GetCachedMesh()->GetVertexCount());
        // The bytes start as zero and stay zero when the mapping fails, so a failed read shows up
        // as wrong positions rather than as random ones.
        std::vector<uint8_t> bytes(static_cast<size_t>(stride) * count);
        glBindBuffer(GL_ARRAY_BUFFER, buffer->GetStreamBuffer(0)->GetName());
        if (const void* mapped = glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes.size()),
                                                  GL_MAP_READ_BIT))
        {
            std::memcpy(bytes.data(), mapped, bytes.size());
            glUnmapBuffer(GL_ARRAY_BUFFER);
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return Positions(bytes.data(), stride, count);
    }

    GLES30TestDevice m_GLES;
};

TEST_F(SkinnedMeshGLES30Test, TransformFeedbackSkinsAsTheWorkersDo)
{
    Mesh& mesh = Own(NewTwoBoneQuads());
    for (int quality : {1, 2, 4})
    {
        SCOPED_TRACE(quality);
        std::vector<Vector3f> results[2];
        for (bool gpu : {false, true})
        {
            // The index into results is the flag itself: 0 holds the workers' vertices, 1 those of
            // transform feedback.
            SetGPUSkinning(gpu);
            // A new renderer for each run, so no vertex buffer is carried over from the other
            // path.
            SkinnedMeshRenderer& renderer = MakeRenderer(mesh);
            ASSERT_NE(renderer.GetGPUSkinningInfo(), nullptr);
            renderer.SetQuality(quality);
            // The pass leaves out renderers that no camera has seen.
            renderer.BecameVisible();
            SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshPass::kWithoutCloth, nullptr);
            ASSERT_NE(renderer.GetVertexBuffer(), nullptr);
            // The GPU writes a static stream 0, the workers a dynamic one.
            EXPECT_EQ(renderer.GetVertexBuffer()->streamModes[0] == kStreamModeDynamic, !gpu);
            results[gpu] = ReadBack(renderer);
        }
        ASSERT_EQ(results[0].size(), 8u);
        ASSERT_EQ(results[1].size(), 8u);
        for (size_t v = 0; v < 8; ++v)
        {
            EXPECT_NEAR(results[1][v].x, results[0][v].x, 1e-5f);
            EXPECT_NEAR(results[1][v].y, results[0][v].y, 1e-5f);
            EXPECT_NEAR(results[1][v].z, results[0][v].z, 1e-5f);
        }
        // A fixed value as well, since two equally wrong results would pass the comparison. Vertex
        // 6 is (2, 0.25, 0); the bind pose makes it (1, 0.25, 0), the quarter turn (-0.25, 1, 0)
        // and bone 1's position (0.75, 1, 0).
        EXPECT_NEAR(results[1][6].x, 0.75f, 1e-5f);
        EXPECT_NEAR(results[1][6].y, 1.0f, 1e-5f);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SkinnedMeshGLES30Test, ActiveBlendShapesKeepARendererOnTheCPU)
{
    SetGPUSkinning(true);
    Mesh& mesh = Own(NewTwoBoneQuads());
    for (int i = 0; i < 3; ++i)
        AddSmileChannel(mesh);
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh);
    renderer.SetQuality(2);
    struct Case
    {
        float weights[3];
        int active;
    };
    // The count runs up to the last channel that matters, not over the active ones alone: weights
    // 0, 0, 3 give 3. A weight of 0.00005 counts as none, so the first case gives 1.
    for (const Case& test : {Case{{0.5f, 0.0f, 0.00005f}, 1}, Case{{0.0f, 0.0f, 0.0f}, 0}, Case{{0, 0, 3}, 3}})
    {
        SCOPED_TRACE(test.active);
        for (uint32_t i = 0; i < 3; ++i)
            renderer.SetBlendShapeWeight(i, test.weights[i]);
        SkinningRequest request;
        ASSERT_TRUE(renderer.PrepareSkin(0, kSkinAllowGPU, request, nullptr));
        EXPECT_EQ(request.blendShapeCount, test.active);
        EXPECT_EQ(request.useGPU, test.active == 0);
        // No job takes this request over, so the test gives its storage back itself.
        ReleaseSkinningBuffer(request);
    }
}
}
