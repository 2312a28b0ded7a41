#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/gfxdevice/ClearQuadHook.h"
#include "Runtime/gfxdevice/ImageReference.h"
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"
#include "Runtime/gfxdevice/metal/MetalTextures.h"
#include "Runtime/gfxdevice/metal/RenderSurfaceMetal.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/MetalTestHost.h"

namespace
{
// Channels are only 0 or 1, which become exactly 0 and 255 in 8-bit targets, so the tests can
// compare bytes without a tolerance.
const float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
const float kGreen[4] = {0.0f, 1.0f, 0.0f, 1.0f};
const float kBlue[4] = {0.0f, 0.0f, 1.0f, 1.0f};

// A 64x48 drawable per frame over the stand-in; the device made and a frame started.
class GfxDeviceMetalTest : public ::testing::Test
{
protected:
    // The order matters: the device has to exist before it is fetched, and the host's frame is
    // started before the device begins its own. Some tests compare renderPasses with absolute
    // values, so the counters have to stand at zero when a test body starts.
    void SetUp() override
    {
        // A failure here leaves SetUp and gtest skips the test body. TearDown still runs, but both
        // lists are empty then, so the null device is not touched.
        ASSERT_TRUE(host.CreateDevice());
        device = host.Device();
        host.StartFrame();
        device->BeginFrame();
        counters = &GetMetalStandInCounters();
    }

    void TearDown() override
    {
        // Only what the tests put in these two lists is released here. A test that destroys a
        // listed surface itself has to take it off the list, or it would be destroyed a second
        // time.
        for (RenderSurfaceHandle& surface : surfaces)
            device->DestroyRenderSurface(surface);
        for (TextureID id : textures)
            device->DeleteTexture(id);
    }

    // Makes a colour surface under a fresh texture id and lists it for TearDown. The handle
    // returned is a copy, but its object pointer leads to the same record as the listed one. With
    // more than one sample the record gets a resolve texture as well.
    RenderSurfaceHandle Color(int width, int height, int samples, int format, uint32_t flags = 0)
    {
        const TextureID id = device->CreateTextureID();
        surfaces.push_back(device->CreateRenderColorSurface(id, width, height, samples, 2, format, flags));
        return surfaces.back();
    }

    // Like Color(), but single-sampled. The record exists even for a format that gives it no
    // texture.
    RenderSurfaceHandle Depth(int width, int height, int depthFormat)
    {
        surfaces.push_back(device->CreateRenderDepthSurface(device->CreateTextureID(), width, height, 1, 2,
                                                            depthFormat, 0));
        return surfaces.back();
    }

    // Binds mip level 0. A default-constructed depth handle means that the pass has no depth
    // surface.
    void Target(RenderSurfaceHandle color, RenderSurfaceHandle depth = RenderSurfaceHandle())
    {
        device->SetRenderTargets(1, &color, depth, 0, 0);
    }

    // Besides selecting the back buffer, this is how tests leave an offscreen target, so that its
    // pass ends and the work tied to that end (resolve, mip generation) gets encoded.
    void BackBuffer()
    {
        RenderSurfaceHandle color = device->GetBackBufferColorSurface();
        device->SetRenderTargets(1, &color, device->GetBackBufferDepthSurface(), 0, 0);
    }

    // The cast holds because the surfaces passed in were made by the Metal device. The result is
    // null for a surface without storage.
    static MTLTexture* TextureOf(RenderSurfaceHandle surface)
    {
        return static_cast<RenderSurfaceMetal*>(surface.object)->texture;
    }

    // Runs what was encoded so far (the device goes on with a new command buffer).
    void Flush()
    {
        // The open encoder has to be ended before its command buffer can be committed. The state
        // is then reset by hand, so that the next EnsureRenderPassMetal() opens a new pass instead
        // of going on with the ended encoder.
        EndEncoderForReadbackMetal();
        MTLCommandBuffer* buffer = TakeCommandBufferMetal();
        GetMetalDeviceState().encoder = nullptr;
        GetMetalDeviceState().encoderState = kMetalEncoderNeedsPass;
        // With no buffer there is nothing to run, and none is acquired in its place.
        if (buffer == nullptr)
            return;
        buffer->commit();
        // Waiting is what lets the caller read or overwrite texels from the CPU directly
        // afterwards. The buffer was taken from the device, so it is released here before the
        // device gets its next one.
        buffer->waitUntilCompleted();
        buffer->release();
        AcquireCommandBufferMetal();
    }

    // Copies one mip level straight from the texture, rows tightly packed and top-down, in the
    // texture's own byte order. An ARGB32 target therefore gives red as {0, 0, 255, 255} (blue
    // first), while Screenshot() gives it as {255, 0, 0, 255}. It neither commits nor waits, so
    // pending work has to be run first.
    static std::vector<uint8_t> Level(MTLTexture* texture, uint32_t level, uint32_t texelBytes)
    {
        const uint32_t width = texture->levelWidth(level);
        const uint32_t height = texture->levelHeight(level);
        std::vector<uint8_t> bytes(size_t(width) * height * texelBytes);
        texture->getBytes(bytes.data(), width * texelBytes, MTLRegionMake2D(0, 0, width, height), level);
        return bytes;
    }

