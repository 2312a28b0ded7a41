// Texture2D on the recording device: initialisation checks, device sizes and the scaled and
// padded uploads, the quality's skipped levels, the pending-upload list, readability and
// reload, and the stored form (round trip and refused sizes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/memory/DefaultAllocator.h"
#include "Runtime/core/memory/LowLevelAllocator.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/graphics/compression/DecodeCompressedImage.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/Texture2DInternal.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace texture2d_tests
{
class Texture2DTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = GetDeviceCapabilities();
        m_SavedQuality = Texture::GetGlobalTextureQuality();
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.npot = 2;
        caps.npotRoundsCompressedMips = false;
    }

    void TearDown() override
    {
        for (Texture2D* texture : m_Textures)
            DestroySingleObject(texture);
        Texture::SetGlobalTextureQuality(m_SavedQuality, false);
        GetDeviceCapabilities() = m_SavedCaps;
    }

    Texture2D* MakeTexture()
    {
        m_Textures.push_back(CreateObjectOfType<Texture2D>());
        return m_Textures.back();
    }

    // An RGBA32 image whose pixel (x, y) is (x, y, x + y, 255).
    Texture2D* MakeGradient(int width, int height, int flags = 0)
    {
        Texture2D* texture = MakeTexture();
        EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32, flags));
        uint8_t* data = texture->GetRawImageData();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                uint8_t* vader = data + (y * width + x) * 4;
                vader[0] = static_cast<uint8_t>(x);
                vader[1] = static_cast<uint8_t>(y);
                vader[2] = static_cast<uint8_t>(x + y);
                vader[3] = 255;
            }
        return texture;
    }

    ScopedRecordingGfxDevice m_Device;
    DeviceCapabilities m_SavedCaps;
    int m_SavedQuality = 0;
    std::vector<Texture2D*> m_Textures;
};

TEST_F(Texture2DTest, InitTextureChecksSidesAndFormat)
{
    struct Case
    {
        int width;
        int height;
        int format;
        bool succeeds;
        const char* message;
    };
    const Case cases[] = {
        {10001, 1, kTexFormatRGBA32, false, "Texture has out of range width / height"},
        {1, -1, kTexFormatRGBA32, false, "Texture has out of range width / height"},
        {4, 4, 0, false, "TextureFormat is invalid!"},
        {4, 4, 15, false, "TextureFormat is invalid!"},
        {0, 0, kTexFormatRGBA32, true, ""},
        {10000, 1, kTexFormatAlpha8, true, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        Texture2D* texture = MakeTexture();
        ConsoleCapture console;
        EXPECT_EQ(texture->InitTexture(cases[i].width, cases[i].height, cases[i].format, 0), cases[i].succeeds)
            << "case " << i;
        if (cases[i].succeeds)
            EXPECT_EQ(console.Text(), "") << "case " << i;
        else
            EXPECT_NE(console.Text().find(cases[i].message), std::string::npos) << "case " << i << console.Text();
    }
    Texture2D* empty = MakeTexture();
    ASSERT_TRUE(empty->InitTexture(0, 0, kTexFormatRGBA32, 0));
    EXPECT_EQ(empty->GetCompleteImageSize(), 0);
    EXPECT_EQ(empty->GetDimension(), 2);
}

TEST_F(Texture2DTest, WithoutNonPowerOfTwoSupportUploadsAScaledAndAPaddedCopy)
{
    GetDeviceCapabilities().npot = 0;
    Texture2D* texture = MakeGradient(100, 60);
    EXPECT_EQ(texture->GetGLWidth(), 128);
    EXPECT_EQ(texture->GetGLHeight(), 64);
    EXPECT_FLOAT_EQ(texture->GetTexelSizeX(), 1.0f / 128);
    EXPECT_FLOAT_EQ(texture->GetTexelSizeY(), 1.0f / 64);

    texture->Apply(false, false);
    const auto& uploads = m_Device->textureUploads;
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].texture, texture->GetScaledTextureID());
    EXPECT_EQ(uploads[0].width, 128);
    EXPECT_EQ(uploads[0].height, 64);
    EXPECT_EQ(uploads[0].flags, kUploadTextureCreate);
    EXPECT_EQ(uploads[1].texture, texture->GetUnscaledTextureID());
    EXPECT_EQ(texture->GetTextureID(), texture->GetUnscaledTextureID());
    ASSERT_EQ(uploads[1].bytes.size(), 128u * 64u * 4u);
    // The padded copy holds the image at the corner, its last column and row repeated.
    auto padded = [&](int x, int y) { return uploads[1].bytes.data() + (y * 128 + x) * 4; };
    EXPECT_EQ(std::memcmp(padded(37, 21), texture->GetRawImageData() + (21 * 100 + 37) * 4, 4), 0);
    EXPECT_EQ(std::memcmp(padded(127, 10), padded(99, 10), 4), 0);
    EXPECT_EQ(std::memcmp(padded(50, 63), padded(50, 59), 4), 0);
    EXPECT_EQ(std::memcmp(padded(127, 63), padded(99, 59), 4), 0);

    // A second upload replaces both device textures.
    m_Device->textureUploads.clear();
    texture->Apply(false, false);
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].flags, 0u);
    EXPECT_EQ(uploads[1].flags, 0u);
}

