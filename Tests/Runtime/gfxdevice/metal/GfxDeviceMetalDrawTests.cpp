// Drawing on the Metal device over the stand-in: programs and their pipelines, vertex layouts,
// constants, fog, generated fixed-function programs, dynamic and immediate geometry, render
// state and the failures. The stand-in validates every draw (the host fails a test on any
// validation error) and logs what each draw had bound; nothing is rasterised.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/strings/HalfFloat.h"
#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/TextureCombiners.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/metal/FixedFunctionShaderMetal.h"
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"
#include "Runtime/gfxdevice/metal/GpuProgramMetal.h"
#include "Runtime/gfxdevice/metal/MetalConstantBufferRing.h"
#include "Runtime/gfxdevice/metal/MetalTextures.h"
#include "Runtime/shaders/PackedCombiner.h"
#include "Runtime/shaders/TexEnv.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/MetalTestHost.h"

namespace
{
// An engine vertex program as the offline translator writes it, with the fog patches' anchors.
const char* const kVertexSource = R"(metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesMultiTexCoord0 [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy;
  return _mtl_o;
}
)";

// The first line is a tag in front of the Metal text. With its line end it is 9 characters, which
// DestroyedProgramsTakeTheirPipelinesWithThem strips with substr(9) before it compiles a text
// itself. The colour output's name matters too: the fog patch needs it, and
// FragmentTextsWithoutTheFogAnchorsDrawFogUnpatched renames it to make that patch fail.
const char* const kFragmentSource = R"(metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Color;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o._glesFragData_0 = half4(_MainTex.sample(_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * half4(_mtl_u._Color);
  return _mtl_o;
}
)";

// Replaces the first occurrence only. A text that lacks the wanted part comes back unchanged and
// without a message, so the patterns used by the tests have to be kept in step with the two
// sources above.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Takes 16 floats in the layout the tests write them in, with the translation in elements 12 to
// 14.
Matrix4x4f MatrixOf(const float* values)
{
    Matrix4x4f m;
    m.SetFromFloats(values);
    return m;
}

// A quad of positions (3 floats) and uvs (2 floats) in stream 0, and the programs above.
class GfxDeviceMetalDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the device must exist before the host starts a frame, and the host's
        // frame must run before the device begins its own. If creation fails, the ASSERT leaves
        // here and device stays null.
        ASSERT_TRUE(host.CreateDevice());
        device = host.Device();
        host.StartFrame();
        device->BeginFrame();
        // Records left from starting the frame or from an earlier test would shift the indices,
        // and most tests read the log from element 0.
        ClearMetalDrawLog();
        blend = device->CreateBlendState(BlendStateDesc());
        depth = device->CreateDepthState(DepthStateDesc());
        raster = device->CreateRasterState(RasterStateDesc());
        device->SetBlendState(blend, 0.0f);
        device->SetDepthState(depth);
        device->SetRasterState(raster);
        device->SetStencilState(nullptr, 0);
        // Gives the id the placeholder texture, so the fixed-function unit and _MainTex have
        // something to bind without an upload.
        textureId = device->CreateTextureID();
        BindPlaceholderTextureMetal(textureId);
    }

    // The buffers are deleted here while the device is still alive. The host, which owns the
    // device, goes later with the fixture's members.
    void TearDown() override
    {
        for (VBO* vbo : vbos)
            device->DeleteVBO(vbo);
        UnregisterMetalTexture(textureId);
    }

    // One fixed-function stage, texture times primary colour, over the fixture's texture. The
    // combiners keep pointing at their description, which the fixture holds.
    TextureCombiners* TexturedCombiners()
    {
        texturedStage.colorCombiner = texturedStage.alphaCombiner = 0x00010103u; // texture * primary
        return device->CreateTextureCombiners(1, &texturedStage, nullptr, 0);
    }

    // The stage's unit set to the fixture's texture (flags 2: a 2D texture, plus any texgen).
    void SetTexturedCombiners(TextureCombiners* combiners, uint16_t flags = 2)
    {
        TexEnvBinding binding;
        binding.textureID = textureId;
        binding.flags = flags;
        const float color[1][4] = {{1, 1, 1, 1}};
        device->SetTextureCombinersThreadable(combiners, &binding, color);
    }

    // Builds a mesh of four vertices whose bytes are all zero, which is enough because the tests
    // look at layouts and bindings and not at an image. With uvs a vertex is 3 + 2 floats, 20
    // bytes, and mask 0x9 sets bit 0 for positions and bit 3 for uvs. Without them it is 12 bytes
    // and mask 0x1. The fixture keeps the buffer in vbos and deletes it in TearDown, so callers
    // must not.
    MetalVBO& Quad(bool withUV = true)
    {
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
        if (withUV)
            data.channels[kShaderChannelTexCoord0] = ChannelInfo{0, 12, 0, 2};
        data.streams[0].channelMask = withUV ? 0x9u : 0x1u;
        data.streams[0].stride = withUV ? 20 : 12;
        data.vertexCount = 4;
        // vertexBytes is shared by the calls: a second Quad overwrites the bytes of the first.
        // StaticAndDynamicGeometryDrawWhatTheyHold passes them again for an update of the same
        // length.
        vertexBytes.assign(static_cast<size_t>(data.streams[0].stride) * 4, 0);
        data.buffer = vertexBytes.data();
        data.bufferSize = static_cast<int32_t>(vertexBytes.size());
        VBO* vbo = device->CreateVBO();
        vbo->UpdateVertexData(data);
        IndexBufferData indices;
        indices.indices = kQuadIndices;
        indices.count = 8;
        vbo->UpdateIndexData(indices);
        vbos.push_back(vbo);
        return static_cast<MetalVBO&>(*vbo);
    }

    // Targets decide the order of the attributes: 1 comes before 5, so positions become attribute
    // 0 and uvs attribute 1, as the vertex source declares them.
    static ChannelBindings PositionAndUV()
    {
        ChannelBindings channels;
        channels.Bind(kShaderChannelVertex, 1);
        channels.Bind(kShaderChannelTexCoord0, 5);
        return channels;
    }

    // The engine's programs and their lists: mvp at 0 of the vertex constants, _Color at 0 of
    // the fragment constants and _MainTex at texture 0.
    void MakePrograms(const std::string& vertexText = kVertexSource, const std::string& fragmentText = kFragmentSource)
    {
        // The lists are written by hand to match the sources: 64 bytes for the one 4x4 matrix and
        // 16 for the one float4. A test that changes what the programs read as constants has to
        // replace the lists as well. Calling this again destroys the earlier programs, so
        // BindPrograms has to follow before the next draw.
        CreateGpuProgramOutput output;
        vertexProgram.reset(static_cast<GpuProgramMetal*>(CreateGpuProgramMetal(vertexText, output)));
        fragmentProgram.reset(static_cast<GpuProgramMetal*>(CreateGpuProgramMetal(fragmentText, output)));
        vertexParams = std::make_unique<ProgramParamList>();
        const int vertexBuffer = vertexParams->AddConstantBuffer("xlatMtlShaderUniform", 64, 0);
        vertexParams->AddMatrixParam("glstate_matrix_mvp", 0, kShaderParamFloat, 4, 4, vertexBuffer, nullptr);
        vertexParams->MakeReady();
        fragmentParams = std::make_unique<ProgramParamList>();
        const int fragmentBuffer = fragmentParams->AddConstantBuffer("xlatMtlShaderUniform", 16, 0);
        fragmentParams->AddVectorParam("_Color", 0, kShaderParamFloat, 4, fragmentBuffer, nullptr);
        fragmentParams->MakeReady();
        fragmentParams->AddTextureParam(0, 0, "_MainTex", 2, nullptr);
    }

    void BindPrograms(const float color[4])
    {
        // The fragment values are one packed record: the 16 bytes of _Color first, then the
        // texture binding at byte 16. The vertex stage passes no record, since its one parameter
        // is a built-in that the device fills in itself.
        std::vector<uint8_t> values(16 + 88, 0);
        std::memcpy(values.data(), color, 16);
        TexEnvBinding binding;
        binding.textureID = textureId;
        binding.flags = 2;
        std::memcpy(values.data() + 16, &binding, sizeof(binding));
        // The arrays are indexed by shader type. Slot 0 is empty, and the vertex and fragment
        // entries follow in that order in all three arrays.
        GpuProgram* programs[kShaderTypeCount] = {nullptr, vertexProgram.get(), fragmentProgram.get()};
        const ProgramParamList* params[kShaderTypeCount] = {nullptr, vertexParams.get(), fragmentParams.get()};
        const uint8_t* buffers[kShaderTypeCount] = {nullptr, nullptr, values.data()};
        const ChannelBindings channels = PositionAndUV();
        device->SetShadersThreadable(&channels, programs, params, buffers);
    }

    // Eight indices from byte 0 over vertices 0 to 3 are two quads. They reach the log as 12
    // triangle indices.
    void DrawQuads(MetalVBO& vbo, const ChannelBindings& channels)
    {
        vbo.DrawVBO(channels, 0, 8, kPrimitiveQuads, 0, 4);
    }

    // Returns a copy, so records taken before a ClearMetalDrawLog stay valid. A pointer into an
    // unnamed result lasts only to the end of its statement.
    std::vector<MetalDrawRecord> Log() const { return GetMetalDrawLog(); }

    static constexpr uint16_t kQuadIndices[8] = {0, 1, 2, 3, 0, 1, 2, 3};

    // Declared before the programs and lists on purpose: members are destroyed in reverse order,
    // so the programs are gone before the host and its device. A program's destructor drops
    // pipelines from the device's cache, which therefore has to exist still.
    MetalTestHost host{64, 48};
    // Borrowed from the host, never deleted here.
    GfxDeviceMetal* device = nullptr;
    BlendStateObject* blend = nullptr;
    DepthStateObject* depth = nullptr;
    RasterStateObject* raster = nullptr;
    // The texture that BindPrograms and SetTexturedCombiners bind. A test may point it at another
    // id for a while but has to restore it, because TearDown unregisters whatever id it holds.
    TextureID textureId = 0;
    // A member and not a local in TexturedCombiners, since the combiners still refer to it when
    // they draw.
    TextureCombinerDesc texturedStage;
    std::vector<uint8_t> vertexBytes;
    std::vector<VBO*> vbos;
    std::unique_ptr<GpuProgramMetal> vertexProgram;
    std::unique_ptr<GpuProgramMetal> fragmentProgram;
    std::unique_ptr<ProgramParamList> vertexParams;
    std::unique_ptr<ProgramParamList> fragmentParams;
};