    // Compares the bytes with the texel repeated end to end: with four-byte texels, byte 5 is
    // checked against texel[1]. A one-byte texel checks for a uniform fill. Empty input counts as
    // a failure, so a readback that returned nothing cannot pass; the texel itself must not be
    // empty.
    static bool AllTexels(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& texel)
    {
        for (size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] != texel[i % texel.size()])
                return false;
        return !bytes.empty();
    }

    // Returns RGBA rows starting with the bottom one. The capture commits the current command
    // buffer and waits for it, so it ends the open pass, and tests that count passes or waits have
    // to allow for that. The buffer starts as zeros, which match none of the opaque colours the
    // tests look for.
    std::vector<uint8_t> Screenshot(int width, int height)
    {
        std::vector<uint8_t> rgba(size_t(width) * height * 4, 0);
        EXPECT_TRUE(device->CaptureScreenshot(0, 0, width, height, rgba.data()));
        return rgba;
    }

    // The size given here is the one the creation text, the full screenshots and the out-of-range
    // rectangles rely on.
    MetalTestHost host{64, 48};
    // Fetched from the host in SetUp and not deleted by the fixture.
    GfxDeviceMetal* device = nullptr;
    MetalStandInCounters* counters = nullptr;
    std::vector<RenderSurfaceHandle> surfaces;
    std::vector<TextureID> textures;
};

TEST_F(GfxDeviceMetalTest, CreationPrintsTheSizeAndSetsMetalCaps)
{
    // The text comes from the host, because the device was created in SetUp before a test could
    // start its own capture.
    EXPECT_NE(host.CreationText().find("Init: screen size 64x48\n"), std::string::npos);
    EXPECT_NE(host.CreationText().find("Initializing Metal device caps\n"), std::string::npos);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    for (int format : {14, 30, 31, 32, 33, 41, 42, 43, 44, 45, 46, 47})
        EXPECT_TRUE(caps.supportsTextureFormat[format]) << format;
    for (int format : {9, 10, 11, 12})
        EXPECT_FALSE(caps.supportsTextureFormat[format]) << format;
    // The upload test depends on this limit: its 8192 texture has to be over it.
    EXPECT_EQ(caps.maxTextureSize, 4096);
    EXPECT_EQ(caps.driverVersionString, "Metal");
    EXPECT_FALSE(caps.hasViewportClear);
    EXPECT_EQ(device->GetRenderer(), kGfxRendererMetal);
    EXPECT_EQ(device->GetFramebufferDepthFormat(), 2);
}

TEST_F(GfxDeviceMetalTest, NoHostDeviceMakesNoDevice)
{
    DarevHostCallbacks callbacks = GetDarevHostCallbacks();
    // The callbacks are global, so they are put back at the end for TearDown and later tests. The
    // checks between are EXPECTs, which carry on after a failure, so the restoring call is still
    // reached.
    const DarevHostCallbacks saved = callbacks;
    callbacks.HostMetalDevice = nullptr;
    SetDarevHostCallbacks(callbacks);
    {
        ConsoleCapture console;
        EXPECT_EQ(CreateGfxDeviceMetal(), nullptr);
        // An exact comparison: the size is printed before the host's device is asked for, and
        // creation stops before the line about the caps.
        EXPECT_EQ(console.Text(), "Init: screen size 64x48\n") << "and no caps";
    }
    SetDarevHostCallbacks(saved);
}

TEST_F(GfxDeviceMetalTest, ClearAfterFrameStartIsTheLoadActionAndReadbackStartsANewBuffer)
{
    // No pass is open yet, so the clear opens one and becomes its load action, which makes one
    // pass and needs no draw.
    device->Clear(kGfxClearColor, kRed, 1.0f, 0);
    EXPECT_EQ(counters->renderPasses.load(), 1);
    MTLCommandBuffer* before = CurrentCommandBufferMetal();
    const int commits = counters->commits.load();
    const int waits = counters->waits.load();
    EXPECT_TRUE(AllTexels(Screenshot(4, 4), {255, 0, 0, 255}));
    EXPECT_EQ(counters->commits.load(), commits + 1);
    EXPECT_EQ(counters->waits.load(), waits + 1);
    EXPECT_NE(CurrentCommandBufferMetal(), before);
    // The next pass on the same targets loads what is there.
    EnsureRenderPassMetal();
    EXPECT_EQ(counters->renderPasses.load(), 2);
    EXPECT_TRUE(AllTexels(Screenshot(64, 48), {255, 0, 0, 255}));
}

