// The built-in shaders of the depth textures, the pre-pass lighting and the screen-space
// shadows, as the demo data ships them: each builds and runs on both OpenGL ES devices.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/GLES30TestDevice.h"
#include "Tests/Support/TestPaths.h"

namespace builtin_shadow_shaders_tests
{
// Pairs the file name in the demo data with the name the shader declares in its source; the two
// are checked against each other below.
const char* const kShaders[][2] = {
    {"Camera-DepthTexture.shader", "Hidden/Camera-DepthTexture"},
    {"Camera-DepthNormalTexture.shader", "Hidden/Camera-DepthNormalTexture"},
    {"Internal-PrePassLighting.shader", "Hidden/Internal-PrePassLighting"},
    {"Internal-PrePassCollectShadows.shader", "Hidden/Internal-PrePassCollectShadows"},
    {"Internal-CombineDepthNormals.shader", "Hidden/Internal-CombineDepthNormals"},
    {"Shadow-ScreenBlur.shader", "Hidden/Shadow-ScreenBlur"},
    {"Shadow-ScreenBlurRotated.shader", "Hidden/Shadow-ScreenBlurRotated"},
};

template <class TestDevice>
void ExpectEveryShaderRuns()
{
    // Registered before the device and shaders exist and taken back after the inner block has
    // destroyed them, so programs find their factory while they are built.
    RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
    {
        TestDevice gles;
        std::string error;
        ASSERT_TRUE(gles.Create(16, 16, error)) << error;
        // Declared after the device and so destroyed before it: shaders and materials still have a
        // live device when they go.
        shader_object_test_support::ShaderObjects objects;
        for (const auto& entry : kShaders)
        {
            std::string console;
            Shader* shader = objects.Make(DemoAssetText(entry[0]), &console);
            EXPECT_EQ(shader->GetShaderName(), entry[1]);
            EXPECT_TRUE(shader->IsSupported()) << entry[0] << ": " << console;
            // Every pass's programs compile and link on the device, the directional light's
            // variants too.
            Darev::Material* material = objects.MakeMaterial(shader);
            // Starts after the shader and material are made, so it holds just what setting the
            // passes prints. An empty text at the end means that no pass had anything to report.
            ConsoleCapture capture;
            const uint64_t savedKeywords = g_ShaderKeywords.GetMask();
            // The plain variants have to come first, because the keyword stays on once enabled,
            // until the saved mask is put back after the loop.
            for (const bool directional : {false, true})
            {
                if (directional)
                    g_ShaderKeywords.Enable(GetOrCreateShaderKeyword("DIRECTIONAL"));
                // Setting a pass makes the device choose and build the programs for the current
                // keywords, so the passes are gone through once for each keyword state.
                for (int pass = 0; pass < material->GetPassCount(); ++pass)
                    material->SetPass(pass, 0);
            }
            g_ShaderKeywords.SetMask(savedKeywords);
            EXPECT_EQ(capture.Text(), "") << entry[0];
        }
    }
    RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
}

TEST(BuiltinShadowShaders, BuildOnTheOpenGLES30Device)
{
    ExpectEveryShaderRuns<GLES30TestDevice>();
}

TEST(BuiltinShadowShaders, BuildOnTheOpenGLES20Device)
{
    ExpectEveryShaderRuns<GLES20TestDevice>();
}
}