const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// Draws the same mesh and programs under two blend states and reads the pipeline each draw used.
// The attachment formats must come from the open pass, while the write mask and blending must come
// from the state, so the second draw can't reuse the pipeline of the first.
TEST_F(GfxDeviceMetalDrawTest, EngineProgramsDrawWithThePassFormatsAndTheBlendOfTheirState)
{
    MakePrograms();
    ASSERT_TRUE(vertexProgram->IsSupported() && fragmentProgram->IsSupported());
    MetalVBO& quad = Quad();
    BlendStateDesc noAlpha;
    // Mask 7 leaves one of the four channels unwritten, and the pipeline then has blending enabled
    // although the state sets nothing else. The default mask 15 draws with blending off.
    noAlpha.colorWriteMask = 7;
    const struct
    {
        BlendStateObject* state;
        bool blending;
        uint32_t writeMask;
    } cases[] = {{device->CreateBlendState(noAlpha), true, 7}, {blend, false, 15}};
    for (const auto& entry : cases)
    {
        ClearMetalDrawLog();
        device->SetBlendState(entry.state, 0.0f);
        BindPrograms(kWhite);
        DrawQuads(quad, PositionAndUV());
        const std::vector<MetalDrawRecord> log = Log();
        ASSERT_EQ(log.size(), 1u);
        const MTLRenderPipelineSettings& formats = log[0].pipelineFormats;
        EXPECT_EQ(formats.colorAttachments[0].vaderFormat, MTLVaderFormatBGRA8Unorm);
        EXPECT_EQ(formats.depthAttachmentVaderFormat, MTLVaderFormatDepth32Float);
        EXPECT_EQ(formats.stencilAttachmentVaderFormat, MTLVaderFormatStencil8);
        EXPECT_EQ(formats.sampleCount, 1u);
        EXPECT_EQ(formats.colorAttachments[0].blendingEnabled, entry.blending);
        EXPECT_EQ(formats.colorAttachments[0].writeMask, entry.writeMask);
        EXPECT_EQ(log[0].vertexFunction, "xlatMtlMain");
    }
}

// Two layouts are checked. In the first, the program wants a colour the mesh doesn't have; in the
// second, texture coordinates are generated and so read from the normal. Both must end with a
// source for each attribute, or the pipeline could not be made.
TEST_F(GfxDeviceMetalDrawTest, VertexLayoutsFeedMissingChannelsAndTexGenFromTheirSources)
{
    MakePrograms(Replace(kVertexSource, "  float4 _glesMultiTexCoord0 [[attribute(1)]];\n",
                         "  float4 _glesMultiTexCoord0 [[attribute(1)]];\n  float4 _glesColor [[attribute(2)]];\n"));
    MetalVBO& quad = Quad();
    BindPrograms(kWhite);
    ChannelBindings withColor = PositionAndUV();
    // The mesh has no colour stream, so this binding asks for a channel that has to come from
    // somewhere else. Its target 2 lies between positions (1) and uvs (5), which moves the uvs
    // from attribute 1 to attribute 2.
    withColor.Bind(kShaderChannelColor, 2);
    DrawQuads(quad, withColor);
    std::vector<MetalDrawRecord> log = Log();
    ASSERT_EQ(log.size(), 1u);
    const MTLVertexDescriptorSettings& layout = log[0].vertexDescriptor;
    // Position, colour and uv in target order: the colour comes from the default buffer.
    EXPECT_EQ(layout.attributes[0].format, MTLVertexFormatFloat3);
    EXPECT_EQ(layout.attributes[0].bufferIndex, 1u);
    EXPECT_EQ(layout.attributes[1].format, MTLVertexFormatFloat4);
    EXPECT_EQ(layout.attributes[1].bufferIndex, 5u);
    EXPECT_EQ(layout.attributes[2].format, MTLVertexFormatFloat2);
    EXPECT_EQ(layout.attributes[2].offset, 12u);
    EXPECT_EQ(layout.attributes[2].bufferIndex, 1u);
    EXPECT_EQ(layout.layouts[1].stride, 20u);
    // A constant step function gives each vertex the same element, so a single float4 of ones
    // serves a mesh of any size.
    EXPECT_EQ(layout.layouts[5].stepFunction, MTLVertexStepFunctionConstant);
    ASSERT_NE(log[0].VertexBuffer(5), nullptr);
    float defaults[4] = {};
    std::memcpy(defaults, log[0].VertexBuffer(5)->bytes.data(), sizeof(defaults));
    EXPECT_EQ(std::vector<float>(defaults, defaults + 4), std::vector<float>(4, 1.0f));

    // Sphere mapping on unit 0 in the fixed-function path: coordinate 0 reads the normal.
    ClearMetalDrawLog();
    // Invalidating drops the bound programs, which sends the next draw down the fixed-function
    // path. It drops the render states as well, so blend, depth and raster state have to be set
    // again before drawing.
    device->InvalidateState();
    device->SetBlendState(blend, 0.0f);
    device->SetDepthState(depth);
    device->SetRasterState(raster);
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
    data.channels[kShaderChannelNormal] = ChannelInfo{0, 12, 0, 3};
    data.streams[0] = StreamInfo{0x3u, 0, 0, 24, 0};
    data.vertexCount = 4;
    std::vector<uint8_t> bytes(96, 0);
    data.buffer = bytes.data();
    VBO* lit = device->CreateVBO();
    vbos.push_back(lit);
    lit->UpdateVertexData(data);
    IndexBufferData indices;
    indices.indices = kQuadIndices;
    indices.count = 8;
    lit->UpdateIndexData(indices);
    TextureCombiners* combiners = TexturedCombiners();
    // The generation mode is packed into the same flags as the 2 for a 2D texture, shifted to its
    // own bits, so both parts have to be combined here.
    SetTexturedCombiners(combiners, static_cast<uint16_t>(2 | (kFFTexGenSphereMap << kTexEnvTexGenShift)));
    ChannelBindings channels;
    channels.Bind(kShaderChannelVertex, 1);
    channels.Bind(kShaderChannelNormal, 3);
    lit->DrawVBO(channels, 0, 8, kPrimitiveQuads, 0, 4);
    device->DeleteTextureCombiners(combiners);
    log = Log();
    ASSERT_EQ(log.size(), 1u);
    // The function name tells the two paths apart: generated programs use this one, while the
    // engine programs of the fixture use xlatMtlMain.
    EXPECT_EQ(log[0].vertexFunction, "ffpMtlVProgMain");
    // Position, normal, then texture coordinate 0 from the normal channel.
    EXPECT_EQ(log[0].vertexDescriptor.attributes[2].offset, 12u);
    EXPECT_EQ(log[0].vertexDescriptor.attributes[2].format, MTLVertexFormatFloat3);
}

