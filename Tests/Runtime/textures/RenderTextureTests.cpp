// Render texture creation and activation on the recording device: the checks of Create with
// their texts, and the active target.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/DeviceResources.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/textures/RenderTexture.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace render_texture_tests
{
// Sets the device capabilities that the checks in Create consult, with a size limit of 2048, and a
// fresh texture. The capabilities are global, so the fixture saves them and puts them back for the
// tests that follow.
class RenderTextureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = GetDeviceCapabilities();
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.hasRenderToTexture = true;
        caps.hasRenderToCubemap = true;
        caps.maxRenderTextureSize = 2048;
        caps.supportsRenderTextureFormat[0] = true;
        caps.npotRT = 1;
        m_Texture = CreateObjectOfType<RenderTexture>();
    }

    void TearDown() override
    {
        // The texture goes first, while the device and the capabilities it was made under are
        // still in place.
        DestroySingleObject(m_Texture);
        GetDeviceCapabilities() = m_SavedCaps;
    }

    ScopedRecordingGfxDevice m_Device;
    DeviceCapabilities m_SavedCaps;
    RenderTexture* m_Texture = nullptr;
};

TEST_F(RenderTextureTest, CreateRefusesBadSettingsWithItsMessage)
{
    struct Case
    {
        int width;
        int height;
        int dimension;
        int format;
        const char* message;
    };
    // Each row breaks one rule. 100 x 100 is square but not a power of two, 128 x 64 the reverse;
    // 3000 exceeds the limit and, not being a power of two, is not halved into it. The last row
    // passes the checks and fails when the surfaces are made.
    const Case cases[] = {
        {0, 64, 2, 0, "RenderTexture.Create failed: width & height must be larger than 0"},
        {100, 100, 4, 0, "RenderTexture.Create failed: cube maps must be power of two and width must match height"},
        {128, 64, 4, 0, "RenderTexture.Create failed: cube maps must be power of two and width must match height"},
        {3000, 100, 2, 0, "RenderTexture.Create failed: requested size is too large."},
        {64, 64, 2, 5, "RenderTexture.Create failed: format unsupported."},
        // The recording device makes no surfaces.
        {64, 64, 2, 0, "RenderTexture.Create failed"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // All four settings are written again for each case, so nothing carries over. The setters
        // accept them because none of the cases leaves a created texture.
        m_Texture->SetWidth(cases[i].width);
        m_Texture->SetHeight(cases[i].height);
        m_Texture->SetDimension(cases[i].dimension);
        m_Texture->SetColorFormat(cases[i].format);
        ConsoleCapture console;
        EXPECT_FALSE(m_Texture->Create()) << "case " << i;
        EXPECT_NE(console.Text().find(cases[i].message), std::string::npos) << "case " << i << ": " << console.Text();
        EXPECT_FALSE(m_Texture->IsCreated());
    }

    // A power-of-two size beyond the device's limit halves without a message.
    m_Texture->SetWidth(4096);
    m_Texture->SetHeight(256);
    m_Texture->SetDimension(2);
    m_Texture->SetColorFormat(0);
    ConsoleCapture console;
    // The result is ignored, since this device cannot make the surfaces anyway. The size is
    // adjusted before that point: 4096 x 256 halves once to 2048 x 128, keeping the proportions.
    m_Texture->Create();
    EXPECT_EQ(m_Texture->GetDataWidth(), 2048);
    EXPECT_EQ(m_Texture->GetDataHeight(), 128);
}

TEST_F(RenderTextureTest, TexturesThatCannotBeMadeActivateTheBackBuffer)
{
    // A width of 0 makes Create fail, so there is nothing to bind and the active target is
    // reported as null, meaning the back buffer.
    m_Texture->SetWidth(0);
    ConsoleCapture console;
    EXPECT_TRUE(RenderTexture::SetActive(m_Texture));
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);

    // Switched off, render textures are never made.
    RenderTexture::SetEnabled(false);
    EXPECT_FALSE(RenderTexture::IsEnabled());
    EXPECT_EQ(RenderTexture::EnsureCreated(m_Texture), nullptr);
    // The switch is static and would otherwise stay off for later tests.
    RenderTexture::SetEnabled(true);
}

