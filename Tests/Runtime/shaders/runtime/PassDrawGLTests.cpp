// A hand-built pass drawn on llvmpipe into a pooled render texture: the keyword set picks the
// program variant, and render-state values bound to properties blend as the sheet says.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <cstdlib>
#include <string>

#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace
{
// A keyword bit used only as a mask, so the keyword table is left alone.
constexpr uint64_t kPassDrawTint = uint64_t(1) << 43;

// Both stages share one text, split by the VERTEX and FRAGMENT defines. Positions pass through
// untouched, so vertices are given directly in clip space, and colorExpression is spliced in as
// the whole right-hand side of gl_FragColor.
std::string PassDrawSource(const char* colorExpression)
{
    return std::string("!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nvoid main() {\n"
                       "  gl_Position = _glesVertex;\n}\n#endif\n#ifdef FRAGMENT\nuniform lowp vec4 _Color;\n"
                       "void main() {\n  gl_FragColor = ") +
           colorExpression + ";\n}\n#endif\n";
}

ShaderLab::StateValue PassDrawLiteral(float value)
{
    ShaderLab::StateValue result;
    result.value = value;
    return result;
}

using Pixel = std::array<uint8_t, 4>;

// SetUp builds a two-variant program and a pass that draws with it; each test then picks a target,
// clears it, draws through Draw and compares one pixel. The fixture holds its own references to
// the pass and the program and gives them up in TearDown.
class PassDrawGL : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registered before the variants below are constructed, and cleared again in TearDown so
        // the factory does not outlast the test.
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        std::string error;
        ASSERT_TRUE(m_GLES.Create(64, 64, error)) << error;

        // Variants {} writing _Color and {TINT} writing its rgb halved; opaque, no depth test.
        m_Program = new ShaderLab::Program(2, kShaderVertex);
        // Stays null as long as neither variant reports anything, which the check below relies on;
        // deleting null is harmless.
        ShaderErrors* errors = nullptr;
        m_Program->AddSubProgram(new ShaderLab::CompiledProgram(PassDrawSource("_Color"), errors, nullptr), 0);
        m_Program->AddSubProgram(
            new ShaderLab::CompiledProgram(PassDrawSource("vec4(_Color.rgb * 0.5, _Color.a)"), errors, nullptr),
            kPassDrawTint);
        EXPECT_EQ(errors, nullptr);
        delete errors;
        m_Pass = new ShaderLab::Pass(ShaderLab::kPassNormal);
        ShaderLab::ShaderState& state = m_Pass->GetState();
        // Entries 0 and 2 are the source factors and 1 and 3 the destination ones, as the blend
        // test rebinds them. With 1 and 0 the drawn colour replaces the target.
        const float blend[9] = {1, 0, 1, 0, 0, 0, 15, 0, 0};
        for (int i = 0; i < 9; ++i)
            state.blend[i] = PassDrawLiteral(blend[i]);
        state.depthWrite = PassDrawLiteral(0);
        state.depthFunc = PassDrawLiteral(8);
        state.cullMode = PassDrawLiteral(0);
        state.SetProgram(kShaderVertex, m_Program);
        // Makes the record for key 0 from the literals, so it has to follow every assignment to
        // the state above. Draws with key 0 use this record.
        state.GetDeviceStates(0, nullptr);
    }

    // Runs even when SetUp stopped at a failed assertion, hence the null checks. The order
    // matters: the pass, the program and the pooled textures are let go while the device still
    // exists, and the active target is reset before the pool releases the texture behind it.
    void TearDown() override
    {
        g_ShaderKeywords.SetMask(m_SavedKeywords);
        if (m_Pass != nullptr)
            m_Pass->Release();
        if (m_Program != nullptr)
            m_Program->Release();
        if (m_GLES.Device() != nullptr)
            RenderTexture::SetActive(nullptr);
        m_Pool.ReleaseAll();
        m_GLES.DestroyDevice();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
    }

    // The pass applied with keywords and key, then a triangle over the centre; the centre
    // pixel of the bound target.
    Pixel Draw(uint64_t keywords, int32_t key, const ShaderLab::PropertySheet& sheet)
    {
        GfxDeviceGLES20& device = *m_GLES.Device();
        // Draw hands the keywords over only through this global mask, so it must be set before
        // Apply for the pass to pick the matching variant.
        g_ShaderKeywords.SetMask(keywords);
        m_Pass->Apply(key, &sheet, nullptr);
        // The draw below goes straight to GL instead of through the device, so the device's
        // before-draw step is called by hand.
        device.BeforeDrawCall(false);
        // In clip space the corners lie halfway to the edges, so on a 64 by 64 target the triangle
        // spans pixels 16 to 48 and covers the one at (32, 32).
        static const float kTriangle[] = {-0.5f, -0.5f, 0, 1, 0.5f, -0.5f, 0, 1, 0, 0.5f, 0, 1};
        // With no buffer bound, GL reads the vertex pointer as a client memory address; with one
        // bound it would be taken as an offset into that buffer.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        // Counts on _glesVertex, the program's sole attribute, sitting at location 0.
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, kTriangle);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDisableVertexAttribArray(0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        Pixel pixel{};
        EXPECT_TRUE(device.CaptureScreenshot(32, 32, 1, 1, pixel.data()));
        return pixel;
    }

    void ClearTarget(float r, float g, float b)
    {
        const float color[4] = {r, g, b, 1};
        m_GLES.Device()->Clear(kGfxClearColor, color, 1.0f, 0);
    }

    GLES20TestDevice m_GLES;
    TemporaryRenderTexturePool m_Pool;
    ShaderLab::Program* m_Program = nullptr;
    ShaderLab::Pass* m_Pass = nullptr;
    // Read while the fixture is constructed, before Draw changes the mask.
    uint64_t m_SavedKeywords = g_ShaderKeywords.GetMask();
};
} // namespace