// Follows the constants of two equal draws into the ring and compares them with a matrix computed
// here. The three transforms differ in their scales and translations, so a wrong order of
// multiplication or a skipped conversion would show.
TEST_F(GfxDeviceMetalDrawTest, ConstantsCarryTheBuiltinsAndFollowTheRing)
{
    MakePrograms();
    MetalVBO& quad = Quad();
    const float projection[16] = {1.5f, 0, 0, 0, 0, 2.0f, 0, 0, 0, 0, -1.02f, -1, 0, 0, -0.2f, 0};
    const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, -1, -5, 1};
    const float world[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    device->SetProjectionMatrix(projection);
    device->SetViewMatrix(view);
    device->SetWorldMatrix(world);
    BindPrograms(kWhite);
    DrawQuads(quad, PositionAndUV());
    DrawQuads(quad, PositionAndUV());
    const std::vector<MetalDrawRecord> log = Log();
    ASSERT_EQ(log.size(), 2u);
    float converted[16];
    std::memcpy(converted, projection, sizeof(converted));
    // The device converts the projection it is given to its own clip space, so the expected
    // product has to start from the converted copy. The order is projection * view * world.
    CalculateDeviceProjectionMatrix(converted, false, false);
    Matrix4x4f expected = MatrixOf(converted);
    expected.MultiplyAssign(MatrixOf(view));
    expected.MultiplyAssign(MatrixOf(world));
    const MetalDrawRecord::Binding* first = log[0].VertexBuffer(0);
    const MetalDrawRecord::Binding* second = log[1].VertexBuffer(0);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    float mvp[16];
    std::memcpy(mvp, first->bytes.data(), sizeof(mvp));
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(mvp[i], expected.m_Data[i]) << i;
    // Blocks of 64 + 16 bytes round to 128: the second draw's block follows with equal bytes.
    EXPECT_EQ(second->offset - first->offset, 128u);
    EXPECT_EQ(first->offset % 64, 0u);
    EXPECT_TRUE(std::equal(first->bytes.begin(), first->bytes.begin() + 80, second->bytes.begin()));
    // Both stages share one block per draw, so the fragment constants advance by the same 128
    // bytes as the vertex constants.
    EXPECT_EQ(log[1].FragmentBuffer(0)->offset - log[0].FragmentBuffer(0)->offset, 128u);

    // A one-component property into the four-column _Color writes (x, 0, 0, 0).
    ClearMetalDrawLog();
    // The property is addressed by the name id taken from the program's own list. The two ones
    // after it are its shape, a single component; the matrix property in
    // BuiltinsCopiedForwardAreWrittenAgainWhenTheirSourcesChange passes 4 and 4 there.
    const PropertyBlockEntry entry{fragmentParams->GetConstantBuffers()[0].valueParams[0].nameId, 1, 1, 0, 1, 0};
    const float value = 0.75f;
    device->SetMaterialProperties(MaterialPropertyBlockView{&entry, 1, &value, 1});
    DrawQuads(quad, PositionAndUV());
    float colorBytes[4] = {-1, -1, -1, -1};
    // The log returned here is a temporary that lives until this copy is done, so the bytes are
    // copied out and no pointer is kept.
    std::memcpy(colorBytes, Log()[0].FragmentBuffer(0)->bytes.data(), sizeof(colorBytes));
    EXPECT_EQ(std::vector<float>(colorBytes, colorBytes + 4), (std::vector<float>{0.75f, 0, 0, 0}));
}