// The same checks on a device that makes surfaces: created textures refuse changes.
class CreatedRenderTextureTest : public RenderTextureTest
{
protected:
    void SetUp() override
    {
        // Has to come first: it creates the texture and sets the capabilities that the lines below
        // build on.
        RenderTextureTest::SetUp();
        m_Device->makeSurfaces = true;
        m_Texture->SetWidth(64);
        m_Texture->SetHeight(64);
        // Waking the texture enters it in the list that GetRenderTextures returns, as loading or
        // instantiating one would.
        m_Texture->AwakeFromLoad(kAwakeInstantiated);
    }
    void TearDown() override
    {
        // Unbinds the texture before the base class destroys it, so the active target does not
        // outlive its object.
        RenderTexture::SetActive(nullptr);
        RenderTextureTest::TearDown();
    }
};

TEST_F(CreatedRenderTextureTest, SettersRefuseChangesOnceCreated)
{
    struct Case
    {
        // The lambdas in the table capture nothing and so convert to this plain function pointer.
        void (*change)(RenderTexture&);
        const char* message;
    };
    const Case cases[] = {
        {[](RenderTexture& t) { t.SetWidth(32); }, "Resizing of render texture that is loaded not supported!"},
        {[](RenderTexture& t) { t.SetHeight(32); }, "Resizing of render texture that is loaded not supported!"},
        {[](RenderTexture& t) { t.SetDepthFormat(0); }, "Setting depth of render texture that is loaded not supported!"},
        {[](RenderTexture& t) { t.SetColorFormat(2); }, "Changing format of render texture that is loaded not supported!"},
        {[](RenderTexture& t) { t.SetDimension(4); },
         "Setting dimension of already created render texture is not supported!"},
        {[](RenderTexture& t) { t.SetAntiAliasing(4); },
         "Setting anti-aliasing of already created render texture is not supported!"},
        {[](RenderTexture& t) { t.SetMipMap(true); }, "Setting mipmap mode of render texture that is loaded not supported!"},
        {[](RenderTexture& t) { t.SetSRGBReadWrite(false); },
         "Changing srgb mode of render texture that is loaded not supported!"},
        {[](RenderTexture& t) { t.SetAntiAliasing(3); }, "Invalid antiAliasing value (must be 1, 2, 4 or 8)"},
    };
    // With mip maps supported, the refusal of SetMipMap can come only from the texture being
    // created.
    GetDeviceCapabilities().hasMipmappedRenderTextures = true;
    ASSERT_TRUE(m_Texture->Create());
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        ConsoleCapture console;
        cases[i].change(*m_Texture);
        EXPECT_NE(console.Text().find(cases[i].message), std::string::npos) << "case " << i << ": " << console.Text();
    }
    // These are the values from before the calls, so each refused setter left its field alone
    // rather than just logging.
    EXPECT_EQ(m_Texture->GetDataWidth(), 64);
    EXPECT_EQ(m_Texture->GetDataHeight(), 64);
    EXPECT_EQ(m_Texture->GetDepthFormat(), 2);
    EXPECT_EQ(m_Texture->GetColorFormat(), 0);
    EXPECT_EQ(m_Texture->GetDimension(), 2);
    EXPECT_EQ(m_Texture->GetAntiAliasing(), 1);
    EXPECT_FALSE(m_Texture->GetMipMap());

    // Unchanged values pass silently where the setter compares first.
    {
        ConsoleCapture console;
        // These setters return early on an equal value. The silence is not checked for the others,
        // such as SetWidth.
        m_Texture->SetAntiAliasing(1);
        m_Texture->SetDimension(2);
        m_Texture->SetMipMap(false);
        EXPECT_EQ(console.Text(), "");
    }
    // Not created, an invalid sample count is still refused; the rest is stored.
    m_Texture->Release();
    // Release ends the created state, so the setters store values again from here on.
    ConsoleCapture console;
    m_Texture->SetAntiAliasing(3);
    EXPECT_NE(console.Text().find("Invalid antiAliasing value (must be 1, 2, 4 or 8)"), std::string::npos);
    EXPECT_EQ(m_Texture->GetAntiAliasing(), 1);
    m_Texture->SetWidth(32);
    m_Texture->SetColorFormat(7);
    EXPECT_EQ(m_Texture->GetDataWidth(), 32);
    // Format 7 does not read back as 7: it is replaced by the default format of the device.
    EXPECT_EQ(m_Texture->GetColorFormat(), m_Device->GetDefaultRTFormat());
}