TEST_F(GfxDeviceMetalTest, ClearIntoAnOpenPassDrawsTheQuad)
{
    // The hook is a plain function pointer, so its lambda cannot capture and has to count in a
    // static. That outlives the test, hence the reset for repeated runs.
    static int quadClears = 0;
    quadClears = 0;
    const ClearWithQuadFunction previous = GetClearWithQuadFunction();
    // A call with any other flags adds 100, so a total of 1 proves both that there was one call
    // and that it asked for colour alone. The hook draws nothing, which is why red is still there
    // at the end.
    SetClearWithQuadFunction([](uint32_t flags, const float*) { quadClears += flags == kGfxClearColor ? 1 : 100; });
    device->Clear(kGfxClearColor, kRed, 1.0f, 0);
    // The first clear left the pass open, and a load action can no longer be changed, so this one
    // has to go through the quad hook.
    device->Clear(kGfxClearColor, kGreen, 1.0f, 0);
    SetClearWithQuadFunction(previous);
    EXPECT_EQ(quadClears, 1);
    EXPECT_EQ(counters->renderPasses.load(), 1);
    EXPECT_TRUE(AllTexels(Screenshot(2, 2), {255, 0, 0, 255})) << "the quad draws, the first clear stays";
}

TEST_F(GfxDeviceMetalTest, SameTargetsTwiceChangeNothing)
{
    device->ResetFrameStats();
    device->GetLiveFrameStats().renderTargetChanges = 0;
    RenderSurfaceHandle target = Color(8, 8, 1, kRTFormatARGB32);
    Target(target);
    device->Clear(kGfxClearColor, kRed, 1.0f, 0);
    // The same surface again must neither count as a change nor end the pass. Ending it would cost
    // a store and a load for nothing.
    Target(target);
    EXPECT_EQ(device->GetLiveFrameStats().renderTargetChanges, 1);
    EXPECT_EQ(GetMetalDeviceState().encoderState, kMetalEncoderEncoding) << "the pass stays open";
}

TEST_F(GfxDeviceMetalTest, DiscardedContentsAreNotLoadedOnce)
{
    device->Clear(kGfxClearColor, kRed, 1.0f, 0);
    // The screenshot also ends the pass, so the discard below applies to the next one.
    EXPECT_TRUE(AllTexels(Screenshot(2, 2), {255, 0, 0, 255}));
    RenderSurfaceHandle back = device->GetBackBufferColorSurface();
    device->DiscardContents(back);
    EnsureRenderPassMetal();
    EXPECT_TRUE(AllTexels(Screenshot(64, 48), {0xCD, 0xCD, 0xCD, 0xCD}));
    // Red written behind the device's back survives the next pass: it loads.
    MTLTexture* texture = GetMetalDeviceState().backBufferColor.texture;
    std::vector<uint8_t> red(64 * 48 * 4);
    // Red in the back buffer's byte order: blue, green, red, alpha. The explicit length of 4 is
    // needed because the literal begins with zero bytes.
    for (size_t i = 0; i < red.size(); i += 4)
        std::memcpy(&red[i], "\x00\x00\xff\xff", 4);
    texture->replaceRegion(MTLRegionMake2D(0, 0, 64, 48), 0, red.data(), 64 * 4);
    // The discard counted for one pass only. Were it still in force, this pass would bring back
    // 0xCD in place of the red.
    EnsureRenderPassMetal();
    EXPECT_TRUE(AllTexels(Screenshot(64, 48), {255, 0, 0, 255}));
}

TEST_F(GfxDeviceMetalTest, MultisampleSurfacesResolveIntoTheirResolveTexture)
{
    RenderSurfaceHandle msaa = Color(16, 8, 4, kRTFormatARGB32);
    // This refers to the record, not to the handle in the list, so it stays valid when Color()
    // grows the list further down.
    const RenderSurfaceMetal& record = *static_cast<RenderSurfaceMetal*>(msaa.object);
    ASSERT_NE(record.texture, nullptr);
    ASSERT_NE(record.resolveTexture, nullptr);
    EXPECT_EQ(record.texture->textureType(), MTLTextureType2DMultisample);
    EXPECT_EQ(record.texture->sampleCount(), 4u);
    EXPECT_EQ(record.resolveTexture->textureType(), MTLTextureType2D);
    EXPECT_EQ(record.resolveTexture->width(), record.texture->width());
    EXPECT_EQ(record.resolveTexture->vaderFormat(), record.texture->vaderFormat());

    Target(msaa);
    device->Clear(kGfxClearColor, kBlue, 1.0f, 0);
    // Leaving the multisample target ends its pass, and the blue clear reaches the resolve
    // texture.
    BackBuffer();
    RenderSurfaceHandle resolved = Color(16, 8, 1, kRTFormatARGB32, kSurfaceNoStorage);
    device->ResolveColorSurface(msaa, resolved);
    EXPECT_EQ(device->GetNativeTexture(static_cast<TextureID>(resolved.object->textureID)), nullptr)
        << "a surface without storage has no id";
    // Resolving copies no pixels here: the destination takes over the source's resolve texture, so
    // both records point at the same one.
    EXPECT_EQ(TextureOf(resolved), record.resolveTexture);
    // ReadbackImage() reads from the current target, so the resolved surface has to be bound
    // first. The image is RGBA, so {0, 0, 255, 255} is blue here.
    Target(resolved);
    std::vector<uint8_t> pixels(16 * 8 * 4);
    ImageReference image{kTexFormatRGBA32, 16, 8, 16 * 4, pixels.data()};
    EXPECT_TRUE(device->ReadbackImage(image, 0, 0, 16, 8, 0, 0));
    EXPECT_TRUE(AllTexels(pixels, {0, 0, 255, 255}));
}