// Matrices computed for one draw are kept for the next draws with the same transform: every
// change of world, view or projection between draws shows in that draw's block.
TEST_F(GfxDeviceMetalDrawTest, EachDrawsBlockCarriesTheMatricesOfItsOwnTransform)
{
    MakePrograms();
    MetalVBO& quad = Quad();
    const float projectionA[16] = {1.5f, 0, 0, 0, 0, 2.0f, 0, 0, 0, 0, -1.02f, -1, 0, 0, -0.2f, 0};
    const float projectionB[16] = {0.5f, 0, 0, 0, 0, 0.75f, 0, 0, 0, 0, -1.1f, -1, 0, 0, -0.4f, 0};
    const float viewA[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, -1, -5, 1};
    const float viewB[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, -3, 1};
    const float worldA[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    const float worldB[16] = {1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, -4, 0, 1, 1};
    struct Draw
    {
        const float* projection;
        const float* view;
        const float* world;
    };
    // The second draw repeats the first. The next three change one matrix each: world, then view,
    // then projection. The last goes back to the first transform, so all three change at once and
    // a product kept from the draw before would be caught.
    const Draw draws[] = {
        {projectionA, viewA, worldA}, {projectionA, viewA, worldA}, {projectionA, viewA, worldB},
        {projectionA, viewB, worldB}, {projectionB, viewB, worldB}, {projectionA, viewA, worldA},
    };
    // The programs are bound once for all six draws. Binding them again would start a new block
    // and hide a matrix wrongly carried over from the previous one.
    BindPrograms(kWhite);
    for (const Draw& draw : draws)
    {
        device->SetProjectionMatrix(draw.projection);
        device->SetViewMatrix(draw.view);
        device->SetWorldMatrix(draw.world);
        DrawQuads(quad, PositionAndUV());
    }
    const std::vector<MetalDrawRecord> log = Log();
    ASSERT_EQ(log.size(), std::size(draws));
    for (size_t d = 0; d < std::size(draws); ++d)
    {
        // The expected product is worked out afresh for each draw, with nothing kept between
        // rounds, so it can't share a caching error with the device.
        float converted[16];
        std::memcpy(converted, draws[d].projection, sizeof(converted));
        CalculateDeviceProjectionMatrix(converted, false, false);
        Matrix4x4f expected = MatrixOf(converted);
        expected.MultiplyAssign(MatrixOf(draws[d].view));
        expected.MultiplyAssign(MatrixOf(draws[d].world));
        const MetalDrawRecord::Binding* constants = log[d].VertexBuffer(0);
        ASSERT_NE(constants, nullptr);
        float mvp[16];
        std::memcpy(mvp, constants->bytes.data(), sizeof(mvp));
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(mvp[i], expected.m_Data[i]) << "draw " << d << " element " << i;
    }
}

// A draw whose block is the last one copied forward writes no built-in again while nothing
// they come from changed; each of these changes between two draws shows in the second block.
TEST_F(GfxDeviceMetalDrawTest, BuiltinsCopiedForwardAreWrittenAgainWhenTheirSourcesChange)
{
    MakePrograms();
    // mvp at 0 and the inverse-scale vector at 64 of the vertex constants, and a material
    // matrix whose offset overlaps the mvp's.
    vertexParams = std::make_unique<ProgramParamList>();
    // 80 bytes: the matrix takes 0 to 63 and the vector 64 to 79. This list replaces the one from
    // MakePrograms and has to be in place before BindPrograms hands it to the device.
    const int vertexBuffer = vertexParams->AddConstantBuffer("xlatMtlShaderUniform", 80, 0);
    vertexParams->AddMatrixParam("glstate_matrix_mvp", 0, kShaderParamFloat, 4, 4, vertexBuffer, nullptr);
    vertexParams->AddVectorParam("darev_Scale", 64, kShaderParamFloat, 4, vertexBuffer, nullptr);
    vertexParams->AddMatrixParam("_Overlay", 0, kShaderParamFloat, 4, 4, vertexBuffer, nullptr);
    vertexParams->MakeReady();
    // The first two parameters are recognised as built-ins by name and leave the value list, so
    // entry 0 is _Overlay. The property below depends on that.
    ASSERT_EQ(vertexParams->GetConstantBuffers()[0].valueParams.size(), 1u);
    MetalVBO& quad = Quad();
    const float world[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    device->SetWorldMatrix(world);
    device->SetInverseScale(0.5f);
    BindPrograms(kWhite);
    // Reads the 20 floats of the newest draw's vertex block. The vector at byte 64 is elements 16
    // to 19, so the inverse scale is element 19.
    const auto constants = [this]
    {
        std::vector<float> values(20);
        std::memcpy(values.data(), Log().back().VertexBuffer(0)->bytes.data(), sizeof(float) * values.size());
        return values;
    };
    DrawQuads(quad, PositionAndUV());
    const std::vector<float> builtins = constants();
    EXPECT_EQ(builtins[19], 0.5f);
    DrawQuads(quad, PositionAndUV());
    EXPECT_EQ(constants(), builtins) << "an unchanged draw";

    // A property over the mvp's bytes holds for its draw only.
    const PropertyBlockEntry entry{vertexParams->GetConstantBuffers()[0].valueParams[0].nameId, 4, 4, 0, 1, 0};
    const std::vector<float> sevens(16, 7.0f);
    device->SetMaterialProperties(MaterialPropertyBlockView{&entry, 1, sevens.data(), 16});
    DrawQuads(quad, PositionAndUV());
    const std::vector<float> overlaid = constants();
    EXPECT_EQ(std::vector<float>(overlaid.begin(), overlaid.begin() + 16), sevens);
    // The previous block now holds sevens where the matrix belongs. Copying it forward without
    // writing the built-ins again would leave them there, although no transform changed.
    DrawQuads(quad, PositionAndUV());
    EXPECT_EQ(constants(), builtins) << "the draw after the property";

    device->SetInverseScale(0.25f);
    DrawQuads(quad, PositionAndUV());
    EXPECT_EQ(constants()[19], 0.25f);
    // Going back to 0.5 counts as a change too: the last block holds 0.25, so it must be written
    // again even though an older block had the right value.
    device->SetInverseScale(0.5f);
    DrawQuads(quad, PositionAndUV());
    EXPECT_EQ(constants(), builtins) << "the scale put back";

    // Programs bound again start a block of their own, which holds nothing yet.
    BindPrograms(kWhite);
    DrawQuads(quad, PositionAndUV());
    EXPECT_EQ(constants(), builtins) << "a new block";
}

// The fixed-function texture matrix follows the unit's transform from draw to draw.
TEST_F(GfxDeviceMetalDrawTest, FixedFunctionTextureMatricesFollowTheirUnitFromDrawToDraw)
{
    MetalVBO& quad = Quad();
    // The unit's texture is bound into the open pass.
    EnsureRenderPassMetal();
    TextureCombiners* combiners = TexturedCombiners();
    SetTexturedCombiners(combiners);
    // The offset comes from the generated program's own parameter list, so the test keeps working
    // if the matrices move. A negative offset would mean that the program has no such matrix, and
    // reading there would leave the block.
    const int offset = GetFixedFunctionVertexParamsMetal().GetBuiltinIndices().objectMatrices[kObjectTexture0].gpuIndex;
    ASSERT_GE(offset, 0);
    const float scaled[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, 0.25f, 0, 1};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const struct
    {
        const float* given;
        bool identity;
        const float* expected;
    } draws[] = {{scaled, false, scaled}, {scaled, false, scaled}, {moved, false, moved},
                 {moved, true, identity}, {scaled, false, scaled}};
    for (const auto& draw : draws)
    {
        device->SetTextureTransform(0, 2, kFFTexGenNone, draw.identity, draw.given);
        quad.DrawVBO(PositionAndUV(), 0, 8, kPrimitiveQuads, 0, 4);
        // The log isn't cleared inside the loop, so back() is the draw just made, and the count
        // after the loop shows that none was dropped.
        const std::vector<MetalDrawRecord> log = Log();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().vertexFunction, "ffpMtlVProgMain");
        float matrix[16];
        std::memcpy(matrix, log.back().VertexBuffer(0)->bytes.data() + offset, sizeof(matrix));
        EXPECT_EQ(std::vector<float>(matrix, matrix + 16), std::vector<float>(draw.expected, draw.expected + 16));
    }
    EXPECT_EQ(Log().size(), std::size(draws));
    device->DeleteTextureCombiners(combiners);
}

// A texture can be bound to an encoder only while a pass is open. A unit set earlier has to be
// remembered and bound when the pass opens, or the draw would sample an empty unit. The validation
// count catches that case.
TEST_F(GfxDeviceMetalDrawTest, FixedFunctionTexturesSetOutsideAPassAreBoundWhenItOpens)
{
    MetalVBO& quad = Quad();
    TextureCombiners* combiners = TexturedCombiners();
    const float black[4] = {0, 0, 0, 0};
    // How the pass that draws opens after the unit was set with none open: the first pass of
    // the device, then in the frames after one that drew (the host's frame start sets the
    // targets again and opens no pass).
    const struct
    {
        bool newFrame;
        bool clearFirst;
    } openings[] = {{false, false}, {true, true}, {true, false}};
    for (const auto& opening : openings)
    {
        SCOPED_TRACE(opening.clearFirst ? "opened by a clear" : "opened by the draw");
        if (opening.newFrame)
        {
            // Frames end from the inside out: the device presents and ends its frame, then the
            // host ends its own. They start in the opposite order, host first.
            device->PresentFrame();
            device->EndFrame();
            host.EndFrame();
            host.StartFrame();
            device->BeginFrame();
        }
        // Forgets what the previous frame had set, so the unit below counts as changed even though
        // it names the same texture.
        device->InvalidateState();
        device->SetBlendState(blend, 0.0f);
        device->SetDepthState(depth);
        device->SetRasterState(raster);
        // The precondition of the case: if a pass were already open, the texture could be bound at
        // once and the deferred path would go untested.
        ASSERT_NE(GetMetalDeviceState().encoderState, kMetalEncoderEncoding);
        ClearMetalDrawLog();
        SetTexturedCombiners(combiners);
        // With this the clear opens the pass, and the draw then finds it open. Without it the draw
        // opens the pass itself, so the pending texture has to be bound on either way in.
        if (opening.clearFirst)
            device->Clear(kGfxClearColor, black, 1.0f, 0);
        quad.DrawVBO(PositionAndUV(), 0, 8, kPrimitiveQuads, 0, 4);
        // The same unit and texture again in the open pass: nothing new to bind, still drawn.
        SetTexturedCombiners(combiners);
        quad.DrawVBO(PositionAndUV(), 0, 8, kPrimitiveQuads, 0, 4);
        const std::vector<MetalDrawRecord> log = Log();
        ASSERT_EQ(log.size(), 2u);
        for (const MetalDrawRecord& draw : log)
        {
            EXPECT_EQ(draw.fragmentFunction, "ffpMtlFShaderMain");
            // The record lists the texture units that were bound at the draw. Unit 0 alone is
            // expected, also for the second draw, which bound nothing new.
            EXPECT_EQ(draw.fragmentTextures, std::vector<uint32_t>{0u});
        }
        EXPECT_EQ(host.ValidationErrors(), 0);
    }
    device->DeleteTextureCombiners(combiners);
}

TEST_F(GfxDeviceMetalDrawTest, AUnitSetToAnIdWithoutATextureDrawsThePlaceholderUntilItsTextureIsUploaded)
{
    MetalVBO& quad = Quad();
    TextureCombiners* combiners = TexturedCombiners();
    // A draw with the fixture's texture opens the pass.
    SetTexturedCombiners(combiners);
    quad.DrawVBO(PositionAndUV(), 0, 8, kPrimitiveQuads, 0, 4);
    // An id never uploaded (a texture whose data was refused), set in the open pass and again
    // before the next frame's pass opens: the draws read no empty unit.
    const TextureID fixtureTexture = textureId;
    // SetTexturedCombiners reads the member, so the fixture's id is set aside and the member
    // pointed at an id that has no texture registered. It is restored below, before TearDown uses
    // it.
    textureId = device->CreateTextureID();
    for (const bool newFrame : {false, true})
    {
        SCOPED_TRACE(newFrame ? "set before the pass" : "set in the open pass");
        if (newFrame)
        {
            // The new frame has no open pass yet, so this round sets the unit first and leaves the
            // binding to the moment the pass opens.
            device->PresentFrame();
            device->EndFrame();
            host.EndFrame();
            host.StartFrame();
            device->BeginFrame();
            device->InvalidateState();
            device->SetBlendState(blend, 0.0f);
            device->SetDepthState(depth);
            device->SetRasterState(raster);
        }
        ClearMetalDrawLog();
        SetTexturedCombiners(combiners);
        quad.DrawVBO(PositionAndUV(), 0, 8, kPrimitiveQuads, 0, 4);
        const std::vector<MetalDrawRecord> log = Log();
        // The draw must still happen. Dropping it would also avoid the validation error, so the
        // count is checked before the bindings.
        EXPECT_EQ(log.size(), 1u);
        for (const MetalDrawRecord& draw : log)
            EXPECT_EQ(draw.fragmentTextures, std::vector<uint32_t>{0u});
        EXPECT_EQ(host.ValidationErrors(), 0);
    }
    // The fixture's texture set again binds it, not the placeholder the unit holds.
    UnregisterMetalTexture(textureId);
    textureId = fixtureTexture;
    ClearMetalDrawLog();
    SetTexturedCombiners(combiners);
    quad.DrawVBO(PositionAndUV(), 0, 8, kPrimitiveQuads, 0, 4);
    EXPECT_EQ(Log().size(), 1u);
    EXPECT_EQ(host.ValidationErrors(), 0);
    device->DeleteTextureCombiners(combiners);
}

TEST_F(GfxDeviceMetalDrawTest, DestroyedProgramsTakeTheirPipelinesWithThem)
{
    MakePrograms();
    MetalVBO& quad = Quad();
    BindPrograms(kWhite);
    DrawQuads(quad, PositionAndUV());
    // The count before the destruction is the base for the checks below. They compare differences,
    // so pipelines made elsewhere in the cache don't matter.
    const size_t withPrograms = device->GetPipelineCacheSize();
    ASSERT_GE(withPrograms, 1u);

    // Another fragment program made at the address of the destroyed one (as the allocator may
    // well do) must get a pipeline of its own, not the kept last hit.
    GpuProgramMetal* address = fragmentProgram.get();
    // The destructor is called by hand and the memory is kept, while the unique_ptr still owns the
    // address. A new program has to be built there before the test can return, or the fixture
    // would destroy the object twice. That is why the two checks in between are EXPECTs and not
    // ASSERTs.
    address->~GpuProgramMetal();
    EXPECT_EQ(device->GetPipelineCacheSize(), withPrograms - 1);
    // The device must also forget the program as its active one, or it would take the new object
    // at the same address for the one it has already bound.
    EXPECT_EQ(device->GetActiveProgram(kShaderFragment), nullptr);
    const std::string other = Replace(kFragmentSource, "xlatMtlMain", "otherMain");
    new (address) GpuProgramMetal(kShaderFragment, other);
    // The constructor only takes the text here, so the function is compiled explicitly. substr(9)
    // drops the tag line, leaving plain Metal source, and the 0 is the fog mode without fog.
    ASSERT_TRUE(address->CompileFunction(other.substr(9), "otherMain", 0));
    ClearMetalDrawLog();
    BindPrograms(kWhite);
    DrawQuads(quad, PositionAndUV());
    std::vector<MetalDrawRecord> log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].fragmentFunction, "otherMain");
    // One pipeline went with the old program and one came with the new, so the count is back where
    // it started.
    EXPECT_EQ(device->GetPipelineCacheSize(), withPrograms);

    // Generated fixed-function programs go the same way when their cache is cleared.
    ClearMetalDrawLog();
    device->InvalidateState();
    device->SetBlendState(blend, 0.0f);
    device->SetDepthState(depth);
    device->SetRasterState(raster);
    ChannelBindings positions;
    positions.Bind(kShaderChannelVertex, 1);
    // A mesh without uvs and without bound programs takes the fixed-function path, which adds one
    // pipeline for its generated pair.
    Quad(false).DrawVBO(positions, 0, 8, kPrimitiveQuads, 0, 4);
    EXPECT_EQ(device->GetPipelineCacheSize(), withPrograms + 1);
    // Clearing the cache destroys the generated programs, and their pipeline goes with them, while
    // the engine programs keep theirs.
    ClearFixedFunctionProgramsMetal();
    EXPECT_EQ(device->GetPipelineCacheSize(), withPrograms);
    EXPECT_EQ(Log().size(), 1u);
}