// The depth surface of a 2D render texture is sampled under the texture's second id, which
// a texture made before the device exists (loaded while the engine starts) holds as well.
TEST_F(CreatedRenderTextureTest, DepthSurfacesTakeTheSecondIdAlsoWhenMadeBeforeTheDevice)
{
    GetDeviceCapabilities().hasNativeDepthTexture = true;
    GfxDevice* device = GetGfxDevicePointer();
    // The texture is made with no device installed. The saved pointer goes back before anything
    // needs surfaces; the fixture's teardown relies on the device as well.
    SetGfxDevice(nullptr);
    RenderTexture* early = CreateObjectOfType<RenderTexture>();
    SetGfxDevice(device);
    early->SetWidth(32);
    early->SetHeight(32);
    // Both textures must behave alike, so the one made early has to have obtained its second id by
    // the time its surfaces are created.
    for (RenderTexture* texture : {m_Texture, early})
    {
        ASSERT_TRUE(texture->Create()) << (texture == early ? "made before the device" : "made with it");
        const TextureID depthID = texture->GetDepthSurfaceHandle().object->textureID;
        EXPECT_NE(depthID, 0u);
        // Colour and depth need different ids, since a shared one would make the two surfaces
        // indistinguishable when sampled.
        EXPECT_NE(depthID, texture->GetTextureID());
        EXPECT_EQ(texture->GetColorSurfaceHandle().object->textureID, texture->GetTextureID());
    }
    // The second ids must also differ between textures, or the depth surface of one would be
    // sampled as that of the other.
    EXPECT_NE(early->GetDepthSurfaceHandle().object->textureID, m_Texture->GetDepthSurfaceHandle().object->textureID);
    DestroySingleObject(early);
}

TEST_F(CreatedRenderTextureTest, GrabPixelsCutsTheRectangleToTheTexture)
{
    // The counter may already have moved, so the test compares against its value just before the
    // grab.
    const int changes = m_Device->GetLiveFrameStats().renderTargetChanges;
    // The rectangle covers x from -10 to 90. Cut to the 64-wide texture it becomes 0 to 64, while
    // the height of 50 fits and stays.
    m_Texture->GrabPixels(-10, 0, 100, 50);
    ASSERT_TRUE(m_Texture->IsCreated()) << "a grab makes the surfaces first";
    ASSERT_EQ(m_Device->grabs.size(), 1u);
    const RecordingGfxDevice::Grab& grab = m_Device->grabs[0];
    EXPECT_EQ(grab.color, m_Texture->GetColorSurfaceHandle().object);
    EXPECT_EQ(grab.depth, m_Texture->GetDepthSurfaceHandle().object);
    EXPECT_EQ((std::array<int, 4>{grab.x, grab.y, grab.width, grab.height}), (std::array<int, 4>{0, 0, 64, 50}));
    EXPECT_EQ(m_Device->GetLiveFrameStats().renderTargetChanges, changes + 1);

    // Multisampled, the grab goes to the resolved surface.
    RenderTexture* multisampled = CreateObjectOfType<RenderTexture>();
    GetDeviceCapabilities().hasMultisampledRenderToTexture = true;
    multisampled->SetAntiAliasing(4);
    // Rows -5 to 5 are asked for, and the part below zero is dropped, which leaves a height of 5.
    multisampled->GrabPixels(0, -5, 10, 10);
    ASSERT_EQ(m_Device->grabs.size(), 2u);
    EXPECT_EQ(m_Device->grabs[1].color, multisampled->GetResolvedColorSurfaceHandle().object);
    EXPECT_EQ(m_Device->grabs[1].height, 5);
    DestroySingleObject(multisampled);
}