TEST_F(GfxDeviceMetalTest, ResolveRegistersTheResolveTextureUnderTheDestinationId)
{
    RenderSurfaceHandle msaa = Color(8, 8, 2, kRTFormatARGB32);
    RenderSurfaceHandle destination = Color(8, 8, 1, kRTFormatARGB32);
    // This destination has storage and an id of its own. After the resolve, looking up that id has
    // to lead to the source's resolve texture, so that sampling the destination shows the resolved
    // picture.
    device->ResolveColorSurface(msaa, destination);
    EXPECT_EQ(device->GetNativeTexture(static_cast<TextureID>(destination.object->textureID)),
              static_cast<RenderSurfaceMetal*>(msaa.object)->resolveTexture);
}

TEST_F(GfxDeviceMetalTest, DepthSurfacesHaveStencilOnlyWithFormat2)
{
    const RenderSurfaceMetal& withStencil = *static_cast<RenderSurfaceMetal*>(Depth(8, 8, kDepthFormat24).object);
    ASSERT_NE(withStencil.texture, nullptr);
    EXPECT_EQ(withStencil.texture->vaderFormat(), MTLVaderFormatDepth32Float);
    // On a depth surface the resolveTexture field holds the separate stencil texture, not a
    // resolve target. It is null when the format has no stencil.
    ASSERT_NE(withStencil.resolveTexture, nullptr);
    EXPECT_EQ(withStencil.resolveTexture->vaderFormat(), MTLVaderFormatStencil8);
    const RenderSurfaceMetal& depthOnly = *static_cast<RenderSurfaceMetal*>(Depth(8, 8, kDepthFormat16).object);
    EXPECT_EQ(depthOnly.texture->vaderFormat(), MTLVaderFormatDepth32Float);
    EXPECT_EQ(depthOnly.resolveTexture, nullptr);
    const RenderSurfaceMetal& none = *static_cast<RenderSurfaceMetal*>(Depth(8, 8, kDepthFormatNone).object);
    EXPECT_EQ(none.texture, nullptr);

    RenderSurfaceHandle back = device->GetBackBufferColorSurface();
    // The back buffer's record lives inside the device state, so destroying it must leave the
    // handle pointing there.
    device->DestroyRenderSurface(back);
    EXPECT_EQ(back.object, &GetMetalDeviceState().backBufferColor) << "back buffers stay";
}

TEST_F(GfxDeviceMetalTest, AutoMipmapTargetsGetTheirLevelsWhenThePassEnds)
{
    RenderSurfaceHandle target = Color(8, 8, 1, kRTFormatARGB32, kSurfaceMipMaps | kSurfaceAutoGenerateMips);
    // The chain runs 8, 4, 2, 1, hence four levels.
    ASSERT_EQ(TextureOf(target)->mipmapLevelCount(), 4u);
    Target(target);
    device->Clear(kGfxClearColor, kGreen, 1.0f, 0);
    // The pass renders to level 0 only. Green in level 1 can come only from the generation that
    // follows the end of the pass, and Flush() then runs it.
    BackBuffer();
    Flush();
    EXPECT_TRUE(AllTexels(Level(TextureOf(target), 1, 4), {0, 255, 0, 255}));
}

TEST_F(GfxDeviceMetalTest, ScreenshotsAreBottomUp)
{
    device->Clear(kGfxClearColor, kBlue, 1.0f, 0);
    // Runs the clear before the CPU write below. If it were still pending, it would later paint
    // over the red rows.
    Flush();
    // Metal rows run top-down: rows 46 and 47 are the two at the bottom.
    std::vector<uint8_t> red(64 * 2 * 4);
    for (size_t i = 0; i < red.size(); i += 4)
        std::memcpy(&red[i], "\x00\x00\xff\xff", 4);
    GetMetalDeviceState().backBufferColor.texture->replaceRegion(MTLRegionMake2D(0, 46, 64, 2), 0, red.data(), 64 * 4);
    EnsureRenderPassMetal();
    const std::vector<uint8_t> shot = Screenshot(64, 48);
    // The first 64 * 2 * 4 = 512 bytes are two rows, and they hold the bottom of the picture. The
    // remaining 46 rows are blue.
    EXPECT_TRUE(AllTexels(std::vector<uint8_t>(shot.begin(), shot.begin() + 64 * 2 * 4), {255, 0, 0, 255}));
    EXPECT_TRUE(AllTexels(std::vector<uint8_t>(shot.begin() + 64 * 2 * 4, shot.end()), {0, 0, 255, 255}));
}