// Walks a ring of four buffers by hand. A block is opened, each stage reserves its bytes, and the
// reservation is closed; only then is the block's offset known. A buffer may be written again once
// the frame that used it has completed, and until then a replacement is made.
TEST(MetalConstantBufferRingTest, BlocksThatDoNotFitStartTheNextBufferNewWhileItsFrameRuns)
{
    MetalTestHost host(16, 16);
    ASSERT_TRUE(host.CreateDevice());
    MetalConstantBufferRing ring;
    ring.StartFrame(7);
    MTLBuffer* firstBuffer = ring.GetBuffer(ring.GetCurrent());
    EXPECT_EQ(firstBuffer->label(), "ConstBuffer_7");
    // Each block asks for 8 bytes less than 0x10000 and is rounded up to it, so the eight start at
    // 0, 0x10000 and so on up to 0x70000. After them not even 100 bytes fit, and the next block
    // starts at 0 of the following buffer.
    for (int i = 0; i < 8; ++i)
    {
        ring.BeginBlock();
        ring.Reserve(kShaderVertex, 0x10000 - 8);
        ring.EndReserve();
        EXPECT_EQ(ring.GetBlockOffset(), i * 0x10000);
    }
    const int current = ring.GetCurrent();
    ring.BeginBlock();
    ring.Reserve(kShaderVertex, 100);
    ring.EndReserve();
    EXPECT_EQ(ring.GetBlockOffset(), 0);
    EXPECT_EQ(ring.GetCurrent(), (current + 1) % 4);
    // Around the ring within the same frame: the first buffer is still in use, so it is replaced.
    for (int i = 0; i < 3; ++i)
        ring.NextBuffer();
    EXPECT_NE(ring.GetBuffer(ring.GetCurrent()), nullptr);
    EXPECT_EQ(ring.GetBuffer(ring.GetCurrent())->label(), "ConstBuffer_7");
    MTLBuffer* replaced = ring.GetBuffer(ring.GetCurrent());
    // Completing frame 7 releases its buffers. Four more steps lead back to the same slot, which
    // must now hold the same object as before.
    ring.SetCompletedFrame(7);
    for (int i = 0; i < 4; ++i)
        ring.NextBuffer();
    EXPECT_EQ(ring.GetBuffer(ring.GetCurrent()), replaced) << "a completed frame's buffer is reused";
}

// The caches answer their last hit again only for a key equal in every byte.
TEST(MetalKeyTest, KeysDifferingInAnyByteAreNotTheSame)
{
    MetalPipelineKey key;
    // Clears the padding as well, since the comparison is over raw bytes. For the same reason the
    // copies are made with memcpy: an assignment need not copy padding, and two equal keys could
    // then compare as different.
    std::memset(static_cast<void*>(&key), 0, sizeof(key));
    key.fogMode = 2;
    key.sampleCount = 1;
    MetalPipelineKey other;
    std::memcpy(static_cast<void*>(&other), &key, sizeof(key));
    EXPECT_TRUE(SameMetalKeyBytes(key, other));
    // Flips the top bit of one byte at a time, starting from a fresh copy each round, so exactly
    // one byte differs. This reaches each byte of the key without naming its fields, including
    // fields added later.
    for (size_t byte = 0; byte < sizeof(key); ++byte)
    {
        std::memcpy(static_cast<void*>(&other), &key, sizeof(key));
        reinterpret_cast<unsigned char*>(&other)[byte] ^= 0x80;
        EXPECT_FALSE(SameMetalKeyBytes(key, other)) << "byte " << byte;
    }
}

TEST(MetalConstantTest, ValuesConvertByTheirType)
{
    const float matrix[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // The size is the count times the width of the type: 16 halves take 32 bytes, 3 bools take 3
    // and 2 shorts take 4. Type 9 is written with four bytes a value, giving 8 for two.
    const struct
    {
        int type;
        int count;
        size_t bytes;
    } cases[] = {{kShaderParamHalf, 16, 32}, {kShaderParamFloat, 16, 64}, {kShaderParamBool, 3, 3},
                 {kShaderParamShort, 2, 4}, {kShaderParamInt, 2, 8}, {9, 2, 8}};
    for (const auto& entry : cases)
    {
        uint8_t out[80];
        // The marker shows both ends of the write: the last byte of the value must have changed,
        // and the byte after it must not. 80 bytes leave room behind the longest case of 64.
        std::memset(out, 0xEE, sizeof(out));
        WriteMetalConstant(out, entry.type, matrix, entry.count);
        EXPECT_NE(out[entry.bytes - 1], 0xEE) << entry.type;
        EXPECT_EQ(out[entry.bytes], 0xEE) << entry.type;
    }
    uint8_t out[8] = {};
    const float values[2] = {-2.7f, 0.0f};
    WriteMetalConstant(out, kShaderParamShort, values, 2);
    int16_t truncated = 0;
    std::memcpy(&truncated, out, 2);
    // Conversion to an integer cuts toward zero: -2.7 becomes -2, where rounding down would give
    // -3.
    EXPECT_EQ(truncated, -2);
    WriteMetalConstant(out, kShaderParamHalf, values, 1);
    uint16_t half = 0;
    std::memcpy(&half, out, 2);
    EXPECT_EQ(half, FloatToHalf(-2.7f));
}

// Calls WriteConstants directly with lists that don't fit their buffer or their record, and
// watches the ring memory behind the constants for stray writes.
TEST_F(GfxDeviceMetalDrawTest, ValuesPastTheirConstantBufferOrTheirRecordAreNotWritten)
{
    MakePrograms();
    ProgramParamList params;
    const int buffer = params.AddConstantBuffer("xlatMtlShaderUniform", 16, 0);
    params.AddVectorParam("_Color", 0, kShaderParamFloat, 4, buffer, nullptr);
    // Starts exactly where the 16-byte buffer ends, so not one byte of it fits and the whole value
    // has to be skipped.
    params.AddVectorParam("_PastTheEnd", 16, kShaderParamFloat, 4, buffer, nullptr);
    params.MakeReady();
    MetalConstantBufferRing& ring = device->GetConstantRing();
    ring.BeginBlock();
    ring.Reserve(kShaderFragment, 16);
    ring.EndReserve();
    uint8_t* area = ring.StageData(kShaderFragment);
    // Marks 64 bytes although 16 were reserved: what lies behind the reservation is where a stray
    // write would land.
    std::memset(area, 0xAB, 64);
    // The first four values belong to _Color and add up to 10. The next four would be the record
    // of the value past the end; they must not appear at byte 16.
    const float values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    fragmentProgram->WriteConstants(params, device->GetBuiltinParamValues(), reinterpret_cast<const uint8_t*>(values));
    float written[4];
    std::memcpy(written, area, sizeof(written));
    EXPECT_EQ(written[0] + written[1] + written[2] + written[3], 10.0f);
    for (int i = 16; i < 64; ++i)
        EXPECT_EQ(area[i], 0xAB) << i;

    // A vector the shader's data declares with nine columns writes the four its record holds.
    ProgramParamList wide;
    const int wideBuffer = wide.AddConstantBuffer("xlatMtlShaderUniform", 64, 0);
    // Nine floats would be 36 bytes, which is more than the eight floats of the test's record. The
    // buffer is 64 bytes here, so its size can't be what stops the write; the limit has to be the
    // four components of a vector.
    wide.AddVectorParam("_Wide", 0, kShaderParamFloat, 9, wideBuffer, nullptr);
    wide.MakeReady();
    std::memset(area, 0xAB, 64);
    fragmentProgram->WriteConstants(wide, device->GetBuiltinParamValues(), reinterpret_cast<const uint8_t*>(values));
    std::memcpy(written, area, sizeof(written));
    EXPECT_EQ(written[0] + written[1] + written[2] + written[3], 10.0f);
    for (int i = 16; i < 64; ++i)
        EXPECT_EQ(area[i], 0xAB) << i;
}

// Follows one fog setting through both paths. The fixed-function path puts the mode into its
// generated text, while engine programs get a patched function for the mode and read the numbers
// from a separate buffer.
TEST_F(GfxDeviceMetalDrawTest, FogReachesEngineProgramsThroughItsBuffer)
{
    GfxFogParams fog;
    fog.mode = kFogExp;
    fog.density = 0.5f;
    fog.color[0] = 0.25f;
    fog.color[3] = 1.0f;
    device->EnableFog(fog);
    const uint32_t entry = device->GetFogEntryOffset();
    device->EnableFog(fog);
    EXPECT_EQ(device->GetFogEntryOffset(), entry) << "the same fog writes one entry";

    // The fixed-function path takes fog into its key and binds no fog buffer.
    ChannelBindings positions;
    positions.Bind(kShaderChannelVertex, 1);
    Quad(false).DrawVBO(positions, 0, 8, kPrimitiveQuads, 0, 4);
    std::vector<MetalDrawRecord> log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].vertexFunction, "ffpMtlVProgMain");
    // Vertex slot 6 and fragment slot 1 are where the patched engine programs read fog. The
    // fixed-function draw leaves both empty although fog is on.
    EXPECT_EQ(log[0].boundVertexBuffers & (1u << 6), 0u);
    EXPECT_EQ(log[0].boundFragmentBuffers & (1u << 1), 0u);

    ClearMetalDrawLog();
    MakePrograms();
    MetalVBO& quad = Quad();
    BindPrograms(kWhite);
    DrawQuads(quad, PositionAndUV());
    log = Log();
    ASSERT_EQ(log.size(), 1u);
    // The pipeline has to use the functions made for this mode. The unpatched ones would draw
    // without an error and without fog.
    EXPECT_EQ(log[0].pipeline->vertexFunction(), vertexProgram->GetFunction(kFogExp));
    EXPECT_EQ(log[0].pipeline->fragmentFunction(), fragmentProgram->GetFunction(kFogExp));
    const MetalDrawRecord::Binding* vertexFog = log[0].VertexBuffer(6);
    const MetalDrawRecord::Binding* fragmentFog = log[0].FragmentBuffer(1);
    ASSERT_TRUE(vertexFog != nullptr && fragmentFog != nullptr);
    EXPECT_EQ(vertexFog->offset, entry);
    // One entry serves both stages: the vertex parameters come first and the fragment colour 16
    // bytes behind them. A full entry takes 32 bytes, which is the step checked at the end.
    EXPECT_EQ(fragmentFog->offset, entry + 16);
    float params[4];
    std::memcpy(params, vertexFog->bytes.data(), sizeof(params));
    // Density 0.5 gives about 0.6006 in x and 0.7213 in y, and the patched vertex text for this
    // mode multiplies depth by y. The last two are the terms of linear fog and stay 0 for an
    // exponential mode.
    EXPECT_FLOAT_EQ(params[0], 0.5f * 1.2011224f);
    EXPECT_FLOAT_EQ(params[1], 0.5f * 1.442695f);
    EXPECT_EQ(params[2], 0.0f);
    EXPECT_EQ(params[3], 0.0f);
    // The colour is stored as four half floats, 8 bytes, and not as floats, so the expected values
    // go through the same conversion.
    uint16_t halves[4];
    std::memcpy(halves, fragmentFog->bytes.data(), sizeof(halves));
    EXPECT_EQ(halves[0], FloatToHalf(0.25f));
    EXPECT_EQ(halves[3], FloatToHalf(1.0f));

    fog.color[1] = 0.5f;
    device->EnableFog(fog);
    EXPECT_EQ(device->GetFogEntryOffset(), entry + 32) << "a new colour takes the next entry";
}

