// The light component: its settings and their clamps, the cookie rules, the texture and
// keyword it gives shaders, its halo record and its list membership.
#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/camera/HaloManager.h"
#include "Runtime/camera/Light.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Runtime/camera/lights/ScopedBuiltinTextures.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace light_tests
{
// The tests work on real Light components, each added to its own game object, and check both what
// the light stores and what it passes on. Some of that goes to global or shared state: the shader
// keywords, the device's built-in parameters, the light list and the halo manager. Tests that
// change the keywords or the manager slot put the old value back, and the light list is checked
// against its count at the start. Textures made through the fixture are destroyed by it.
class LightTest : public GameObjectTest
{
protected:
    void TearDown() override
    {
        // The base teardown comes first because lights made by a test may still hold these
        // textures as cookies; the textures go once the fixture's objects have been dealt with.
        GameObjectTest::TearDown();
        for (Object* texture : m_Textures)
            DestroySingleObject(texture);
    }

    Light& MakeLight(LightType type)
    {
        GameObject& holder = Make("Light");
        auto* light = static_cast<Light*>(AddComponentByClassName(&holder, "Light"));
        light->SetType(type);
        return *light;
    }

    // Makes an RGBA32 texture of class T, with six images for a cube map and one for anything
    // else. The fixture keeps it and destroys it in TearDown, so a test must not destroy it as
    // well.
    template <class T>
    T& MakeTexture(int width, int height)
    {
        T* texture = CreateObjectOfType<T>();
        texture->InitTexture(width, height, kTexFormatRGBA32, 0, T::kClassID == Cubemap::kClassID ? 6 : 1);
        m_Textures.push_back(texture);
        return *texture;
    }

    // Members are constructed in this order and destroyed in reverse, so the device exists before
    // the built-in textures and outlives them.
    ScopedRecordingGfxDevice m_Device;
    ScopedBuiltinTextures m_BuiltinTextures;
    std::vector<Object*> m_Textures;
};

TEST_F(LightTest, ANewLightIsAWhitePointLightOfRangeTenLightingEveryLayer)
{
    Light& light = MakeLight(kPointLight);
    EXPECT_EQ(light.GetType(), kPointLight);
    EXPECT_FLOAT_EQ(light.GetIntensity(), 1.0f);
    EXPECT_FLOAT_EQ(light.GetRange(), 10.0f);
    EXPECT_FLOAT_EQ(light.GetSpotAngle(), 30.0f);
    EXPECT_FLOAT_EQ(light.GetCookieSize(), 10.0f);
    EXPECT_EQ(light.GetCullingMask(), 0xFFFFFFFFu);
    EXPECT_EQ(light.GetLightmapping(), kLightmappingAuto);
    EXPECT_EQ(light.GetShadows().m_Type, 0);
    EXPECT_EQ(light.GetShadows().m_Resolution, -1);
    EXPECT_FLOAT_EQ(light.GetShadows().m_Bias, 0.05f);
    EXPECT_FLOAT_EQ(light.GetShadows().m_Softness, 4.0f);
    // The default spot angle is 30 degrees, and the cotangent of half of it, 15 degrees, is
    // 3.7320509. The value is kept for a point light too.
    EXPECT_NEAR(light.GetCotanHalfSpotAngle(), 3.7320509f, 1e-5f);
}

TEST_F(LightTest, SettersClampWhatTheyStore)
{
    Light& light = MakeLight(kSpotLight);
    // Pointers to the setter and getter let one loop cover all three properties. A new row needs
    // only the pair, the value passed in and the value expected back.
    struct Case
    {
        void (Light::*set)(float);
        float (Light::*get)() const;
        float value;
        float stored;
    };
    // The rows pin the limits: intensity 0 to 8, spot angle 1 to 179, and range not below 0. No
    // upper limit for the range is checked.
    const Case cases[] = {
        {&Light::SetIntensity, &Light::GetIntensity, 12.0f, 8.0f}, {&Light::SetIntensity, &Light::GetIntensity, -1.0f, 0.0f},
        {&Light::SetRange, &Light::GetRange, -3.0f, 0.0f},         {&Light::SetSpotAngle, &Light::GetSpotAngle, 0.2f, 1.0f},
        {&Light::SetSpotAngle, &Light::GetSpotAngle, 200.0f, 179.0f},
        // Not a number: the low end, never NaN kept.
        {&Light::SetIntensity, &Light::GetIntensity, std::nanf(""), 0.0f},
        {&Light::SetRange, &Light::GetRange, std::nanf(""), 0.0f},
        {&Light::SetSpotAngle, &Light::GetSpotAngle, std::nanf(""), 1.0f}};
    for (const Case& c : cases)
    {
        (light.*c.set)(c.value);
        // A float comparison with NaN is never true, so a setter that stored NaN would fail here.
        EXPECT_FLOAT_EQ((light.*c.get)(), c.stored) << c.value;
    }
}

TEST_F(LightTest, CookiesOfTheWrongKindAreDropped)
{
    Texture2D& wide = MakeTexture<Texture2D>(64, 32);
    Cubemap& cube = MakeTexture<Cubemap>(16, 16);

    Light& spot = MakeLight(kSpotLight);
    // The 64 x 32 texture is refused for its shape, not its class. The directional light further
    // down accepts the same texture, so the square rule belongs to spot lights.
    spot.SetCookie(wide.GetInstanceID());
    EXPECT_EQ(spot.GetCookie(), 0);
    EXPECT_TRUE(Logged("Spotlight cookies must be square (width and height must be equal)"));
    spot.SetCookie(cube.GetInstanceID());
    EXPECT_EQ(spot.GetCookie(), 0) << "a spot light takes no cube map";

    Light& point = MakeLight(kPointLight);
    point.SetCookie(wide.GetInstanceID());
    EXPECT_EQ(point.GetCookie(), 0) << "a point light takes only a cube map";
    // The cube map the spot light refused is accepted here, and having a cookie also changes the
    // light's type keyword.
    point.SetCookie(cube.GetInstanceID());
    EXPECT_EQ(point.GetCookie(), cube.GetInstanceID());
    EXPECT_EQ(point.GetTypeKeyword(), 4) << "POINT_COOKIE";

    Light& directional = MakeLight(kDirectionalLight);
    directional.SetCookie(wide.GetInstanceID());
    EXPECT_EQ(directional.GetCookie(), wide.GetInstanceID());
    EXPECT_EQ(directional.GetLightTextureKind(), kLightTextureDirectionalCookie);
}

TEST_F(LightTest, TheLightTextureAndKeywordFollowTheType)
{
    Light& point = MakeLight(kPointLight);
    ASSERT_NE(GetLightAttenuationTexture(), nullptr);
    // Without a cookie a point light falls back to the built-in attenuation texture, which the
    // fixture's built-in textures provide. A directional light has no such fallback and reports 0.
    EXPECT_EQ(point.GetLightTextureID(), GetLightAttenuationTexture()->GetInstanceID());
    const uint64_t saved = g_ShaderKeywords.GetMask();
    point.ApplyTypeKeyword();
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(GetOrCreateShaderKeyword("POINT")));
    EXPECT_FALSE(g_ShaderKeywords.IsEnabled(GetOrCreateShaderKeyword("DIRECTIONAL")));

    Light& directional = MakeLight(kDirectionalLight);
    EXPECT_EQ(directional.GetLightTextureID(), 0);
    // Applied while POINT is still on, so the checks show that setting one type's keyword also
    // turns the previous one off.
    directional.ApplyTypeKeyword();
    EXPECT_TRUE(g_ShaderKeywords.IsEnabled(GetOrCreateShaderKeyword("DIRECTIONAL")));
    EXPECT_FALSE(g_ShaderKeywords.IsEnabled(GetOrCreateShaderKeyword("POINT")));
    g_ShaderKeywords.SetMask(saved);

    // "_LightColor0" is the final colour times the factor.
    directional.SetColor(ColorRGBAf{0.5f, 0.25f, 1.0f, 1.0f});
    // The intensity 2 and the factor 0.5 cancel out, so the shader gets the colour as it was set;
    // red, for instance, is 0.5 x 2 x 0.5 = 0.5.
    directional.SetIntensity(2.0f);
    directional.ApplyShaderProperties(0.5f);
    int index = -1;
    ASSERT_TRUE(IsVectorBuiltinParam("_LightColor0", index));
    const BuiltinVector colour = m_Device->GetBuiltinParamValues().GetVector(index);
    EXPECT_FLOAT_EQ(colour.x, 0.5f);
    EXPECT_FLOAT_EQ(colour.y, 0.25f);
    EXPECT_FLOAT_EQ(colour.z, 1.0f);
}

