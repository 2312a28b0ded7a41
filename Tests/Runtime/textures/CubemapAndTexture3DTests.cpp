// Cubemaps and volume textures on the recording device: their initialisation checks and
// sizes, the one-call uploads, the cubemap's clamping and face checks, and the volume's
// stored form with refused sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include <iterator>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/Texture3D.h"
#include "Tests/Runtime/serialize/SerializeTestUtilities.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/MetalTestHost.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Support/StoredFieldSweep.h"

namespace cubemap_volume_tests
{
class VolumeAndCubeTest : public testing::Test
{
protected:
    void SetUp() override { m_SavedCaps = GetDeviceCapabilities(); }
    // The objects are destroyed while the recording device is still in place, since it is a member
    // and goes only after this method.
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        GetDeviceCapabilities() = m_SavedCaps;
    }

    // Each object is listed for TearDown as soon as it is made, so one whose InitTexture is
    // refused is destroyed too.
    template <class T>
    T* Make()
    {
        T* object = CreateObjectOfType<T>();
        m_Objects.push_back(object);
        return object;
    }

    ScopedRecordingGfxDevice m_Device;
    DeviceCapabilities m_SavedCaps;
    std::vector<Object*> m_Objects;
};

TEST_F(VolumeAndCubeTest, CubemapFacesMustBeSquarePowersOfTwo)
{
    // Each size breaks one rule only: 64 and 32 are powers of two but differ, while 48 by 48 is
    // square.
    const struct
    {
        int width;
        int height;
        const char* message;
    } refused[] = {{64, 32, "Cubemap faces must be square"}, {48, 48, "Texture has non-power of two size"}};
    for (const auto& c : refused)
    {
        ConsoleCapture console;
        EXPECT_FALSE(Make<Cubemap>()->InitTexture(c.width, c.height, kTexFormatRGBA32, 0));
        EXPECT_NE(console.Text().find(c.message), std::string::npos) << console.Text();
    }
    Cubemap* cube = Make<Cubemap>();
    // The last argument asks for one image, yet the cubemap makes its six faces.
    ASSERT_TRUE(cube->InitTexture(64, 64, kTexFormatRGBA32, 0, 1));
    EXPECT_EQ(cube->GetImageCount(), 6);
    EXPECT_EQ(cube->GetDimension(), 4);
    EXPECT_EQ(cube->GetSourceTextures().size(), 6u);
}

TEST_F(VolumeAndCubeTest, CubemapsUploadSixFacesClampedAndDropUnreadablePixels)
{
    Cubemap* cube = Make<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(8, 8, kTexFormatRGBA32, kTextureInitMipMap));
    // Initialising leaves the wrap mode at repeat. The clamp seen further down is therefore the
    // work of the upload, which changes both the texture's settings and the parameters sent to the
    // device.
    ASSERT_EQ(cube->GetSettings().m_WrapMode, kTexWrapRepeat);
    // Has to come before Apply, which drops the pixels of an unreadable texture after sending
    // them; the null image data at the end shows it.
    cube->SetIsReadable(false);
    cube->Apply(false, false);
    const auto& uploads = m_Device->textureUploads;
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].kind, 4);
    EXPECT_EQ(uploads[0].width, 8);
    EXPECT_EQ(uploads[0].mipCount, 4);
    // Sides of 8, 4, 2 and 1 make 4 levels with 64 + 16 + 4 + 1 = 85 texels, or 340 bytes a face.
    // All six faces travel in one upload of 6 * 340 = 2040 bytes.
    EXPECT_EQ(uploads[0].faceDataSize, CalculateCompleteMipChainSize(8, 8, kTexFormatRGBA32));
    EXPECT_EQ(uploads[0].dataSize, 6 * uploads[0].faceDataSize);
    EXPECT_EQ(cube->GetSettings().m_WrapMode, kTexWrapClamp);
    ASSERT_FALSE(m_Device->textureParams.empty());
    EXPECT_EQ(m_Device->textureParams.back().wrap, kTexWrapClamp);
    EXPECT_EQ(cube->GetRawImageData(), nullptr);
}

TEST_F(VolumeAndCubeTest, CubemapWithoutSixFacesIsNotUploaded)
{
    Cubemap* cube = Make<Cubemap>();
    // The base class's InitTexture is named explicitly to get past the cubemap's own, which would
    // make six images. The upload then has to find the wrong count by itself.
    ASSERT_TRUE(cube->Texture2D::InitTexture(8, 8, kTexFormatRGBA32, 0, 5));
    ConsoleCapture console;
    cube->UploadTexture(false);
    EXPECT_NE(console.Text().find("GetGLWidth() != GetGLHeight() || m_ImageCount != 6"), std::string::npos);
    EXPECT_TRUE(m_Device->textureUploads.empty());
}