TEST_F(GfxDeviceMetalTest, GrabsCopyOnTheGpuOrConvertToTheDestinationFormat)
{
    RenderSurfaceHandle source = Color(8, 8, 1, kRTFormatARGB32);
    Target(source);
    device->Clear(kGfxClearColor, kBlue, 1.0f, 0);
    Flush();
    std::vector<uint8_t> red(8 * 2 * 4);
    for (size_t i = 0; i < red.size(); i += 4)
        std::memcpy(&red[i], "\x00\x00\xff\xff", 4);
    // Rows 6 and 7 are the bottom two of the eight. A grab from bottom 0 with height 2 has to
    // start at Metal row 8 - 0 - 2 = 6, so a missing flip would fetch blue.
    TextureOf(source)->replaceRegion(MTLRegionMake2D(0, 6, 8, 2), 0, red.data(), 8 * 4);
    EnsureRenderPassMetal();
    RenderSurfaceHandle grab = Color(8, 2, 1, kRTFormatARGB32);
    const int waits = counters->waits.load();
    device->GrabIntoRenderTexture(grab, RenderSurfaceHandle(), 0, 0, 8, 2);
    EXPECT_EQ(counters->waits.load(), waits) << "same format: no wait";
    // The copy is only encoded so far and has to run before the texels are read.
    Flush();
    EXPECT_TRUE(AllTexels(Level(TextureOf(grab), 0, 4), {0, 0, 255, 255})) << "the bottom rows, red";

    RenderSurfaceHandle half = Color(8, 8, 1, kRTFormatARGBHalf);
    Target(half);
    device->Clear(kGfxClearColor, kRed, 1.0f, 0);
    RenderSurfaceHandle converted = Color(8, 2, 1, kRTFormatARGB32);
    device->GrabIntoRenderTexture(converted, RenderSurfaceHandle(), 0, 0, 8, 2);
    // One wait is the Flush() above and the other is the grab: differing formats go through the
    // CPU, which has to wait for the source's pixels. The result is complete when the call
    // returns, so no flush precedes the read below.
    EXPECT_EQ(counters->waits.load(), waits + 2);
    EXPECT_TRUE(AllTexels(Level(TextureOf(converted), 0, 4), {0, 0, 255, 255}));
}

TEST_F(GfxDeviceMetalTest, ReadbacksOutsideTheirSurfaceAreRefusedAndGrabsCopyWhatBothTexturesHold)
{
    device->Clear(kGfxClearColor, kBlue, 1.0f, 0);
    // The rectangles are, in order: no width, a negative height, a negative left, 60 + 8 past 64,
    // 44 + 8 past 48, and a huge width. In the last two, left + width or bottom + height overflows
    // a 32-bit int (0x7FFFFFF0 + 0x20), so a bounds check that simply adds could wrap to a
    // negative number and let them through.
    const struct
    {
        int left, bottom, width, height;
    } outside[] = {{0, 0, 0, 8},        {0, 0, 8, -1},     {-1, 0, 8, 8},           {60, 0, 8, 8},
                   {0, 44, 8, 8},       {0, 0, 1 << 30, 8}, {0x7FFFFFFF, 0, 8, 8}, {0, 0x7FFFFFF0, 8, 0x20}};
    // The fill value shows afterwards that no refused capture touched the caller's memory.
    std::vector<uint8_t> rgba(64 * 48 * 4, 0x5A);
    for (const auto& rect : outside)
    {
        // A new capture for each rectangle, so that every refusal has to print its own message.
        ConsoleCapture console;
        EXPECT_FALSE(device->CaptureScreenshot(rect.left, rect.bottom, rect.width, rect.height, rgba.data()))
            << rect.left << " " << rect.bottom << " " << rect.width << " " << rect.height;
        EXPECT_NE(console.Text().find("Metal: a screenshot of ("), std::string::npos) << console.Text();
    }
    EXPECT_TRUE(AllTexels(rgba, {0x5A})) << "nothing written";

    // A readback into an image too small for it.
    BackBuffer();
    std::vector<uint8_t> small(4 * 4 * 4, 0);
    ImageReference image;
    image.width = 4;
    image.height = 4;
    image.rowBytes = 16;
    image.format = kTexFormatRGBA32;
    image.data = small.data();
    {
        ConsoleCapture console;
        // 8x8 does not fit into 4x4. In the next call the size fits but the offset does not: 3 + 2
        // = 5 columns out of 4.
        EXPECT_FALSE(device->ReadbackImage(image, 0, 0, 8, 8, 0, 0));
        EXPECT_FALSE(device->ReadbackImage(image, 0, 0, 2, 2, 3, 0));
        EXPECT_NE(console.Text().find("Metal: a readback's destination of ("), std::string::npos) << console.Text();
    }
    // 2 + 2 = 4 just reaches the edge and is allowed. The check below skips two rows of 16 bytes
    // and two texels of 4, then looks at the two texels written there.
    EXPECT_TRUE(device->ReadbackImage(image, 0, 0, 2, 2, 2, 2));
    EXPECT_TRUE(AllTexels(std::vector<uint8_t>(small.begin() + 2 * 16 + 8, small.begin() + 2 * 16 + 16),
                          {0, 0, 255, 255}));

    // A red source grabbed from four columns left of it: the target's right half takes the red,
    // its left half keeps its green, on the GPU copy and on the CPU round trip alike.
    for (const int sourceFormat : {kRTFormatARGB32, kRTFormatARGBHalf})
    {
        SCOPED_TRACE(sourceFormat);
        RenderSurfaceHandle grab = Color(8, 2, 1, kRTFormatARGB32);
        Target(grab);
        device->Clear(kGfxClearColor, kGreen, 1.0f, 0);
        RenderSurfaceHandle source = Color(8, 8, 1, sourceFormat);
        Target(source);
        device->Clear(kGfxClearColor, kRed, 1.0f, 0);
        // The grab covers source columns -4 to 3. Only 0 to 3 exist, and they land in columns 4 to
        // 7 of the destination: clipping on the left has to shift the destination by the same four
        // columns.
        device->GrabIntoRenderTexture(grab, RenderSurfaceHandle(), -4, 0, 8, 2);
        // Wholly outside, or empty as a clipped caller may leave it: nothing to copy.
        device->Clear(kGfxClearColor, kBlue, 1.0f, 0);
        // Columns 100 to 107 lie beyond a source 8 wide, and a width of -50 is empty. Both calls
        // have to leave the grab as the first one left it.
        device->GrabIntoRenderTexture(grab, RenderSurfaceHandle(), 100, 0, 8, 2);
        device->GrabIntoRenderTexture(grab, RenderSurfaceHandle(), 0, 0, -50, 2);
        Flush();
        const std::vector<uint8_t> texels = Level(TextureOf(grab), 0, 4);
        for (int texel = 0; texel < 16; ++texel)
        {
            // The remainder by 8 is the column, the same in both rows: 0 to 3 stay green, 4 to 7
            // are red in blue-first order.
            const std::vector<uint8_t> expected = texel % 8 < 4 ? std::vector<uint8_t>{0, 255, 0, 255}
                                                                : std::vector<uint8_t>{0, 0, 255, 255};
            EXPECT_EQ(std::vector<uint8_t>(texels.begin() + texel * 4, texels.begin() + texel * 4 + 4), expected)
                << texel;
        }
    }
}