TEST_F(Texture2DTest, DeviceSizesFollowTheDeviceAndTheFormat)
{
    // Restricted support: a non-power-of-two texture without mips keeps its size and clamps.
    GetDeviceCapabilities().npot = 1;
    Texture2D* restricted = MakeGradient(100, 60);
    EXPECT_EQ(restricted->GetGLWidth(), 100);
    EXPECT_EQ(restricted->GetSettings().m_WrapMode, kTexWrapClamp);

    // Full support still rounds block formats up to whole blocks.
    GetDeviceCapabilities().npot = 2;
    Texture2D* blocks = MakeTexture();
    ASSERT_TRUE(blocks->InitTexture(30, 30, kTexFormatDXT1, 0));
    EXPECT_EQ(blocks->GetGLWidth(), 32);
    EXPECT_EQ(blocks->GetGLHeight(), 32);
    EXPECT_EQ(blocks->GetSettings().m_WrapMode, kTexWrapRepeat);

    EXPECT_TRUE(IsNPOTTextureAllowed(true));
    GetDeviceCapabilities().npot = 1;
    EXPECT_FALSE(IsNPOTTextureAllowed(true));
    EXPECT_TRUE(IsNPOTTextureAllowed(false));
    EXPECT_EQ(GetDeviceTextureSize(100, true, kTexFormatRGBA32), 128);
    EXPECT_EQ(GetDeviceTextureSize(0, true, kTexFormatRGBA32), 0);
}

// The largest texture rounded up to power-of-two sides (10000 becomes 16384) is sized whole, so
// that its device copy is refused instead of made at a wrapped size.
TEST(Texture2DSizesTest, ThePaddedCopyOfTheLargestTextureIsSizedPastTheIntRange)
{
    EXPECT_EQ(texture2d_internal::ImageSizeOfChain(16384, 16384, kTexFormatARGBFloat, false), uint64_t{1} << 32);
    EXPECT_EQ(texture2d_internal::ImageSizeOfChain(16384, 16384, kTexFormatARGBFloat, true), 5726623056u);
    EXPECT_EQ(texture2d_internal::ImageSizeOfChain(16384, 16384, kTexFormatRGBAHalf, true), 2863311528u);
    EXPECT_EQ(texture2d_internal::ImageSizeOfChain(10000, 10000, kTexFormatARGBFloat, true), 2133325968u);
}

