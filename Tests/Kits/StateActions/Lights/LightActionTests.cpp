// Light and render-settings actions in stored machines: each writes its own property with its
// default or its stored value, the scene's settings or the target's light, again in every update
// with everyFrame, and a target without a light is reported and left alone.
#include <string>

// Before the engine headers: its logging's Assert macro would rename FsmLog::Assert.
#include "Kits/StateKit/FsmLog.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/RenderSettings.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/textures/Texture2D.h"
#include "ScriptEngine/Rendering.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;

namespace StateActionsTests
{
namespace
{
// The scene's render settings are a settings object of the test's own, put back at tear-down.
class LightActionsTest : public StateActionsTest
{
protected:
    // Puts a fresh settings object into the context slot and remembers the one it replaces, so
    // nothing a test writes stays behind in the shared settings.
    void SetUp() override
    {
        StateActionsTest::SetUp();
        m_Previous = GetManagerFromContext(kRenderSettingsSlot);
        m_Settings = CreateObjectOfType<RenderSettings>();
        SetManagerInContext(kRenderSettingsSlot, m_Settings);
    }
    void TearDown() override
    {
        // The base goes first, while the settings object the machines wrote to still exists. The
        // slot is then given back before that object is destroyed, so the context does not hold a
        // deleted pointer.
        StateActionsTest::TearDown();
        SetManagerInContext(kRenderSettingsSlot, m_Previous);
        DestroySingleObject(m_Settings);
        // Assets are looked up by id and not kept as pointers: one that has already been destroyed
        // is no longer in the map and is skipped instead of being deleted twice.
        for (InstanceID id : m_Assets)
            if (::Object* asset = FindObjectInMap(id))
                DestroySingleObject(asset);
    }
    // Makes an engine object that TearDown destroys; the caller must not delete it and may use it
    // until the test ends.
    template <class T>
    T* Asset()
    {
        T* asset = CreateObjectOfType<T>();
        m_Assets.push_back(asset->GetInstanceID());
        return asset;
    }
    // Counts the entries of the machine's own log that contain the text. An entry counts once
    // however often the text occurs in it.
    static int LogMentions(StateKitFSM* component, const char* text)
    {
        int count = 0;
        KitList<FsmLogEntry*>* entries = component->get_Fsm()->get_MyLog()->entries;
        for (int32_t i = 0; i < entries->Count(); ++i)
            count += UTF8((*entries)[i]->Text).find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    RenderSettings* m_Settings = nullptr;
    ::Object* m_Previous = nullptr;
    std::vector<InstanceID> m_Assets;
};

// Points an action at a named scene object instead of the machine's owner. The tests create the
// named object before the machine that refers to it.
Json Target(const char* objectName)
{
    return {{"ownerOption", 1}, {"gameObject", std::string("@") + objectName}};
}

// Compares with float tolerance, since values such as 0.1 pass from stored doubles to floats. The
// last argument names the colour in a failure message.
void ExpectColor(const ColorRGBAf& actual, float r, float g, float b, float a, const char* what)
{
    EXPECT_FLOAT_EQ(actual.r, r) << what;
    EXPECT_FLOAT_EQ(actual.g, g) << what;
    EXPECT_FLOAT_EQ(actual.b, b) << what;
    EXPECT_FLOAT_EQ(actual.a, a) << what;
}
}

TEST_F(LightActionsTest, RenderSettingsTakeTheirDefaultsAndFogIsWrittenAgainInEveryUpdate)
{
    // Moved away from 0.5 beforehand, so the 0.5 expected below shows that the action wrote its
    // default.
    m_Settings->SetHaloStrength(0.1f);
    Darev::Material* sky = Asset<Darev::Material>();
    // Apart from the skybox, the actions are given no value to write, so the checks that follow
    // pin down the default of each one.
    StateKitFSM* component = RunInState(
        {{{"type", "EnableFog"}, {"everyFrame", true}},
         {{"type", "SetAmbientLight"}},
         {{"type", "SetFlareStrength"}},
         {{"type", "SetFogColor"}},
         {{"type", "SetFogDensity"}},
         {{"type", "SetHaloStrength"}},
         {{"type", "SetSkybox"}, {"skybox", Bound("sky")}}},
        {Var("sky", "material", sky->GetInstanceID())});
    EXPECT_TRUE(m_Settings->GetUseFog());
    ExpectColor(m_Settings->GetAmbientLight(), 0.5f, 0.5f, 0.5f, 1.0f, "ambient");
    EXPECT_FLOAT_EQ(m_Settings->GetFlareStrength(), 0.2f);
    ExpectColor(m_Settings->GetFogColor(), 1.0f, 1.0f, 1.0f, 1.0f, "fog colour");
    EXPECT_FLOAT_EQ(m_Settings->GetFogDensity(), 0.5f);
    EXPECT_FLOAT_EQ(m_Settings->GetHaloStrength(), 0.5f);
    EXPECT_EQ(m_Settings->GetSkyboxMaterial(), sky->GetInstanceID());

    // Only the every-frame action writes again: fog comes back, the density stays as set.
    m_Settings->SetUseFog(false);
    m_Settings->SetFogDensity(0.25f);
    RunFrame();
    EXPECT_TRUE(m_Settings->GetUseFog());
    EXPECT_FLOAT_EQ(m_Settings->GetFogDensity(), 0.25f);
    EXPECT_EQ(ActiveState(component), "Run");

    // A second machine gives stored values where the first relied on defaults. The first one is
    // still running, but it goes on writing nothing except the fog switch, so it does not disturb
    // these checks.
    RunInState({{{"type", "SetFogDensity"}, {"fogDensity", 0.03}},
                {{"type", "SetAmbientLight"}, {"ambientColor", {0.1, 0.2, 0.3, 1}}},
                {{"type", "SetSkybox"}, {"skybox", Bound("none")}}},
               {Var("none", "material")});
    EXPECT_FLOAT_EQ(m_Settings->GetFogDensity(), 0.03f);
    ExpectColor(m_Settings->GetAmbientLight(), 0.1f, 0.2f, 0.3f, 1.0f, "stored ambient");
    EXPECT_EQ(m_Settings->GetSkyboxMaterial(), 0) << "no material clears the skybox";
}

TEST_F(LightActionsTest, LightActionsWriteTheTargetsLightAndATargetWithoutOneIsReportedInEachUpdate)
{
    SE::GameObject* lamp = NewGameObject("Lamp");
    // Starts as a spot light, so that the point light expected below proves that SetLightType
    // wrote its default.
    lamp->AddComponent<SE::Light>()->set_type(SE::LightType::Spot);
    // The checks read the engine's light behind the script component, so they see what the action
    // changed in the engine itself.
    auto* light = static_cast<::Light*>(ScriptingObjectToEngineObject(lamp->GetComponent<SE::Light>()));
    // A spot light keeps a flat cookie (a point light takes cube maps only).
    SE::GameObject* spot = NewGameObject("Spot");
    // The cookie needs a light of its own: the same state turns Lamp into a point light, which
    // would not keep a flat texture.
    spot->AddComponent<SE::Light>()->set_type(SE::LightType::Spot);
    auto* spotLight = static_cast<::Light*>(ScriptingObjectToEngineObject(spot->GetComponent<SE::Light>()));
    NewGameObject("Dark");
    // Taken before the machine runs and compared afterwards, to show that the light actions leave
    // the scene's settings as they were.
    const float settingsHalo = m_Settings->GetHaloStrength();
    Texture2D* cookie = Asset<Texture2D>();
    // Shadow strength and light type are given no value and so test their defaults, 0.8 and a
    // point light. The last action aims at Dark, which has no light, and repeats in each update;
    // its failure must not keep the others from writing.
    StateKitFSM* component = RunInState(
        {{{"type", "SetLightColor"}, {"gameObject", Target("Lamp")}, {"lightColor", {1, 0, 0, 1}}},
         {{"type", "SetLightIntensity"}, {"gameObject", Target("Lamp")}, {"lightIntensity", 2.5}},
         {{"type", "SetLightRange"}, {"gameObject", Target("Lamp")}, {"lightRange", 7.0}},
         {{"type", "SetLightSpotAngle"}, {"gameObject", Target("Lamp")}, {"lightSpotAngle", 45.0}},
         {{"type", "SetShadowStrength"}, {"gameObject", Target("Lamp")}},
         {{"type", "SetLightType"}, {"gameObject", Target("Lamp")}},
         {{"type", "SetLightCookie"}, {"gameObject", Target("Spot")}, {"lightCookie", Bound("cookie")}},
         {{"type", "SetLightIntensity"}, {"gameObject", Target("Dark")}, {"everyFrame", true}}},
        {Var("cookie", "texture", cookie->GetInstanceID())});
    // Switched on after the machine has entered its state, so the two entries counted at the end
    // belong to the two frames run below. Enabling logs earlier could add the reports from entry
    // to that count.
    EnableMachineLogs();
    ExpectColor(light->GetColor(), 1.0f, 0.0f, 0.0f, 1.0f, "light colour");
    EXPECT_FLOAT_EQ(light->GetIntensity(), 2.5f);
    EXPECT_FLOAT_EQ(light->GetRange(), 7.0f);
    EXPECT_FLOAT_EQ(light->GetSpotAngle(), 45.0f);
    EXPECT_FLOAT_EQ(light->GetShadows().m_Strength, 0.8f);
    EXPECT_EQ(light->GetType(), kPointLight);
    EXPECT_EQ(spotLight->GetCookie(), cookie->GetInstanceID());
    EXPECT_FLOAT_EQ(m_Settings->GetHaloStrength(), settingsHalo) << "no scene-wide setting is touched";

    // Two more updates must add two reports: the action goes on trying and reporting, and does not
    // give up after the first miss.
    RunFrames(2);
    EXPECT_EQ(LogMentions(component, "Missing Light Component!"), 2) << "once in each update";
}
}