TEST_F(GfxDeviceMetalTest, UploadSkipsLevelsForTheQualityAndSizeLimits)
{
    const struct
    {
        int width, height, levels, limit;
        uint32_t expectedWidth, expectedHeight, expectedLevels;
    } cases[] = {
        {2048, 2048, 12, 2, 512, 512, 10},
        {64, 4, 7, 1, 64, 4, 7},
        {8192, 8192, 1, 0, 1, 1, 1},
    };
    for (const auto& entry : cases)
    {
        const bool tooLarge = entry.width > 4096;
        // The oversized case passes only 16 bytes instead of 256 MiB, so the upload has to turn it
        // down before it reads the pixels.
        std::vector<uint8_t> data(tooLarge ? 16 : size_t(CalculateMipChainSize(entry.width, entry.height,
                                                                                kTexFormatRGBA32, entry.levels)),
                                  7);
        const TextureID id = device->CreateTextureID();
        textures.push_back(id);
        device->UploadTexture2D(id, 2, data.data(), static_cast<int>(data.size()), entry.width, entry.height,
                                kTexFormatRGBA32, entry.levels, 0, entry.limit, 0, 0, 0);
        MTLTexture* texture = static_cast<MTLTexture*>(device->GetNativeTexture(id));
        ASSERT_NE(texture, nullptr) << entry.width;
        EXPECT_EQ(texture->width(), entry.expectedWidth);
        EXPECT_EQ(texture->height(), entry.expectedHeight);
        EXPECT_EQ(texture->mipmapLevelCount(), entry.expectedLevels);
        if (tooLarge)
        {
            // The placeholder's one texel, which also shows that nothing was taken from data,
            // where every byte is 7.
            EXPECT_TRUE(AllTexels(Level(texture, 0, 4), {128, 128, 255, 255}));
        }
    }
}

TEST_F(GfxDeviceMetalTest, UploadsConvertAndCubesDropSmallLevels)
{
    const uint8_t argb[4] = {10, 20, 30, 40};
    const TextureID flat = device->CreateTextureID();
    textures.push_back(flat);
    device->UploadTexture2D(flat, 2, argb, 4, 1, 1, kTexFormatARGB32, 1, 0, 0, 0, 0, 0);
    MTLTexture* texture = static_cast<MTLTexture*>(device->GetNativeTexture(flat));
    EXPECT_EQ(texture->vaderFormat(), MTLVaderFormatRGBA8Unorm);
    // Alpha moves from the front to the back: {10, 20, 30, 40} is A, R, G, B and becomes R, G, B,
    // A.
    EXPECT_EQ(Level(texture, 0, 4), (std::vector<uint8_t>{20, 30, 40, 10}));

    // The size of one face with all its levels. It is also passed to the upload as the distance
    // between the six faces, which follow each other in the buffer.
    const int faceSize = CalculateMipChainSize(512, 512, kTexFormatPVRTC_RGB4, 10);
    std::vector<uint8_t> faces(size_t(faceSize) * 6, 0x5A);
    const TextureID cube = device->CreateTextureID();
    textures.push_back(cube);
    // The flat upload above may already have counted, so the cube is measured as a difference.
    const int regions = counters->replaceRegions.load();
    device->UploadTextureCube(cube, faces.data(), static_cast<int>(faces.size()), faceSize, 512,
                              kTexFormatPVRTC_RGB4, 10, 0, 0);
    MTLTexture* cubeTexture = static_cast<MTLTexture*>(device->GetNativeTexture(cube));
    ASSERT_NE(cubeTexture, nullptr);
    EXPECT_EQ(cubeTexture->textureType(), MTLTextureTypeCube);
    // Of the ten levels, 512 down to 16 are kept; 8, 4, 2 and 1 are dropped. Six faces of six
    // levels make the 36 region writes.
    EXPECT_EQ(cubeTexture->mipmapLevelCount(), 6u);
    EXPECT_EQ(counters->replaceRegions.load() - regions, 36);
}

