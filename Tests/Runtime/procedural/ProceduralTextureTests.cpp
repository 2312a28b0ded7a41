// Procedural textures: format codes and the lightmap format, baked outputs, and stored baked
// data uploaded at awake only when its size describes it (recording device).
#include <cstring>

#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Tests/Runtime/procedural/ProceduralTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace ProceduralTests
{
// The device is in place before SetUp and until after TearDown, so it also sees the placeholders
// made by MakeTexture.
class ProceduralTextureTest : public ProceduralTest
{
protected:
    ScopedRecordingGfxDevice m_Device;
};

TEST_F(ProceduralTextureTest, FormatCodesAndTheLightmapFormatResolveAsStored)
{
    struct Case
    {
        int format;
        int lightmapFormat;
        int storedFormat;
        int textureFormat;
        int storedLightmapFormat;
    };
    // Most codes come back as they were stored. The exceptions are format 7, which falls back to 0
    // and its PVRTC format, and lightmap format 3, which becomes 4.
    const Case cases[] = {
        {0, 0, 0, kTexFormatPVRTC_RGBA4, 0}, {1, 0, 1, kTexFormatRGBA32, 0}, {2, 0, 2, kTexFormatPVRTC_RGB4, 0},
        {3, 0, 3, kTexFormatRGBA32, 0},      {7, 0, 0, kTexFormatPVRTC_RGBA4, 0}, {1, 3, 1, kTexFormatRGBA32, 4},
    };
    constexpr int32_t kMipmapsMarker = 0x5A5A;
    for (const Case& c : cases)
    {
        // Written with format 1 whatever the case asks for, so that the marker followed by 1 is
        // the pattern to look for in the bytes.
        ProceduralTexture* written = MakeTexture(kDiffuseOutput, 1, c.lightmapFormat);
        written->SetMipmaps(kMipmapsMarker);
        DynamicArray<uint8_t> data(kMemTempAlloc);
        WriteObjectToMemory(*written, data, 0);
        // "Format" follows m_Mipmaps: the stored code is put there as a file would hold it.
        bool placed = false;
        // The search moves one byte at a time and copies with memcpy, so it assumes no alignment
        // of the field. The bound at + 8 keeps both words inside the data.
        for (size_t at = 0; at + 8 <= data.size() && !placed; ++at)
        {
            int32_t words[2];
            std::memcpy(words, data.data() + at, 8);
            if (words[0] == kMipmapsMarker && words[1] == 1)
            {
                // Only the second word is replaced. The marker in front of it stays as written.
                std::memcpy(data.data() + at + 4, &c.format, 4);
                placed = true;
            }
        }
        ASSERT_TRUE(placed);
        ProceduralTexture* read = MakeTexture(kDiffuseOutput);
        ReadObjectFromMemory(*read, data, 0);
        // The codes are compared after this step, so the expected values are those left once
        // loading has resolved the formats.
        read->AwakeFromLoadThreaded();
        EXPECT_EQ(read->GetFormat(), c.storedFormat) << c.format;
        EXPECT_EQ(read->GetTextureFormat(), c.textureFormat) << c.format;
        EXPECT_EQ(read->GetLightmapFormat(), c.storedLightmapFormat) << c.lightmapFormat;
    }
}

TEST_F(ProceduralTextureTest, AnOwnerThatBakesKeeps32BitOutputsAsBakedDataButNeverPVRTC)
{
    MakeQueue(false);
    MaterialSetup setup;
    setup.package = MakePackage(TilePrototypes());
    ProceduralTexture* rgba = MakeTexture(kDiffuseOutput, 1);
    ProceduralTexture* pvrtc = MakeTexture(kDiffuseOutput, 0);
    setup.textures = {rgba, pvrtc};
    setup.inputs = {TintInput(1, 0, 0, 1)};
    setup.flags = kProceduralBakeOutputs;
    // MakeMaterial gives both textures their owner, and through it the upload can see the bake
    // flag.
    MakeMaterial(setup);

    for (ProceduralTexture* texture : {rgba, pvrtc})
    {
        // The size follows each texture's own format. For RGBA32 it is 4 * 4 * 4 = 64 bytes, the
        // amount expected as baked data below.
        const int bytes = CalculateMipChainSize(4, 4, texture->GetTextureFormat(), 1);
        std::vector<uint8_t> pixels(bytes, 9);
        // The image borrows the vector's memory, so the vector has to live until the upload
        // returns.
        ProceduralGeneratedImage image{pixels.data(), 4, 4, 1};
        texture->UploadSubstanceTexture(image);
    }
    EXPECT_EQ(rgba->GetBakedData().size(), 64u);
    EXPECT_EQ(rgba->GetBakedParameters().width, 4);
    EXPECT_EQ(rgba->GetBakedParameters().textureFormat, kTexFormatRGBA32);
    // The PVRTC output went through the same upload under the same owner, but leaves neither bytes
    // nor a width behind.
    EXPECT_TRUE(pvrtc->GetBakedData().empty());
    EXPECT_EQ(pvrtc->GetBakedParameters().width, 0);
}

TEST_F(ProceduralTextureTest, StoredBakedDataUploadsAtAwakeOnlyWhenItsSizeDescribesIt)
{
    struct Case
    {
        // The chain adds up as 64 + 16 + 4 = 84. The refused rows are one byte short, a single
        // level claiming to be three, and nine levels where 4 x 4 has three.
        size_t bytes;
        int mipLevels;
        bool uploaded;
    };
    // 4 x 4 RGBA32: 64 bytes for one level, 84 for the chain of three.
    const Case cases[] = {{64, 1, true}, {84, 3, true}, {63, 1, false}, {64, 3, false}, {84, 9, false}};
    for (const Case& c : cases)
    {
        ProceduralTexture* texture = MakeTexture(kDiffuseOutput);
        // Drops the placeholder that MakeTexture left, so an upload seen later comes from waking
        // the texture.
        texture->ReleaseDeviceTexture();
        texture->SetBakedData(std::vector<uint8_t>(c.bytes, 3), TextureParameters{4, 4, c.mipLevels, kTexFormatRGBA32});
        m_Device->textureUploads.clear();
        ConsoleCapture console;
        texture->AwakeFromLoad(kAwakeLoadedFromDisk);
        EXPECT_EQ(texture->GetUploadState() == kProceduralBakedUploaded, c.uploaded) << c.bytes << " " << c.mipLevels;
        EXPECT_EQ(m_Device->textureUploads.size(), c.uploaded ? 1u : 0u);
        if (c.uploaded)
        {
            EXPECT_EQ(texture->GetDataWidth(), 4);
            EXPECT_EQ(texture->CountMipmaps(), c.mipLevels);
            // The bytes are given up once they are on the device, while the width and level count
            // remain known.
            EXPECT_TRUE(texture->GetBakedData().empty());
        }
        else
        {
            // Refused data has to be reported on the console and not passed over in silence.
            EXPECT_NE(console.Text().find("baked data that does not match its size"), std::string::npos);
        }
    }
}
}
