/*
 * Draws a small triangle with hand-written GLSL ES programs and checks what the program received,
 * by reading pixels or uniforms back. A test first sets matrices, texture transforms or a property
 * block on the device, then binds the stage with SetShaders and a property sheet. BeforeDrawCall
 * has to run after that and before glDrawArrays, because the triangle is issued by raw GL and the
 * device gets no other chance to hand its state to the program.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <string>

#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Tests/Runtime/gfxdevice/opengles/GlslProgramTestFixture.h"

namespace gfx_device_gles20_glsl_draw_tests
{
const char* const kMVPVertexForDraw =
    "attribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
    "void main() {\n  gl_Position = glstate_matrix_mvp * _glesVertex;\n}";
const char* const kColorFragmentForDraw = "uniform lowp vec4 _Color;\nvoid main() {\n  gl_FragColor = _Color;\n}";

class GlslDrawPreparationTest : public GlslProgramDeviceTest
{
protected:
    // Binds the stage through SetShaders and draws a small triangle around the origin with
    // the device preparing the draw.
    void DrawTriangleThroughTheDevice(GlslTestStage& stage, const ShaderLab::PropertySheet& sheet)
    {
        // The fragment slot stays null: the vertex entry carries the whole program, fragment
        // shader included.
        GpuProgramStageEntry* entries[kShaderTypeCount] = {};
        entries[kShaderVertex] = &stage.entry;
        GraphicsHelper::SetShaders(*m_Device, entries, &sheet);
        DrawTriangleWithTheBoundProgram();
    }

    void DrawTriangleWithTheBoundProgram()
    {
        const float clearColor[4] = {0, 1, 0, 1};
        m_Device->Clear(kGfxClearColor, clearColor, 1.0f, 0);
        static const float kSmallTriangle[] = {-0.25f, -0.25f, 0.25f, -0.25f, 0.0f, 0.25f};
        // With no buffer bound, GL takes the pointer below as a client memory address instead of
        // an offset into a buffer.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kSmallTriangle);
        m_Device->BeforeDrawCall(false);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDisableVertexAttribArray(0);
    }

    std::array<uint8_t, 4> PixelAt(int x, int y) const { return m_Context->ReadPixel(x, y); }
};

ShaderLab::PropertySheet SheetWithDrawColor(float r, float g, float b, float a)
{
    ShaderLab::PropertySheet sheet;
    sheet.SetVector(InternPropertyName("_Color"), r, g, b, a);
    return sheet;
}

TEST_F(GlslDrawPreparationTest, ProgramGetsItsMatricesAndMaterialValues)
{
    auto stage = CreateStage(MakeGlesSource(kMVPVertexForDraw, kColorFragmentForDraw));
    ASSERT_NE(stage->entry.program, nullptr);
    ASSERT_TRUE(stage->entry.program->IsSupported());
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Matrices are column-major, so element 12 is the x translation. The triangle's centre moves
    // from x = 0 to 0.5, which on a target 64 pixels wide is column (0.5 + 1) * 32 = 48, while
    // column 32 keeps the clear colour.
    const float halfRight[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, 0, 0, 1};
    m_Device->SetProjectionMatrix(identity);
    m_Device->SetViewMatrix(identity);
    m_Device->SetWorldMatrix(halfRight);

    DrawTriangleThroughTheDevice(*stage, SheetWithDrawColor(0, 0, 1, 1));
    EXPECT_EQ(PixelAt(48, 32), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(32, 32), kClearPixel);

    // A per-draw property override reaches the bound program; one it lacks is skipped.
    const PropertyBlockEntry entries[2] = {{InternPropertyName("_NotInTheProgram"), 1, 4, 0, 1, 0},
                                           {InternPropertyName("_Color"), 1, 4, 0, 1, 4}};
    // The last field of each entry is its offset into this array: the unknown property owns the
    // four nines, and _Color starts at 4 and reads red.
    const float values[8] = {9, 9, 9, 9, 1, 0, 0, 1};
    m_Device->SetMaterialProperties({entries, 2, values, 8});
    // SetShaders is not called again, so the red has to come from the block winning over the
    // sheet's blue.
    DrawTriangleWithTheBoundProgram();
    EXPECT_EQ(PixelAt(48, 32), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    // A block counts for one draw; left pending, it would colour the next one too.
    EXPECT_EQ(m_Device->GetPendingMaterialProperties().entryCount, 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlslDrawPreparationTest, StagesBeyondTheUnitCountGetTheIdentityTextureMatrix)
{
    // Both matrices feed the colour because a linker may drop an unused uniform, whose location
    // would then be -1.
    const std::string vertex = "attribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_texture0;\n"
                               "uniform highp mat4 glstate_matrix_texture1;\nvarying lowp vec4 v;\n"
                               "void main() {\n  gl_Position = _glesVertex;\n"
                               "  v = glstate_matrix_texture0[0] + glstate_matrix_texture1[0];\n}";
    const std::string fragment = "varying lowp vec4 v;\nvoid main() {\n  gl_FragColor = v;\n}";
    auto stage = CreateStage(MakeGlesSource(vertex, fragment));
    ASSERT_NE(stage->entry.program, nullptr);
    ASSERT_TRUE(stage->entry.program->IsSupported());

    // Unit 1 still holds a scaling matrix but only unit 0 is in use.
    const float half[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m_Device->SetTextureTransform(0, 2, 0, false, half);
    m_Device->SetTextureTransform(1, 2, 0, false, half);
    m_Device->GetState().textureUnitCount = 1;
    DrawTriangleThroughTheDevice(*stage, ShaderLab::PropertySheet());

    const GLuint program = m_Device->GetState().currentGLProgram;
    float matrix0[16] = {};
    float matrix1[16] = {};
    glGetUniformfv(program, glGetUniformLocation(program, "glstate_matrix_texture0"), matrix0);
    glGetUniformfv(program, glGetUniformLocation(program, "glstate_matrix_texture1"), matrix1);
    EXPECT_EQ(matrix0[0], 0.5f);
    // Elements 0 and 5 lie on the diagonal, so 0.5 in either would mean that unit 1's leftover
    // matrix got through.
    EXPECT_EQ(matrix1[0], 1.0f);
    EXPECT_EQ(matrix1[5], 1.0f);
}
} // namespace gfx_device_gles20_glsl_draw_tests