TEST_F(GfxDeviceMetalTest, SamplersAreSharedAndBindsAreCached)
{
    const uint8_t pixel[4] = {1, 2, 3, 4};
    TextureID ids[2];
    for (TextureID& id : ids)
    {
        id = device->CreateTextureID();
        textures.push_back(id);
        device->UploadTexture2D(id, 2, pixel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0, 0);
        // Both textures get equal parameters, so they have to share one sampler object.
        device->SetTextureParams(id, 2, 1, 0, 1, false, 0);
    }
    // Binds go to an encoder, so a pass has to be open before the count is taken.
    EnsureRenderPassMetal();
    const int binds = counters->textureBinds.load();
    device->SetTexture(kShaderFragment, 0, 0, ids[0], 2, 0.0f);
    device->SetTexture(kShaderFragment, 0, 0, ids[0], 2, 0.0f);
    EXPECT_EQ(counters->textureBinds.load(), binds + 1);
    // The second texture in another slot is the second bind, but it brings no second sampler.
    device->SetTexture(kShaderFragment, 1, 1, ids[1], 2, 0.0f);
    EXPECT_EQ(device->GetSamplerCacheSize(), 1u);
    MTLSamplerState* sampler = device->GetSamplerStateMetal(*FindMetalTextureEntry(ids[0]));
    ASSERT_NE(sampler, nullptr);
    EXPECT_EQ(sampler->label(), "Sampler_flt1_wrap0");
    EXPECT_EQ(sampler->descriptor().minFilter, MTLSamplerMinMagFilterLinear);
    EXPECT_EQ(sampler->descriptor().sAddressMode, MTLSamplerAddressModeRepeat);
    // Forgets what is bound, so the same texture in the same slot has to be sent again, the third
    // bind.
    device->InvalidateState();
    device->SetTexture(kShaderFragment, 0, 0, ids[0], 2, 0.0f);
    EXPECT_EQ(counters->textureBinds.load(), binds + 3);
    device->SetTexture(kShaderFragment, 2, 2, 12345, 2, 0.0f);
    EXPECT_EQ(counters->textureBinds.load(), binds + 4) << "an unknown id binds the placeholder";
    device->SetTexture(kShaderFragment, 2, 2, 12345, 2, 0.0f);
    EXPECT_EQ(counters->textureBinds.load(), binds + 5) << "and is not taken as bound";

    // A texture made again under its id (as a resize does) is bound again, not taken as bound.
    device->DeleteTexture(ids[0]);
    device->UploadTexture2D(ids[0], 2, pixel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0, 0);
    device->SetTexture(kShaderFragment, 0, 0, ids[0], 2, 0.0f);
    EXPECT_EQ(counters->textureBinds.load(), binds + 6);
}

TEST_F(GfxDeviceMetalTest, FramesPresentCommitAndReportCompletion)
{
    // SetUp has already begun this frame, so this call must not make the host start rendering
    // again.
    device->BeginFrame();
    EXPECT_EQ(host.FrameRenderingStarts(), 1);
    EXPECT_EQ(host.Layer()->presentedCount(), 0);
    device->Clear(kGfxClearColor | kGfxClearDepth, kGreen, 1.0f, 0);
    device->PresentFrame();
    device->EndFrame();
    host.EndFrame();
    // Completion is reported asynchronously, so the frame number, the present count and the
    // presented pixels are looked at only after this wait.
    ASSERT_TRUE(host.WaitForCompletion(1));
    EXPECT_EQ(GetMetalDeviceState().completedFrame.load(), 1);
    EXPECT_EQ(host.Layer()->presentedCount(), 1);
    EXPECT_TRUE(AllTexels(Level(host.Layer()->lastPresentedTexture(), 0, 4), {0, 255, 0, 255}));

    // The next frame: the host's frame start runs once however often the engine begins it.
    host.StartFrame();
    // Kept to show that the second frame does not go on drawing into the drawable already handed
    // over for display.
    MTLTexture* previous = host.Layer()->lastPresentedTexture();
    device->BeginFrame();
    device->BeginFrame();
    EXPECT_EQ(device->GetStartedFrameIndex(), 2);
    EXPECT_EQ(host.FrameRenderingStarts(), 2) << "once for each of the two frames";
    EXPECT_NE(GetMetalDeviceState().backBufferColor.texture, previous) << "a new drawable";
    device->Clear(kGfxClearColor, kRed, 1.0f, 0);
    device->PresentFrame();
    host.EndFrame();
    ASSERT_TRUE(host.WaitForCompletion(2));
    EXPECT_EQ(host.Layer()->presentedCount(), 2);
}