// A stored cubemap is read as InitTexture would make it: sides the device call cannot read as
// six faces of the data width are refused when read, before an upload or a mip rebuild of a
// readable copy reaches them.
TEST_F(VolumeAndCubeTest, StoredCubemapFacesMustBeSixSquarePowersOfTwo)
{
    // No mipmaps for sides that are no power of two: a 48 wide face is sent at 64.
    GetDeviceCapabilities().npot = 1;
    // Writes through the base class's InitTexture, which accepts sizes and image counts that a
    // cubemap refuses. The bytes are taken only after Finish has ended the write.
    auto stored = [this](int width, int height, int imageCount) {
        Cubemap* source = Make<Cubemap>();
        EXPECT_TRUE(source->Texture2D::InitTexture(width, height, kTexFormatRGBA32, kTextureInitMipMap, imageCount));
        DynamicArray<uint8_t> array;
        MemoryCacheWriter writerCache(array);
        BinaryWriteTransfer writer;
        writer.GetCachedWriter().InitWrite(writerCache);
        source->VirtualTransferWrite(writer);
        writer.GetCachedWriter().Finish();
        return ToBytes(array);
    };
    // Reads into a new cubemap, so whatever it holds afterwards comes from the bytes and not from
    // an earlier InitTexture.
    auto read = [this](const Bytes& bytes) {
        Cubemap* cube = Make<Cubemap>();
        DynamicArray<uint8_t> storedArray = ToArray(bytes);
        MemoryCacheReader cache(storedArray);
        BinaryReadTransfer reader;
        reader.GetCachedReader().InitRead(cache, 0, storedArray.size());
        cube->VirtualTransferRead(reader);
        return cube;
    };

    // Each row breaks a single rule: the first is square with six faces, the second has six faces
    // with power of two sides, and the third lacks only a face.
    const struct
    {
        int width;
        int height;
        int imageCount;
        const char* message;
    } refused[] = {
        {48, 48, 6, "Texture has non-power of two size"},
        {64, 8, 6, "Cubemap faces must be square"},
        {8, 8, 5, "Cubemap must have 6 faces"},
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " x" << c.imageCount);
        // The bytes are made before the capture starts, so the console text comes from the reading
        // alone.
        const Bytes bytes = stored(c.width, c.height, c.imageCount);
        ConsoleCapture console;
        Cubemap* cube = read(bytes);
        EXPECT_NE(console.Text().find(c.message), std::string::npos) << console.Text();
        EXPECT_EQ(cube->GetRawImageData(), nullptr);
        EXPECT_EQ(cube->GetDataWidth(), 0);
        // Apply with a mip rebuild must cope with a cubemap left without pixels and send nothing.
        cube->Apply(true, false);
        EXPECT_TRUE(m_Device->textureUploads.empty());
    }

    // A valid cubemap still loads and uploads, so the refusals above are not a general failure to
    // read. The count of 1 also relies on those rounds having sent nothing.
    Cubemap* kept = read(stored(8, 8, 6));
    ASSERT_NE(kept->GetRawImageData(), nullptr);
    kept->Apply(true, false);
    ASSERT_EQ(m_Device->textureUploads.size(), 1u);
    EXPECT_EQ(m_Device->textureUploads[0].width, 8);
}

TEST_F(VolumeAndCubeTest, VolumeChecksAndSizes)
{
    const struct
    {
        int width;
        int height;
        int depth;
        int format;
        const char* message;
    } refused[] = {
        {16, 16, 12, kTexFormatAlpha8, "Texture3D has non-power of two size"},
        {2048, 1, 1, kTexFormatAlpha8, "Texture3D has out of range width / height / depth"},
        {4, 4, 4, kTexFormatDXT1, "Invalid texture format for Texture3D"},
    };
    for (const auto& c : refused)
    {
        ConsoleCapture console;
        EXPECT_FALSE(Make<Texture3D>()->InitTexture(c.width, c.height, c.depth, c.format, false));
        EXPECT_NE(console.Text().find(c.message), std::string::npos) << console.Text();
    }
    Texture3D* volume = Make<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(4, 4, 16, kTexFormatAlpha8, true));
    // The longest side sets the level count: 16, 8, 4, 2, 1 makes 5, with shorter sides staying at
    // 1. At one byte per texel the levels take 256 + 32 + 4 + 2 + 1 = 295 bytes.
    EXPECT_EQ(volume->CountMipmaps(), 5);
    EXPECT_EQ(volume->GetDataSize(), 295u);
    EXPECT_EQ(CalculateVolumeMipChainSize(5, 4, 4, 16, kTexFormatAlpha8), 295u);
}

