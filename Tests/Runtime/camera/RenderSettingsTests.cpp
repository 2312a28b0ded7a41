// The scene's render settings: ambient and fog as the device receives them in gamma and
// linear colour space, the fog factor of flares, the clamps and the stored form (also under the
// ambient colour's former name), the default spot cookie.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "Platform/ScriptRuntime/InternalCalls/RenderSettingsCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/camera/RenderSettings.h"
#include "Runtime/camera/RenderSettingsBindings.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/InternalCalls.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/runtime/ShaderState.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/persistence/PersistentManagerTestFiles.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Support/TestPaths.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

namespace render_settings_tests
{
// SetActiveColorSpaceQuery takes a function pointer, so linear space is chosen by installing this
// function. The fixture puts the former query back, so a test that installs it needs no clean-up
// of its own.
int LinearForRenderSettings()
{
    return kLinearColorSpace;
}

// The active colour space query and the global fog mode belong to the whole process, not to one
// settings object, so both are read before the settings exist and written back when the test ends.
// The settings under test are an object of the fixture's own, and what they publish lands in the
// recording device.
class RenderSettingsTest : public ::testing::Test
{
protected:
    RenderSettingsTest()
        : m_SavedQuery(GetActiveColorSpaceQuery()), m_SavedFogMode(ShaderLab::GetGlobalFogMode()),
          m_Settings(CreateObjectOfType<RenderSettings>())
    {
        // Several tests check values they never set, such as the fog end of 300 and the fog colour
        // of 0.5, so each must start from the same defaults.
        m_Settings->Reset();
    }
    ~RenderSettingsTest() override
    {
        // Members are destroyed only after this body has run, so the settings go while the
        // recording device is still in place. The query and the fog mode follow, or later tests in
        // the same process would run with this test's choices.
        DestroySingleObject(m_Settings);
        SetActiveColorSpaceQuery(m_SavedQuery);
        ShaderLab::SetGlobalFogMode(m_SavedFogMode);
    }

    BuiltinVector Builtin(const char* name)
    {
        // The name table has to be filled before the lookup, which writes the parameter's slot
        // into index. The vector is returned by value, so a caller keeps what the device held at
        // that moment even when a later setter publishes again.
        int index = -1;
        InitializeBuiltinShaderParamNames();
        EXPECT_TRUE(IsVectorBuiltinParam(name, index)) << name;
        return m_Device->GetBuiltinParamValues().GetVector(index);
    }

