// The texture base on the recording device: effective anisotropy under the global modes and
// limits, setters that reach the device only on change, consistency clamps, and the global
// quality stored without a reload.
#include <gtest/gtest.h>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace texture_settings_tests
{
// Puts the anisotropic mode, its limits and the global quality back as they were.
class TextureGlobalsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Mode = Texture::GetAnisotropicMode();
        m_Quality = Texture::GetGlobalTextureQuality();
        GetAnisoLimits(m_MinAniso, m_MaxAniso);
        m_Texture = CreateObjectOfType<Texture2D>();
        // A failed ASSERT here skips the test body, but TearDown still runs, so the saved globals
        // are restored.
        ASSERT_TRUE(m_Texture->InitTexture(4, 4, kTexFormatRGBA32, 0));
    }
    void TearDown() override
    {
        // Destroyed before the globals are restored, since changing the mode re-applies the
        // samplers of loaded textures.
        DestroySingleObject(m_Texture);
        Texture::SetAnisotropicMode(m_Mode);
        SetAnisoLimits(m_MinAniso, m_MaxAniso);
        Texture::SetGlobalTextureQuality(m_Quality, false);
    }

    ScopedRecordingGfxDevice m_Device;
    Texture2D* m_Texture = nullptr;
    int m_Mode = 1;
    int m_Quality = 0;
    int m_MinAniso = 1;
    int m_MaxAniso = 16;
};

TEST_F(TextureGlobalsTest, EffectiveAnisotropyFollowsModeFilterAndLimits)
{
    struct Case
    {
        int mode;
        int filter;
        int aniso;
        int expected;
    };
    // Mode 1 takes the texture's own value, raised to at least 1 and cut to the limit: 0 gives 1,
    // 3 stays 3, 32 gives 16. Point filtering gives 1 even when 8 is asked for, mode 2 lifts 4 to
    // 9, and mode 0 turns 8 into 1.
    const Case cases[] = {
        {1, kTexFilterBilinear, 0, 1},  {1, kTexFilterPoint, 8, 1}, {2, kTexFilterBilinear, 4, 9},
        {1, kTexFilterBilinear, 32, 16}, {0, kTexFilterTrilinear, 8, 1}, {1, kTexFilterBilinear, 3, 3},
    };
    for (const Case& c : cases)
    {
        Texture::SetAnisotropicMode(c.mode, true);
        GLTextureSettings settings;
        settings.m_FilterMode = c.filter;
        settings.m_Aniso = c.aniso;
        EXPECT_EQ(settings.GetEffectiveAniso(), c.expected) << c.mode << " " << c.filter << " " << c.aniso;
    }

    // Changing the mode re-applies every loaded texture's sampler.
    m_Texture->GetSettings().m_Aniso = 4;
    // Whatever was recorded so far is dropped, so a match below can come only from the mode
    // change.
    m_Device->textureParams.clear();
    Texture::SetAnisotropicMode(2);
    bool applied = false;
    // Searches by texture ID instead of counting, because other loaded textures may be re-applied
    // too.
    for (const auto& params : m_Device->textureParams)
        applied = applied || (params.texture == m_Texture->GetTextureID() && params.aniso == 9);
    EXPECT_TRUE(applied);
}

TEST_F(TextureGlobalsTest, LimitsOutOfRangeAreReportedAndKept)
{
    // Must exist before the call below, whose messages it collects.
    ConsoleCapture console;
    SetAnisoLimits(0, 20);
    EXPECT_NE(console.Text().find("gUserMinAniso < 1"), std::string::npos);
    EXPECT_NE(console.Text().find("gUserMaxAniso > 16"), std::string::npos);
    int minimum = 0;
    int maximum = 0;
    GetAnisoLimits(minimum, maximum);
    // Both values are stored as given, 0 and 20, despite the messages. TearDown replaces them with
    // the saved limits.
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 20);
}

TEST_F(TextureGlobalsTest, SettersReachTheDeviceOnlyOnChange)
{
    m_Device->textureParams.clear();
    // Passes the current value back, which must count as no change.
    m_Texture->SetFilterMode(m_Texture->GetSettings().m_FilterMode);
    m_Texture->SetWrapMode(m_Texture->GetSettings().m_WrapMode);
    EXPECT_TRUE(m_Device->textureParams.empty());

    m_Texture->SetFilterMode(kTexFilterPoint);
    ASSERT_EQ(m_Device->textureParams.size(), 1u);
    EXPECT_EQ(m_Device->textureParams[0].filter, kTexFilterPoint);
    EXPECT_EQ(m_Device->textureParams[0].dimension, 2);

    // Written straight into the settings, past the setters, so CheckConsistency is what has to
    // bring them into range. The value too high, 7, ends at trilinear, and the one too low, -3, at
    // repeat.
    m_Texture->GetSettings().m_FilterMode = 7;
    m_Texture->GetSettings().m_WrapMode = -3;
    m_Texture->CheckConsistency();
    EXPECT_EQ(m_Texture->GetSettings().m_FilterMode, kTexFilterTrilinear);
    EXPECT_EQ(m_Texture->GetSettings().m_WrapMode, kTexWrapRepeat);
}

TEST_F(TextureGlobalsTest, QualityWithoutReloadIsOnlyStored)
{
    Texture2D* mipmapped = CreateObjectOfType<Texture2D>();
    // The mip chain gives the quality setting something to skip: 64 x 64 has 7 levels, and
    // skipping 3 starts at 8 x 8.
    ASSERT_TRUE(mipmapped->InitTexture(64, 64, kTexFormatRGBA32, kTextureInitMipMap));
    mipmapped->Apply(true, false);
    // Clears the uploads made while preparing the texture, so the empty list below speaks for the
    // quality call alone.
    m_Device->textureUploads.clear();

    Texture::SetGlobalTextureQuality(1, false);
    EXPECT_TRUE(m_Device->textureUploads.empty());
    // With reload every texture goes up again, skipping the new number of levels.
    Texture::SetGlobalTextureQuality(3, true);
    bool reloaded = false;
    // The fixture's own texture is loaded as well, so the upload is picked out by ID and must
    // carry the new count of 3.
    for (const auto& upload : m_Device->textureUploads)
        reloaded = reloaded || (upload.texture == mipmapped->GetTextureID() && upload.skippedLevels == 3);
    EXPECT_TRUE(reloaded);
    // Created outside the fixture's member, so TearDown would not destroy it.
    DestroySingleObject(mipmapped);
}
}