TEST_F(GfxDeviceMetalDrawTest, FragmentTextsWithoutTheFogAnchorsDrawFogUnpatched)
{
    // Renames the fragment output in both its declaration and its assignment. The text still
    // compiles, but the fog patch no longer finds the place it edits.
    const std::string plain =
        Replace(Replace(kFragmentSource, "half4 _glesFragData_0 [[color(0)]]", "half4 color [[color(0)]]"),
                "_mtl_o._glesFragData_0 =", "_mtl_o.color =");
    MakePrograms(kVertexSource, plain);
    MetalVBO& quad = Quad();
    // Each mode fails on its own and sets its own bit in the mask. The draw must go on with the
    // fragment function of mode 0 next to the patched vertex function.
    for (int mode : {kFogLinear, kFogExp2})
    {
        ClearMetalDrawLog();
        GfxFogParams fog;
        fog.mode = mode;
        fog.start = 1.0f;
        fog.end = 10.0f;
        device->EnableFog(fog);
        BindPrograms(kWhite);
        DrawQuads(quad, PositionAndUV());
        const std::vector<MetalDrawRecord> log = Log();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].pipeline->fragmentFunction(), fragmentProgram->GetFunction(0)) << mode;
        EXPECT_EQ(log[0].pipeline->vertexFunction(), vertexProgram->GetFunction(mode)) << mode;
        EXPECT_NE(fragmentProgram->GetFogFailedMask() & (1u << mode), 0u);
        // GetFunction reports just what exists for the mode, so it answers null. The fallback to
        // mode 0 is made by GetProgramFunctionMetal, which is checked below.
        EXPECT_EQ(fragmentProgram->GetFunction(mode), nullptr);
    }
    // A failed mode is not patched again: the lookup answers the program's own function.
    const int libraries = GetMetalStandInCounters().libraries.load();
    EXPECT_EQ(GfxDeviceMetal::GetProgramFunctionMetal(fragmentProgram.get(), kFogLinear), fragmentProgram->GetFunction(0));
    EXPECT_EQ(GetMetalStandInCounters().libraries.load(), libraries);
}

TEST(MetalFogPatchTest, VertexFogGoesBeforeTheFirstReturnOnly)
{
    // Puts an early return in front of the final one, so the text has two places where the fog
    // line could go.
    std::string text = Replace(kVertexSource, "  return _mtl_o;\n}", "  if (_mtl_i._glesVertex.x > 0.0) return _mtl_o;\n  return _mtl_o;\n}");
    ASSERT_TRUE(PatchVertexFogMetal(text, kFogExp));
    const size_t fog = text.find("  float _patchFog = _mtl_fog.fogParams.y * _mtl_o.gl_Position.z;\n");
    ASSERT_NE(fog, std::string::npos);
    EXPECT_LT(fog, text.find("return _mtl_o;"));
    // Searches from the first return onward: a second fog line before the last return would
    // declare the same variable twice in one function.
    EXPECT_EQ(text.find("_patchFog", text.find("return _mtl_o;")), std::string::npos);
    // The fog buffer goes in ahead of the existing constants parameter, and the output structure
    // gains a member that carries the fog factor to the fragment.
    EXPECT_NE(text.find("constant metalFogStruct& _mtl_fog [[buffer(6)]], constant xlatMtlShaderUniform& _mtl_u"),
              std::string::npos);
    EXPECT_NE(text.find("  half fogVar;\n};"), std::string::npos);
    // Without the position output there is no depth to compute fog from, and the patch reports
    // failure through its return value.
    std::string noPosition = Replace(kVertexSource, "float4 gl_Position [[position]]", "float4 where [[position]]");
    EXPECT_FALSE(PatchVertexFogMetal(noPosition, kFogLinear));
}

// Generated programs are cached by a vertex key and a fragment key. The library counter shows how
// many compilations a draw caused, and the two cache sizes show which half was new.
TEST_F(GfxDeviceMetalDrawTest, FixedFunctionKeysCompileOneLibraryAndOnlyTheMissingFunctionLater)
{
    ChannelBindings positions;
    positions.Bind(kShaderChannelVertex, 1);
    MetalVBO& quad = Quad(false);
    const int before = GetMetalStandInCounters().libraries.load();
    quad.DrawVBO(positions, 0, 8, kPrimitiveQuads, 0, 4);
    // Both functions are missing at first and come from a single library, so one compilation fills
    // both caches.
    EXPECT_EQ(GetMetalStandInCounters().libraries.load(), before + 1);
    size_t fragments = 0;
    // The return value is the number of vertex programs; the fragment count comes back through the
    // argument.
    EXPECT_EQ(GetFixedFunctionProgramCacheSizesMetal(fragments), 1u);
    EXPECT_EQ(fragments, 1u);
    // An alpha test changes the fragment key only.
    BlendStateDesc alphaTested;
    alphaTested.alphaTest = kFuncGreater;
    device->InvalidateState();
    device->SetBlendState(device->CreateBlendState(alphaTested), 0.5f);
    device->SetDepthState(depth);
    device->SetRasterState(raster);
    quad.DrawVBO(positions, 0, 8, kPrimitiveQuads, 0, 4);
    // The vertex program is found in its cache, so just one more library is compiled, for the new
    // fragment function. The vertex count stays at 1.
    EXPECT_EQ(GetMetalStandInCounters().libraries.load(), before + 2);
    EXPECT_EQ(GetFixedFunctionProgramCacheSizesMetal(fragments), 1u);
    EXPECT_EQ(fragments, 2u);
    EXPECT_EQ(Log().size(), 2u);
}

