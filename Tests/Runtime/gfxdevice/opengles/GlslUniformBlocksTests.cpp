/*
 * Builds a GLSL ES 3.00 program with a std140 block on a real headless context and checks how the
 * block is reported: as a constant buffer in the parameter list, and as a declaration made to the
 * current device. The fixture replaces process-wide state (extension table, capabilities, device
 * pointer) during a test and puts it back afterwards, so the order of saving, loading and
 * restoring matters.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace glsl_uniform_blocks_tests
{
// Takes the place of the current device and keeps the id and size pairs in call order, so a test
// can count the declarations as well as compare them.
class ConstantBufferInfoRecorder : public RecordingGfxDevice
{
public:
    void SetConstantBufferInfo(int bufferId, int size) override { declared.emplace_back(bufferId, size); }

    std::vector<std::pair<int, int>> declared;
};

// Uniform blocks exist on OpenGL ES 3.0: a real ES 3 context with its entry points and the
// device facts of an OpenGL ES 3.0 device.
class GlslUniformBlocksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        m_Context = HeadlessGLContext::Create(3, HeadlessGLContext::Target::Surfaceless, 4, 4, error);
        ASSERT_NE(m_Context, nullptr) << error;
        // The copies must be taken before the entry points are loaded and the capabilities edited
        // below; taken later, they would restore the test's own values.
        m_SavedTable = GetGLES3ExtensionTable();
        m_SavedActive = &GetActiveGLESExtensionTable();
        m_SavedCaps = GetDeviceCapabilities();
        LoadGLES3ExtensionEntryPoints();
        DeviceCapabilities& caps = GetDeviceCapabilities();
        // These facts are fixed by hand, so the result does not depend on what the driver under
        // the context would report.
        caps.hasUniformBlocks = true;
        caps.hasProgramBinary = false;
        caps.hasHighPrecisionFragment = true;
        caps.maxVertexAttribs = 16;
        caps.maxVertexTextureUnits = 16;
        caps.maxTexUnits = 16;
        m_PreviousDevice = GetGfxDevicePointer();
        SetGfxDevice(&m_Recorder);
    }

    void TearDown() override
    {
        // The recorder is a member of the fixture and dies with it, so the global device pointer
        // has to leave it here.
        SetGfxDevice(m_PreviousDevice);
        GetDeviceCapabilities() = m_SavedCaps;
        GetGLES3ExtensionTable() = m_SavedTable;
        // Loading made the OpenGL ES 3.0 table active; only the 2.0 one can be put back by reloading.
        if (m_SavedActive != &GetGLES3ExtensionTable())
        {
            // The reload is wanted for its effect on which table is active. It also overwrites the
            // 2.0 table, so that content is copied first and written back after.
            const GLESExtensionTable saved2 = GetGLES2ExtensionTable();
            LoadGLES2ExtensionEntryPoints();
            GetGLES2ExtensionTable() = saved2;
        }
    }

    std::unique_ptr<HeadlessGLContext> m_Context;
    GLESExtensionTable m_SavedTable;
    GLESExtensionTable* m_SavedActive = nullptr;
    DeviceCapabilities m_SavedCaps;
    ConstantBufferInfoRecorder m_Recorder;
    GfxDevice* m_PreviousDevice = nullptr;
};

TEST_F(GlslUniformBlocksTest, BlockMembersAreListedByOffsetInTheirConstantBuffer)
{
    const std::string source = "#version 300 es\n"
                               "layout(std140) uniform Globals { vec4 _Tint; mat4 _Xform; };\n"
                               "#ifdef VERTEX\nin vec4 _glesVertex;\n"
                               "void main() {\n  gl_Position = _Xform * _glesVertex + _Tint;\n}\n#endif\n"
                               "#ifdef FRAGMENT\nuniform lowp vec4 _Color;\nout lowp vec4 fragColor;\n"
                               "void main() {\n  fragColor = _Tint * _Color;\n}\n#endif\n";
    CreateGpuProgramOutput output;
    std::unique_ptr<GpuProgram> program(CreateGlslGpuProgramGLES(source, output));
    ASSERT_TRUE(program->IsSupported());
    ASSERT_NE(output.params, nullptr);

    const std::vector<ConstantBuffer>& buffers = output.params->GetConstantBuffers();
    ASSERT_EQ(buffers.size(), 1u);
    EXPECT_STREQ(GetPropertyNameText(buffers[0].nameId), "Globals");
    // std140 places the vec4 at byte 0 and the mat4 at byte 16 as four columns of 16 bytes, which
    // gives 16 + 64 = 80.
    EXPECT_EQ(buffers[0].size, 80);
    EXPECT_EQ(buffers[0].bindIndex, 0);
    ASSERT_EQ(buffers[0].valueParams.size(), 2u);
    // Members are told apart by name, so a failure names the parameter. The index is the byte
    // offset within the block, and a vector counts as one row.
    for (const ValueParameter& member : buffers[0].valueParams)
    {
        const std::string name = GetPropertyNameText(member.nameId);
        EXPECT_EQ(member.index, name == "_Tint" ? 0 : 16) << name;
        EXPECT_EQ(member.rowCount, name == "_Tint" ? 1 : 4) << name;
    }
    // The plain uniform stays in the list's own parameters.
    ASSERT_EQ(output.params->GetValueParams().size(), 1u);
    EXPECT_STREQ(GetPropertyNameText(output.params->GetValueParams()[0].nameId), "_Color");
    ASSERT_EQ(m_Recorder.declared.size(), 1u);
    // Both stages use the block, yet it is declared once, under the same name id that the
    // parameter list carries.
    EXPECT_EQ(m_Recorder.declared[0], std::make_pair(buffers[0].nameId, 80));
}
} // namespace glsl_uniform_blocks_tests
