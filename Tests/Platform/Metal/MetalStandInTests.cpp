#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Metal/Metal.h"

namespace
{
// Guards gLines while a line is appended and while a test inspects it. Never hold it across a call
// that may log: CaptureLine takes the same mutex, and std::mutex is not recursive.
std::mutex gLinesMutex;
std::vector<std::string> gLines;

// Copies the text into a std::string, so the caller's buffer need not outlive the call.
void CaptureLine(const char* line)
{
    std::lock_guard<std::mutex> lock(gLinesMutex);
    gLines.emplace_back(line);
}

// A device and a queue of the stand-in, its log captured; every global put back afterwards.
class MetalStandInTest : public ::testing::Test
{
protected:
    // The old switch and log function are saved before they are overwritten, as TearDown puts back
    // what is stored here. The framework must be switched on before the device is created, because
    // creation returns null without it.
    void SetUp() override
    {
        m_WasAvailable = IsMetalFrameworkAvailable();
        m_PreviousLog = GetMetalLogFunction();
        SetMetalFrameworkAvailable(true);
        SetMetalLogFunction(CaptureLine);
        ResetMetalStandInCounters();
        gLines.clear();
        device = MTLCreateSystemDefaultDevice();
        // A fatal failure here leaves SetUp before the null device is used. GoogleTest then skips
        // the test body but still runs TearDown.
        ASSERT_NE(device, nullptr);
        queue = device->newCommandQueue();
    }

    // The queue is released before the device it came from, and the capturing log function stays
    // in place until both are gone, because the end of the device logs lines of its own. A test
    // may already have cleared both pointers, so a second MTLClear has to be harmless.
    void TearDown() override
    {
        MTLClear(queue);
        MTLClear(device);
        ResetMetalStandInCounters();
        SetMetalLogFunction(m_PreviousLog);
        SetMetalFrameworkAvailable(m_WasAvailable);
        gLines.clear();
    }

    // The count runs from SetUp onward and is not reset between steps, so a later check in a test
    // includes the errors of earlier ones.
    int Errors() const { return GetMetalStandInCounters().validationErrors.load(); }

    // Asking for more than one sample also switches the type to multisample, so the two fields
    // cannot disagree. The result is empty when the device refuses the descriptor, as it does for
    // the invalid format. The caller owns the returned reference.
    MTLRef<MTLTexture> NewTexture(MTLVaderFormat format, uint32_t width, uint32_t height, uint32_t levels = 1,
                                  uint32_t samples = 1)
    {
        MTLRef<MTLTextureDescriptor> desc = MTLRef<MTLTextureDescriptor>::Adopt(new MTLTextureDescriptor());
        desc->vaderFormat = format;
        desc->width = width;
        desc->height = height;
        desc->mipmapLevelCount = levels;
        desc->sampleCount = samples;
        desc->textureType = samples > 1 ? MTLTextureType2DMultisample : MTLTextureType2D;
        return MTLRef<MTLTexture>::Adopt(device->newTextureWithDescriptor(desc.get()));
    }

    // One pass over the colour texture with the given actions, committed and waited for.
    void RunPass(MTLTexture* color, MTLLoadAction load, MTLStoreAction store, MTLClearColor clear = {},
                 MTLTexture* resolve = nullptr)
    {
        // Adopt takes over the reference that new created, so the descriptor is released when the
        // pass is done.
        MTLRef<MTLRenderPassDescriptor> pass = MTLRef<MTLRenderPassDescriptor>::Adopt(new MTLRenderPassDescriptor());
        pass->setColorTexture(0, color);
        // Without a resolve texture this sets null, which suits every store action used here
        // except the multisample resolve.
        pass->setColorResolveTexture(0, resolve);
        pass->colorAttachments[0].loadAction = load;
        pass->colorAttachments[0].storeAction = store;
        pass->clearColors[0] = clear;
        MTLRef<MTLCommandBuffer> buffer = MTLRef<MTLCommandBuffer>::Adopt(queue->commandBuffer());
        // The encoder is used as a plain pointer and not adopted, unlike the buffer it comes from.
        MTLRenderCommandEncoder* encoder = buffer->renderCommandEncoderWithDescriptor(pass.get());
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on and
        // its later checks fail too.
        ASSERT_NE(encoder, nullptr);
        // The encoder must be closed before the commit, since committing with an open one is a
        // validation error.
        encoder->endEncoding();
        buffer->commit();
        // Without the wait, a read straight after RunPass could see the bytes from before the
        // pass.
        buffer->waitUntilCompleted();
    }