TEST_F(Texture2DTest, PaddedOnlyLightmapFormatUploadsOneImage)
{
    GetDeviceCapabilities().npot = 0;
    Texture2D* texture = MakeGradient(100, 60);
    texture->SetLightmapFormat(kLightmapFormatPaddedOnly);
    texture->Apply(false, false);
    const auto& uploads = m_Device->textureUploads;
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].width, 128);
    EXPECT_EQ(uploads[0].usageMode, kLightmapFormatPaddedOnly);
    // The padded image: the corner pixel repeated beyond the data.
    EXPECT_EQ(std::memcmp(uploads[0].bytes.data() + (63 * 128 + 127) * 4, texture->GetRawImageData() + (59 * 100 + 99) * 4,
                          4),
              0);
    EXPECT_FALSE(texture->IsUnscaledUploaded());
}

TEST_F(Texture2DTest, GlobalQualitySkipsTopLevelsOfMipmappedTexturesOnly)
{
    Texture::SetGlobalTextureQuality(2, false);
    Texture2D* mipmapped = MakeGradient(256, 256, kTextureInitMipMap);
    Texture2D* plain = MakeGradient(256, 256, 0);
    mipmapped->Apply(false, false);
    plain->Apply(false, false);
    const auto& uploads = m_Device->textureUploads;
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].mipCount, 9);
    EXPECT_EQ(uploads[0].skippedLevels, 2);
    EXPECT_EQ(uploads[1].skippedLevels, 0);
}

TEST_F(Texture2DTest, PendingUploadsHappenOnceAndForgetDestroyedTextures)
{
    Texture2D* queued = MakeGradient(4, 4);
    Texture2D* destroyed = MakeGradient(8, 8);
    queued->AwakeFromLoadThreaded();
    destroyed->AwakeFromLoadThreaded();
    DestroySingleObject(destroyed);
    m_Textures.pop_back();

    Texture2D::UploadPendingTextures();
    ASSERT_EQ(m_Device->textureUploads.size(), 1u);
    EXPECT_EQ(m_Device->textureUploads[0].width, 4);
    EXPECT_TRUE(queued->IsUploaded());

    // Awoken after the upload: nothing more; the list is empty.
    queued->AwakeFromLoad(kAwakeLoadedThreaded);
    Texture2D::UploadPendingTextures();
    EXPECT_EQ(m_Device->textureUploads.size(), 1u);
}

TEST_F(Texture2DTest, NonReadableTexturesDropTheirPixelsAndKeepTheDeviceCopy)
{
    Texture2D* texture = MakeGradient(4, 4);
    texture->Apply(false, true);
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    EXPECT_EQ(texture->GetCompleteImageSize(), 0);
    EXPECT_TRUE(texture->IsUploaded());

    texture->UnloadFromGfxDevice(false);
    EXPECT_TRUE(texture->IsUploaded());
    EXPECT_TRUE(m_Device->deletedTextures.empty());

    ConsoleCapture console;
    EXPECT_FALSE(texture->Resize(8, 8, kTexFormatRGBA32, false));
    EXPECT_NE(console.Text().find("Texture is not readable."), std::string::npos);
    EXPECT_EQ(texture->GetDataWidth(), 4);

    texture->UnloadFromGfxDevice(true);
    EXPECT_FALSE(texture->IsUploaded());
}

TEST_F(Texture2DTest, RebuildingMipmapsOfBlockDataIsRefused)
{
    Texture2D* texture = MakeTexture();
    ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatDXT5, kTextureInitMipMap));
    const std::vector<uint8_t> before(texture->GetRawImageData(),
                                      texture->GetRawImageData() + texture->GetCompleteImageSize());
    ConsoleCapture console;
    texture->RebuildMipMap();
    EXPECT_NE(console.Text().find("Rebuilding mipmaps of compressed textures is not supported"), std::string::npos);
    EXPECT_EQ(std::memcmp(before.data(), texture->GetRawImageData(), before.size()), 0);
}

