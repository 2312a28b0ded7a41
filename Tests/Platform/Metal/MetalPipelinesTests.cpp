// The stand-in's shader side: libraries and their entry points, pipeline validation against
// functions and vertex layouts, and the draw checks with the log they leave. No shader
// compiler runs here: the texts are read as far as the stand-in reads them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Metal/Metal.h"

namespace
{
// Shader text that the tests in this namespace share. Its slots are tied to the code below:
// attributes 0 and 1 to the layout made in Pipeline, and vertex buffer 0, fragment buffer 1,
// sampler 2 and texture 3 to the bindings of the draw test. Changing an index here means changing
// it there too. The entry point named in the line comment is bait: a reader that does not skip
// comments would find it.
const char* const kVertexText = R"(#include <metal_stdlib>
using namespace metal;
struct Input {
  float4 position [[attribute(0)]];
  float2 uv [[attribute(1)]];
};
struct Output { float4 position [[position]]; };
struct Uniforms { float4x4 mvp; };
// vertex Output commented(Input i [[stage_in]])
vertex Output vertexMain(Input i [[stage_in]], constant Uniforms& u [[buffer(0)]])
{
  Output o;
  o.position = u.mvp * i.position;
  return o;
}
fragment half4 fragmentMain(Output i [[stage_in]], texture2d<half, access::sample> tex [[texture(3)]],
                            sampler smp [[sampler(2)]], constant float4& tint [[buffer(1)]])
{
  return tex.sample(smp, float2(0.5)) * half4(tint);
}
)";

// Gives each test a device and a queue, and puts the process-wide settings it changes back
// afterwards. Availability and the log function are global, so a setting left behind would reach
// whatever test runs next.
class MetalPipelinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both old values have to be read before the setters below run, or TearDown would restore
        // the test's own settings.
        m_WasAvailable = IsMetalFrameworkAvailable();
        m_PreviousLog = GetMetalLogFunction();
        SetMetalFrameworkAvailable(true);
        // Drops log messages, as the tests provoke failures on purpose.
        SetMetalLogFunction([](const char*) {});
        // The tests compare the error and draw counts with absolute numbers, so they have to start
        // from a fresh count.
        ResetMetalStandInCounters();
        device = MTLCreateSystemDefaultDevice();
        queue = device->newCommandQueue();
    }

    void TearDown() override
    {
        // The queue goes before the device that made it. Objects held by MTLRef locals in a test
        // body are already released by now.
        MTLClear(queue);
        MTLClear(device);
        ResetMetalStandInCounters();
        SetMetalLogFunction(m_PreviousLog);
        SetMetalFrameworkAvailable(m_WasAvailable);
    }

    // Running total since the last reset. The draw test compares it before and after each case
    // instead of resetting it.
    int Errors() const { return GetMetalStandInCounters().validationErrors.load(); }

    // Compiles the text and returns an empty reference when it is refused. The error text is
    // filled whenever an error object comes back, even beside a usable library, which is how a
    // warning reaches the caller.
    MTLRef<MTLLibrary> Library(const std::string& text, std::string* errorText = nullptr)
    {
        NSError* error = nullptr;
        MTLRef<MTLLibrary> library = MTLRef<MTLLibrary>::Adopt(device->newLibraryWithSource(text, &error));
        // Description and reason are joined so that a caller can search both with one find.
        if (error != nullptr && errorText != nullptr)
            *errorText = error->localizedDescription() + error->localizedFailureReason();
        MTLClear(error);
        return library;
    }

    // Position (float4 at 0) and uv (float2 at 16) of one 24-byte stream at buffer 1.
    MTLRef<MTLRenderPipelineDescriptor> Pipeline(MTLLibrary& library, bool withUV = true)
    {
        // The function and layout references made here end with this method while the descriptor
        // lives on, so the setters have to keep their own hold on what they are given.
        MTLRef<MTLRenderPipelineDescriptor> desc = MTLRef<MTLRenderPipelineDescriptor>::Adopt(new MTLRenderPipelineDescriptor());
        MTLRef<MTLFunction> vertex = MTLRef<MTLFunction>::Adopt(library.newFunctionWithName("vertexMain"));
        MTLRef<MTLFunction> fragment = MTLRef<MTLFunction>::Adopt(library.newFunctionWithName("fragmentMain"));
        desc->setVertexFunction(vertex.get());
        desc->setFragmentFunction(fragment.get());
        MTLRef<MTLVertexDescriptor> layout = MTLRef<MTLVertexDescriptor>::Adopt(new MTLVertexDescriptor());
        // Fields are format, byte offset and buffer index. The stream sits at buffer 1 because the
        // shader's uniforms take vertex buffer 0.
        layout->attributes[0] = {MTLVertexFormatFloat4, 0, 1};
        // Without this entry vertexMain still reads attribute 1, which gives a descriptor that
        // must be refused.
        if (withUV)
            layout->attributes[1] = {MTLVertexFormatFloat2, 16, 1};
        // The stride is 16 bytes of float4 plus 8 bytes of float2, which makes 24.
        layout->layouts[1] = {24, MTLVertexStepFunctionPerVertex, 1};
        desc->setVertexDescriptor(layout.get());
        // Matches the format of the texture that the draw test renders into.
        desc->colorAttachments[0].vaderFormat = MTLVaderFormatBGRA8Unorm;
        return desc;
    }

    // Owned raw pointers, created in SetUp and released in TearDown.
    MTLDevice* device = nullptr;
    MTLCommandQueue* queue = nullptr;