    // Takes the size from the level, not the texture, and packs the rows without padding. Level 3
    // of an 8x8 texture with 4 bytes per texel is 1x1, so 4 bytes come back. The caller must pass
    // the byte size that matches the format.
    static std::vector<uint8_t> Read(MTLTexture* texture, uint32_t bytesPerTexel, uint32_t level = 0)
    {
        const uint32_t width = texture->levelWidth(level);
        const uint32_t height = texture->levelHeight(level);
        std::vector<uint8_t> bytes(size_t(width) * height * bytesPerTexel, 0);
        texture->getBytes(bytes.data(), width * bytesPerTexel, MTLRegionMake2D(0, 0, width, height), level);
        return bytes;
    }

    // Compares the bytes with the texel repeated over the whole buffer, so a one-byte pattern
    // checks every byte against the same value. An empty buffer counts as a failure, so a read
    // that returned nothing cannot pass. The texel itself must not be empty, as its size is the
    // divisor.
    static bool AllTexels(const std::vector<uint8_t>& bytes, std::vector<uint8_t> texel)
    {
        for (size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] != texel[i % texel.size()])
                return false;
        return !bytes.empty();
    }

    // Both are owned by the fixture as raw pointers and released through MTLClear, which lets a
    // test end them early.
    MTLDevice* device = nullptr;
    MTLCommandQueue* queue = nullptr;

private:
    bool m_WasAvailable = false;
    MetalLogFunction m_PreviousLog = nullptr;
};

