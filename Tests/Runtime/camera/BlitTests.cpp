// Full-screen blits on the recording device: every pass or one, the pass check, the source
// as the material's "_MainTex", and the copy through its built-in shader once it exists.
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/camera/Blit.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace blit_tests
{
// Two passes make 0 and 1 the valid pass numbers, and no fallback shader can add others.
const char* const kTwoPassShader = "Shader \"Test/Blit Two Passes\" { Properties { _MainTex (\"Base\", 2D) = "
                                   "\"white\" {} } SubShader { Pass { } Pass { } } Fallback Off }";
const char* const kBlitCopyShader =
    "Shader \"Hidden/BlitCopy\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { Pass { "
    "ZTest Always Cull Off ZWrite Off SetTexture [_MainTex] { combine texture } } } Fallback Off }";

class BlitTest : public ::testing::Test
{
protected:
    // The device member is built before this body runs, and the flag is set before a test makes
    // its first shader.
    BlitTest() { m_Device->makesCombiners = true; }
    // The copy's material is released here because the destructor body runs before the members are
    // destroyed, while the recording device and the test materials still exist.
    ~BlitTest() override { ReleaseBlitCopyMaterial(); }

    // Counts exact matches of a recorded call's full text.
    int Count(const char* call) const
    {
        return static_cast<int>(std::count(m_Device->calls.begin(), m_Device->calls.end(), call));
    }

    ScopedRecordingGfxDevice m_Device;
    RenderLoopTestSupport::ScopedTestMaterials m_Materials;
};

TEST_F(BlitTest, EveryPassOrOnePassDrawsAFullScreenQuadEach)
{
    Darev::Material* material = m_Materials.Objects().MakeMaterial(m_Materials.Objects().Make(kTwoPassShader));
    struct Case
    {
        int pass;
        int quads;
        const char* logged;
    };
    // Pass -1 draws both passes, giving two quads, and 1 draws that pass alone. 5 is past the last
    // pass and -2 is negative without being the all-passes value, so both draw nothing and log the
    // error.
    const Case cases[] = {{-1, 2, ""}, {1, 1, ""}, {5, 0, "Invalid pass number for Graphics.Blit"},
                          {-2, 0, "Invalid pass number for Graphics.Blit"}};
    for (const Case& c : cases)
    {
        // The device keeps recording across cases, so the list is emptied to count this blit
        // alone.
        m_Device->ClearCalls();
        ConsoleCapture console;
        Blit(nullptr, nullptr, material, c.pass, false);
        EXPECT_EQ(Count("ImmediateEnd"), c.quads) << c.pass;
        EXPECT_EQ(RenderLoopTestSupport::CountPassSetups(m_Device->calls), c.quads) << c.pass;
        EXPECT_NE(console.Text().find(c.logged), std::string::npos) << console.Text();
        EXPECT_FALSE(m_Device->IsInsideFrame()) << "a frame begun for the blit is ended";
    }
}

TEST_F(BlitTest, TheSourceBecomesTheMaterialsMainTexture)
{
    Darev::Material* material = m_Materials.Objects().MakeMaterial(m_Materials.Objects().Make(kTwoPassShader));
    Texture2D* source = CreateObjectOfType<Texture2D>();
    m_Materials.Objects().Own(source);
    source->InitTexture(2, 2, kTexFormatRGBA32, 0);
    Blit(source, nullptr, material, 0, false);
    // The texture is still set on the material after the blit returns, under the index that the
    // property name resolves to.
    EXPECT_EQ(material->GetTexture(FastPropertyName("_MainTex").index), source);
}

TEST_F(BlitTest, TheCopyDrawsOnlyOnceItsShaderExists)
{
    // With no copy shader made yet, the call must draw nothing. It must not remember that failure
    // either, since the same call draws one quad as soon as the shader exists.
    BlitCopy(nullptr, nullptr);
    EXPECT_EQ(Count("ImmediateEnd"), 0);

    m_Materials.Objects().Make(kBlitCopyShader);
    m_Device->ClearCalls();
    BlitCopy(nullptr, nullptr);
    EXPECT_EQ(Count("ImmediateEnd"), 1);
}
}