TEST_F(VolumeAndCubeTest, VolumesUploadOnlyWhereTheDeviceHasThem)
{
    Texture3D* volume = Make<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(4, 4, 4, kTexFormatRGBA32, false));
    // Without 3D textures the upload returns before it touches the device: neither pixels nor
    // sampling parameters are recorded.
    GetDeviceCapabilities().has3DTextures = false;
    volume->UploadTexture(false);
    EXPECT_TRUE(m_Device->textureUploads.empty());
    EXPECT_TRUE(m_Device->textureParams.empty());

    GetDeviceCapabilities().has3DTextures = true;
    volume->UploadTexture(false);
    ASSERT_EQ(m_Device->textureUploads.size(), 1u);
    EXPECT_EQ(m_Device->textureUploads[0].kind, 3);
    EXPECT_EQ(m_Device->textureUploads[0].depth, 4);
    EXPECT_EQ(m_Device->textureUploads[0].dataSize, 4 * 4 * 4 * 4);

    // Unloading takes away the device's texture but leaves the volume able to upload again, which
    // the next call does.
    volume->UnloadFromGfxDevice(false);
    EXPECT_FALSE(volume->IsUploaded());
    volume->UploadToGfxDevice();
    EXPECT_TRUE(volume->IsUploaded());
    EXPECT_EQ(m_Device->textureUploads.back().flags, 1u);
}

TEST_F(VolumeAndCubeTest, VolumeStoredFormRoundTripsAndRefusesMismatchedSizes)
{
    Texture3D* source = Make<Texture3D>();
    ASSERT_TRUE(source->InitTexture(2, 2, 2, kTexFormatAlpha8, false));
    // Eight different values, 0 to 21, so that shifted or zeroed texels would fail the comparison
    // below.
    for (int i = 0; i < 8; ++i)
        source->GetImageData()[i] = static_cast<uint8_t>(i * 3);

    DynamicArray<uint8_t> array;
    MemoryCacheWriter writerCache(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(writerCache);
    source->VirtualTransferWrite(writer);
    writer.GetCachedWriter().Finish();
    const Bytes bytes = ToBytes(array);

    auto read = [](Texture3D& volume, const Bytes& stored) {
        DynamicArray<uint8_t> storedArray = ToArray(stored);
        MemoryCacheReader cache(storedArray);
        BinaryReadTransfer reader;
        reader.GetCachedReader().InitRead(cache, 0, storedArray.size());
        volume.VirtualTransferRead(reader);
    };
    Texture3D* copy = Make<Texture3D>();
    read(*copy, bytes);
    ASSERT_NE(copy->GetImageData(), nullptr);
    EXPECT_EQ(std::memcmp(copy->GetImageData(), source->GetImageData(), 8), 0);

    // Name (4 bytes), width, height, depth, format, mip flag and padding, then m_DataSize.
    constexpr size_t kDataSizeAt = 24;
    Bytes tampered = bytes;
    // The volume has 2 * 2 * 2 = 8 bytes of texels, so a stored size of 4096 contradicts its sides
    // and format. The read must then leave neither pixels nor a size behind.
    const uint32_t larger = 4096;
    std::memcpy(tampered.data() + kDataSizeAt, &larger, 4);
    Texture3D* refused = Make<Texture3D>();
    ConsoleCapture console;
    read(*refused, tampered);
    EXPECT_NE(console.Text().find("Texture3D image data does not match its size and format"), std::string::npos);
    EXPECT_EQ(refused->GetImageData(), nullptr);
    EXPECT_EQ(refused->GetDataSize(), 0u);
}

// A volume without texels has nothing to send to a device, whatever its mipmap flag says: the
// Metal device's stand-in refuses a texture of no size.
TEST(Texture3DUpload, AVolumeWithoutTexelsIsNotMadeOnTheDevice)
{
    using namespace StoredSweep;
    MetalTestHost host(32, 32);
    ASSERT_TRUE(host.CreateDevice());
    StoredObject stored;
    std::string error;
    ASSERT_TRUE(ReadStoredClass(Texture3D::kClassID, stored, error)) << error;
    StoredValue root;
    ASSERT_TRUE(ReadStoredValue(stored.root, stored.bytes.data(), stored.bytes.size(), true, root, nullptr, error))
        << error;
    std::vector<FieldSite> sites;
    ListFieldSites(root, sites);
    // The stored object is changed in this one field: its site is looked up by path, and the
    // assertion below guards the dereference when the value is replaced with one that is no bool.
    const auto mipmaps = std::find_if(sites.begin(), sites.end(), [](const FieldSite& s) { return s.path == "m_MipMap"; });
    ASSERT_NE(mipmaps, sites.end());
    ReferenceTargets targets;
    targets.inMemory = true;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(WriteWithValue(root, *mipmaps, HostileValue::NotABool, targets, bytes));
    LoadWakeAndDestroy(Texture3D::kClassID, bytes, nullptr);
    // An attempt to make a texture of no size during the load would be counted here.
    EXPECT_EQ(host.ValidationErrors(), 0);
    host.ExpectValidationErrors(host.ValidationErrors());
}
}
