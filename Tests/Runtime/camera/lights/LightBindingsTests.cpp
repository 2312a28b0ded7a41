// The internal calls of RevazErevav.Light, called the way script code calls them: through
// call sites resolved by name.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/InternalCalls/LightCalls.h"
#include "Runtime/camera/Flare.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/LightBindings.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/textures/Texture2D.h"
#include "ScriptEngine/InternalCalls.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace light_bindings_tests
{
// Each test calls the engine the way a script would and then checks the native light. A Light is
// added to a fresh game object, its script wrapper becomes the receiver of every call, and the
// outcome is read from the Light's own getters or, for the colour, also through a script getter.
// The call groups have to be registered before the first call, so the fixture does that in its
// set-up.
class LightBindingsTest : public GameObjectTest
{
protected:
    void SetUp() override
    {
        GameObjectTest::SetUp();
        BridgeTests::SetUpScripting();
        RegisterInternalCallGroups(GetLightBindingGroups());
    }
    // As a member it is constructed before SetUp runs and destroyed only after the test's
    // teardown, so the recording device covers the whole life of the objects.
    ScopedRecordingGfxDevice m_Device;
};

TEST_F(LightBindingsTest, ScriptSettersReachTheLightWithItsClamps)
{
    GameObject& holder = Make("Light");
    auto* light = static_cast<Light*>(AddComponentByClassName(&holder, "Light"));
    ScriptObject* self = GetScriptingWrapper(light);
    ASSERT_NE(self, nullptr);
    RevazErevav::CallEngine<InternalCalls::Light::set_type>(self, int32_t(kSpotLight));
    // Three of these values lie outside the stored range: 12 becomes 8, 200 degrees becomes 179
    // and -3 becomes 0. The shadow strength 0.25 passes through unchanged.
    RevazErevav::CallEngine<InternalCalls::Light::set_intensity>(self, 12.0f);
    RevazErevav::CallEngine<InternalCalls::Light::set_spotAngle>(self, 200.0f);
    RevazErevav::CallEngine<InternalCalls::Light::set_range>(self, -3.0f);
    RevazErevav::CallEngine<InternalCalls::Light::set_shadowStrength>(self, 0.25f);
    // The components are exact binary fractions, so the checks can use plain equality. Red 0.5
    // times the clamped intensity 8 gives the expected 4; an unclamped 12 would give 6.
    ScriptRecords::Color colour{0.5f, 0.25f, 0.125f, 1.0f};
    RevazErevav::CallEngine<InternalCalls::Light::INTERNAL_set_color>(self, &colour);
    EXPECT_EQ(light->GetType(), kSpotLight);
    EXPECT_EQ(light->GetIntensity(), 8.0f);
    EXPECT_EQ(light->GetSpotAngle(), 179.0f);
    EXPECT_EQ(light->GetRange(), 0.0f);
    EXPECT_EQ(light->GetShadows().m_Strength, 0.25f);
    EXPECT_EQ(light->GetFinalColor().r, 4.0f) << "colour times intensity";
    // The record starts zeroed, so a green of 0.25 can only have been written by the getter.
    ScriptRecords::Color read{};
    RevazErevav::CallEngine<InternalCalls::Light::INTERNAL_get_color>(self, &read);
    EXPECT_EQ(read.g, 0.25f);
    // A null object is a legal argument and means no cookie, which the light reports as instance
    // ID 0.
    RevazErevav::CallEngine<InternalCalls::Light::set_cookie>(self, nullptr);
    EXPECT_EQ(light->GetCookie(), 0);
}

// A cookie must be a texture and a flare a flare: an object of another class stores none.
TEST_F(LightBindingsTest, CookieAndFlareTakeOnlyObjectsOfTheirClass)
{
    GameObject& holder = Make("Light");
    auto* light = static_cast<Light*>(AddComponentByClassName(&holder, "Light"));
    ScriptObject* self = GetScriptingWrapper(light);
    Texture2D* texture = CreateObjectOfType<Texture2D>();
    Flare* flare = CreateObjectOfType<Flare>();
    ScriptObject* textureObject = GetScriptingWrapper(texture);
    ScriptObject* flareObject = GetScriptingWrapper(flare);
    ASSERT_NE(textureObject, nullptr);
    ASSERT_NE(flareObject, nullptr);

    // A spot light: its cookie is a 2D texture.
    RevazErevav::CallEngine<InternalCalls::Light::set_type>(self, int32_t(kSpotLight));
    RevazErevav::CallEngine<InternalCalls::Light::set_cookie>(self, textureObject);
    EXPECT_EQ(light->GetCookie(), texture->GetInstanceID());
    // The light holds a valid cookie at this point, so the 0 that follows shows that an object of
    // the wrong class clears the old value instead of leaving it in place. The flare below is
    // checked in the same order.
    RevazErevav::CallEngine<InternalCalls::Light::set_cookie>(self, flareObject);
    EXPECT_EQ(light->GetCookie(), 0);

    RevazErevav::CallEngine<InternalCalls::Light::set_flare>(self, flareObject);
    EXPECT_EQ(light->GetFlare(), flare->GetInstanceID());
    RevazErevav::CallEngine<InternalCalls::Light::set_flare>(self, textureObject);
    EXPECT_EQ(light->GetFlare(), 0);

    // Neither object belongs to the holder, so the test destroys both itself. By now the light
    // refers to neither.
    DestroySingleObject(texture);
    DestroySingleObject(flare);
}
}