// The software decoder takes neither DXT nor ATC, EAC or ASTC; a readable texture in one of
// them still reads: the call succeeds and the destination keeps what it held, on both the
// direct path (sides a multiple of the block) and the one through a rounded-up buffer.
TEST_F(Texture2DTest, DecodingBlockFormatsTheDecoderDoesNotTakeSucceedsAndLeavesTheDestination)
{
    const int formats[] = {kTexFormatDXT1, kTexFormatDXT5, kTexFormatATC_RGBA8, kTexFormatEAC_RG,
                           kTexFormatASTC_RGBA_6x6};
    for (int format : formats)
        for (int side : {12, 5})
        {
            Texture2D* texture = MakeTexture();
            ASSERT_TRUE(texture->InitTexture(side, side, format, 0)) << format;
            const int minimum = std::max(GetMinimumMipSizeForFormat(format), 1);
            const int decodedSide = std::max(side, minimum);
            std::vector<uint8_t> pixels(static_cast<size_t>(decodedSide) * decodedSide * 4, 0x5A);
            ConsoleCapture console;
            EXPECT_TRUE(texture->DecodeMipToRGBA32(0, pixels.data())) << format << " " << side;
            EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint8_t b) { return b == 0x5A; }))
                << format << " " << side;
            EXPECT_EQ(console.Text(), "") << format;
        }

    // A level the data does not have and a texture without pixels still fail.
    Texture2D* texture = MakeTexture();
    ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatDXT1, 0));
    std::vector<uint8_t> pixels(8 * 8 * 4);
    EXPECT_FALSE(texture->DecodeMipToRGBA32(1, pixels.data()));
    EXPECT_FALSE(MakeTexture()->DecodeMipToRGBA32(0, pixels.data()));
}

// A 6 x 6 ETC2 level keeps 18 (RGBA8: 36) bytes of its four blocks' 32 (64): the rest of the
// blocks decodes as zeros, not from the next image's bytes, both when the level is decoded
// to RGBA32 and when it is extracted for an upload.
TEST_F(Texture2DTest, ETC2LevelsWithPartialBlocksDecodeOnlyTheirOwnBytes)
{
    for (int format : {kTexFormatETC2_RGB, kTexFormatETC2_RGBA8})
    {
        Texture2D* texture = MakeTexture();
        ASSERT_TRUE(texture->InitTexture(6, 6, format, 0, 2));
        const int stored = texture->GetCompleteImageSize();
        ASSERT_EQ(stored, CalculateImageSize(6, 6, format));
        uint8_t* data = texture->GetRawImageData();
        for (int i = 0; i < stored; ++i)
            data[i] = static_cast<uint8_t>(0x31 * i + 7);
        std::fill(data + stored, data + 2 * stored, uint8_t{0xA5});

        std::vector<uint8_t> blocks(format == kTexFormatETC2_RGBA8 ? 64 : 32, 0);
        std::copy(data, data + stored, blocks.begin());
        std::vector<uint32_t> expected(8 * 8);
        ASSERT_TRUE(DecodeCompressedImage(format, 8, 8, blocks.data(), 8, 8, expected.data()));
        const auto expectTopLeft = [&](const uint8_t* pixels, int rowBytes, const char* road) {
            for (int y = 0; y < 6; ++y)
                EXPECT_EQ(std::memcmp(pixels + y * rowBytes, &expected[y * 8], 6 * 4), 0)
                    << road << " " << format << " row " << y;
        };

        std::vector<uint8_t> decoded(6 * 6 * 4);
        ASSERT_TRUE(texture->DecodeMipToRGBA32(0, decoded.data()));
        expectTopLeft(decoded.data(), 6 * 4, "DecodeMipToRGBA32");
        std::vector<uint8_t> extracted(6 * 6 * 4);
        ImageView view(6, 6, 6 * 4, kTexFormatRGBA32, extracted.data());
        ASSERT_TRUE(texture->ExtractImage(view, 0));
        expectTopLeft(extracted.data(), 6 * 4, "ExtractImage");
    }
}

