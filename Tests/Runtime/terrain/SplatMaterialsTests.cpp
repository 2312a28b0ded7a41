// The splat materials: one pass per four layers with the first-pass and add-pass shaders, the
// layers' textures, scales and offsets on each pass, a template's shaders and properties, the
// base-map material, and the error when the terrain's shaders are missing.
#include <string>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/terrain/SplatMaterials.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Runtime/shaders/runtime/RuntimeShaderTestSupport.h"
#include "Tests/Runtime/terrain/TerrainTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace splat_materials_tests
{
using namespace terrain_test_support;

// The tests here make shaders from source text, give a terrain a chosen number of layers and read
// back the materials that SplatMaterials makes from the terrain's id. The fixture puts a recording
// graphics device in place before a shader is made, and a test then registers the shaders it wants
// to be found before it asks for materials. Results are checked from outside: passes by count and
// slot, textures by instance id, and tiling through the material's saved properties.
const char* const kSplatProperties = R"(Properties {
  _Control ("Control", 2D) = "red" {} _MainTex ("Base", 2D) = "white" {}
  _Splat0 ("0", 2D) = "white" {} _Splat1 ("1", 2D) = "white" {} _Splat2 ("2", 2D) = "white" {}
  _Splat3 ("3", 2D) = "white" {} _Normal0 ("n0", 2D) = "bump" {} _Normal1 ("n1", 2D) = "bump" {}
  _Normal2 ("n2", 2D) = "bump" {} _Normal3 ("n3", 2D) = "bump" {} })";

// Besides the name, the queue and the SplatCount tag are what tell one shader from another. The
// queue is written as an offset from Geometry, which is 2000, so an offset of 100 gives queue
// 2100.
std::string SplatShader(const char* name, int queue, const char* splatCount, const char* dependencies = "")
{
    return std::string("Shader \"") + name + "\" { " + kSplatProperties + " SubShader { Tags { \"Queue\"=\"Geometry+" +
           std::to_string(queue) + "\" \"SplatCount\"=\"" + splatCount + "\" } Pass { Color (1,1,1,1) } } " +
           dependencies + " }";
}

// The test with missing terrain shaders looks for this shader by its name, so the name inside the
// text matters.
const char* const kDiffuse =
    R"(Shader "Diffuse" { Properties { _MainTex ("Base", 2D) = "white" {} } SubShader { Pass { Color (1,1,1,1) } } })";

class SplatMaterialsTest : public TerrainTest
{
protected:
    // Swaps the global device for as long as the fixture lives. The members `saved` and `previous`
    // are declared before `device`, so they hold the old state before the new device is even
    // constructed.
    struct ShaderDevice
    {
        ShaderDevice()
        {
            SetGfxDevice(&device);
            // Changes the global capabilities after `saved` was copied, so the destructor undoes
            // this as well.
            GetDeviceCapabilities().hasFixedFunction = true;
        }
        ~ShaderDevice()
        {
            // This body runs before the members are destroyed, so the global pointer has left
            // `device` by the time it goes.
            SetGfxDevice(previous);
            GetDeviceCapabilities() = saved;
        }
        DeviceCapabilities saved = GetDeviceCapabilities();
        GfxDevice* previous = GetGfxDevicePointer();
        runtime_shader_test_support::CombinerRecordingDevice device{kGfxRendererOpenGLES20};
    };

    // The splat shaders get different queue offsets, 100 and 200, so the queue of a material also
    // shows which of them it was made from.
    void MakeTerrainShaders()
    {
        m_Shaders.Make(kDiffuse);
        m_Shaders.Make(SplatShader("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", 100, "4"));
        m_Shaders.Make(SplatShader("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", 200, "4"));
    }

    // A 600 x 600 terrain with `layers` layers of their own textures and the alphamaps they need.
    TerrainData& MakeLayeredTerrain(int layers)
    {
        TerrainData& terrain = MakeTerrainData();
        EXPECT_TRUE(terrain.GetHeightmap().SetHeights(0, Heights(0, [](int, int) { return 0; })));
        // Level 0 has 17 samples a side, so 16 steps of 37.5 make the 600 units.
        terrain.GetHeightmap().SetScale(Vector3f(37.5f, 1, 37.5f));
        SplatDatabase& splats = terrain.GetSplatDatabase();
        splats.SetAlphamapResolution(2);
        splats.SetBaseMapResolution(4);
        for (int i = 0; i < layers; ++i)
        {
            // The tile size keeps its default, and the 40 repeats expected by the first test
            // depend on it: 600 / 15 = 40.
            SplatPrototype layer;
            layer.texture = PPtr<Texture2D>(MakeTexture(2, 2, ColorRGBA32{}).GetInstanceID());
            layer.normalMap = PPtr<Texture2D>(MakeTexture(2, 2, ColorRGBA32{}).GetInstanceID());
            // Only the first layer is shifted, and only along x, so a mix-up of the axes would
            // show.
            layer.tileOffset = Vector2f{i == 0 ? 7.5f : 0.0f, 0.0f};
            splats.GetSplatPrototypes().push_back(layer);
        }
        // Rounds up to one alphamap per four layers: 5 layers give (5 + 3) / 4 = 2, 130 give 33
        // and 0 give none.
        for (int i = 0; i < (layers + 3) / 4; ++i)
            splats.GetAlphaTextures().push_back(PPtr<Texture2D>(MakeTexture(2, 2, ColorRGBA32{}).GetInstanceID()));
        return terrain;
    }

