/*
 * Draws with the OpenGL ES 2.0 device on a real context, then checks the pixels read back and the
 * state behind them. The fixture builds the device with identity matrices and a grey target. Most
 * tests set device state, draw through DrawTriangles or the immediate mode calls and compare
 * pixels with values worked out by hand. Others read the fixed-function state key, the program
 * cache sizes, the frame statistics or the built-in shader parameters. Grey pixels mark places
 * where nothing was drawn.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/TextureCombiners.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/gfxdevice/opengles20/DrawPreparationGLES.h"
#include "Runtime/gfxdevice/opengles20/FixedFunctionProgramGLES.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PackedCombiner.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace gfx_device_gles20_draw_tests
{
constexpr int kDrawTargetSize = 64;
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// A quarter of 255 is 63.75, so untouched pixels read back as 64, 64, 64, 255.
const float kClearGrey[4] = {0.25f, 0.25f, 0.25f, 1.0f};

// The device on a 64x64 host framebuffer, identity matrices, cleared to grey; every
// process-wide record the creation touches is put back afterwards.
class GfxDeviceGLES20DrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kDrawTargetSize, kDrawTargetSize, error)) << error;
        m_Context = m_GLES.Context();
        m_Device = m_GLES.Device();
        m_Device->SetProjectionMatrix(kIdentity);
        m_Device->SetViewMatrix(kIdentity);
        m_Device->SetWorldMatrix(kIdentity);
        m_Device->Clear(kGfxClearColor | kGfxClearDepth, kClearGrey, 1.0f, 0);
    }

    // Triangles from client memory: positions (x, y) at attribute 0, texture coordinates
    // (0, 0) at attribute 3, prepared by the device right before the draw.
    void DrawTriangles(const std::vector<float>& positions)
    {
        // Two floats per vertex, like the positions, so both arrays describe the same number of
        // vertices.
        const std::vector<float> texCoords(positions.size(), 0.0f);
        // With a buffer bound, the pointers below would be taken as offsets into it instead of
        // client memory addresses.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions.data());
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, 0, texCoords.data());
        // No colour array is supplied, so the state must say so before BeforeDrawCall prepares the
        // draw from it. The colour then comes from SetColor.
        m_Device->GetState().vertexColorPresent = 0;
        m_Device->BeforeDrawCall(false);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positions.size() / 2));
        // The arrays point into vectors that end with this call or belong to the caller, so no
        // later draw may read them.
        glDisableVertexAttribArray(0);
        glDisableVertexAttribArray(3);
    }

    // One triangle larger than the target: its long edge passes through the corner (1, 1), so it
    // covers the whole clip square without an inner seam.
    void DrawFullScreen() { DrawTriangles({-1, -1, 3, -1, -1, 3}); }

    std::array<uint8_t, 4> Pixel(int x, int y) { return m_Context->ReadPixel(x, y); }

    GLES20TestDevice m_GLES;
    HeadlessGLContext* m_Context = nullptr;
    GfxDeviceGLES20* m_Device = nullptr;
};

// A tolerance of 1 absorbs rounding: 0.5 of full scale is 127.5, which may be stored as 127 or
// 128.
void ExpectPixelNear(std::array<uint8_t, 4> actual, std::array<int, 4> expected, int tolerance = 1)
{
    for (int c = 0; c < 4; ++c)
        EXPECT_LE(std::abs(static_cast<int>(actual[c]) - expected[c]), tolerance)
            << "channel " << c << ": " << int(actual[0]) << "," << int(actual[1]) << "," << int(actual[2]) << ","
            << int(actual[3]);
}

// Packs one combiner stage into bytes: 1 at the top, then the texture source, the modulate
// operation and the previous source in the lowest byte.
uint32_t ModulateTextureByPrevious()
{
    return 1u << 24 | static_cast<uint32_t>(kCombinerSourceTexture) << 16 |
           static_cast<uint32_t>(kCombinerModulate) << 8 | static_cast<uint32_t>(kCombinerSourcePrevious);
}

void SetColor(GfxDevice& device, float r, float g, float b, float a)
{
    const float color[4] = {r, g, b, a};
    device.SetColor(color);
}

TEST_F(GfxDeviceGLES20DrawTest, FixedFunctionTextureModulatedByTheColour)
{
    const TextureID texture = m_Device->CreateTextureID();
    GLuint name = 0;
    glGenTextures(1, &name);
    // A single white texel, so the sampled value does not depend on the coordinates. The default
    // minifying filter needs mipmaps, and without GL_NEAREST this one-level texture would be
    // incomplete.
    glBindTexture(GL_TEXTURE_2D, name);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Ties the device's texture id to the GL name, so the binding below can refer to the texture
    // by id.
    TextureIdMap::Register(texture, name);

    TextureCombinerDesc stage;
    // Colour and alpha use the same combiner, so alpha is texture times colour as well.
    stage.colorCombiner = stage.alphaCombiner = ModulateTextureByPrevious();
    TextureCombiners combiners{1, &stage};
    TexEnvBinding binding;
    binding.textureID = texture;
    binding.flags = 2 | kTexEnvIdentityMatrix;
    const float envColors[1][4] = {{0, 0, 0, 0}};
    m_Device->SetTextureCombinersThreadable(&combiners, &binding, envColors);
    SetColor(*m_Device, 1.0f, 0.5f, 0.0f, 1.0f);

    DrawFullScreen();
    // White times (1, 0.5, 0, 1) is the colour itself: 255, about 128, 0 and 255.
    ExpectPixelNear(Pixel(32, 32), {255, 128, 0, 255});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    m_Device->DeleteTexture(texture);
}

TEST_F(GfxDeviceGLES20DrawTest, MatricesReachTheProgramInTheirOrder)
{
    // Projection halves x, the world moves the quad one unit right: projection times
    // world puts the quad's centre at clip x 0.5 (pixel 48), not at 1.0.
    const float halfX[16] = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Matrices are stored by columns, so the translation is in elements 12 to 14, here 1 in x.
    const float right[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1};
    m_Device->SetProjectionMatrix(halfX);
    m_Device->SetWorldMatrix(right);
    SetColor(*m_Device, 0, 1, 0, 1);
    // The quad spans x from -0.25 to 0.25. The world matrix moves it to 0.75 to 1.25 and the
    // projection halves that to 0.375 to 0.625, which is pixels 44 to 52. In the opposite order it
    // would start at 0.875, or pixel 60, and cover pixel 62. Pixel 32 would be covered if the
    // world matrix were ignored.
    DrawTriangles({-0.25f, -0.25f, 0.25f, -0.25f, 0.25f, 0.25f, -0.25f, -0.25f, 0.25f, 0.25f, -0.25f, 0.25f});
    ExpectPixelNear(Pixel(48, 32), {0, 255, 0, 255});
    ExpectPixelNear(Pixel(32, 32), {64, 64, 64, 255});
    ExpectPixelNear(Pixel(62, 32), {64, 64, 64, 255});
}

TEST_F(GfxDeviceGLES20DrawTest, FixedFunctionLightingAddsAmbientAndADirectionalLight)
{
    const float ambient[4] = {0.5f, 0.25f, 0.25f, 1};
    const float diffuse[4] = {1, 1, 1, 1};
    const float none[4] = {0, 0, 0, 0};
    const float white[4] = {1, 1, 1, 1};
    m_Device->SetFFLighting(true, false, 0);
    m_Device->SetMaterial(ambient, diffuse, none, none, 0.0f);
    m_Device->SetAmbient(white);
    GfxVertexLight light;
    light.type = kLightDirectional;
    light.position[2] = -1.0f; // shining along -z, onto the normal (0, 0, 1)
    light.color[0] = 1.0f;
    light.color[1] = 0.5f;
    light.color[3] = 1.0f;
    m_Device->SetLight(0, light);
    // Switches off the lights from index 1 upward and keeps light 0.
    m_Device->DisableLights(1);
    // Attribute 2 has no array enabled, so this constant normal applies to every vertex.
    glVertexAttrib3f(2, 0.0f, 0.0f, 1.0f);
    DrawFullScreen();
    // Ambient plus diffuse gives red 0.5 + 1, clamped to 255, green 0.25 + 0.5, or 191, and blue
    // 0.25 + 0, or 64.
    ExpectPixelNear(Pixel(32, 32), {255, 191, 64, 255});
    // No light left: ambient only.
    m_Device->DisableLights(0);
    DrawFullScreen();
    ExpectPixelNear(Pixel(32, 32), {128, 64, 64, 255});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GfxDeviceGLES20DrawTest, AlphaTestProgramsShareTheirVertexShader)
{
    // The counts below are absolute, so the caches must start empty.
    ASSERT_EQ(GetFixedFunctionCacheSizesGLES20().programs, 0u);
    BlendStateDesc greater;
    greater.alphaTest = kFuncGreater;
    // The reference is 0.5 and the test is greater: alpha 0.4 is rejected and leaves the grey,
    // while 0.6 passes and is stored as 153.
    m_Device->SetBlendState(m_Device->CreateBlendState(greater), 0.5f);
    SetColor(*m_Device, 1, 1, 1, 0.4f);
    DrawFullScreen();
    ExpectPixelNear(Pixel(32, 32), {64, 64, 64, 255});
    SetColor(*m_Device, 1, 1, 1, 0.6f);
    DrawFullScreen();
    ExpectPixelNear(Pixel(32, 32), {255, 255, 255, 153});

    m_Device->Clear(kGfxClearColor, kClearGrey, 1.0f, 0);
    BlendStateDesc less;
    less.alphaTest = kFuncLess;
    m_Device->SetBlendState(m_Device->CreateBlendState(less), 0.5f);
    // The colour still has alpha 0.6, which is not less than 0.5, so the cleared grey must
    // survive.
    DrawFullScreen();
    ExpectPixelNear(Pixel(32, 32), {64, 64, 64, 255});

    const FixedFunctionCacheSizes sizes = GetFixedFunctionCacheSizesGLES20();
    // Each comparison function has its own fragment shader and program, while both link the same
    // vertex shader. The change of alpha from 0.4 to 0.6 added no program.
    EXPECT_EQ(sizes.programs, 2u);
    EXPECT_EQ(sizes.vertexShaders, 1u);
    EXPECT_EQ(sizes.fragmentShaders, 2u);
    // Drawing the same state again compiles nothing.
    DrawFullScreen();
    EXPECT_EQ(GetFixedFunctionCacheSizesGLES20().programs, 2u);
    // Resetting the dynamic resources empties every cache.
    m_Device->ResetDynamicResources();
    EXPECT_EQ(GetFixedFunctionCacheSizesGLES20().programs, 0u);
    EXPECT_EQ(GetFixedFunctionCacheSizesGLES20().vertexShaders, 0u);
}

TEST_F(GfxDeviceGLES20DrawTest, FogParametersFollowTheFogMode)
{
    struct FogCase
    {
        int mode;
        float start, end;
        float z, w;
    };
    // For linear fog, z is -1 / (end - start) and w is end / (end - start): 0 to 100 gives -0.01
    // and 1. Equal start and end would divide by zero, so both are 0, as they are for the
    // exponential mode.
    const FogCase cases[] = {{kFogLinear, 0.0f, 100.0f, -0.01f, 1.0f},
                             {kFogLinear, 10.0f, 10.0f, 0.0f, 0.0f},
                             {kFogExp2, 0.0f, 100.0f, 0.0f, 0.0f}};
    for (const FogCase& c : cases)
    {
        GfxFogParams fog;
        fog.mode = c.mode;
        fog.start = c.start;
        fog.end = c.end;
        fog.density = 0.5f;
        fog.color[0] = 1.0f;
        fog.color[3] = 1.0f;
        m_Device->EnableFog(fog);
        DrawFullScreen();
        const BuiltinVector& params = m_Device->GetBuiltinParamValues().GetVector(kFFVectorFogParams);
        // The x and y terms follow the density in all three cases, linear ones included. The
        // factors are the square root of 1 / ln 2 and 1 / ln 2 itself, which let a shader use
        // powers of two in place of powers of e.
        EXPECT_FLOAT_EQ(params.x, 0.5f * 1.2011224f);
        EXPECT_FLOAT_EQ(params.y, 0.5f * 1.442695f);
        EXPECT_FLOAT_EQ(params.z, c.z);
        EXPECT_FLOAT_EQ(params.w, c.w);
        EXPECT_EQ(m_Device->GetBuiltinParamValues().GetVector(kFFVectorFogColor).x, 1.0f);
    }
    // Linear fog from 0 to 1 at clip depth 0.5: half the colour, half the fog colour.
    GfxFogParams linear;
    linear.mode = kFogLinear;
    linear.end = 1.0f;
    linear.color[0] = linear.color[3] = 1.0f;
    m_Device->EnableFog(linear);
    // Moves the vertices, whose z is 0, to clip depth 0.5 and leaves w at 1. The fog factor is
    // then -1 * 0.5 + 1 = 0.5.
    const float depthHalf[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0.5f, 1};
    m_Device->SetProjectionMatrix(depthHalf);
    SetColor(*m_Device, 0, 0, 1, 1);
    DrawFullScreen();
    ExpectPixelNear(Pixel(32, 32), {128, 0, 128, 255});
}

// Properties set on the device wait there until a draw. A fixed-function draw has no shader
// program to give them to, yet it must still empty the block, or a later draw would inherit them.
TEST_F(GfxDeviceGLES20DrawTest, PendingPropertiesAreDroppedWithoutAProgram)
{
    const PropertyBlockEntry entry{InternPropertyName("_SomeColour"), 1, 4, 0, 1, 0};
    const float values[4] = {1, 2, 3, 4};
    m_Device->SetMaterialProperties({&entry, 1, values, 4});
    ASSERT_EQ(m_Device->GetPendingMaterialProperties().entryCount, 1u);
    DrawFullScreen();
    EXPECT_EQ(m_Device->GetPendingMaterialProperties().entryCount, 0u);
    EXPECT_EQ(m_Device->GetPendingMaterialProperties().valueCount, 0u);
}

TEST_F(GfxDeviceGLES20DrawTest, KeyFollowsTheDeviceState)
{
    // Works on the device's state directly, so each key field can be traced to the state field
    // that produced it without drawing.
    DeviceStateGLES20& state = m_Device->GetState();
    FixedFunctionState key;
    BuildFixedFunctionStateGLES(state, -1, key);
    EXPECT_EQ(key.lightCount, 0);
    // Unused slots are filled with ones, so an absent light or combiner cannot be confused with
    // one of type 0.
    EXPECT_EQ(key.lightTypes, 0xFFFFFFFFu);
    EXPECT_EQ(key.fogMode, 0);
    EXPECT_EQ(key.alphaFunc, 0);
    EXPECT_EQ(key.stageCount, 0);
    EXPECT_EQ(key.colorCombiners[0], 0xFFFFFFFFu);
    EXPECT_EQ(key.flags, 0);

    state.lightingOn = 1;
    state.lightCount = 2;
    state.lightTypes[0] = 1;
    state.lightTypes[1] = 2;
    state.colorMaterial = 2;
    state.separateSpecular = 1;
    state.vertexColorPresent = 0;
    state.topology = kPrimitivePoints;
    state.alphaFunc = kFuncGreater;
    state.textureUnitCount = 2;
    state.textureUnits[0].dimension = 4;
    state.textureUnits[0].texGenMode = 0;
    state.textureUnits[0].identityMatrix = 1;
    state.textureUnits[1].dimension = 2;
    state.textureUnits[1].texGenMode = 3;
    state.textureUnits[1].projected = 1;
    BuildFixedFunctionStateGLES(state, kFogExp, key);
    EXPECT_EQ(key.lightCount, 2);
    // Each light takes four bits, the first in the lowest: types 1 and 2 give 0x21, and the six
    // free slots stay F.
    EXPECT_EQ(key.lightTypes, 0xFFFFFF21u);
    EXPECT_EQ(key.flags, kFFLightingOn | kFFSpecular | kFFColorMaterialAmbientDiffuse | kFFNoVertexColor | kFFPoints);
    // One bit per stage: stage 0 has the cube dimension, so bit 0 is set.
    EXPECT_EQ(key.cubeStages, 1);
    // Two bits per stage: stage 0 has an identity matrix and adds nothing, while stage 1 is
    // projected and sets both of its bits, giving binary 1100.
    EXPECT_EQ(key.textureMatrixBits, 0xCu);
    EXPECT_EQ(key.texGenModes[1], 3u);
    EXPECT_EQ(key.fogMode, kFogExp);
    EXPECT_EQ(key.alphaFunc, kFuncGreater);

    // An unknown colour material mode is reported on the console, and neither colour material flag
    // enters the key.
    state.colorMaterial = 7;
    {
        ConsoleCapture console;
        BuildFixedFunctionStateGLES(state, 0, key);
        EXPECT_NE(console.Text().find("Unsupported color material mode"), std::string::npos);
    }
    EXPECT_EQ(key.flags & (kFFColorMaterialAmbientDiffuse | kFFColorMaterialEmission), 0);
    state.colorMaterial = 0;
    // With this capability the alpha test stays out of the key although the state still holds
    // kFuncGreater, so programs are not multiplied by the comparison function.
    GetDeviceCapabilities().hasAlphaTestQCOM = true;
    BuildFixedFunctionStateGLES(state, 0, key);
    EXPECT_EQ(key.alphaFunc, 0);
}

TEST_F(GfxDeviceGLES20DrawTest, ImmediateQuadsDrawWithTheirVertexColours)
{
    // A copy, because the device goes on counting in the live statistics; the later reference sees
    // the new totals.
    const GfxDeviceStats before = m_Device->GetLiveFrameStats();
    m_Device->ImmediateBegin(kPrimitiveQuads);
    // Left half red, right half blue, each quad given as 4 corners.
    const float quads[2][4][2] = {{{-1, -1}, {0, -1}, {0, 1}, {-1, 1}}, {{0, -1}, {1, -1}, {1, 1}, {0, 1}}};
    for (int quad = 0; quad < 2; ++quad)
    {
        // The current colour is taken by the vertices that follow, so it is set before the corners
        // of each quad.
        m_Device->ImmediateColor(quad == 0 ? 1.0f : 0.0f, 0.0f, quad == 1 ? 1.0f : 0.0f, 1.0f);
        for (const auto& corner : quads[quad])
            m_Device->ImmediateVertex(corner[0], corner[1], 0.0f);
    }
    m_Device->ImmediateEnd();
    const GfxDeviceStats& after = m_Device->GetLiveFrameStats();
    EXPECT_EQ(after.drawCalls - before.drawCalls, 1);
    // Two quads are two triangles each, and their 8 corners are counted without the repeats that
    // indexing adds.
    EXPECT_EQ(after.triangles - before.triangles, 4);
    EXPECT_EQ(after.vertices - before.vertices, 8);
    ExpectPixelNear(Pixel(16, 32), {255, 0, 0, 255});
    ExpectPixelNear(Pixel(48, 32), {0, 0, 255, 255});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Ending again with nothing collected draws nothing.
    m_Device->ImmediateEnd();
    EXPECT_EQ(m_Device->GetLiveFrameStats().drawCalls - before.drawCalls, 1);
}

// Six vertices are one quad and half of another, whose first triangle would name vertex 6.
TEST_F(GfxDeviceGLES20DrawTest, ImmediateQuadsDrawOnlyWholeQuads)
{
    const GfxDeviceStats before = m_Device->GetLiveFrameStats();
    m_Device->ImmediateColor(1.0f, 0.0f, 0.0f, 1.0f);
    m_Device->ImmediateBegin(kPrimitiveQuads);
    const float corners[6][2] = {{-1, -1}, {0, -1}, {0, 1}, {-1, 1}, {0, -1}, {1, -1}};
    for (const auto& corner : corners)
        m_Device->ImmediateVertex(corner[0], corner[1], 0.0f);
    m_Device->ImmediateEnd();
    const GfxDeviceStats& after = m_Device->GetLiveFrameStats();
    EXPECT_EQ(after.drawCalls - before.drawCalls, 1);
    // The first four vertices form the one whole quad, giving 2 triangles. The two left over are
    // dropped, so the right half keeps the clear colour.
    EXPECT_EQ(after.triangles - before.triangles, 2);
    ExpectPixelNear(Pixel(16, 32), {255, 0, 0, 255});
    ExpectPixelNear(Pixel(48, 32), {64, 64, 64, 255});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GfxDeviceGLES20DrawTest, ImmediateGeometryFlushesBeforeTheIndexBufferRunsOut)
{
    struct FlushCase
    {
        PrimitiveTopology type;
        int flushingVertex; // the vertex whose addition draws what came before
        int primitivesAtFlush;
    };
    // The flush falls on a primitive boundary, so no primitive is split. For triangles, 2046
    // vertices are 682 triangles; for quads, 2044 vertices are 511 quads, or 1022 triangles.
    const FlushCase cases[] = {{kPrimitiveTriangles, 2047, 682}, {kPrimitiveQuads, 2045, 1022}};
    for (const FlushCase& c : cases)
    {
        const int drawsBefore = m_Device->GetLiveFrameStats().drawCalls;
        const int trianglesBefore = m_Device->GetLiveFrameStats().triangles;
        m_Device->ImmediateBegin(c.type);
        // Stops one vertex short of the flush, so the check after the loop proves that nothing was
        // drawn early.
        for (int i = 1; i < c.flushingVertex; ++i)
            m_Device->ImmediateVertex(0.0f, 0.0f, 0.0f);
        EXPECT_EQ(m_Device->GetLiveFrameStats().drawCalls, drawsBefore) << c.type;
        m_Device->ImmediateVertex(0.0f, 0.0f, 0.0f);
        EXPECT_EQ(m_Device->GetLiveFrameStats().drawCalls, drawsBefore + 1) << c.type;
        EXPECT_EQ(m_Device->GetLiveFrameStats().triangles - trianglesBefore, c.primitivesAtFlush) << c.type;
        // The vertex that caused the flush is not part of that draw. It starts the next batch,
        // which keeps the same primitive type.
        EXPECT_EQ(m_Device->GetState().immediate.vertices.size(), 1u);
        EXPECT_EQ(m_Device->GetState().immediate.type, c.type);
        m_Device->ImmediateEnd();
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GfxDeviceGLES20DrawTest, ImmediateVertexAttributes)
{
    ImmediateModeGLES& immediate = m_Device->GetState().immediate;
    m_Device->ImmediateColor(1.5f, -0.2f, 0.5f, 1.0f);
    // Alpha is in the highest byte and red in the lowest. Red 1.5 and green -0.2 are clamped to FF
    // and 00, and blue 0.5 is 127.5, cut down to 7F.
    EXPECT_EQ(immediate.current.color, 0xFF7F00FFu);
    // A component that is not a number is no amount of colour.
    m_Device->ImmediateColor(std::nanf(""), 1.0f, -std::nanf(""), 1.0f);
    EXPECT_EQ(immediate.current.color, 0xFF00FF00u);
    m_Device->ImmediateTexCoordAll(1, 2, 3);
    m_Device->ImmediateTexCoord(7, 4, 5, 6);
    {
        ConsoleCapture console;
        // Units run from 0 to 7, so unit 8 is refused with a message. The checks that follow show
        // units 0 and 7 keeping their earlier values.
        m_Device->ImmediateTexCoord(8, 9, 9, 9);
        EXPECT_NE(console.Text().find("Invalid unit for texcoord"), std::string::npos);
    }
    EXPECT_EQ(immediate.current.texCoords[0][2], 3.0f);
    EXPECT_EQ(immediate.current.texCoords[7][0], 4.0f);
    // A state reset forgets the collected vertices and the current one.
    m_Device->ImmediateBegin(kPrimitiveLines);
    m_Device->ImmediateVertex(1, 2, 3);
    // Called between a begin and its end, so there is a collected vertex to forget as well as a
    // current colour and coordinates.
    m_Device->InvalidateState();
    EXPECT_TRUE(immediate.vertices.empty());
    EXPECT_EQ(immediate.current.color, 0u);
    EXPECT_EQ(immediate.current.texCoords[7][0], 0.0f);
}

TEST(FixedFunctionBuiltinVectorsGLES, IndicesMatchTheirNames)
{
    // Ties the parameter indices to their shader names, so a shift in either list is noticed. The
    // offset 7 reaches the last texture environment colour and would expose a gap in that run.
    const std::pair<int, const char*> names[] = {{kFFVectorColor, "_glesFFColor"},
                                                 {kFFVectorTextureEnvColor0 + 7, "_glesTextureEnvColor7"},
                                                 {kFFVectorMaterialEmission, "_glesFrontMaterial.emission"},
                                                 {kFFVectorMaterialShininess, "_glesFrontMaterial.shininess"},
                                                 {kFFVectorAlphaTestReference, "_glesAlphaTestReference"},
                                                 {kFFVectorFogColor, "_glesFogColor"},
                                                 {kFFVectorFogParams, "_glesFogParams"}};
    for (const auto& [index, name] : names)
        EXPECT_STREQ(GetBuiltinVectorParamName(index), name);
}
} // namespace gfx_device_gles20_draw_tests