    ActiveColorSpaceQuery m_SavedQuery;
    int m_SavedFogMode;
    // Declared before m_Settings so that the device is already recording when the settings are
    // created.
    ScopedRecordingGfxDevice m_Device;
    RenderSettings* m_Settings;
};

TEST_F(RenderSettingsTest, AmbientReachesTheDeviceHalvedInTheActiveColorSpace)
{
    // The default ambient is a grey of 0.2 with alpha 1, so halving gives 0.1 per channel and 0.5
    // for alpha.
    m_Settings->SetupAmbient();
    EXPECT_FLOAT_EQ(m_Device->ambient[0], 0.1f);
    EXPECT_FLOAT_EQ(m_Device->ambient[2], 0.1f);
    EXPECT_FLOAT_EQ(m_Device->ambient[3], 0.5f);

    // Changing the query does not touch what the device already holds; SetupAmbient has to run
    // again. Then 0.2 becomes ((0.2 + 0.055) / 1.055)^2.4, about 0.0331, and half of that is
    // 0.0166.
    SetActiveColorSpaceQuery(&LinearForRenderSettings);
    m_Settings->SetupAmbient();
    EXPECT_NEAR(m_Device->ambient[0], 0.0166f, 0.0002f);
    EXPECT_FLOAT_EQ(m_Device->ambient[3], 0.5f) << "alpha is never converted";

    // A channel of 1 or more converts as v^2.4, unclamped.
    m_Settings->SetAmbientLight(ColorRGBAf{2.0f, 1.0f, 0.0f, 1.0f});
    // 2^2.4 is about 5.278, which is halved to about 2.639. The channel of 1 stays 1 under the
    // power and arrives as 0.5.
    m_Settings->SetupAmbient();
    EXPECT_NEAR(m_Device->ambient[0], 0.5f * std::pow(2.0f, 2.4f), 1e-4f);
    EXPECT_FLOAT_EQ(m_Device->ambient[1], 0.5f);
}

TEST_F(RenderSettingsTest, FogOffGivesTheFarDefaultsAndModeZero)
{
    // The mode and the start are stored while they have no visible effect. They must survive fog
    // being off, since turning it on below publishes them without their being set again.
    m_Settings->SetFogMode(kFogLinear);
    m_Settings->SetLinearFogStart(5.0f);
    m_Settings->SetUseFog(false);
    EXPECT_EQ(ShaderLab::GetGlobalFogMode(), 0);
    // The checks here and below read x, w, y and z in turn, so they pass only if a single fog
    // value is spread over the components of its vector and not put in the first alone.
    EXPECT_FLOAT_EQ(Builtin("darev_FogStart").x, 10000.0f);
    EXPECT_FLOAT_EQ(Builtin("darev_FogEnd").w, 20000.0f);
    EXPECT_FLOAT_EQ(Builtin("darev_FogDensity").y, 0.0f);

    m_Settings->SetUseFog(true);
    EXPECT_EQ(ShaderLab::GetGlobalFogMode(), kFogLinear);
    EXPECT_FLOAT_EQ(Builtin("darev_FogStart").z, 5.0f);
    // Neither 300 nor the colour's 0.5 is set in this test: both are defaults that replace the far
    // values once fog is on.
    EXPECT_FLOAT_EQ(Builtin("darev_FogEnd").x, 300.0f);
    EXPECT_FLOAT_EQ(Builtin("darev_FogColor").x, 0.5f);
}

TEST_F(RenderSettingsTest, AModePastTheKnownOnesIsPublishedAsTheNearestWithAnError)
{
    // Fog has to be on first. While it is off the published mode is 0 whatever is stored, and the
    // cases could not be told apart.
    m_Settings->SetUseFog(true);
    const struct
    {
        int stored;
        int published;
        const char* said;
    } cases[] = {{4, kFogExp2, "exponential squared fog"}, {200, kFogExp2, "exponential squared fog"},
                 {-1, kFogDisabled, "no fog"}};
    for (const auto& c : cases)
    {
        // A new capture for each case keeps the messages apart: 4 and 200 expect the same words,
        // so text left over from the first would let the second pass without an error of its own.
        ConsoleCapture console;
        m_Settings->SetFogMode(c.stored);
        EXPECT_EQ(ShaderLab::GetGlobalFogMode(), c.published) << c.stored;
        EXPECT_NE(console.Text().find(c.said), std::string::npos) << console.Text();
        // Only the published mode is replaced. The stored one reads back as it was set, 200
        // staying 200, so the setter must not correct it.
        EXPECT_EQ(m_Settings->GetFogMode(), c.stored);
    }
}

TEST_F(RenderSettingsTest, FogFactorOfFlaresIgnoresTheMode)
{
    // With fog off the factor is 0 at a distance where it is clearly visible below.
    EXPECT_FLOAT_EQ(m_Settings->CalcFogFactor(100.0f), 0.0f);
    m_Settings->SetUseFog(true);
    m_Settings->SetFogMode(kFogLinear);
    // 0.632 is 1 - e^-1, the exponential curve where density times distance is 1. A linear ramp
    // from 0 to the default end of 300 would give about 0.333 instead, so the linear mode just set
    // is seen to have no part in it.
    EXPECT_NEAR(m_Settings->CalcFogFactor(100.0f), 0.632f, 0.001f);
}

TEST_F(RenderSettingsTest, ConsistencyClampsWhatScriptsStoreUnclamped)
{
    // The setters keep out-of-range values as given, and CheckConsistency is the step that brings
    // them in: a density of 3 falls to the upper bound 1, a halo strength of -1 rises to 0.
    m_Settings->SetFogDensity(3.0f);
    m_Settings->SetHaloStrength(-1.0f);
    EXPECT_FLOAT_EQ(m_Settings->GetFogDensity(), 3.0f);
    m_Settings->CheckConsistency();
    EXPECT_FLOAT_EQ(m_Settings->GetFogDensity(), 1.0f);
    EXPECT_FLOAT_EQ(m_Settings->GetHaloStrength(), 0.0f);

    // Values that are no number take the lower bound.
    m_Settings->SetFogDensity(NAN);
    // Every ordered comparison with NaN is false, so the order of the comparisons in a clamp
    // decides whether NaN slips through. The exact checks below catch that, as NaN equals nothing.
    m_Settings->SetHaloStrength(NAN);
    m_Settings->CheckConsistency();
    EXPECT_EQ(m_Settings->GetFogDensity(), 0.0f);
    EXPECT_EQ(m_Settings->GetHaloStrength(), 0.0f);
}

// Spot lights without a cookie take the scene's spot cookie, else the built-in "Soft.psd", which
// is kept while it stays loaded and looked up again once it is gone; without either, none.
TEST_F(RenderSettingsTest, TheDefaultSpotCookieIsTheScenesElseTheBuiltinKeptWhileLoaded)
{
    // Static locals can be used by the lambda without a capture, and only a lambda without
    // captures converts to a plain function pointer. They keep their values between runs of the
    // test, which is why they are set again below.
    static int lookups = 0;
    static Texture2D* builtin = nullptr;
    static std::string asked;
    const BuiltinTextureLookup saved = GetBuiltinTextureLookup();
    SetBuiltinTextureLookup([](const char* name) {
        ++lookups;
        asked = name;
        return builtin;
    });
    lookups = 0;
    builtin = nullptr;
    EXPECT_EQ(m_Settings->GetDefaultSpotCookie(), 0);

    builtin = CreateObjectOfType<Texture2D>();
    const InstanceID first = builtin->GetInstanceID();
    // The lookup that found nothing must not be remembered as an answer: now that a texture exists
    // it has to be asked for again. Counting from zero here, two calls may cost one lookup.
    lookups = 0;
    EXPECT_EQ(m_Settings->GetDefaultSpotCookie(), first);
    EXPECT_EQ(m_Settings->GetDefaultSpotCookie(), first);
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(asked, "Soft.psd");

    Texture2D* own = CreateObjectOfType<Texture2D>();
    // The scene's own cookie is returned without asking for the built-in one. The final count of 2
    // would be higher if this call had made a lookup.
    m_Settings->SetSpotCookie(own->GetInstanceID());
    EXPECT_EQ(m_Settings->GetDefaultSpotCookie(), own->GetInstanceID());
    m_Settings->SetSpotCookie(0);

    // The ID kept from the first lookup now names an object that is gone. The next call has to
    // notice this and look up again, giving the new texture and the second lookup.
    DestroySingleObject(builtin);
    builtin = CreateObjectOfType<Texture2D>();
    EXPECT_EQ(m_Settings->GetDefaultSpotCookie(), builtin->GetInstanceID());
    EXPECT_EQ(lookups, 2);

    DestroySingleObject(builtin);
    DestroySingleObject(own);
    builtin = nullptr;
    SetBuiltinTextureLookup(saved);
}

// The stored fields in their order with their types; the first eight carry the meta flag 2048,
// the last five none (m_Fog also the alignment after it).
TEST_F(RenderSettingsTest, StoredFieldsComeInOrderWithTheirMetaFlags)
{
    // The tree is built from the settings' own transfer code, so a field that is added, moved or
    // renamed there has to be changed in the table below as well.
    TypeTree tree;
    BuildTypeTree(*m_Settings, tree, 0);
    EXPECT_EQ(tree.m_Type, "RenderSettings");
    const struct
    {
        const char* name;
        const char* type;
        uint32_t metaFlag;
    } expected[] = {
        {"m_Fog", "bool", 2048 | kAlignAfterMetaFlag},
        {"m_FogColor", "ColorRGBA", 2048},
        {"m_FogMode", "int", 2048},
        {"m_FogDensity", "float", 2048},
        {"m_LinearFogStart", "float", 2048},
        {"m_LinearFogEnd", "float", 2048},
        {"m_AmbientLight", "ColorRGBA", 2048},
        {"m_SkyboxMaterial", "PPtr<Material>", 2048},
        {"m_HaloStrength", "float", 0},
        {"m_FlareStrength", "float", 0},
        {"m_FlareFadeSpeed", "float", 0},
        {"m_HaloTexture", "PPtr<Texture2D>", 0},
        {"m_SpotCookie", "PPtr<Texture2D>", 0},
    };
    // This must stop the test and not just record a failure, because the loop runs over the tree's
    // children and uses the same index into the table; an extra child would read past its end.
    ASSERT_EQ(tree.m_Children.size(), std::size(expected));
    size_t i = 0;
    for (const TypeTree& field : tree.m_Children)
    {
        // Both names are compared as std::string, since EXPECT_EQ on two char pointers would
        // compare addresses and not text.
        EXPECT_EQ(std::string(field.m_Name.c_str()), expected[i].name) << "field " << i;
        EXPECT_EQ(std::string(field.m_Type.c_str()), expected[i].type) << expected[i].name;
        EXPECT_EQ(field.m_MetaFlag, expected[i].metaFlag) << expected[i].name;
        ++i;
    }
}

TEST_F(RenderSettingsTest, StoredFormRoundTrips)
{
    m_Settings->SetUseFog(true);
    m_Settings->SetAmbientLight(ColorRGBAf{0.3f, 0.4f, 0.5f, 1.0f});
    m_Settings->SetSkyboxMaterial(0);
    m_Settings->SetFlareFadeSpeed(7.0f);
    DynamicArray<uint8_t> bytes;
    // The expected size adds up to 88 bytes: 4 for the padded bool, 16 for each of the two
    // colours, 4 for each of the seven int and float fields and 8 for each of the three
    // references.
    WriteObjectToMemory(*m_Settings, bytes, 0);
    // bool, three bytes of alignment, then the colour: the fields in their stored order.
    EXPECT_EQ(bytes.size(), 4u + 16 + 4 * 4 + 16 + 8 + 3 * 4 + 8 + 8);
    // The copy starts with its own values, and fog on and an ambient green of 0.4 differ from the
    // defaults of off and 0.2, so a read that did nothing would fail here.
    RenderSettings* copy = CreateObjectOfType<RenderSettings>();
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_TRUE(copy->GetUseFog());
    EXPECT_FLOAT_EQ(copy->GetAmbientLight().g, 0.4f);
    EXPECT_FLOAT_EQ(copy->GetFlareFadeSpeed(), 7.0f);
    DestroySingleObject(copy);
}
}