    // A property without a texture comes back as id 0, so a test can compare ids without a null
    // check.
    static InstanceID TextureID(Darev::Material& material, const char* property)
    {
        Texture* texture = material.GetTexture(InternPropertyName(property));
        return texture != nullptr ? texture->GetInstanceID() : 0;
    }

    static const DarevTexEnv& Saved(Darev::Material& material, const char* property)
    {
        return material.GetSavedProperties().m_TexEnvs[FastPropertyName(property)];
    }

    // Members are destroyed in reverse order, so the shaders go while the recording device is
    // still set, and the old device returns last.
    ShaderDevice m_Device;
    shader_object_test_support::ShaderObjects m_Shaders;
};
}

using namespace splat_materials_tests;

// Five is one layer more than a pass holds. Layer i goes to pass i / 4, slot i % 4, so layer 4
// lands in pass 1, slot 0.
TEST_F(SplatMaterialsTest, FiveLayersTakeTwoPassesEachWithItsAlphamapAndLayers)
{
    MakeTerrainShaders();
    TerrainData& terrain = MakeLayeredTerrain(5);
    SplatMaterials materials(terrain.GetInstanceID());
    int passes = 0;
    Darev::Material** slots = materials.GetMaterials(nullptr, passes);
    // A wrong count has to end the test here, since both slots are dereferenced next.
    ASSERT_EQ(passes, 2);
    Darev::Material& first = *slots[0];
    Darev::Material& second = *slots[1];
    EXPECT_EQ(first.GetHideFlags(), 13u);
    EXPECT_EQ(std::string(first.GetShader()->GetName()), "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    EXPECT_EQ(std::string(second.GetShader()->GetName()), "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    // The queues are 2000 + 100 + 0 and 2000 + 200 + 1: the pass index is added to the shader's
    // own queue.
    EXPECT_EQ(first.GetCustomRenderQueue(), 2100);
    EXPECT_EQ(second.GetCustomRenderQueue(), 2201) << "its shader's queue plus its pass";
    SplatDatabase& splats = terrain.GetSplatDatabase();
    EXPECT_EQ(TextureID(first, "_Control"), splats.GetAlphaTextures()[0].GetInstanceID());
    EXPECT_EQ(TextureID(second, "_Control"), splats.GetAlphaTextures()[1].GetInstanceID());
    EXPECT_EQ(TextureID(first, "_Splat3"), splats.GetSplatPrototypes()[3].texture.GetInstanceID());
    EXPECT_EQ(TextureID(second, "_Splat0"), splats.GetSplatPrototypes()[4].texture.GetInstanceID());
    EXPECT_EQ(TextureID(second, "_Normal0"), splats.GetSplatPrototypes()[4].normalMap.GetInstanceID());
    // Tiles of 15 on 600 units repeat 40 times; an offset of 7.5 is half a tile.
    EXPECT_FLOAT_EQ(Saved(first, "_Splat0").m_Scale.x, 40.0f);
    EXPECT_FLOAT_EQ(Saved(first, "_Splat0").m_Offset.x, 0.5f);
    EXPECT_FLOAT_EQ(Saved(first, "_Splat0").m_Offset.y, 0.0f);

    // The same template again: the same materials.
    int again = 0;
    // Compared by address, as an equal but newly made material would not do.
    EXPECT_EQ(materials.GetMaterials(nullptr, again)[1], &second);
    EXPECT_EQ(again, 2);
}

TEST_F(SplatMaterialsTest, WithoutLayersOnePassDrawsNoneAndATemplateWithoutSplatCountStopsAtItsFirstPass)
{
    MakeTerrainShaders();
    TerrainData& terrain = MakeLayeredTerrain(0);
    SplatMaterials materials(terrain.GetInstanceID());
    int passes = 0;
    Darev::Material* pass = materials.GetMaterials(nullptr, passes)[0];
    ASSERT_EQ(passes, 1);
    ASSERT_NE(pass, nullptr);
    // Without layers the helper makes (0 + 3) / 4 = 0 alphamaps, so there is nothing to bind as
    // the control texture either.
    EXPECT_EQ(TextureID(*pass, "_Control"), 0);
    EXPECT_EQ(TextureID(*pass, "_Splat0"), 0);
    EXPECT_EQ(TextureID(*pass, "_Normal0"), 0);

    // A template of its own shader without a "SplatCount" tag: one pass with its properties and
    // the base map, no alphamap or layers set.
    Shader* custom = m_Shaders.Make(SplatShader("Test/CustomTerrain", 50, "1"));
    Darev::Material* templateMaterial = m_Shaders.MakeMaterial(custom);
    templateMaterial->SetFloat(InternPropertyName("_Unused"), 1.0f);
    TerrainData& layered = MakeLayeredTerrain(5);
    // Makes the base map that both `_MainTex` checks below compare with.
    layered.GetSplatDatabase().RecalculateBasemap(true);
    SplatMaterials custommed(layered.GetInstanceID());
    Darev::Material* only = custommed.GetMaterials(templateMaterial, passes)[0];
    EXPECT_EQ(passes, 1);
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->GetShader(), custom);
    EXPECT_EQ(only->GetTexture(InternPropertyName("_MainTex")), layered.GetSplatDatabase().GetBasemap());
    // Checks for a difference rather than for id 0: what these properties hold is left to the
    // template, as long as it is not the terrain's own texture.
    EXPECT_NE(TextureID(*only, "_Control"), layered.GetSplatDatabase().GetAlphaTextures()[0].GetInstanceID());
    EXPECT_NE(TextureID(*only, "_Splat0"), layered.GetSplatDatabase().GetSplatPrototypes()[0].texture.GetInstanceID());

    Darev::Material* basemapMaterial = custommed.GetSplatBaseMaterial(templateMaterial);
    ASSERT_NE(basemapMaterial, nullptr);
    EXPECT_EQ(basemapMaterial->GetTexture(InternPropertyName("_MainTex")), layered.GetSplatDatabase().GetBasemap());
}