TEST_F(LightTest, UsabilityNeedsARangeForLocalLights)
{
    Light& spot = MakeLight(kSpotLight);
    // The range is small but not zero, so the test shows that usability needs more than a positive
    // range.
    spot.SetRange(0.0005f);
    EXPECT_FALSE(spot.IsUsable());
    Light& point = MakeLight(kPointLight);
    point.SetRange(0.0f);
    EXPECT_FALSE(point.IsUsable());
    Light& directional = MakeLight(kDirectionalLight);
    // A directional light ignores its range, so even 0 leaves it usable.
    directional.SetRange(0.0f);
    EXPECT_TRUE(directional.IsUsable());
}

TEST_F(LightTest, AnEnabledLightIsListedUntilItIsDisabled)
{
    LightList& list = *GetLightListPointer();
    // The list is shared and may already hold other lights, so the checks compare with this
    // starting count and not with fixed numbers.
    const size_t before = list.Count();
    Light& light = MakeLight(kPointLight);
    EXPECT_EQ(list.Count(), before + 1);
    std::vector<Light*> points;
    // The light's own layer is passed, so the layer filter cannot be what leaves it out.
    list.CollectLights(kPointLight, light.GetGameObject()->GetLayer(), points);
    EXPECT_NE(std::find(points.begin(), points.end(), &light), points.end());
    light.SetEnabled(false);
    EXPECT_EQ(list.Count(), before);
}