TEST_F(PassDrawGL, KeywordsPickTheVariantDrawnIntoATemporaryTarget)
{
    RenderTexture* target = m_Pool.GetTemporary(64, 64, 2, 7, 0, 0, 1);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(std::string(target->GetName()), "TempBuffer 1");
    ASSERT_TRUE(RenderTexture::SetActive(target));
    ASSERT_EQ(RenderTexture::GetActive(), target);

    ShaderLab::PropertySheet sheet;
    sheet.SetVector(InternPropertyName("_Color"), 0, 0, 1, 1);
    // The second round repeats both keyword sets, so it must draw the same colours without adding
    // cache entries.
    for (int round = 0; round < 2; ++round)
    {
        // Green is absent from both variants' output, so any green left in the pixel means the
        // triangle did not replace the target.
        ClearTarget(0, 1, 0);
        EXPECT_EQ(Draw(0, 0, sheet), (Pixel{0, 0, 255, 255}));
        ClearTarget(0, 1, 0);
        const Pixel tinted = Draw(kPassDrawTint, 0, sheet);
        EXPECT_EQ(tinted[0], 0);
        EXPECT_EQ(tinted[1], 0);
        // Half of 255 is 127.5, which may be stored as 127 or 128, so a difference of one is
        // accepted.
        EXPECT_LE(std::abs(tinted[2] - 128), 1) << int(tinted[2]);
        EXPECT_EQ(tinted[3], 255);
    }
    EXPECT_EQ(m_Program->GetVariantCache().GetCount(), 2u) << "each keyword set scored once";
}

TEST_F(PassDrawGL, BlendFactorsFromPropertiesBlendOverTheTarget)
{
    RenderTexture* target = m_Pool.GetTemporary(64, 64, 2, 7, 0, 0, 1);
    ASSERT_TRUE(RenderTexture::SetActive(target));
    ShaderLab::ShaderState& state = m_Pass->GetState();
    // Writes entries 0 and 1, then 2 and 3, so both factor pairs follow the same two properties.
    for (int i : {0, 2})
    {
        state.blend[i].nameId = InternPropertyName("_SrcBlend");
        state.blend[i + 1].nameId = InternPropertyName("_DstBlend");
    }
    ShaderLab::PropertySheet sheet;
    sheet.SetFloat(InternPropertyName("_SrcBlend"), 5);
    sheet.SetFloat(InternPropertyName("_DstBlend"), 10);
    sheet.SetVector(InternPropertyName("_Color"), 0, 0, 1, 0.5f);
    // The material's key names the record made from its values.
    state.GetDeviceStates(1, &sheet);

    ClearTarget(1, 0, 0);
    // Key 1 selects the record just made from the sheet; key 0 still belongs to the literals from
    // SetUp. Source alpha is 0.5, so the expected pixel is half the blue source plus half the red
    // target, about 128 in each of those channels.
    const Pixel blended = Draw(0, 1, sheet);
    EXPECT_LE(std::abs(blended[0] - 128), 1) << int(blended[0]);
    EXPECT_EQ(blended[1], 0);
    EXPECT_LE(std::abs(blended[2] - 128), 1) << int(blended[2]);
}