// A texture's pixels and its upload copies are Texture memory unless the texture itself
// belongs to the texture cache: the allocator behind each label sees exactly its own blocks.
TEST_F(Texture2DTest, ImageDataIsTextureCacheMemoryOnlyForTextureCacheTextures)
{
    if (!kAllocatorRoutingEnabled)
        GTEST_SKIP() << "every label goes to the system heap in this build";
    // Static: they must outlive any block they serve; the labels get their allocators back below.
    static DarevDefaultAllocator<LowLevelAllocator> textureBlocks("ALLOC_TEXTURE_TEST");
    static DarevDefaultAllocator<LowLevelAllocator> cacheBlocks("ALLOC_TEXTURE_CACHE_TEST");
    BaseAllocator* previousTexture = GetAllocatorHub().ReplaceAllocator(kMemTexture, &textureBlocks);
    BaseAllocator* previousCache = GetAllocatorHub().ReplaceAllocator(kMemTextureCache, &cacheBlocks);
    // The cached texture's object is itself cache memory: counts start once both objects exist.
    Texture2D* cached = CreateObjectOfType<Texture2D>(kMemTextureCache);
    Texture2D* plain = CreateObjectOfType<Texture2D>();
    const uint32_t textureAtStart = textureBlocks.GetAllocationCount();
    const uint32_t cacheAtStart = cacheBlocks.GetAllocationCount();

    // 100 x 60 on a device without non-power-of-two support: a scaled and a padded copy.
    GetDeviceCapabilities().npot = 0;
    EXPECT_TRUE(cached->InitTexture(100, 60, kTexFormatRGBA32, 0));
    const uint32_t cacheWithPixels = cacheBlocks.GetAllocationCount() - cacheAtStart;
    cached->UploadTexture(false);
    const uint32_t cacheAfterUpload = cacheBlocks.GetAllocationCount() - cacheAtStart;
    const uint32_t textureForCached = textureBlocks.GetAllocationCount() - textureAtStart;

    EXPECT_TRUE(plain->InitTexture(100, 60, kTexFormatRGBA32, 0));
    const uint32_t textureWithPixels = textureBlocks.GetAllocationCount() - textureAtStart;
    // A texture that is no longer readable gives its pixels back after the upload.
    for (Texture2D* texture : {cached, plain})
    {
        texture->SetIsReadable(false);
        texture->UploadTexture(true);
    }
    const uint32_t cacheAfterDrop = cacheBlocks.GetAllocationCount() - cacheAtStart;
    const uint32_t textureAfterFree = textureBlocks.GetAllocationCount() - textureAtStart;
    DestroySingleObject(cached);
    DestroySingleObject(plain);

    GetAllocatorHub().ReplaceAllocator(kMemTexture, previousTexture);
    GetAllocatorHub().ReplaceAllocator(kMemTextureCache, previousCache);
    EXPECT_EQ(cacheWithPixels, 1u);
    EXPECT_EQ(cacheAfterUpload, 1u); // the upload copies came and went under the same label
    EXPECT_EQ(textureForCached, 0u);
    EXPECT_EQ(textureWithPixels, 1u);
    EXPECT_EQ(cacheAfterDrop, 0u);
    EXPECT_EQ(textureAfterFree, 0u);
}

// Textures made before a device exists (read by a tool, or while the engine starts) take their
// ids from the process-wide counter as well: each one distinct and non-zero, and those are the
// ids they upload under once a device is there.
TEST(Texture2DWithoutDeviceTest, TexturesMadeBeforeTheDeviceTakeDistinctIdsTheyUploadUnder)
{
    GfxDevice* previous = GetGfxDevicePointer();
    SetGfxDevice(nullptr);
    Texture2D* first = CreateObjectOfType<Texture2D>();
    Texture2D* second = CreateObjectOfType<Texture2D>();
    SetGfxDevice(previous);
    const std::vector<TextureID> ids = {first->GetScaledTextureID(), first->GetUnscaledTextureID(),
                                        second->GetScaledTextureID(), second->GetUnscaledTextureID()};
    for (size_t i = 0; i < ids.size(); ++i)
    {
        EXPECT_NE(ids[i], 0u) << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(ids[i], ids[j]) << i << " " << j;
    }

    {
        ScopedRecordingGfxDevice device;
        for (Texture2D* texture : {first, second})
        {
            EXPECT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0));
            texture->UploadTexture(false);
        }
        EXPECT_EQ(device->textureUploads.size(), 2u);
        if (device->textureUploads.size() == 2)
        {
            EXPECT_EQ(device->textureUploads[0].texture, ids[0]);
            EXPECT_EQ(device->textureUploads[1].texture, ids[2]);
        }
        DestroySingleObject(first);
        DestroySingleObject(second);
    }
}