TEST_F(LightTest, AHaloRecordLivesWhileTheLightDrawsAHalo)
{
    HaloManager* halos = CreateObjectOfType<HaloManager>();
    Object* saved = GetManagerFromContext(kHaloManagerSlot);
    // The light finds the halo manager through this slot, so the test's manager has to be in place
    // before the halo is switched on.
    SetManagerInContext(kHaloManagerSlot, halos);

    Light& light = MakeLight(kPointLight);
    light.SetDrawHalo(true);
    ASSERT_NE(light.GetHaloHandle(), 0);
    ASSERT_EQ(halos->GetHalos().size(), 1u);
    // White, halo strength 0.5 without render settings: every channel 0.5 x intensity x alpha.
    EXPECT_EQ(halos->GetHalos()[0].color.r, 128);
    // The size is half the default range of 10. The red channel above is 0.5 x 255 = 127.5,
    // rounded to 128.
    EXPECT_FLOAT_EQ(halos->GetHalos()[0].size, 5.0f);
    light.SetDrawHalo(false);
    EXPECT_EQ(light.GetHaloHandle(), 0);
    EXPECT_TRUE(halos->GetHalos().empty());

    // The slot gets its old manager back before the test's own is destroyed, so it never refers to
    // a dead object. The halo is already off, so the light has no record left in that manager.
    SetManagerInContext(kHaloManagerSlot, saved);
    DestroySingleObject(halos);
}
}