private:
    bool m_WasAvailable = false;
    MetalLogFunction m_PreviousLog = nullptr;
};

TEST_F(MetalPipelinesTest, LibrariesReadEntryPointsAndRefuseBrokenText)
{
    MTLRef<MTLLibrary> library = Library(kVertexText);
    ASSERT_TRUE(library);
    MTLRef<MTLFunction> vertex = MTLRef<MTLFunction>::Adopt(library->newFunctionWithName("vertexMain"));
    MTLRef<MTLFunction> fragment = MTLRef<MTLFunction>::Adopt(library->newFunctionWithName("fragmentMain"));
    ASSERT_TRUE(vertex && fragment);
    EXPECT_EQ(vertex->functionType(), MTLFunctionTypeVertex);
    EXPECT_EQ(vertex->stageInAttributes, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(vertex->bufferIndices, (std::vector<uint32_t>{0}));
    EXPECT_EQ(fragment->functionType(), MTLFunctionTypeFragment);
    EXPECT_EQ(fragment->textureIndices, (std::vector<uint32_t>{3}));
    EXPECT_EQ(fragment->samplerIndices, (std::vector<uint32_t>{2}));
    EXPECT_EQ(fragment->bufferIndices, (std::vector<uint32_t>{1}));
    EXPECT_EQ(library->newFunctionWithName("commented"), nullptr);
    EXPECT_EQ(library->newFunctionWithName("missing"), nullptr);

    const struct
    {
        const char* text;
        bool compiles;
        // A part of the expected message, looked for anywhere in the joined error text.
        const char* reported;
    } cases[] = {
        {"vertex float4 f() { return float4(0); ", false, "expected '}'"},
        {"vertex float4 f() { return float4(0); } }", false, "extraneous closing brace"},
        {"#error no such platform\nvertex float4 f() { return float4(0); }", false, "error: #error no such platform"},
        {"  #warning old text\nvertex float4 f() { return float4(0); }", true, "warning: #warning old text"},
    };
    for (const auto& entry : cases)
    {
        // Fresh for each entry, so a message from an earlier text cannot satisfy the search.
        std::string reported;
        EXPECT_EQ(static_cast<bool>(Library(entry.text, &reported)), entry.compiles) << entry.text;
        EXPECT_NE(reported.find(entry.reported), std::string::npos) << reported;
    }
    // Refused texts are reported through the error object and do not count as validation errors.
    EXPECT_EQ(Errors(), 0);
}

TEST_F(MetalPipelinesTest, PipelinesNeedFunctionKindsLayoutsAndAttachableFormats)
{
    MTLRef<MTLLibrary> library = Library(kVertexText);
    const struct
    {
        const char* what;
        // Applied to an otherwise valid descriptor, so a refusal can only come from this one
        // change.
        std::function<void(MTLRenderPipelineDescriptor&)> change;
        // Null means the pipeline must be accepted; otherwise a part of the expected failure
        // reason.
        const char* reason;
    } cases[] = {
        {"accepted", [](MTLRenderPipelineDescriptor&) {}, nullptr},
        {"no vertex function", [](MTLRenderPipelineDescriptor& d) { d.setVertexFunction(nullptr); }, "vertex function"},
        {"a fragment function as vertex",
         [](MTLRenderPipelineDescriptor& d) { d.setVertexFunction(d.fragmentFunction()); }, "vertex function"},
        {"a stage_in attribute without a layout",
         [](MTLRenderPipelineDescriptor& d)
         {
             MTLRef<MTLVertexDescriptor> layout = MTLRef<MTLVertexDescriptor>::Adopt(new MTLVertexDescriptor());
             layout->attributes[0] = {MTLVertexFormatFloat4, 0, 1};
             // Points the uv at buffer 2 while only layout 1 is filled in below.
             layout->attributes[1] = {MTLVertexFormatFloat2, 16, 2};
             layout->layouts[1] = {24, MTLVertexStepFunctionPerVertex, 1};
             d.setVertexDescriptor(layout.get());
         },
         "which has no layout"},
        {"a depth format as colour",
         [](MTLRenderPipelineDescriptor& d) { d.colorAttachments[0].vaderFormat = MTLVaderFormatDepth32Float; },
         "not renderable"},
        {"a colour format as depth",
         [](MTLRenderPipelineDescriptor& d) { d.depthAttachmentVaderFormat = MTLVaderFormatBGRA8Unorm; }, "depth"},
        {"a depth format as stencil",
         [](MTLRenderPipelineDescriptor& d) { d.stencilAttachmentVaderFormat = MTLVaderFormatDepth32Float; },
         "stencil"},
    };
    for (const auto& entry : cases)
    {
        // Built anew for each case, as the change would otherwise carry over into the next one.
        MTLRef<MTLRenderPipelineDescriptor> desc = Pipeline(*library.get());
        entry.change(*desc.get());
        NSError* error = nullptr;
        MTLRef<MTLRenderPipelineState> state =
            MTLRef<MTLRenderPipelineState>::Adopt(device->newRenderPipelineStateWithDescriptor(desc.get(), &error));
        EXPECT_EQ(static_cast<bool>(state), entry.reason == nullptr) << entry.what;
        if (entry.reason != nullptr)
        {
            // Stops the test here, since the next line reads through the pointer.
            ASSERT_NE(error, nullptr) << entry.what;
            EXPECT_NE(error->localizedFailureReason().find(entry.reason), std::string::npos)
                << error->localizedFailureReason();
        }
        MTLClear(error);
    }
    MTLRef<MTLRenderPipelineDescriptor> withoutUV = Pipeline(*library.get(), false);
    NSError* error = nullptr;
    EXPECT_EQ(device->newRenderPipelineStateWithDescriptor(withoutUV.get(), &error), nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->localizedFailureReason().find("Vertex attribute 1"), std::string::npos);
    MTLClear(error);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(MetalPipelinesTest, DrawsAreCheckedAsTheDriverWouldAndLogged)
{
    MTLRef<MTLLibrary> library = Library(kVertexText);
    MTLRef<MTLRenderPipelineDescriptor> desc = Pipeline(*library.get());
    MTLRef<MTLRenderPipelineState> pipeline =
        MTLRef<MTLRenderPipelineState>::Adopt(device->newRenderPipelineStateWithDescriptor(desc.get(), nullptr));
    // The same descriptor is reused, so the first pipeline has to be created before this line to
    // keep the default sample count.
    desc->sampleCount = 2;
    MTLRef<MTLRenderPipelineState> multisample =
        MTLRef<MTLRenderPipelineState>::Adopt(device->newRenderPipelineStateWithDescriptor(desc.get(), nullptr));
    ASSERT_TRUE(pipeline && multisample);
    MTLRef<MTLTextureDescriptor> textureDesc = MTLRef<MTLTextureDescriptor>::Adopt(
        MTLTextureDescriptor::texture2DDescriptorWithVaderFormat(MTLVaderFormatBGRA8Unorm, 8, 8, false));
    MTLRef<MTLTexture> target = MTLRef<MTLTexture>::Adopt(device->newTextureWithDescriptor(textureDesc.get()));
    MTLRef<MTLSamplerDescriptor> samplerDesc = MTLRef<MTLSamplerDescriptor>::Adopt(new MTLSamplerDescriptor());
    MTLRef<MTLSamplerState> sampler = MTLRef<MTLSamplerState>::Adopt(device->newSamplerStateWithDescriptor(samplerDesc.get()));
    // Room for four vertices, 0 to 3. A draw of 3 starting at vertex 2 would read vertex 4, at
    // bytes 96 to 119, past the 96 bytes here.
    MTLRef<MTLBuffer> vertices = MTLRef<MTLBuffer>::Adopt(device->newBufferWithLength(24 * 4));
    MTLRef<MTLBuffer> constants = MTLRef<MTLBuffer>::Adopt(device->newBufferWithLength(256));
    // Float 16 lies at byte 64, just behind the 64-byte matrix, and is the first component of the
    // tint that the fragment stage binds at offset 64.
    static_cast<float*>(constants->contents())[16] = 0.25f;
    // Six 2-byte indices fill 12 bytes. Drawing all six from byte offset 2 would need 14, which is
    // the last case below.
    const uint16_t indexData[6] = {0, 1, 2, 2, 1, 3};
    MTLRef<MTLBuffer> indices = MTLRef<MTLBuffer>::Adopt(device->newBufferWithBytes(indexData, sizeof(indexData)));
    // Index 4 is one past the last vertex, though the index buffer itself is large enough.
    const uint16_t farIndex[3] = {0, 1, 4};
    MTLRef<MTLBuffer> far = MTLRef<MTLBuffer>::Adopt(device->newBufferWithBytes(farIndex, sizeof(farIndex)));

    MTLRef<MTLRenderPassDescriptor> pass = MTLRef<MTLRenderPassDescriptor>::Adopt(new MTLRenderPassDescriptor());
    pass->setColorTexture(0, target.get());
    // Each case: what is left out of a complete setup, and whether the draw is encoded.
    const struct
    {
        const char* what;
        // Runs after the complete setup in the loop, so it can take one binding away or issue a
        // bad draw.
        std::function<void(MTLRenderCommandEncoder&)> draw;
        bool drawn;
    } cases[] = {
        {"complete", [&](MTLRenderCommandEncoder& e) { e.drawIndexedPrimitives(MTLPrimitiveTypeTriangle, 6, MTLIndexTypeUInt16, indices.get(), 0); }, true},
        {"another sample count",
         [&](MTLRenderCommandEncoder& e)
         {
             e.setRenderPipelineState(multisample.get());
             e.drawPrimitives(MTLPrimitiveTypeTriangle, 0, 3);
         },
         false},
        {"no constants",
         [&](MTLRenderCommandEncoder& e)
         {
             // Unbinds the uniforms that vertexMain reads at buffer 0.
             e.setVertexBuffer(nullptr, 0, 0);
             e.drawPrimitives(MTLPrimitiveTypeTriangle, 0, 3);
         },
         false},
        {"no fragment texture",
         [&](MTLRenderCommandEncoder& e)
         {
             e.setFragmentTexture(nullptr, 3);
             e.drawPrimitives(MTLPrimitiveTypeTriangle, 0, 3);
         },
         false},
        {"a fetch past the vertices", [&](MTLRenderCommandEncoder& e) { e.drawPrimitives(MTLPrimitiveTypeTriangle, 2, 3); }, false},
        {"an index past the vertices",
         [&](MTLRenderCommandEncoder& e) { e.drawIndexedPrimitives(MTLPrimitiveTypeTriangle, 3, MTLIndexTypeUInt16, far.get(), 0); },
         false},
        {"indices past their buffer",
         [&](MTLRenderCommandEncoder& e) { e.drawIndexedPrimitives(MTLPrimitiveTypeTriangle, 6, MTLIndexTypeUInt16, indices.get(), 2); },
         false},
    };
    for (const auto& entry : cases)
    {
        // Emptied for each case, so the log holds one record or none afterwards.
        ClearMetalDrawLog();
        const int before = Errors();
        // The buffer is never committed: the checks and the log entry happen while the draw is
        // encoded.
        MTLRef<MTLCommandBuffer> buffer = MTLRef<MTLCommandBuffer>::Adopt(queue->commandBuffer());
        MTLRenderCommandEncoder* encoder = buffer->renderCommandEncoderWithDescriptor(pass.get());
        ASSERT_NE(encoder, nullptr);
        encoder->setRenderPipelineState(pipeline.get());
        encoder->setVertexBuffer(vertices.get(), 0, 1);
        encoder->setVertexBuffer(constants.get(), 0, 0);
        // Same buffer as the vertex constants, but bound at the tint's offset.
        encoder->setFragmentBuffer(constants.get(), 64, 1);
        encoder->setFragmentTexture(target.get(), 3);
        encoder->setFragmentSamplerState(sampler.get(), 2);
        encoder->setFrontFacingWinding(MTLWindingCounterClockwise);
        encoder->setStencilReferenceValue(7);
        entry.draw(*encoder);
        encoder->endEncoding();
        // A refused draw must add exactly one error, so each bad case may break only a single
        // rule.
        EXPECT_EQ(Errors(), before + (entry.drawn ? 0 : 1)) << entry.what;
        const std::vector<MetalDrawRecord> log = GetMetalDrawLog();
        // Has to stop the test on a mismatch, because log[0] is read below.
        ASSERT_EQ(log.size(), entry.drawn ? 1u : 0u) << entry.what;
        if (!entry.drawn)
            continue;
        const MetalDrawRecord& record = log[0];
        EXPECT_TRUE(record.indexed);
        EXPECT_EQ(record.count, 6u);
        EXPECT_EQ(record.vertexFunction, "vertexMain");
        EXPECT_EQ(record.winding, MTLWindingCounterClockwise);
        EXPECT_EQ(record.stencilReference, 7u);
        ASSERT_NE(record.VertexBuffer(1), nullptr);
        ASSERT_NE(record.FragmentBuffer(1), nullptr);
        EXPECT_EQ(record.FragmentBuffer(1)->offset, 64u);
        float tint = 0.0f;
        // The recorded bytes begin at the bound offset, not at the start of the buffer, so the
        // tint is at position 0.
        std::memcpy(&tint, record.FragmentBuffer(1)->bytes.data(), sizeof(tint));
        EXPECT_EQ(tint, 0.25f);
        // One bit per vertex buffer index: bit 0 for the constants and bit 1 for the vertices.
        EXPECT_EQ(record.boundVertexBuffers, 0x3u);
    }
    // Counted across all cases, so only the complete setup was drawn and no refused draw was
    // counted.
    EXPECT_EQ(GetMetalStandInCounters().draws.load(), 1);
    ResetMetalStandInCounters();
}
} // namespace
