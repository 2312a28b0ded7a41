/*
 * Draws the support quad on a GLES 2.0 device with tiny shaders and reads pixels back, to check
 * which vertex data reaches an attribute. Both tests build a stage from GLSL source, clear to
 * green, set the shaders and then draw sub-mesh 0 through the stage's channels. A red pixel means
 * the expected data arrived, a green one that nothing was drawn there.
 */
#include <gtest/gtest.h>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/mesh/MeshDrawing.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Runtime/camera/mesh/MeshTestSupport.h"
#include "Tests/Runtime/gfxdevice/opengles/GlslProgramTestFixture.h"

namespace
{
using MeshDrawGLES20 = GlslProgramDeviceTest;

// Positions pass through without a matrix, so the quad's corners at -1 and 1 are clip-space
// coordinates and span the target.
const char* const kColourVertex = "attribute vec4 _glesVertex;\nattribute vec4 _glesColor;\n"
                                  "varying lowp vec4 colour;\n"
                                  "void main() {\n  colour = _glesColor;\n  gl_Position = _glesVertex;\n}";
// The coordinate's x and y become red and green, so (1, 0) shows as pure red.
const char* const kSecondUvVertex = "attribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord1;\n"
                                    "varying lowp vec4 colour;\n"
                                    "void main() {\n  colour = vec4(_glesMultiTexCoord1.xy, 0.0, 1.0);\n"
                                    "  gl_Position = _glesVertex;\n}";
const char* const kVaryingFragment = "varying lowp vec4 colour;\nvoid main() {\n  gl_FragColor = colour;\n}";

TEST_F(MeshDrawGLES20, AQuadDrawnBySubMeshReadsItsVertexColour)
{
    auto stage = CreateStage(MakeGlesSource(kColourVertex, kVaryingFragment));
    ASSERT_TRUE(stage->entry.program->IsSupported());
    Mesh* mesh = MeshTestSupport::NewQuadMesh();
    const float clearColor[4] = {0, 1, 0, 1};
    m_Device->Clear(kGfxClearColor, clearColor, 1.0f, 0);
    SetStageShaders(*stage, ShaderLab::PropertySheet(), GfxFogParams());
    DrawMeshSubMesh(*stage->entry.channels, *mesh, 0);
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(CornerPixel(), (std::array<uint8_t, 4>{255, 0, 0, 255})) << "the quad covers the target";
    DestroySingleObject(mesh);
}

TEST_F(MeshDrawGLES20, AShaderReadingUv1OfAUv0OnlyMeshReadsUv0)
{
    auto stage = CreateStage(MakeGlesSource(kSecondUvVertex, kVaryingFragment));
    ASSERT_TRUE(stage->entry.program->IsSupported());
    Mesh* mesh = MeshTestSupport::NewQuadMesh();
    // The same coordinate at the four corners makes the interpolated centre (1, 0) too.
    const float uvs[8] = {1, 0, 1, 0, 1, 0, 1, 0};
    mesh->SetUv(0, uvs, 4);
    // With a second set of its own the mesh would not exercise the fallback.
    ASSERT_FALSE(mesh->GetVertexData().HasChannel(kVertexChannelTexCoord1));
    const float clearColor[4] = {0, 1, 0, 1};
    m_Device->Clear(kGfxClearColor, clearColor, 1.0f, 0);
    SetStageShaders(*stage, ShaderLab::PropertySheet(), GfxFogParams());
    DrawMeshSubMesh(*stage->entry.channels, *mesh, 0);
    EXPECT_EQ(CentrePixel(), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    DestroySingleObject(mesh);
}
}