TEST_F(MetalStandInTest, LoadActionsClearKeepOrWriteDontCareBytes)
{
    MTLRef<MTLTexture> target = NewTexture(MTLVaderFormatBGRA8Unorm, 4, 2);
    RunPass(target.get(), MTLLoadActionClear, MTLStoreActionStore, MTLClearColor{1.0, 0.0, 0.0, 1.0});
    // The format stores blue first, so opaque red (1, 0, 0, 1) reads back as 0, 0, 255, 255.
    EXPECT_TRUE(AllTexels(Read(target.get(), 4), {0, 0, 255, 255}));
    RunPass(target.get(), MTLLoadActionLoad, MTLStoreActionStore);
    EXPECT_TRUE(AllTexels(Read(target.get(), 4), {0, 0, 255, 255}));
    RunPass(target.get(), MTLLoadActionDontCare, MTLStoreActionStore);
    // The fill differs from the red left by the earlier passes, so contents that were merely kept
    // would fail here.
    EXPECT_TRUE(AllTexels(Read(target.get(), 4), {0xCD}));
    EXPECT_EQ(GetMetalStandInCounters().renderPasses.load(), 3);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(MetalStandInTest, ClearValuesAreExactForTheReadBackFormats)
{
    // Each texel is four 16-bit halves in the order red, green, blue, alpha, hence 8 bytes per
    // texel below.
    MTLRef<MTLTexture> half = NewTexture(MTLVaderFormatRGBA16Float, 2, 2);
    RunPass(half.get(), MTLLoadActionClear, MTLStoreActionStore, MTLClearColor{1.0, 0.5, 0.0, 1.0});
    // 1.0 is 0x3C00, 0.5 is 0x3800 (little-endian).
    EXPECT_TRUE(AllTexels(Read(half.get(), 8), {0x00, 0x3C, 0x00, 0x38, 0x00, 0x00, 0x00, 0x3C}));

    MTLRef<MTLTexture> depth = NewTexture(MTLVaderFormatDepth32Float, 2, 2);
    MTLRef<MTLTexture> stencil = NewTexture(MTLVaderFormatStencil8, 2, 2);
    // This pass has depth and stencil but no colour texture, so RunPass cannot be used. Both
    // attachments share the size 2x2, since unequal sizes are refused.
    MTLRef<MTLRenderPassDescriptor> pass = MTLRef<MTLRenderPassDescriptor>::Adopt(new MTLRenderPassDescriptor());
    pass->setDepthTexture(depth.get());
    pass->setStencilTexture(stencil.get());
    pass->depthAttachment.loadAction = MTLLoadActionClear;
    pass->depthAttachment.storeAction = MTLStoreActionStore;
    pass->stencilAttachment.loadAction = MTLLoadActionClear;
    pass->stencilAttachment.storeAction = MTLStoreActionStore;
    pass->clearDepth = 0.25;
    pass->clearStencil = 7;
    MTLRef<MTLCommandBuffer> buffer = MTLRef<MTLCommandBuffer>::Adopt(queue->commandBuffer());
    buffer->renderCommandEncoderWithDescriptor(pass.get())->endEncoding();
    buffer->commit();
    buffer->waitUntilCompleted();
    std::vector<uint8_t> quarter(4);
    const float value = 0.25f;
    // The expected pattern is taken from the float's own bytes, so it follows the byte order of
    // the host.
    std::memcpy(quarter.data(), &value, 4);
    EXPECT_TRUE(AllTexels(Read(depth.get(), 4), quarter));
    EXPECT_TRUE(AllTexels(Read(stencil.get(), 1), {7}));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(MetalStandInTest, MultisampleResolveFillsTheResolveTexture)
{
    // The last two arguments are one mip level and four samples. The resolve target has the same
    // size and format but a single sample.
    MTLRef<MTLTexture> msaa = NewTexture(MTLVaderFormatBGRA8Unorm, 4, 4, 1, 4);
    MTLRef<MTLTexture> resolve = NewTexture(MTLVaderFormatBGRA8Unorm, 4, 4);
    RunPass(msaa.get(), MTLLoadActionClear, MTLStoreActionMultisampleResolve, MTLClearColor{0.0, 0.0, 1.0, 1.0},
            resolve.get());
    // Opaque blue comes first in BGRA order, so the clear colour (0, 0, 1, 1) resolves to 255, 0,
    // 0, 255.
    EXPECT_TRUE(AllTexels(Read(resolve.get(), 4), {255, 0, 0, 255}));
    EXPECT_EQ(Errors(), 0);
    // The returned bytes are ignored; the call is made only for the error it must count.
    Read(msaa.get(), 4);
    EXPECT_EQ(Errors(), 1) << "a multisample texture cannot be read";
}

TEST_F(MetalStandInTest, MipmapsAndCopiesAreByteWork)
{
    // Four levels take 8x8 through 4x4 and 2x2 down to 1x1. Level 2 is therefore exactly the size
    // of the copy target.
    MTLRef<MTLTexture> chain = NewTexture(MTLVaderFormatRGBA8Unorm, 8, 8, 4);
    RunPass(chain.get(), MTLLoadActionClear, MTLStoreActionStore, MTLClearColor{0.0, 1.0, 0.0, 1.0});
    MTLRef<MTLTexture> copy = NewTexture(MTLVaderFormatRGBA8Unorm, 2, 2);
    MTLRef<MTLCommandBuffer> buffer = MTLRef<MTLCommandBuffer>::Adopt(queue->commandBuffer());
    MTLBlitCommandEncoder* blit = buffer->blitCommandEncoder();
    blit->generateMipmapsForTexture(chain.get());
    // The copy reads level 2, which gets its green from the mipmap step, so it must be encoded
    // after that step. The arguments after the source origin are the 2x2 size, then slice 0 and
    // level 0 of the target.
    blit->copyFromTexture(chain.get(), 0, 2, MTLOrigin{}, MTLSize{2, 2, 1}, copy.get(), 0, 0, MTLOrigin{});
    blit->endEncoding();
    buffer->commit();
    buffer->waitUntilCompleted();
    EXPECT_TRUE(AllTexels(Read(chain.get(), 4, 3), {0, 255, 0, 255}));
    EXPECT_TRUE(AllTexels(Read(copy.get(), 4), {0, 255, 0, 255}));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(MetalStandInTest, ReplaceRegionWritesRowsAndPVRTCTakesNoByteCounts)
{
    MTLRef<MTLTexture> texture = NewTexture(MTLVaderFormatRGBA8Unorm, 4, 4);
    const uint8_t row[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The region starts at x 1, y 2 and is two texels wide. In a tightly packed 4x4 image that is
    // byte (2 * 4 + 1) * 4 = 36, and its 8 bytes end before 44.
    texture->replaceRegion(MTLRegionMake2D(1, 2, 2, 1), 0, row, 8);
    std::vector<uint8_t> texels = Read(texture.get(), 4);
    EXPECT_EQ(std::vector<uint8_t>(texels.begin() + 36, texels.begin() + 44), std::vector<uint8_t>(row, row + 8));
    // Byte 32 belongs to the texel just left of the region, which must stay untouched.
    EXPECT_EQ(texels[32], 0);

    MTLRef<MTLTexture> pvrtc = NewTexture(MTLVaderFormatPVRTC_RGB_4BPP, 4, 4);
    std::vector<uint8_t> blocks(32, 0xAB); // at least 2x2 blocks of 8 bytes
    // The two zeros at the end are the bytes per row and per image. Passing 16 and 32 instead, as
    // the next call does, is the one error expected.
    pvrtc->replaceRegion(MTLRegionMake2D(0, 0, 4, 4), 0, 0, blocks.data(), 0, 0);
    EXPECT_EQ(Errors(), 0);
    pvrtc->replaceRegion(MTLRegionMake2D(0, 0, 4, 4), 0, 0, blocks.data(), 16, 32);
    EXPECT_EQ(Errors(), 1);
}

// Each entry of the table must cause exactly one validation error, neither none nor a chain of
// them. The misuses share the three textures by reference, so a new entry must leave those
// textures usable for the entries after it.
TEST_F(MetalStandInTest, DriverMisuseIsLoggedAndCounted)
{
    MTLRef<MTLTexture> small = NewTexture(MTLVaderFormatBGRA8Unorm, 4, 4);
    MTLRef<MTLTexture> large = NewTexture(MTLVaderFormatBGRA8Unorm, 8, 8);
    MTLRef<MTLTexture> depth = NewTexture(MTLVaderFormatDepth32Float, 8, 8);
    // The largest use is a 4x4 region with 16 bytes per row, or 64 bytes, so the buffer is never
    // the reason for a refusal.
    uint8_t bytes[256] = {};
    const struct
    {
        const char* what;
        std::function<void()> misuse;
    } cases[] = {
        {"a region outside the level", [&] { small->replaceRegion(MTLRegionMake2D(2, 2, 4, 4), 0, bytes, 16); }},
        {"a level outside the texture", [&] { small->getBytes(bytes, 16, MTLRegionMake2D(0, 0, 1, 1), 1); }},
        {"an invalid format", [&] { EXPECT_FALSE(NewTexture(MTLVaderFormatInvalid, 4, 4)); }},
        {"unequal attachments",
         [&]
         {
             MTLRef<MTLRenderPassDescriptor> pass = MTLRef<MTLRenderPassDescriptor>::Adopt(new MTLRenderPassDescriptor());
             // The 4x4 colour texture is paired with an 8x8 depth texture, and the mismatch must
             // yield no encoder.
             pass->setColorTexture(0, small.get());
             pass->setDepthTexture(depth.get());
             MTLRef<MTLCommandBuffer> buffer = MTLRef<MTLCommandBuffer>::Adopt(queue->commandBuffer());
             EXPECT_EQ(buffer->renderCommandEncoderWithDescriptor(pass.get()), nullptr);
         }},
        {"no attachments",
         [&]
         {
             MTLRef<MTLRenderPassDescriptor> pass = MTLRef<MTLRenderPassDescriptor>::Adopt(new MTLRenderPassDescriptor());
             MTLRef<MTLCommandBuffer> buffer = MTLRef<MTLCommandBuffer>::Adopt(queue->commandBuffer());
             EXPECT_EQ(buffer->renderCommandEncoderWithDescriptor(pass.get()), nullptr);
         }},
        {"a second encoder while one is open",
         [&]
         {
             MTLRef<MTLCommandBuffer> buffer = MTLRef<MTLCommandBuffer>::Adopt(queue->commandBuffer());
             // This encoder stays open until the buffer is dropped. Dropping an uncommitted buffer
             // in that state must not add a second error.
             buffer->blitCommandEncoder();
             EXPECT_EQ(buffer->blitCommandEncoder(), nullptr);
         }},
        {"commit with an open encoder",
         [&]
         {
             MTLRef<MTLCommandBuffer> buffer = MTLRef<MTLCommandBuffer>::Adopt(queue->commandBuffer());
             buffer->blitCommandEncoder();
             buffer->commit();
             // The wait must still return although the commit was at fault, or the test would
             // hang.
             buffer->waitUntilCompleted();
         }},
        {"a message after endEncoding",
         [&]
         {
             MTLRef<MTLCommandBuffer> buffer = MTLRef<MTLCommandBuffer>::Adopt(queue->commandBuffer());
             MTLBlitCommandEncoder* blit = buffer->blitCommandEncoder();
             blit->endEncoding();
             blit->generateMipmapsForTexture(large.get());
         }},
        {"a draw without a pipeline",
         [&]
         {
             MTLRef<MTLRenderPassDescriptor> pass = MTLRef<MTLRenderPassDescriptor>::Adopt(new MTLRenderPassDescriptor());
             pass->setColorTexture(0, large.get());
             MTLRef<MTLCommandBuffer> buffer = MTLRef<MTLCommandBuffer>::Adopt(queue->commandBuffer());
             MTLRenderCommandEncoder* encoder = buffer->renderCommandEncoderWithDescriptor(pass.get());
             // The refused draw must not reach the draw counter, which is checked after the loop.
             encoder->drawPrimitives(MTLPrimitiveTypeTriangle, 0, 3);
             encoder->endEncoding();
         }},
        {"use after release",
         [&]
         {
             // Detach passes the reference to the raw pointer, so the release below has to be
             // explicit and no smart pointer releases it again.
             MTLTexture* texture = NewTexture(MTLVaderFormatBGRA8Unorm, 2, 2).Detach();
             texture->release();
             texture->setLabel("late");
         }},
    };
    for (const auto& entry : cases)
    {
        // Comparing with the count before the entry keeps the entries independent of their order
        // and number.
        const int before = Errors();
        gLines.clear();
        entry.misuse();
        EXPECT_EQ(Errors(), before + 1) << entry.what;
        // Taken only after the misuse has run and held to the end of the turn, so CaptureLine can
        // lock it again in the next one.
        std::lock_guard<std::mutex> lock(gLinesMutex);
        ASSERT_FALSE(gLines.empty()) << entry.what;
        // rfind with position 0 can match only at the start, which makes this a test for the
        // prefix.
        EXPECT_EQ(gLines.back().rfind("Metal validation: ", 0), 0u) << gLines.back();
    }
    EXPECT_EQ(GetMetalStandInCounters().draws.load(), 0);
}

TEST_F(MetalStandInTest, CompletionHandlersRunOnTheQueueThreadAfterTheWork)
{
    MTLRef<MTLTexture> target = NewTexture(MTLVaderFormatBGRA8Unorm, 2, 2);
    // The handler writes handlerThread first and then stores true. A test thread that loads true
    // therefore also sees the thread id, though the id itself is not atomic.
    std::atomic<bool> called{false};
    std::thread::id handlerThread;
    MTLRef<MTLCommandBuffer> buffer = MTLRef<MTLCommandBuffer>::Adopt(queue->commandBuffer());
    MTLRef<MTLRenderPassDescriptor> pass = MTLRef<MTLRenderPassDescriptor>::Adopt(new MTLRenderPassDescriptor());
    pass->setColorTexture(0, target.get());
    pass->colorAttachments[0].loadAction = MTLLoadActionClear;
    pass->colorAttachments[0].storeAction = MTLStoreActionStore;
    buffer->renderCommandEncoderWithDescriptor(pass.get())->endEncoding();
    buffer->addCompletedHandler(
        [&](MTLCommandBuffer* done)
        {
            handlerThread = std::this_thread::get_id();
            EXPECT_EQ(done->status(), MTLCommandBufferStatusCompleted);
            called.store(true);
        });
    buffer->commit();
    buffer->waitUntilCompleted();
    // waitUntilCompleted may return before the handler has run, so the flag is polled, with at
    // least 1000 sleeps of one millisecond before giving up.
    for (int i = 0; i < 1000 && !called.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(called.load());
    EXPECT_NE(handlerThread, std::this_thread::get_id());
    EXPECT_EQ(GetMetalStandInCounters().commits.load(), 1);
    // Polling the flag is not a wait on the buffer, so only the one explicit wait is counted.
    EXPECT_EQ(GetMetalStandInCounters().waits.load(), 1);
}

TEST_F(MetalStandInTest, LayerPresentsOffScreenDrawables)
{
    MTLRef<CAMetalLayer> layer = MTLRef<CAMetalLayer>::Adopt(new CAMetalLayer());
    layer->setDevice(device);
    // The drawables' textures are read back with getBytes below, so they must not be limited to
    // use as a framebuffer.
    layer->setFramebufferOnly(false);
    layer->setDrawableSize(6, 4);
    // These pointers hold no reference. They serve to compare identities and to read the last
    // texture while the layer is still alive.
    MTLTexture* presented[4] = {};
    for (MTLTexture*& texture : presented)
    {
        // The reference ends with each turn of the loop, so the test holds no earlier drawable
        // when it asks for the fourth.
        MTLRef<CAMetalDrawable> drawable = MTLRef<CAMetalDrawable>::Adopt(layer->nextDrawable());
        ASSERT_TRUE(drawable);
        texture = drawable->texture();
        RunPass(texture, MTLLoadActionClear, MTLStoreActionStore, MTLClearColor{0.2, 0.4, 0.6, 1.0});
        MTLRef<MTLCommandBuffer> buffer = MTLRef<MTLCommandBuffer>::Adopt(queue->commandBuffer());
        buffer->presentDrawable(drawable.get());
        buffer->commit();
        buffer->waitUntilCompleted();
    }
    EXPECT_EQ(layer->presentedCount(), 4);
    EXPECT_EQ(layer->lastPresentedTexture(), presented[3]);
    EXPECT_EQ(presented[3], presented[0]) << "three drawables in turn";
    EXPECT_EQ(presented[3]->width(), 6u);
    // Blue comes first: 0.6 * 255 = 153, 0.4 * 255 = 102 and 0.2 * 255 = 51.
    EXPECT_TRUE(AllTexels(Read(presented[3], 4), {153, 102, 51, 255}));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(MetalStandInTest, BundleAndDeviceExistOnlyWithTheFramework)
{
    MTLRef<MTLBundle> bundle =
        MTLRef<MTLBundle>::Adopt(LoadMetalFrameworkBundle("/System/Library/Frameworks/Metal.framework"));
    ASSERT_TRUE(bundle);
    const MTLClass* cls = bundle->classNamed("MTLSamplerDescriptor");
    ASSERT_NE(cls, nullptr);
    MTLRef<MTLSamplerDescriptor> sampler = MTLRef<MTLSamplerDescriptor>::Adopt(MTLNewInstance<MTLSamplerDescriptor>(cls));
    EXPECT_TRUE(sampler);
    EXPECT_EQ(bundle->classNamed("NSObject"), nullptr);
    // The class describes samplers, so asking it for a texture descriptor must give null instead
    // of an object of the wrong type. This and the unknown name above may add only one error
    // between them.
    EXPECT_EQ(MTLNewInstance<MTLTextureDescriptor>(cls), nullptr);
    EXPECT_EQ(Errors(), 1);

    // The device made in SetUp lives on; only new devices and bundles are refused. TearDown
    // restores the switch.
    SetMetalFrameworkAvailable(false);
    EXPECT_EQ(MTLCreateSystemDefaultDevice(), nullptr);
    EXPECT_EQ(LoadMetalFrameworkBundle("/System/Library/Frameworks/Metal.framework"), nullptr);
}

TEST_F(MetalStandInTest, DeviceEndReportsLeaksAndTheTotals)
{
    // Detach drops the smart pointer's ownership, so the texture is still alive when the device
    // ends.
    MTLTexture* leaked = NewTexture(MTLVaderFormatBGRA8Unorm, 2, 2).Detach();
    // The queue goes first, which leaves the texture as the one object to be reported.
    MTLClear(queue);
    MTLClear(device);
    {
        std::lock_guard<std::mutex> lock(gLinesMutex);
        ASSERT_GE(gLines.size(), 2u);
        EXPECT_EQ(gLines[gLines.size() - 2], "Metal validation: 1 objects of the device were never released\n");
        // The totals come last and include the leak itself, which is why one error is listed.
        EXPECT_EQ(gLines.back(), "Metal stand-in: 0 draws, 1 validation errors\n");
    }
    // Releasing an object after its device must still work. The lock's scope has ended by now, so
    // a line logged here could be captured.
    leaked->release();
}
} // namespace
