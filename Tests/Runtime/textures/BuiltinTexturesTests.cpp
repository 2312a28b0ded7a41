// The built-in textures on the recording device: what is made with and without 3D textures,
// their pixels, and their binding to the device's built-in texture properties.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/TexEnv.h"
#include "Runtime/textures/BuiltinTexturePixels.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace builtin_textures_tests
{
class BuiltinTexturesTest : public testing::Test
{
protected:
    // The capabilities are global and Initialize overwrites some of them, so they are saved here
    // and put back after each test.
    void SetUp() override { m_SavedCaps = GetDeviceCapabilities(); }
    void TearDown() override
    {
        CleanupBuiltinTextures();
        GetDeviceCapabilities() = m_SavedCaps;
    }

    // The three formats are switched on so that the result does not depend on the device's
    // defaults; the Alpha16 check on the attenuation texture needs this.
    void Initialize(bool with3D)
    {
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.has3DTextures = with3D;
        caps.supportsTextureFormat[kTexFormatAlpha16] = true;
        caps.supportsTextureFormat[kTexFormatRGBA32] = true;
        caps.supportsTextureFormat[kTexFormatAlpha8] = true;
        InitializeBuiltinTextures();
    }

    // The low 30 bits of an interned name are the index into the device's texture slots; the top
    // two bits are masked off.
    const TexEnv& Slot(const char* name)
    {
        return m_Device->GetBuiltinParamValues().textures[InternPropertyName(name) & 0x3FFFFFFF];
    }

    // Gives null when the slot holds no texture or one of another class, hence the null checks
    // before pixels are read.
    Texture2D* SlotTexture(const char* name) { return dynamic_cast<Texture2D*>(Slot(name).GetTexture()); }

    ScopedRecordingGfxDevice m_Device;
    DeviceCapabilities m_SavedCaps;
};

TEST_F(BuiltinTexturesTest, ThirteenTexturesWithThreeDimensionalSupportElevenWithout)
{
    Initialize(false);
    EXPECT_EQ(GetBuiltinTextureCount(), 11);
    EXPECT_FALSE(Slot("_DitherMaskLOD").IsUsable());
    // An ID of 0 stands for no texture: without 3D support there is no default for that dimension,
    // while kTexDimAny still gets the 2D one.
    EXPECT_EQ(GetDefaultTextureForDimension(kTexDim3D), 0u);
    EXPECT_NE(GetDefaultTextureForDimension(kTexDim2D), 0u);
    EXPECT_EQ(GetDefaultTextureForDimension(kTexDimAny), GetDefaultTextureForDimension(kTexDim2D));
    CleanupBuiltinTextures();

    Initialize(true);
    EXPECT_EQ(GetBuiltinTextureCount(), 13);
    EXPECT_TRUE(Slot("_DitherMaskLOD").IsUsable());
    EXPECT_EQ(Slot("_DitherMaskLOD").GetDimension(), kTexDim3D);
    EXPECT_NE(GetDefaultTextureForDimension(kTexDim3D), 0u);
    EXPECT_NE(GetDefaultTextureForDimension(kTexDimCube), 0u);
}

TEST_F(BuiltinTexturesTest, PixelsAndBindings)
{
    Initialize(false);
    Texture2D* rotation = SlotTexture("darev_RandomRotation16");
    ASSERT_NE(rotation, nullptr);
    // A new generator starts from the same fixed state as the one that filled the texture, so its
    // first pixel must equal the texture's first four bytes.
    RandomRotationGenerator generator;
    uint8_t first[4];
    NextRandomRotationPixel(generator, first);
    EXPECT_EQ(std::vector<uint8_t>(rotation->GetRawImageData(), rotation->GetRawImageData() + 4),
              std::vector<uint8_t>(first, first + 4));

    Texture2D* attenuation = GetLightAttenuationTexture();
    ASSERT_NE(attenuation, nullptr);
    ASSERT_EQ(attenuation->GetTextureFormat(), kTexFormatAlpha16);
    uint16_t values[1024];
    std::memcpy(values, attenuation->GetRawImageData(), sizeof(values));
    EXPECT_EQ(values[0], 65535);
    EXPECT_EQ(values[512], 4854);
    EXPECT_EQ(values[1023], 7);

    Texture2D* ramp = SlotTexture("greyscaleRamp");
    ASSERT_NE(ramp, nullptr);
    // Rows are 256 texels of four bytes, so this reads byte (256 + 200) * 4 = 1824. The value is
    // the column number, in the second row as in the first.
    EXPECT_EQ(ramp->GetRawImageData()[(256 + 200) * 4], 200) << "second row, column 200";
    EXPECT_EQ(ramp->GetSettings().m_WrapMode, kTexWrapClamp);

    // The same pointer shows that the lightmap slot shares the black texture and has no copy of
    // its own.
    EXPECT_EQ(SlotTexture("lightmap"), GetBlackTexture());
    EXPECT_EQ(Slot("black").GetResolvedTextureID(), GetBlackTextureID());
    Texture2D* bump = SlotTexture("bump");
    ASSERT_NE(bump, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(bump->GetRawImageData(), bump->GetRawImageData() + 4),
              (std::vector<uint8_t>{127, 127, 255, 127}));
    int texelSize = 0;
    ASSERT_TRUE(IsVectorBuiltinParam("bump_TexelSize", texelSize));
    const BuiltinVector& bumpTexel = m_Device->GetBuiltinParamValues().GetVector(texelSize);
    // For a side of 4 texels, x holds the reciprocal, 1 / 4 = 0.25, and w the size itself.
    EXPECT_EQ(bumpTexel.x, 0.25f);
    EXPECT_EQ(bumpTexel.w, 4.0f);
    // Index 32 * 64 + 32 = 2080 is the centre of a 64 wide texture with one byte per texel, where
    // the halo is at its full 255.
    EXPECT_EQ(GetHaloFalloffTexture()->GetRawImageData()[32 * 64 + 32], 255);
    EXPECT_EQ(GetWhiteTexture()->GetHideFlags(), kHideAndDontSave);
}
} // namespace builtin_textures_tests
