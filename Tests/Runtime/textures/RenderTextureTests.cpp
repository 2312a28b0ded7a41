// Render texture creation and activation on the recording device: the checks of Create with
// their texts, and the active target.
#include <gtest/gtest.h>

#include <iterator>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/textures/RenderTexture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace render_texture_tests
{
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
    m_Texture->Create();
    EXPECT_EQ(m_Texture->GetDataWidth(), 2048);
    EXPECT_EQ(m_Texture->GetDataHeight(), 128);
}

TEST_F(RenderTextureTest, TexturesThatCannotBeMadeActivateTheBackBuffer)
{
    m_Texture->SetWidth(0);
    ConsoleCapture console;
    EXPECT_TRUE(RenderTexture::SetActive(m_Texture));
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);

    // Switched off, render textures are never made.
    RenderTexture::SetEnabled(false);
    EXPECT_FALSE(RenderTexture::IsEnabled());
    EXPECT_EQ(RenderTexture::EnsureCreated(m_Texture), nullptr);
    RenderTexture::SetEnabled(true);
}

TEST(RenderTextureMemory, SizeOfColourAndDepth)
{
    EXPECT_EQ(GetRenderTextureMemorySize(256, 256, 1, 0, 2, 2, false), 524288);
    EXPECT_EQ(GetRenderTextureMemorySize(64, 64, 1, 2, 0, 4, false), 64 * 64 * 8 * 6);
    // Past 32 bits: a 4096 cube of 16-byte pixels with mips, no depth.
    DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool savedMips = caps.hasMipmappedRenderTextures;
    caps.hasMipmappedRenderTextures = true;
    EXPECT_EQ(GetRenderTextureMemorySize(4096, 4096, 1, 11, 0, 4, true), int64_t(2147483648));
    caps.hasMipmappedRenderTextures = savedMips;
}
}