TEST_F(CreatedRenderTextureTest, DiscardsReachEverySurfaceThatExists)
{
    m_Texture->DiscardContents();
    EXPECT_TRUE(m_Device->discards.empty()) << "nothing to discard before creation";
    GetDeviceCapabilities().hasMultisampledRenderToTexture = true;
    m_Texture->SetAntiAliasing(2);
    ASSERT_TRUE(m_Texture->Create());
    m_Texture->DiscardContents();
    // The expected order is colour, resolved colour, depth. The resolved surface is a separate
    // entry because the texture has two samples.
    const std::vector<RenderSurfaceBase*> all = {m_Texture->GetColorSurfaceHandle().object,
                                                 m_Texture->GetResolvedColorSurfaceHandle().object,
                                                 m_Texture->GetDepthSurfaceHandle().object};
    EXPECT_EQ(m_Device->discards, all);
    m_Device->discards.clear();
    // The two flags select colour and depth. With just the second set, neither the colour surface
    // nor the resolved one may be discarded.
    RenderTexture::DiscardSurfaceContents(m_Texture, false, true);
    EXPECT_EQ(m_Device->discards, std::vector<RenderSurfaceBase*>{all[2]});
}

TEST_F(CreatedRenderTextureTest, ReleaseAllDropsEverySurfaceAndBindsTheBackBuffer)
{
    // A second texture that is created but not bound, so the release has to walk the whole list
    // and not just the active target.
    RenderTexture* second = CreateObjectOfType<RenderTexture>();
    second->SetWidth(32);
    second->SetHeight(32);
    second->AwakeFromLoad(kAwakeInstantiated);
    EXPECT_EQ(RenderTexture::GetRenderTextures().First()->GetOwner(), second) << "the last awoken first";
    ASSERT_TRUE(second->Create());
    // m_Texture was not created yet; activating it does that. The result tells whether the binding
    // changed, which is why the repeated call gives false.
    ASSERT_TRUE(RenderTexture::SetActive(m_Texture));
    EXPECT_FALSE(RenderTexture::SetActive(m_Texture)) << "already bound";
    // Two textures with a colour and a depth surface each.
    ASSERT_EQ(m_Device->liveSurfaces, 4);

    // The device's reset reaches it through its reload table.
    ConsoleCapture console;
    ReloadDeviceResources(kReloadRenderTextures);
    EXPECT_EQ(console.Text(), "") << "the back buffer is bound before the release";
    EXPECT_EQ(m_Device->liveSurfaces, 0);
    EXPECT_FALSE(m_Texture->IsCreated());
    EXPECT_FALSE(second->IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    // The next activation makes them again.
    EXPECT_TRUE(RenderTexture::SetActive(m_Texture));
    EXPECT_TRUE(m_Texture->IsCreated());
    DestroySingleObject(second);
}

TEST_F(CreatedRenderTextureTest, MemoryEstimateCountsTheSamples)
{
    m_Texture->Release();
    m_Texture->SetWidth(256);
    m_Texture->SetHeight(256);
    // 256 * 256 pixels at 4 bytes of colour and 4 of depth: 65536 * 8 = 524288. The estimate comes
    // from the settings, as the texture has no surfaces here.
    EXPECT_EQ(m_Texture->GetRuntimeMemorySize(), 524288);
    m_Texture->SetAntiAliasing(4);
    // Both colour and depth are stored for each of the 4 samples.
    EXPECT_EQ(m_Texture->GetRuntimeMemorySize(), 4 * 524288);
}

TEST(RenderTextureMemory, SizeOfColourAndDepth)
{
    EXPECT_EQ(GetRenderTextureMemorySize(256, 256, 1, 0, 2, 2, false), 524288);
    // Format 2 takes 8 bytes a pixel, there is no depth, and a cube has 6 faces.
    EXPECT_EQ(GetRenderTextureMemorySize(64, 64, 1, 2, 0, 4, false), 64 * 64 * 8 * 6);
    // Past 32 bits: a 4096 cube of 16-byte pixels with mips, no depth.
    DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool savedMips = caps.hasMipmappedRenderTextures;
    caps.hasMipmappedRenderTextures = true;
    // 4096 * 4096 * 16 bytes * 6 faces is 1610612736, and the mip chain adds a third, giving
    // 2147483648. That is one more than a signed 32-bit integer holds, so the sum has to be done
    // in 64 bits.
    EXPECT_EQ(GetRenderTextureMemorySize(4096, 4096, 1, 11, 0, 4, true), int64_t(2147483648));
    // This test has no fixture to restore the global capabilities, so it does so itself.
    caps.hasMipmappedRenderTextures = savedMips;
}

namespace
{
// The stored form as the data writer lays it out: name, five ints, three bools, padding, sampler.
Bytes StoredRenderTexture(int width, int height, int antiAliasing, int depthFormat, int colorFormat)
{
    // The offsets that follow from this layout: name length at 0, the five ints at 4 to 23, the
    // flags at 24 to 27, then filter at 28, anisotropy at 32, mip bias at 36 and wrap mode at 40,
    // 44 bytes in all. The test below patches bytes 28 and 40 by these positions.
    Bytes bytes;
    AppendValue<int32_t>(bytes, 0); // empty name
    for (int32_t value : {width, height, antiAliasing, depthFormat, colorFormat})
        AppendValue<int32_t>(bytes, value);
    // The fourth byte brings the three flags to a multiple of four, so the ints after them stay
    // aligned.
    for (uint8_t flag : {uint8_t(0), uint8_t(1), uint8_t(0), uint8_t(0)}) // mip map, generate mips, sRGB, padding
        AppendValue<uint8_t>(bytes, flag);
    AppendValue<int32_t>(bytes, 0);  // point filter
    AppendValue<int32_t>(bytes, 1);  // anisotropy
    AppendValue<float>(bytes, 0.0f); // mip bias
    AppendValue<int32_t>(bytes, 0);  // repeat
    return bytes;
}

// Feeds the bytes through the same read path as a data file. It does not wake the texture; callers
// do that themselves, which lets them change settings in between.
void ReadRenderTexture(RenderTexture& texture, const Bytes& bytes)
{
    // The reader works on this array through the cache, so both are declared before it and live
    // until the transfer is done.
    DynamicArray<uint8_t> array = ToArray(bytes);
    MemoryCacheReader cache(array);
    BinaryReadTransfer reader;
    reader.GetCachedReader().InitRead(cache, 0, array.size());
    texture.VirtualTransferRead(reader);
}
} // namespace

TEST_F(RenderTextureTest, StoredFormLoadsIntoRange)
{
    // What this class writes is what the writer lays out.
    m_Texture->SetWidth(100);
    m_Texture->SetHeight(60);
    DynamicArray<uint8_t> array;
    MemoryCacheWriter writerCache(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(writerCache);
    m_Texture->VirtualTransferWrite(writer);
    // Flushes what the cached writer still holds; the array is complete only after this.
    writer.GetCachedWriter().Finish();
    Bytes expected = StoredRenderTexture(100, 60, 1, 2, 0);
    // The low byte of the little-endian filter value. StoredRenderTexture writes 0 here and for
    // the wrap mode, so the two defaults of a new texture are patched in.
    expected[28] = 1; // bilinear, as a new texture has it
    expected[40] = 1; // clamp
    EXPECT_EQ(ToBytes(array), expected);

    struct Case
    {
        int width, height, antiAliasing, colorFormat;
        int loadedWidth, loadedHeight, loadedAntiAliasing, wrap;
    };
    // Stored values can be anything, so loading corrects them: width 0 becomes 1, and 16 samples
    // become 8 while 0 become 1. The last column is the wrap mode, stored as 0 for repeat and
    // turned to 1 for clamp where repeat is not possible.
    const Case cases[] = {
        {0, 64, 16, 0, 1, 64, 8, 0},   // sides and samples brought into range; power-of-two sides keep repeat
        {64, 64, 0, 0, 64, 64, 1, 0},
        {100, 64, 1, 0, 100, 64, 1, 1}, // other sides cannot repeat
        {64, 64, 1, 1, 64, 64, 1, 1},   // depth formats always clamp
    };
    for (const Case& c : cases)
    {
        RenderTexture* loaded = CreateObjectOfType<RenderTexture>();
        ReadRenderTexture(*loaded, StoredRenderTexture(c.width, c.height, c.antiAliasing, 2, c.colorFormat));
        // Reading alone is not the end of a load, so the corrected values are checked after the
        // texture has been woken.
        loaded->AwakeFromLoad(kAwakeLoadedThreaded);
        EXPECT_EQ(loaded->GetDataWidth(), c.loadedWidth) << c.width;
        EXPECT_EQ(loaded->GetDataHeight(), c.loadedHeight) << c.width;
        EXPECT_EQ(loaded->GetAntiAliasing(), c.loadedAntiAliasing) << c.width;
        EXPECT_EQ(loaded->GetSettings().m_WrapMode, c.wrap) << c.width;
        DestroySingleObject(loaded);
    }

    // A cube map is made square; a half-float format filters by point without linear half floats.
    GetDeviceCapabilities().hasHalfFloatLinear = false;
    RenderTexture* cube = CreateObjectOfType<RenderTexture>();
    ReadRenderTexture(*cube, StoredRenderTexture(64, 32, 1, 2, 2));
    // The dimension is not part of the stored bytes, so it is set between reading and waking. The
    // 64 x 32 texture then wakes as a cube whose height follows its width.
    cube->SetDimension(4);
    cube->AwakeFromLoad(kAwakeLoadedThreaded);
    EXPECT_EQ(cube->GetDataHeight(), 64);
    EXPECT_EQ(cube->GetSettings().m_FilterMode, 0);
    DestroySingleObject(cube);
}

TEST_F(RenderTextureTest, TexelSignAndGlobalBinding)
{
    m_Texture->SetWidth(64);
    m_Texture->SetHeight(32);
    m_Texture->SetTexelSizeYSign(false);
    EXPECT_FLOAT_EQ(m_Texture->GetTexelSizeY(), -1.0f / 32);
    // A repeated call with the same sign must not flip the value back.
    m_Texture->SetTexelSizeYSign(false);
    EXPECT_FLOAT_EQ(m_Texture->GetTexelSizeY(), -1.0f / 32) << "negated only when the sign differs";
    m_Texture->SetTexelSizeYSign(true);
    EXPECT_FLOAT_EQ(m_Texture->GetTexelSizeY(), 1.0f / 32);

    const int property = InternPropertyName("_RenderTextureTestsGlobal");
    ShaderLab::PropertySheet& global = ShaderLab::GetGlobalPropertySheet();
    // A scale other than 1 is put in the slot first, so the check below shows that binding the
    // texture resets it instead of leaving it alone.
    global.SetTextureScale(property, 2.0f, 3.0f);
    m_Texture->SetGlobalShaderProperty(property);
    const TexEnv* slot = global.GetTexEnv(property);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetTexture(), m_Texture);
    EXPECT_TRUE(slot->IsIdentityMatrix());
    EXPECT_EQ(slot->GetMatrixProperty(), -1);
    EXPECT_EQ((std::array<float, 4>{slot->GetScaleX(), slot->GetScaleY(), slot->GetOffsetX(), slot->GetOffsetY()}),
              (std::array<float, 4>{1, 1, 0, 0}));
    // The global sheet is shared by the whole process and would keep pointing at the texture that
    // TearDown destroys.
    global.Clear();
}

TEST_F(RenderTextureTest, SRGBWritesFollowTheColourSpaceAndTheTarget)
{
    const ActiveColorSpaceQuery saved = GetActiveColorSpaceQuery();
    // Drops calls recorded while the fixture was set up, since the whole list is compared at the
    // end.
    m_Device->ClearCalls();
    RenderTexture::SetSRGBWrite(nullptr); // gamma space: off
    // A query returning 1 reports linear colour space. It applies to the three calls that follow.
    SetActiveColorSpaceQuery([] { return 1; });
    RenderTexture::SetSRGBWrite(nullptr);   // the back buffer in linear space: on
    RenderTexture::SetSRGBWrite(m_Texture); // a texture without sRGB: off
    m_Texture->SetSRGBReadWrite(true);
    // sRGB writing is on here because both conditions hold: linear space and a texture marked as
    // sRGB.
    RenderTexture::SetSRGBWrite(m_Texture);
    // The query is global, so it is put back before the comparison.
    SetActiveColorSpaceQuery(saved);
    EXPECT_EQ(m_Device->calls, (std::vector<std::string>{"SetSRGBWrite(0)", "SetSRGBWrite(1)", "SetSRGBWrite(0)",
                                                         "SetSRGBWrite(1)"}));
}
}