namespace render_settings_tests
{
class RenderSettingsFileTest : public RenderSettingsTest
{
protected:
    // This body runs before the members and the base go, so the file is released while its folder,
    // its path and the recording device still exist.
    ~RenderSettingsFileTest() override { PersistentTests::ReleaseTestFile(m_Path); }

    TemporaryFolder m_Folder;
    std::string m_Path;
};

TEST_F(RenderSettingsFileTest, DataWithTheFormerAmbientNameLoadsItsAmbientLight)
{
    std::ifstream file(TestsSourceDirectory() / "Runtime" / "camera" / "Fixtures" / "OldRenderSettings.json");
    std::stringstream text;
    text << file.rdbuf();
    // The path is kept in the fixture and set before the first assertion, so the destructor knows
    // the file even when the test returns early.
    m_Path = m_Folder / "settings.assets";
    std::string error;
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(SerializedTools::Json::parse(text.str()), m_Path, error))
        << error;
    // The path and the local ID 1 together name the object in the file, and dereferencing the ID
    // loads it. The cast gives null both when nothing was loaded and when the object has another
    // class, so the assertion covers both.
    const InstanceID id = GetPersistentManager().InstanceIDForPathAndLocalID(m_Path, 1);
    auto* settings = dynamic_cast<RenderSettings*>(DereferencePPtr(id));
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->GetAmbientLight().r, 0.25f);
    EXPECT_FLOAT_EQ(settings->GetAmbientLight().g, 0.5f);
    EXPECT_FLOAT_EQ(settings->GetAmbientLight().b, 0.75f);
    EXPECT_FLOAT_EQ(settings->GetFogDensity(), 0.02f) << "the fields around it read as stored";
    DestroyLoadedObject(settings);
}