// Covers three sources of geometry in turn: a static mesh with an update, chunks lent from the
// dynamic rings, and a buffer that has indices but no vertices. The last two must end without a
// draw when there is nothing valid to read.
TEST_F(GfxDeviceMetalDrawTest, StaticAndDynamicGeometryDrawWhatTheyHold)
{
    MetalVBO& quad = Quad(false);
    MTLBuffer* stream = quad.GetVertexBuffer(0);
    VertexBufferData same;
    same.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
    same.streams[0].channelMask = 1;
    same.streams[0].stride = 12;
    same.vertexCount = 4;
    same.buffer = vertexBytes.data();
    quad.UpdateVertexData(same);
    EXPECT_EQ(quad.GetVertexBuffer(0), stream) << "the same length reuses the buffer";
    ChannelBindings positions;
    positions.Bind(kShaderChannelVertex, 1);
    const int triangles = device->GetLiveFrameStats().triangles;
    quad.DrawVBO(positions, 0, 8, kPrimitiveQuads, 0, 4);
    std::vector<MetalDrawRecord> log = Log();
    ASSERT_EQ(log.size(), 1u);
    // The device draws triangles, so the 8 indices of two quads are rewritten as 2 * 6 = 12 into
    // the shared index ring, and the draw reads that ring and not the mesh's own index buffer. The
    // statistics count them as 4 triangles.
    EXPECT_EQ(log[0].count, 12u);
    EXPECT_EQ(log[0].indexBuffer, CurrentIndexRing().buffer);
    EXPECT_EQ(device->GetLiveFrameStats().triangles - triangles, 4);

    DynamicVBO& dynamic = device->GetDynamicVBO();
    DynamicMetalVBO& metal = static_cast<DynamicMetalVBO&>(dynamic);
    void* vertices = nullptr;
    void* indices = nullptr;
    // Fill the vertex ring to its end: a chunk of no vertices still reserves room for 8.
    const uint32_t fill = static_cast<uint32_t>(metal.GetCurrentVertexRing().size / 12);
    ASSERT_TRUE(dynamic.GetChunk(1, fill, 0, DynamicVBO::kDrawTriangleStrip, &vertices, &indices));
    dynamic.ReleaseChunk(fill, 0);
    const uint64_t full = metal.GetCurrentVertexRing().used;
    ASSERT_EQ(full, metal.GetCurrentVertexRing().size);
    ASSERT_TRUE(dynamic.GetChunk(1, 0, 0, DynamicVBO::kDrawTriangleStrip, &vertices, &indices));
    // The ring grows to the used bytes plus 8 * 12 = 96, rounded up to a multiple of 64. From 3072
    // bytes, for example, that would be 3168 and then 3200.
    EXPECT_EQ(metal.GetCurrentVertexRing().size, (full + 8 * 12 + 63) / 64 * 64);
    dynamic.ReleaseChunk(8, 0);
    ClearMetalDrawLog();
    dynamic.DrawChunk(positions);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].count, 8u);

    ClearMetalDrawLog();
    ASSERT_TRUE(dynamic.GetChunk(1, 4, 6, DynamicVBO::kDrawIndexedTriangles, &vertices, &indices));
    // Releasing an indexed chunk with no indices leaves nothing to draw. The channel mask goes to
    // 0, and the DrawChunk that follows does nothing.
    dynamic.ReleaseChunk(4, 0);
    EXPECT_EQ(metal.GetChannelMask(), 0u);
    dynamic.DrawChunk(positions);
    EXPECT_TRUE(Log().empty());

    VBO* empty = device->CreateVBO();
    vbos.push_back(empty);
    IndexBufferData onlyIndices;
    onlyIndices.indices = kQuadIndices;
    onlyIndices.count = 8;
    // Indices alone aren't enough: the draw and the map are each refused with a message of their
    // own, and neither reaches the encoder.
    empty->UpdateIndexData(onlyIndices);
    MappedVertexStream mapped;
    ConsoleCapture console;
    empty->DrawVBO(positions, 0, 8, kPrimitiveQuads, 0, 4);
    EXPECT_FALSE(empty->MapVertexStream(mapped, 0));
    EXPECT_NE(console.Text().find("metal: VB or IB is null\n"), std::string::npos);
    EXPECT_NE(console.Text().find("metal: attempt to map null vertex buffer\n"), std::string::npos);
    EXPECT_TRUE(Log().empty());
}

// A range past the index buffer would have the GPU read indices nobody gave (the stand-in
// reports it as a validation error, which fails the test).
TEST_F(GfxDeviceMetalDrawTest, AVertexBufferDrawsOnlyIndexRangesItHolds)
{
    MetalVBO& quad = Quad(false);
    ChannelBindings positions;
    positions.Bind(kShaderChannelVertex, 1);
    struct Case
    {
        uint32_t firstByte, count;
        PrimitiveTopology topology;
        size_t draws;
    };
    // Offsets are in bytes and indices take 2, so byte 10 is index 5: three more end at 8 and fit,
    // six end at 11 and don't. Byte 8 is index 4, and eight more end at 12. In the last case
    // 0xFFFFFFF0 plus 16 bytes wraps to 0 in 32 bits, which a plain sum would accept.
    for (const Case& test : {Case{0, 6, kPrimitiveTriangles, 1}, Case{10, 3, kPrimitiveTriangles, 1},
                             Case{10, 6, kPrimitiveTriangles, 0}, Case{0, 8, kPrimitiveQuads, 1},
                             Case{8, 8, kPrimitiveQuads, 0}, Case{0xFFFFFFF0u, 8, kPrimitiveTriangles, 0}})
    {
        SCOPED_TRACE(test.firstByte);
        ClearMetalDrawLog();
        ConsoleCapture console;
        const int drawsBefore = device->GetLiveFrameStats().drawCalls;
        quad.DrawVBO(positions, test.firstByte, test.count, test.topology, 0, 4);
        EXPECT_EQ(Log().size(), test.draws);
        // A refused draw must not appear in the statistics either, so the counter moves by the
        // same number as the log.
        EXPECT_EQ(static_cast<size_t>(device->GetLiveFrameStats().drawCalls - drawsBefore), test.draws);
        EXPECT_EQ(console.Text().find("runs past its 8 indices") != std::string::npos, test.draws == 0);
    }
    EXPECT_EQ(host.ValidationErrors(), 0);
}

// Counts past what a chunk lent would have the draw read ring memory nobody wrote; quads past
// the shared quad index buffer would read past that buffer.
TEST_F(GfxDeviceMetalDrawTest, DynamicChunksDrawOnlyWhatTheyLentAndTheQuadIndicesHold)
{
    DynamicVBO& dynamic = device->GetDynamicVBO();
    DynamicMetalVBO& metal = static_cast<DynamicMetalVBO&>(dynamic);
    ChannelBindings positions;
    positions.Bind(kShaderChannelVertex, 1);
    void* vertices = nullptr;
    void* indices = nullptr;
    struct Case
    {
        uint32_t lentVertices, lentIndices;
        DynamicVBO::DrawMode mode;
        uint32_t vertices, indices;
        size_t draws;
    };
    // The first case uses exactly what was lent; the next two go one vertex and one index past it.
    // A chunk asked for with no vertices lends 8, so 8 may be released and 9 may not.
    for (const Case& test : {Case{4, 6, DynamicVBO::kDrawIndexedTriangles, 4, 6, 1},
                             Case{4, 6, DynamicVBO::kDrawIndexedTriangles, 5, 6, 0},
                             Case{4, 6, DynamicVBO::kDrawIndexedTriangles, 4, 7, 0},
                             Case{0, 0, DynamicVBO::kDrawTriangleStrip, 8, 0, 1},
                             Case{0, 0, DynamicVBO::kDrawTriangleStrip, 9, 0, 0}})
    {
        SCOPED_TRACE(std::to_string(test.vertices) + " " + std::to_string(test.indices));
        ASSERT_TRUE(dynamic.GetChunk(1, test.lentVertices, test.lentIndices, test.mode, &vertices, &indices));
        // Fills the lent memory with 12 bytes a vertex, using the same floor of 8 for a chunk that
        // asked for none.
        std::memset(vertices, 0, 12u * std::max(test.lentVertices, 8u));
        if (indices != nullptr)
            std::memset(indices, 0, 2u * test.lentIndices);
        // Taken after the chunk was lent and before its release. A refused release must leave the
        // ring where it stood, so the next chunk gets the same room again.
        const uint64_t used = metal.GetCurrentVertexRing().used;
        ConsoleCapture console;
        dynamic.ReleaseChunk(test.vertices, test.indices);
        ClearMetalDrawLog();
        dynamic.DrawChunk(positions);
        EXPECT_EQ(Log().size(), test.draws);
        const bool refused = console.Text().find("more than it reserved") != std::string::npos;
        EXPECT_EQ(refused, test.draws == 0);
        if (refused)
        {
            EXPECT_EQ(metal.GetCurrentVertexRing().used, used);
        }
    }

    // One quad more than the shared index buffer describes. The vertices are properly lent, so the
    // release accepts them, and the draw itself has to cut the count: it draws kQuadCount quads
    // and reports the rest instead of dropping everything.
    const uint32_t quads = DynamicMetalVBO::kQuadCount + 1;
    ASSERT_TRUE(dynamic.GetChunk(1, quads * 4, 0, DynamicVBO::kDrawQuads, &vertices, &indices));
    std::memset(vertices, 0, size_t{12} * quads * 4);
    dynamic.ReleaseChunk(quads * 4, 0);
    ClearMetalDrawLog();
    ConsoleCapture console;
    const int triangles = device->GetLiveFrameStats().triangles;
    dynamic.DrawChunk(positions);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].count, static_cast<uint32_t>(DynamicMetalVBO::kQuadCount) * 6);
    EXPECT_EQ(device->GetLiveFrameStats().triangles - triangles, DynamicMetalVBO::kQuadCount * 2);
    EXPECT_NE(console.Text().find("draws only the first 16380"), std::string::npos);
    EXPECT_EQ(host.ValidationErrors(), 0);
}

