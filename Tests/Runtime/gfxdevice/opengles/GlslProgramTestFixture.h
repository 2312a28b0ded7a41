// An OpenGL ES 2.0 device on a 64x64 headless context for the GLSL program tests, with the
// GLSL program factory registered and a way to bind a program the way renderers do
// (GraphicsHelper::SetShaders, then the device's draw preparation) and draw a triangle with
// plain GL vertex arrays. Every process-wide record it touches is put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <memory>
#include <string>

#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Tests/Support/GLES20TestDevice.h"

// One stage entry as the shader system keeps it: the program, its lists per fog mode and
// its channel bindings, all owned here.
struct GlslTestStage
{
    GpuProgramStageEntry entry;

    ~GlslTestStage();
};

class GlslProgramDeviceTest : public ::testing::Test
{
protected:
    static constexpr int kTargetSize = 64;

    void SetUp() override;
    void TearDown() override;
    // Makes the device (again): capabilities, extension table and binary cache decided anew.
    void CreateDevice();
    void DestroyDevice();

    // CreateGpuProgram on a "!!GLES" source; the stage owns what it made.
    std::unique_ptr<GlslTestStage> CreateStage(const std::string& source);
    // The device's fog set to fog, then SetShaders with sheet.
    void SetStageShaders(GlslTestStage& stage, const ShaderLab::PropertySheet& sheet, const GfxFogParams& fog);
    // SetStageShaders, then the program applied for fog directly; answers the variant used.
    int BindStage(GlslTestStage& stage, const ShaderLab::PropertySheet& sheet, const GfxFogParams& fog);
    // Clears to the clear colour, binds the stage, prepares the draw through the device
    // (BeforeDrawCall) and draws a triangle around the centre, missing the corners.
    void ClearAndDrawTriangle(GlslTestStage& stage, const ShaderLab::PropertySheet& sheet, const GfxFogParams& fog);
    std::array<uint8_t, 4> CentrePixel() const { return m_Context->ReadPixel(kTargetSize / 2, kTargetSize / 2); }
    std::array<uint8_t, 4> CornerPixel() const { return m_Context->ReadPixel(0, 0); }

    static constexpr std::array<uint8_t, 4> kClearPixel = {0, 255, 0, 255};

    GLES20TestDevice m_GLES;
    HeadlessGLContext* m_Context = nullptr;
    GfxDeviceGLES20* m_Device = nullptr;
};

// Vertex and fragment sections in one "!!GLES" source.
std::string MakeGlesSource(const std::string& vertexBody, const std::string& fragmentBody);