TEST_F(SplatMaterialsTest, MissingTerrainShadersAreReportedAndDiffuseStandsIn)
{
    m_Shaders.Make(kDiffuse);
    TerrainData& terrain = MakeLayeredTerrain(1);
    SplatMaterials materials(terrain.GetInstanceID());
    // Capture has to begin before the load, which is where the message is logged.
    ConsoleCapture console;
    materials.LoadSplatShaders(nullptr);
    EXPECT_NE(console.Text().find("Unable to find shaders used for the terrain engine. Please include "
                                  "Nature/Terrain/Diffuse shader in Graphics settings."),
              std::string::npos)
        << console.Text();
    ASSERT_NE(materials.GetFirstPassShader(), nullptr);
    EXPECT_EQ(std::string(materials.GetFirstPassShader()->GetName()), "Diffuse");
    EXPECT_EQ(materials.GetAddPassShader(), materials.GetFirstPassShader());
    EXPECT_EQ(materials.GetBaseMapShader(), materials.GetFirstPassShader());
}

// The layers would need 33 passes, but 32 passes of four hold 128, which leaves layers 128 and 129
// out.
TEST_F(SplatMaterialsTest, LayersPastTheLastPassAreNotDrawnAndReportedOnce)
{
    MakeTerrainShaders();
    TerrainData& terrain = MakeLayeredTerrain(130);
    SplatMaterials materials(terrain.GetInstanceID());
    ConsoleCapture console;
    int passes = 0;
    Darev::Material** slots = materials.GetMaterials(nullptr, passes);
    EXPECT_EQ(passes, kSplatMaterialPassCount);
    // Layer 127 takes the very last place: pass 127 / 4 = 31, slot 127 % 4 = 3.
    EXPECT_EQ(TextureID(*slots[31], "_Splat3"), terrain.GetSplatDatabase().GetSplatPrototypes()[127].texture.GetInstanceID());
    // Asks a second time so that an error logged on each call would appear twice.
    materials.GetMaterials(nullptr, passes);
    const std::string text = console.Text();
    const std::string error = "The terrain Terrain has 130 splat layers; only the first 128 are drawn.";
    EXPECT_NE(text.find(error), std::string::npos) << text;
    // The first and last occurrence coincide when there is just one. They would also match if the
    // text were absent, which the check before this rules out.
    EXPECT_EQ(text.find(error), text.rfind(error)) << "once";
}