// The script setter of the skybox takes a material and nothing else: an object of another
// class clears it, as null does.
TEST_F(RenderSettingsTest, TheSkyboxSetterTakesOnlyAMaterial)
{
    BridgeTests::SetUpScripting();
    RegisterInternalCallGroups(GetRenderSettingsBindingGroups());
    // The script call is given no settings object; it works on the one in the manager slot. The
    // fixture's settings are put there for the length of the test.
    Object* previous = GetManagerFromContext(kRenderSettingsSlot);
    SetManagerInContext(kRenderSettingsSlot, m_Settings);
    Darev::Material* material = CreateObjectOfType<Darev::Material>();
    Texture2D* texture = CreateObjectOfType<Texture2D>();

    RevazErevav::CallEngine<InternalCalls::RenderSettings::set_skybox>(GetScriptingWrapper(material));
    EXPECT_EQ(m_Settings->GetSkyboxMaterial(), material->GetInstanceID());
    // The material is still stored from the call before, so a result of 0 shows that the texture
    // cleared it and was not simply ignored. For the same reason the material is set once more
    // before null is passed.
    RevazErevav::CallEngine<InternalCalls::RenderSettings::set_skybox>(GetScriptingWrapper(texture));
    EXPECT_EQ(m_Settings->GetSkyboxMaterial(), 0);
    RevazErevav::CallEngine<InternalCalls::RenderSettings::set_skybox>(GetScriptingWrapper(material));
    RevazErevav::CallEngine<InternalCalls::RenderSettings::set_skybox>(nullptr);
    EXPECT_EQ(m_Settings->GetSkyboxMaterial(), 0);

    // The slot must have its former manager back before the fixture destroys m_Settings, or it
    // would be left pointing at a destroyed object.
    SetManagerInContext(kRenderSettingsSlot, previous);
    DestroySingleObject(material);
    DestroySingleObject(texture);
}
}
