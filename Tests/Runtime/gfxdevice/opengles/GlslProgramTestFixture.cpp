/*
 * Sets up a headless GL device and carries shader source through creation, binding and drawing for
 * the tests. CreateStage moves what the device returns into a stage that frees it; SetStageShaders
 * puts fog and shaders on the device, and BindStage and ClearAndDrawTriangle build on that. The
 * factory must be registered before programs are created and removed only after the device is
 * gone.
 */
#include "Tests/Runtime/gfxdevice/opengles/GlslProgramTestFixture.h"

GlslTestStage::~GlslTestStage()
{
    for (ProgramParamList*& params : entry.params)
    {
        delete params;
        params = nullptr;
    }
    delete entry.channels;
    // A stage can outlive the device, whose destruction already takes its programs along, so the
    // program is released only while a device exists.
    if (entry.program != nullptr && IsGfxDeviceCreated())
        GetRealGfxDevice().DestroyGpuProgram(entry.program);
}

void GlslProgramDeviceTest::SetUp()
{
    RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
    std::string error;
    // When this fails, the test body is skipped but TearDown still runs.
    ASSERT_TRUE(m_GLES.Create(kTargetSize, kTargetSize, error)) << error;
    m_Context = m_GLES.Context();
    m_Device = m_GLES.Device();
}

void GlslProgramDeviceTest::CreateDevice()
{
    m_GLES.CreateDevice();
    m_Device = m_GLES.Device();
}

void GlslProgramDeviceTest::DestroyDevice()
{
    m_GLES.DestroyDevice();
    m_Device = nullptr;
}

void GlslProgramDeviceTest::TearDown()
{
    // Programs made by the factory go with the device, before the factory does.
    m_GLES.DestroyDevice();
    RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
}

std::unique_ptr<GlslTestStage> GlslProgramDeviceTest::CreateStage(const std::string& source)
{
    auto stage = std::make_unique<GlslTestStage>();
    CreateGpuProgramOutput output;
    stage->entry.program = m_Device->CreateGpuProgram(source, output);
    stage->entry.params[0] = output.params;
    stage->entry.channels = output.channels;
    // Clearing the output leaves the stage as the only holder of both pointers.
    output.params = nullptr;
    output.channels = nullptr;
    return stage;
}

void GlslProgramDeviceTest::SetStageShaders(GlslTestStage& stage, const ShaderLab::PropertySheet& sheet, const GfxFogParams& fog)
{
    if (fog.mode == kFogDisabled)
        m_Device->DisableFog();
    else
        m_Device->EnableFog(fog);
    GpuProgramStageEntry* entries[kShaderTypeCount] = {};
    // One entry in the vertex slot is enough, since a GLSL program holds both stages.
    entries[kShaderVertex] = &stage.entry;
    GraphicsHelper::SetShaders(*m_Device, entries, &sheet);
    EXPECT_EQ(m_Device->GetState().glslProgram, stage.entry.program);
}

int GlslProgramDeviceTest::BindStage(GlslTestStage& stage, const ShaderLab::PropertySheet& sheet, const GfxFogParams& fog)
{
    SetStageShaders(stage, sheet, fog);
    DeviceStateGLES20& state = m_Device->GetState();
    if (state.glslProgram == nullptr || state.glslParams == nullptr)
        return -1;
    return static_cast<GlslGpuProgramGLES*>(state.glslProgram)
        ->ApplyGpuProgram(*state.glslParams, state.glslParamValues.data(), fog);
}

void GlslProgramDeviceTest::ClearAndDrawTriangle(GlslTestStage& stage, const ShaderLab::PropertySheet& sheet,
                                                 const GfxFogParams& fog)
{
    const float clearColor[4] = {0, 1, 0, 1};
    m_Device->Clear(kGfxClearColor, clearColor, 1.0f, 0);
    SetStageShaders(stage, sheet, fog);
    m_Device->BeforeDrawCall(false);
    static const float kTriangle[] = {-0.5f, -0.5f, 0, 1, 0.5f, -0.5f, 0, 1, 0, 0.5f, 0, 1};
    // With no buffer bound, GL reads kTriangle as a client memory address instead of a buffer
    // offset.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, kTriangle);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisableVertexAttribArray(0);
}

std::string MakeGlesSource(const std::string& vertexBody, const std::string& fragmentBody)
{
    return "!!GLES\n#ifdef VERTEX\n" + vertexBody + "\n#endif\n#ifdef FRAGMENT\n" + fragmentBody + "\n#endif\n";
}
