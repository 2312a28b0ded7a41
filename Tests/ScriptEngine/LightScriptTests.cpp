// Lights, their flares and the legacy particle record as script code uses them over the
// running engine: the light's setters reach the engine light with its clamps, and the
// scripting manager finds the particle record among its common classes.
#include <gtest/gtest.h>

#include <cstddef>

#include "Runtime/camera/Flare.h"
#include "Runtime/camera/Light.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/textures/Texture.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;

class LightScriptTest : public testing::Test
{
protected:
    void TearDown() override
    {
        if (SE::Object::op_Implicit(m_Holder))
            SE::Object::DestroyImmediate(m_Holder, true);
        if (m_Flare != nullptr)
            DestroySingleObject(m_Flare);
        if (m_Cookie != nullptr)
            SE::Object::DestroyImmediate(m_Cookie, true);
    }

    ScopedRecordingGfxDevice m_Device;
    SE::GameObject* m_Holder = nullptr;
    ::Flare* m_Flare = nullptr;
    SE::Texture2D* m_Cookie = nullptr;
};

TEST_F(LightScriptTest, ScriptSettersReachTheEngineLightWithItsClamps)
{
    m_Holder = ScriptNew<SE::GameObject>(Text("Lamp"));
    SE::Light* light = m_Holder->AddComponent<SE::Light>();
    ::Light& engine = ScriptingObjectToObjectOrThrow<::Light>(light);

    light->set_type(SE::LightType::Spot);
    light->set_intensity(12.0f);
    light->set_spotAngle(200.0f);
    light->set_range(-3.0f);
    light->set_shadowStrength(1.5f);
    light->set_color(SE::Color(0.5f, 0.25f, 0.125f, 1.0f));
    EXPECT_EQ(engine.GetType(), kSpotLight);
    EXPECT_EQ(engine.GetIntensity(), 8.0f);
    EXPECT_EQ(engine.GetSpotAngle(), 179.0f);
    EXPECT_EQ(engine.GetRange(), 0.0f);
    EXPECT_EQ(engine.GetShadows().m_Strength, 1.5f) << "stored without clamping";
    const SE::Color colour = light->get_color();
    EXPECT_EQ(colour.r, 0.5f);
    EXPECT_EQ(colour.b, 0.125f);

    light->set_type(SE::LightType::Point);
    light->set_intensity(2.0f);
    light->set_spotAngle(0.2f);
    EXPECT_EQ(engine.GetType(), kPointLight);
    EXPECT_EQ(engine.GetSpotAngle(), 1.0f);
    EXPECT_EQ(engine.GetFinalColor().r, 1.0f) << "colour times intensity";

    // References by instance id; null stores none. A directional light takes a 2D cookie.
    light->set_type(SE::LightType::Directional);
    m_Cookie = ScriptNew<SE::Texture2D>(4, 4);
    light->set_cookie(m_Cookie);
    EXPECT_EQ(engine.GetCookie(), ScriptingObjectToObjectOrThrow<::Texture>(m_Cookie).GetInstanceID());
    light->set_cookie(nullptr);
    EXPECT_EQ(engine.GetCookie(), 0);

    // An engine flare reaches scripts as a script Flare.
    m_Flare = CreateObjectOfType<::Flare>();
    auto* flare = static_cast<SE::Flare*>(GetScriptingWrapper(m_Flare));
    ASSERT_NE(flare, nullptr);
    EXPECT_EQ(ScriptRuntime::ObjectGetClass(flare), ScriptClassOf<SE::Flare>());
    light->set_flare(flare);
    EXPECT_EQ(engine.GetFlare(), m_Flare->GetInstanceID());
    light->set_flare(nullptr);
    EXPECT_EQ(engine.GetFlare(), 0);

    SE::Object::DestroyImmediate(light, false);
    EXPECT_EQ(RaisedBy([&] { light->set_intensity(1.0f); }), "System.NullReferenceException: ");
}

TEST(ParticleScriptTest, TheRecordIsACommonClassAndItsMembersReadWhatTheyWrite)
{
    EXPECT_EQ(GetScriptingManager().GetCommonClasses().particle, ScriptClassOf<SE::Particle>());
    SE::Particle particle{};
    particle.set_position(SE::Vector3(1, 2, 3));
    particle.set_velocity(SE::Vector3(0, -1, 0));
    particle.set_size(0.5f);
    particle.set_rotation(90.0f);
    particle.set_angularVelocity(-4.0f);
    particle.set_energy(2.0f);
    particle.set_startEnergy(3.0f);
    particle.set_color(SE::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(particle.get_position().z, 3.0f);
    EXPECT_EQ(particle.get_velocity().y, -1.0f);
    EXPECT_EQ(particle.get_size(), 0.5f);
    EXPECT_EQ(particle.get_rotation(), 90.0f);
    EXPECT_EQ(particle.get_angularVelocity(), -4.0f);
    EXPECT_EQ(particle.get_energy(), 2.0f);
    EXPECT_EQ(particle.get_startEnergy(), 3.0f);
    EXPECT_EQ(particle.get_color().g, 0.5f);
    // The engine's legacy particles read the record field for field: positions, sizes and
    // energies as floats, the colour last.
    EXPECT_EQ(sizeof(SE::Particle), 60u);
    EXPECT_EQ(offsetof(SE::Particle, m_Color), 44u);
}
}
}