// Gathers checks of state that reaches the device call by call: immediate vertices, texture units
// and their matrices, fog and material values.
TEST_F(GfxDeviceMetalDrawTest, ImmediateModeFlushesWholeTrianglesAndChecksItsUnits)
{
    device->ImmediateBegin(kPrimitiveTriangles);
    for (int i = 0; i < 2100; ++i)
        device->ImmediateVertex(static_cast<float>(i % 3), 0.0f, 0.0f);
    device->ImmediateEnd();
    std::vector<MetalDrawRecord> log = Log();
    ASSERT_EQ(log.size(), 2u);
    // The 2100 vertices are split as 2046 + 54. Both are multiples of 3 (682 and 18 triangles), so
    // no triangle is torn apart where the buffer is flushed.
    EXPECT_EQ(log[0].count, 2046u);
    EXPECT_EQ(log[1].count, 54u);
    EXPECT_EQ(log[0].vertexDescriptor.layouts[1].stride, 76u);

    ConsoleCapture console;
    device->ImmediateTexCoord(4, 1.0f, 2.0f, 3.0f);
    EXPECT_NE(console.Text().find("Invalid unit for GL texcoord (got 4 but only 0..3 valid)"), std::string::npos);

    // A 2D texture matrix with a bottom row other than (0, 0, 0, 1) projects.
    const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0.5f, 0, 0, 0, 1};
    device->SetTextureTransform(0, 2, 0, false, matrix);
    EXPECT_EQ(device->GetTextureUnit(0).projected, 1);
    // The same matrix with 4 in place of 2 isn't marked as projecting, which also shows that the
    // flag is worked out on each call and doesn't stick from the one before.
    device->SetTextureTransform(0, 4, 0, false, matrix);
    EXPECT_EQ(device->GetTextureUnit(0).projected, 0);

    // Linear fog with start equal to end has no slope: a = b = 0.
    GfxFogParams fog;
    fog.mode = kFogLinear;
    fog.start = fog.end = 3.0f;
    device->EnableFog(fog);
    const BuiltinVector& params = device->GetBuiltinParamValues().GetVector(117);
    EXPECT_EQ(params.z, 0.0f);
    EXPECT_EQ(params.w, 0.0f);

    const float ambient[4] = {0.1f, 0.2f, 0.3f, 0.3f};
    const float diffuse[4] = {0.4f, 0.5f, 0.6f, 0.3f};
    device->SetMaterial(ambient, diffuse, ambient, ambient, 0.5f);
    // The ambient alpha is replaced by 1, while the diffuse alpha of 0.3 is kept. The shininess of
    // 0.5 is scaled by 128, giving 64.
    EXPECT_EQ(device->GetMaterialAmbient()[3], 1.0f);
    EXPECT_FLOAT_EQ(device->GetMaterialDiffuse()[3], 0.3f);
    EXPECT_EQ(device->GetMaterialShininess(), 64.0f);
    // A NaN compares false with everything, so a clamp written as plain comparisons can let it
    // through. It must end at 0 like a negative value, and infinity below must end at the upper
    // limit of 128.
    for (const float shininess : {std::nanf(""), -2.0f})
    {
        device->SetMaterial(ambient, diffuse, ambient, ambient, shininess);
        EXPECT_EQ(device->GetMaterialShininess(), 0.0f) << shininess;
    }
    device->SetMaterial(ambient, diffuse, ambient, ambient, std::numeric_limits<float>::infinity());
    EXPECT_EQ(device->GetMaterialShininess(), 128.0f);
}

// An inverted projection mirrors the image, which swaps front and back faces. Winding has to
// follow it, and on older hosts the two stencil faces have to be exchanged as well.
TEST_F(GfxDeviceMetalDrawTest, RenderStateFollowsTheFlipTheHostAndTheStencilReference)
{
    RasterStateDesc back;
    back.cullMode = kCullBack;
    device->SetRasterState(device->CreateRasterState(back));
    ChannelBindings positions;
    positions.Bind(kShaderChannelVertex, 1);
    MetalVBO& quad = Quad(false);
    device->SetInvertProjectionMatrix(true);
    quad.DrawVBO(positions, 0, 8, kPrimitiveQuads, 0, 4);
    // The user's own backface mode swaps the winding once more, so the two exchanges cancel. The
    // cull mode stays at back throughout; only the meaning of front changes.
    device->SetUserBackfaceMode(true);
    quad.DrawVBO(positions, 0, 8, kPrimitiveQuads, 0, 4);
    std::vector<MetalDrawRecord> log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].winding, MTLWindingCounterClockwise);
    EXPECT_EQ(log[1].winding, MTLWindingClockwise);
    EXPECT_EQ(log[0].cullMode, MTLCullModeBack);

    StencilStateDesc stencil;
    stencil.stencilEnable = true;
    // Front and back get different functions, so an exchange of the faces is visible in the log.
    stencil.stencilFuncFront = kFuncLess;
    stencil.stencilFuncBack = kFuncGreater;
    const StencilStateObject* stencilState = device->CreateStencilState(stencil);
    for (const bool newer : {false, true})
    {
        ClearMetalDrawLog();
        device->SetHostIsOS81OrNewer(newer);
        // Each round takes a depth function of its own, so a new depth and stencil object is built
        // under the current host setting instead of reusing the one from the round before. The
        // labels count these objects from 0, which makes the last one #2.
        DepthStateDesc distinct;
        distinct.depthFunc = newer ? kFuncGreater : kFuncLess;
        device->SetDepthState(device->CreateDepthState(distinct));
        device->SetStencilState(stencilState, 1);
        quad.DrawVBO(positions, 0, 8, kPrimitiveQuads, 0, 4);
        log = Log();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].frontStencil.stencilCompareFunction,
                  newer ? MTLCompareFunctionLess : MTLCompareFunctionGreater)
            << (newer ? "8.1 keeps the faces" : "8.0 exchanges the faces under the flip");
    }
    // The depth states made so far: (default, no stencil), the two above.
    EXPECT_EQ(log[0].depthStencilLabel, "DepthState_#2");

    ClearMetalDrawLog();
    // The state is the same and only the reference changes. It is set on the encoder and isn't
    // part of the state object, so a check that compares states alone would miss it.
    device->SetStencilState(stencilState, 3);
    quad.DrawVBO(positions, 0, 8, kPrimitiveQuads, 0, 4);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].stencilReference, 3u);
}

// Goes through three failures in the order they can occur: text that doesn't compile, a library
// without the expected function, and a pipeline that doesn't match the mesh. Each has to be
// reported on the console and must not lead to a draw.
TEST_F(GfxDeviceMetalDrawTest, FailedLibrariesEntryPointsAndPipelinesDropTheirDraws)
{
    ConsoleCapture console;
    CreateGpuProgramOutput output;
    std::unique_ptr<GpuProgram> broken(
        CreateGpuProgramMetal("metal_fs\n#error this program has no Metal form\nfragment half4 f() { return half4(0); }\n",
                              output));
    EXPECT_FALSE(broken->IsSupported());
    EXPECT_NE(console.Text().find("Compilation failed: \nprogram_source:1: error: #error this program has no Metal form"),
              std::string::npos);
    // The source is printed along with the error, since the message gives positions in a text that
    // may have been generated or patched.
    EXPECT_NE(console.Text().find("fragment half4 f() { return half4(0); }\n"), std::string::npos);

    console.Clear();
    std::unique_ptr<GpuProgram> unnamed(
        CreateGpuProgramMetal(Replace(kVertexSource, "xlatMtlMain", "otherMain"), output));
    // The library itself compiles here. The program is still unsupported because the entry point
    // is looked up by the fixed name xlatMtlMain.
    EXPECT_FALSE(unnamed->IsSupported());
    EXPECT_NE(console.Text().find("Metal: Failed to get shader entry point 'xlatMtlMain'\n"), std::string::npos);

    // A stage_in attribute the mesh's layout lacks: the pipeline is refused once, its draws dropped.
    MakePrograms(Replace(kVertexSource, "  float4 _glesMultiTexCoord0 [[attribute(1)]];\n",
                         "  float4 _glesMultiTexCoord0 [[attribute(1)]];\n  float3 _glesNormal [[attribute(2)]];\n"));
    MetalVBO& quad = Quad();
    console.Clear();
    // The programs are bound again before the second draw, so the pipeline is looked up a second
    // time. The failure has to be remembered, or each frame would compile and report it anew.
    for (int i = 0; i < 2; ++i)
    {
        BindPrograms(kWhite);
        DrawQuads(quad, PositionAndUV());
    }
    const std::string text = console.Text();
    const size_t first = text.find("Metal: Error creating pipeline state: ");
    ASSERT_NE(first, std::string::npos);
    // Searches on from just behind the first message, so a second report of the same failure would
    // be found.
    EXPECT_EQ(text.find("Metal: Error creating pipeline state: ", first + 1), std::string::npos);
    EXPECT_NE(text.find("Vertex attribute 2"), std::string::npos);
    EXPECT_TRUE(Log().empty());
}
} // namespace