TEST_F(GfxDeviceMetalTest, ScissorStaysInsideAMipLevelTarget)
{
    RenderSurfaceHandle target = Color(8, 8, 1, kRTFormatARGB32, kSurfaceMipMaps);
    // The fourth argument selects mip level 1, so the pass covers 4x4 of the 8x8 surface.
    device->SetRenderTargets(1, &target, RenderSurfaceHandle(), 1, 0);
    device->Clear(kGfxClearColor, kGreen, 1.0f, 0);
    int viewport[4] = {};
    device->GetViewport(viewport);
    EXPECT_EQ(viewport[2], 4) << "the level's size";
    // The whole surface is wider than level 1: the rectangle sent is cut to the level.
    device->DisableScissor();
    // Metal rejects a scissor rectangle that reaches beyond the attachment, and the rectangle of
    // the whole surface would be 8 wide here. The encoder is open because the clear opened it.
    EXPECT_EQ(GetMetalDeviceState().encoder->scissorRect().width, 4u);
    EXPECT_FALSE(device->IsScissorEnabled());
    BackBuffer();
    Flush();
    EXPECT_TRUE(AllTexels(Level(TextureOf(target), 1, 4), {0, 255, 0, 255}));
    EXPECT_EQ(host.ValidationErrors(), 0);
}

TEST_F(GfxDeviceMetalTest, TexturesSetOutsideAPassAreBoundWhenItOpens)
{
    const uint8_t pixel[4] = {1, 2, 3, 4};
    const TextureID id = device->CreateTextureID();
    textures.push_back(id);
    device->UploadTexture2D(id, 2, pixel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0, 0);
    const int binds = counters->textureBinds.load();
    device->SetTexture(kShaderFragment, 0, 0, id, 2, 0.0f);
    EXPECT_EQ(counters->textureBinds.load(), binds) << "no encoder yet";
    EnsureRenderPassMetal();
    device->SetTexture(kShaderFragment, 0, 0, id, 2, 0.0f);
    // One bind in all is expected by now. Had the earlier call marked the slot as bound with no
    // encoder to bind on, the count would not have moved and the shader would have had no texture.
    EXPECT_EQ(counters->textureBinds.load(), binds + 1);
}

TEST_F(GfxDeviceMetalTest, DestroyingTheActiveTargetLeavesNoTargetBehind)
{
    RenderSurfaceHandle target = Color(8, 8, 1, kRTFormatARGB32);
    Target(target);
    device->Clear(kGfxClearColor, kGreen, 1.0f, 0);
    // The list's own handle is destroyed and then removed, so TearDown does not destroy the
    // surface again.
    device->DestroyRenderSurface(surfaces.back());
    surfaces.pop_back();
    EXPECT_FALSE(device->GetActiveRenderColorSurface(0).IsValid());
    // The pass on the destroyed target has to be gone as well, or later commands would go into an
    // encoder whose attachment no longer exists.
    EXPECT_EQ(GetMetalDeviceState().encoder, nullptr);
    // No target is active after the destruction, so one has to be set before the next clear.
    BackBuffer();
    device->Clear(kGfxClearColor, kRed, 1.0f, 0);
    EXPECT_TRUE(AllTexels(Screenshot(2, 2), {255, 0, 0, 255}));
}

TEST(MetalTextureEntryPoolTest, PagesHold255EntriesAndFreedEntriesComeBack)
{
    MetalTextureEntryPool pool;
    std::vector<MetalTextureEntry*> entries;
    // Fills the first page exactly, so a further allocation without a free would need a second
    // page.
    for (int i = 0; i < MetalTextureEntryPool::kEntriesPerPage; ++i)
        entries.push_back(pool.Allocate());
    EXPECT_EQ(pool.PageCount(), 1);
    // An entry from the middle of the page, so the pool has to find a freed slot anywhere in it
    // and not just at the end.
    MetalTextureEntry* freed = entries[100];
    pool.Free(freed);
    EXPECT_EQ(pool.Allocate(), freed) << "the page allocations come from has room again";
    // The reused entry filled the page again, so this one has to come from a new page and must
    // differ from all entries handed out before.
    MetalTextureEntry* next = pool.Allocate();
    EXPECT_EQ(pool.PageCount(), 2);
    EXPECT_EQ(std::find(entries.begin(), entries.end(), next), entries.end());
    // Entries come without a texture, and the one freed and handed out again is among those
    // checked.
    for (MetalTextureEntry* entry : entries)
        EXPECT_EQ(entry->texture, nullptr);
}
} // namespace