Bytes WriteTexture(Texture2D& texture)
{
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(cacher);
    texture.VirtualTransferWrite(writer);
    writer.GetCachedWriter().Finish();
    return ToBytes(array);
}

void ReadTexture(Texture2D& texture, const Bytes& bytes)
{
    DynamicArray<uint8_t> array = ToArray(bytes);
    MemoryCacheReader cacher(array);
    BinaryReadTransfer reader;
    reader.GetCachedReader().InitRead(cacher, 0, array.size());
    texture.VirtualTransferRead(reader);
}

TEST_F(Texture2DTest, StoredFormRoundTripsAndRefusesSizesThatDoNotMatch)
{
    Texture2D* source = MakeGradient(6, 5);
    const Bytes bytes = WriteTexture(*source);
    Texture2D* copy = MakeTexture();
    ReadTexture(*copy, bytes);
    ASSERT_NE(copy->GetRawImageData(), nullptr);
    EXPECT_EQ(copy->GetDataWidth(), 6);
    EXPECT_EQ(copy->GetCompleteImageSize(), 6 * 5 * 4);
    EXPECT_EQ(std::memcmp(copy->GetRawImageData(), source->GetRawImageData(), 6 * 5 * 4), 0);
    EXPECT_EQ(WriteTexture(*copy), bytes);

    // Name (4-byte length, empty), then m_Width, m_Height, m_CompleteImageSize, m_TextureFormat.
    constexpr size_t kWidthAt = 4;
    constexpr size_t kCompleteSizeAt = 12;
    constexpr size_t kFormatAt = 16;
    struct Case
    {
        size_t at;
        int32_t value;
    };
    const Case cases[] = {
        {kWidthAt, 10001},        // side out of range
        {kWidthAt, 100},          // a wider image than its bytes
        {kCompleteSizeAt, 1000},  // an image size other than the computed one
        {kFormatAt, 99},          // no such format
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        Bytes tampered = bytes;
        std::memcpy(tampered.data() + cases[i].at, &cases[i].value, 4);
        Texture2D* texture = MakeTexture();
        ConsoleCapture console;
        ReadTexture(*texture, tampered);
        EXPECT_NE(console.Text().find("Texture image data does not match its size and format"), std::string::npos)
            << "case " << i;
        EXPECT_EQ(texture->GetRawImageData(), nullptr) << "case " << i;
        EXPECT_EQ(texture->GetDataWidth(), 0) << "case " << i;
        texture->Apply(false, false);
        EXPECT_TRUE(m_Device->textureUploads.empty()) << "case " << i;
    }

    // No images, yet an image of 120 bytes: the stored byte count 0 matches their product, but
    // every upload, decode and outline of image 0 would read those bytes from a block holding none.
    constexpr size_t kImageCountAt = 24;
    constexpr size_t kByteCountAt = 56;
    ASSERT_EQ(bytes.size(), kByteCountAt + 4 + 6 * 5 * 4);
    Bytes imageless(bytes.begin(), bytes.begin() + kByteCountAt + 4);
    const int32_t none = 0;
    std::memcpy(imageless.data() + kImageCountAt, &none, 4);
    std::memcpy(imageless.data() + kByteCountAt, &none, 4);
    Texture2D* texture = MakeTexture();
    {
        ConsoleCapture console;
        ReadTexture(*texture, imageless);
        EXPECT_NE(console.Text().find("Texture image data does not match its size and format"), std::string::npos);
    }
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    texture->Apply(false, false);
    EXPECT_TRUE(m_Device->textureUploads.empty());
    // Made by code, a texture of no images is refused the same way.
    EXPECT_FALSE(MakeTexture()->InitTexture(4, 4, kTexFormatRGBA32, 0, 0));
}
}
