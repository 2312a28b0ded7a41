// On a real OpenGL ES 2.0 context: a program sampling a texture property whose slot holds no
// texture draws the slot's default texture, or the neutral default of its dimension.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Tests/Runtime/gfxdevice/opengles/GlslProgramTestFixture.h"

namespace builtin_texture_draw_tests
{
class BuiltinTextureDrawTest : public GlslProgramDeviceTest
{
protected:
    void TearDown() override
    {
        // The built-in textures go before the base fixture's teardown, while the device they were
        // made on is still set up.
        CleanupBuiltinTextures();
        GlslProgramDeviceTest::TearDown();
    }
};

TEST_F(BuiltinTextureDrawTest, ASlotWithoutTextureSamplesItsDefault)
{
    ShaderLab::InitShaderLab();
    InitializeBuiltinTextures();
    // The fragment program samples one fixed coordinate, so the whole triangle has a single colour
    // and reading the centre pixel is enough.
    auto stage = CreateStage(MakeGlesSource(
        "attribute vec4 _glesVertex;\nvoid main() {\n  gl_Position = _glesVertex;\n}",
        "uniform sampler2D _MainTex;\nvoid main() {\n  gl_FragColor = texture2D(_MainTex, vec2(0.5));\n}"));
    ASSERT_TRUE(stage->entry.program->IsSupported());

    struct Case
    {
        const char* defaultTexture;
        std::array<int, 4> pixel;
    };
    const Case cases[] = {
        {"bump", {127, 127, 255, 127}},
        {"", {128, 128, 128, 128}},
        {"white", {255, 255, 255, 255}},
    };
    for (const Case& c : cases)
    {
        // A new sheet for each case keeps the default of the previous one from staying in the
        // slot.
        ShaderLab::PropertySheet sheet;
        sheet.AddTexEnv(InternPropertyName("_MainTex"), TexEnv(kTexDim2D, c.defaultTexture, "", 0));
        ClearAndDrawTriangle(*stage, sheet, GfxFogParams());
        const std::array<uint8_t, 4> centre = CentrePixel();
        // Both operands are int after promotion, so a pixel below the expected value gives a
        // negative difference and does not wrap. One step of tolerance allows for rounding between
        // bytes and shader values.
        for (int i = 0; i < 4; ++i)
            EXPECT_LE(std::abs(centre[i] - c.pixel[i]), 1) << "default \"" << c.defaultTexture << "\" channel " << i;
    }
}
} // namespace builtin_texture_draw_tests
