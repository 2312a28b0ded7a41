// The splat database: interleaved alphamap weights, the base map blended on the CPU, and the
// alphamaps and upload of a main-thread load on a real OpenGL ES device.
#include <string>
#include <vector>

#include "Tests/Runtime/terrain/TerrainTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace splat_database_tests
{
using namespace terrain_test_support;

constexpr ColorRGBA32 kWhite{255, 255, 255, 255};
constexpr ColorRGBA32 kRed{255, 0, 0, 255};
constexpr ColorRGBA32 kGreen{0, 255, 0, 255};
constexpr ColorRGBA32 kBlue{0, 0, 255, 255};

// Terrains here are put together by hand: layers and alphamaps are appended to the database's own
// lists, and their order decides which weight belongs to which layer.
class SplatDatabaseTest : public TerrainTest
{
protected:
    // A 16 x 16 terrain (17 samples a side) whose splats repeat once across it.
    TerrainData& MakeSplatTerrain(int alphamapResolution, int baseMapResolution)
    {
        TerrainData& terrain = MakeTerrainData();
        EXPECT_TRUE(terrain.GetHeightmap().SetHeights(0, Heights(0, [](int, int) { return 0; })));
        terrain.GetSplatDatabase().SetAlphamapResolution(alphamapResolution);
        terrain.GetSplatDatabase().SetBaseMapResolution(baseMapResolution);
        return terrain;
    }

    // Adds a layer at the end of the list. A null texture is stored as instance ID 0, a reference
    // to nothing, which is how the tests make a layer with a missing texture.
    static void AddLayer(TerrainData& terrain, Texture2D* texture)
    {
        SplatPrototype layer;
        layer.texture = PPtr<Texture2D>(texture != nullptr ? texture->GetInstanceID() : 0);
        layer.tileSize = Vector2f{16, 16};
        terrain.GetSplatDatabase().GetSplatPrototypes().push_back(layer);
    }

    // The position in the list matters: alphamap i holds the weights of layers 4 * i to 4 * i + 3,
    // one in each colour channel.
    static void AddAlphamap(TerrainData& terrain, Texture2D& alphamap)
    {
        terrain.GetSplatDatabase().GetAlphaTextures().push_back(PPtr<Texture2D>(alphamap.GetInstanceID()));
    }

    // Every base-map texel, which must all be alike.
    static ColorRGBA32 UniformBasemapTexel(TerrainData& terrain)
    {
        Texture2D* basemap = terrain.GetSplatDatabase().GetBasemap();
        EXPECT_NE(basemap, nullptr);
        // The EXPECT above records the failure but does not stop, so this return keeps the null
        // pointer from being read.
        if (basemap == nullptr)
            return {};
        const int side = basemap->GetDataWidth();
        ColorRGBA32 first;
        // Texels are read as four bytes each from a square image, so the first one stands for the
        // whole map once the loop has found the others equal to it.
        std::memcpy(&first, basemap->GetRawImageData(), 4);
        for (int i = 0; i < side * side; ++i)
        {
            ColorRGBA32 texel;
            std::memcpy(&texel, basemap->GetRawImageData() + i * 4, 4);
            EXPECT_EQ(texel.GetPacked(), first.GetPacked()) << "texel " << i;
        }
        return first;
    }
};
}

using namespace splat_database_tests;

TEST_F(SplatDatabaseTest, TheBaseMapSumsEachLayersTexelsTimesItsWeightOver256WithoutAlpha)
{
    struct Case
    {
        const char* what;
        std::vector<ColorRGBA32> layers; // texture colours; alpha 0 stands for a missing texture
        ColorRGBA32 weights;             // the alphamap texel: a weight per layer
        ColorRGBA32 basemap;
    };
    // Each channel is colour * weight / 256, rounded down: 255 * 255 / 256 gives 254, 255 * 128 /
    // 256 gives 127 and 255 * 127 / 256 gives 126. Full weight therefore never reaches 255. Alpha
    // stays 0 in a blended map and is 255 only in the plain white one made when there are no
    // layers.
    const Case cases[] = {
        {"one white layer at 255", {kWhite}, {255, 0, 0, 0}, {254, 254, 254, 0}},
        {"red and blue at 128 and 127", {kRed, kBlue}, {128, 127, 0, 0}, {127, 0, 126, 0}},
        {"a missing texture samples white", {ColorRGBA32{}}, {255, 0, 0, 0}, {254, 254, 254, 0}},
        {"no layers: opaque white", {}, {0, 0, 0, 0}, {255, 255, 255, 255}},
    };
    for (const Case& c : cases)
    {
        TerrainData& terrain = MakeSplatTerrain(4, 8);
        for (const ColorRGBA32& color : c.layers)
            AddLayer(terrain, color.a != 0 ? &MakeTexture(4, 4, color) : nullptr);
        // The alphamap has the same side, 4, as the resolution set on the terrain; another size
        // would be reported and change the resolution.
        AddAlphamap(terrain, MakeTexture(4, 4, c.weights));
        ConsoleCapture console;
        // False asks for the blend without the upload, which lets this run without a graphics
        // device.
        terrain.GetSplatDatabase().RecalculateBasemap(false);
        EXPECT_EQ(UniformBasemapTexel(terrain).GetPacked(), c.basemap.GetPacked()) << c.what;
        EXPECT_FALSE(terrain.GetSplatDatabase().IsBasemapDirty());
        // The size is tested first because the last case has no layers to index. The comparison
        // below works both ways: the message must appear for the missing texture and must not
        // appear in the other cases.
        const bool missing = c.layers.size() == 1 && c.layers[0].a == 0;
        EXPECT_EQ(console.Text().find("Terrain splat 0 is null.") != std::string::npos, missing) << console.Text();
        EXPECT_EQ(terrain.GetSplatDatabase().GetBasemap()->GetInstanceID(), 0) << "not uploaded: no id yet";
    }
}

TEST_F(SplatDatabaseTest, ALayerIsSampledFromTheMipAboutAsDenseAsTheBaseMap)
{
    // 1024 x 1024 across the whole terrain for a base map of 512: four texels a base-map texel,
    // mip 1. Level 0 red, level 1 green.
    TerrainData& terrain = MakeSplatTerrain(4, 512);
    // The last argument asks for mip levels. Without them there would be no level 1 to fill on the
    // next line.
    Texture2D& layer = MakeTexture(1024, 1024, kRed, true);
    FillLevel(layer, 1, kGreen);
    AddLayer(terrain, &layer);
    AddAlphamap(terrain, MakeTexture(4, 4, ColorRGBA32{255, 0, 0, 0}));
    terrain.GetSplatDatabase().RecalculateBasemap(false);
    // Green at full weight gives 254. Red here would mean that level 0 had been sampled.
    EXPECT_EQ(UniformBasemapTexel(terrain).GetPacked(), (ColorRGBA32{0, 254, 0, 0}).GetPacked());
}

TEST_F(SplatDatabaseTest, WeightsInterleaveFourLayersAnAlphamapAndBadAlphamapsWeighNothing)
{
    // Five layers: the second alphamap's red is layer 4's, its other channels are no layer's.
    TerrainData& terrain = MakeSplatTerrain(2, 8);
    for (int i = 0; i < 5; ++i)
        AddLayer(terrain, &MakeTexture(2, 2, kWhite));
    AddAlphamap(terrain, MakeTexture(2, 2, ColorRGBA32{10, 20, 30, 40}));
    AddAlphamap(terrain, MakeTexture(2, 2, ColorRGBA32{50, 60, 70, 80}));
    std::vector<uint8_t> weights;
    terrain.GetSplatDatabase().GetAlphamaps(weights);
    // The weights are stored texel by texel with one byte a layer: 5 layers * 2 * 2 texels = 20
    // bytes, and the first five bytes are the first texel.
    ASSERT_EQ(weights.size(), 5u * 4u);
    // The fifth weight is the 50 from the second alphamap's red; its 60, 70 and 80 have no layer
    // and are left out.
    EXPECT_EQ(std::vector<uint8_t>(weights.begin(), weights.begin() + 5), (std::vector<uint8_t>{10, 20, 30, 40, 50}));

    // A first alphamap of another size sets the resolution; a second one of the old size is refused.
    TerrainData& resized = MakeSplatTerrain(512, 8);
    for (int i = 0; i < 5; ++i)
        AddLayer(resized, &MakeTexture(2, 2, kWhite));
    AddAlphamap(resized, MakeTexture(256, 256, ColorRGBA32{200, 0, 0, 0}));
    // This one matches the 512 set on the terrain, but the first alphamap has by then lowered the
    // resolution to 256, and that is what later ones are measured against.
    AddAlphamap(resized, MakeTexture(512, 512, ColorRGBA32{90, 0, 0, 0}));
    ConsoleCapture console;
    resized.GetSplatDatabase().GetAlphamaps(weights);
    EXPECT_EQ(resized.GetSplatDatabase().GetAlphamapResolution(), 256);
    const std::string& text = console.Text();
    EXPECT_NE(text.find("splatdatabase alphamap 0 texture size doesn't match alphamap resolution setting: please "
                        "resave the terrain asset."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("splatdatabase alphamap 1 texture size doesn't match to other alphamap textures."),
              std::string::npos);
    EXPECT_NE(text.find("splatdatabase alphamap 1 is invalid"), std::string::npos);
    // The output follows the new resolution, 5 * 256 * 256 bytes, not the 512 asked for at first.
    ASSERT_EQ(weights.size(), 5u * 256u * 256u);
    EXPECT_EQ(weights[0], 200);
    // An accepted second alphamap would have put its 90 here.
    EXPECT_EQ(weights[4], 0) << "layer 4's alphamap was refused";

    // Layers past the alphamaps weigh nothing.
    TerrainData& short_ = MakeSplatTerrain(2, 8);
    for (int i = 0; i < 5; ++i)
        AddLayer(short_, &MakeTexture(2, 2, kWhite));
    // Five layers need two alphamaps, but only one is given, so the fifth layer must get 0 and not
    // a read past the end of the list.
    AddAlphamap(short_, MakeTexture(2, 2, ColorRGBA32{1, 2, 3, 4}));
    short_.GetSplatDatabase().GetAlphamaps(weights);
    EXPECT_EQ(std::vector<uint8_t>(weights.begin(), weights.begin() + 5), (std::vector<uint8_t>{1, 2, 3, 4, 0}));
}

// Needs no terrain, so it uses no fixture and has to destroy its texture itself.
TEST(SplatFill, ATextureWithoutPixelsCannotBeFilled)
{
    Texture2D* texture = CreateObjectOfType<Texture2D>(kMemTexture);
    // The texture is only reset and is given no image, so the fill has nothing to write to and
    // must report that instead of writing.
    texture->Reset();
    ConsoleCapture console;
    FillTextureWithColor(*texture, ColorRGBAf{1, 0, 0, 0});
    EXPECT_NE(console.Text().find("Unable to retrieve image reference"), std::string::npos);
    DestroySingleObject(texture);
}

namespace splat_database_tests
{
// Adds a real device to the same helpers, for the paths that upload textures.
class SplatDatabaseDeviceTest : public SplatDatabaseTest
{
protected:
    void SetUp() override
    {
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so the uploads are not tried
        // without a device.
        ASSERT_TRUE(m_Device.Create(16, 16, error)) << error;
    }

    // As a member of the fixture it is destroyed only after TearDown has run, so the device still
    // exists during the fixture's clean-up.
    GLES20TestDevice m_Device;
};
}

TEST_F(SplatDatabaseDeviceTest, AMainThreadLoadMakesTheMissingAlphamapsAndUploadsTheBaseMap)
{
    TerrainData& terrain = MakeSplatTerrain(4, 8);
    for (int i = 0; i < 5; ++i)
        AddLayer(terrain, &MakeTexture(2, 2, i == 0 ? kRed : kBlue));
    SplatDatabase& splats = terrain.GetSplatDatabase();
    splats.AwakeFromLoad(kAwakeDefault);
    // Four layers share an alphamap, so five layers need two. None was added by the test; both
    // come from the load.
    ASSERT_EQ(splats.GetAlphaTextures().size(), 2u) << "the missing entries are added";
    for (int i = 0; i < 2; ++i)
    {
        Texture2D* alphamap = splats.GetAlphaTexture(i);
        // Stops the test here, since the lines below use the pointer.
        ASSERT_NE(alphamap, nullptr);
        Own(alphamap);
        EXPECT_EQ(alphamap->GetDataWidth(), 4);
        EXPECT_EQ(alphamap->GetTextureFormat(), kTexFormatARGB32);
        EXPECT_EQ(alphamap->GetSettings().m_WrapMode, kTexWrapClamp);
        EXPECT_TRUE(alphamap->IsUploaded());
        EXPECT_EQ(std::string(alphamap->GetName()), "SplatAlpha 2");
    }
    std::vector<uint8_t> weights;
    splats.GetAlphamaps(weights);
    // New alphamaps give layer 0 the full 255 and the other layers 0, so a terrain without stored
    // weights shows its first layer.
    EXPECT_EQ(std::vector<uint8_t>(weights.begin(), weights.begin() + 5), (std::vector<uint8_t>{255, 0, 0, 0, 0}))
        << "layer 0 shows everywhere";

    // The first call finds the base map out of date, rebuilds it and returns true. Nothing changes
    // in between, so the second has no work and returns false.
    EXPECT_TRUE(splats.RecalculateBasemapIfDirty());
    EXPECT_FALSE(splats.RecalculateBasemapIfDirty());
    Texture2D* basemap = splats.GetBasemap();
    ASSERT_NE(basemap, nullptr);
    // Unlike the CPU-only blend, which leaves the ID at 0, this path gives the base map an
    // instance ID.
    EXPECT_NE(basemap->GetInstanceID(), 0);
    EXPECT_EQ(basemap->GetHideFlags(), 13u);
    EXPECT_EQ(basemap->GetSettings().m_WrapMode, kTexWrapClamp);
    EXPECT_TRUE(basemap->IsUploaded());
    // Only the red layer has weight: 255 * 255 / 256 = 254, and the four blue layers add nothing.
    EXPECT_EQ(UniformBasemapTexel(terrain).GetPacked(), (ColorRGBA32{254, 0, 0, 0}).GetPacked());
}

TEST_F(SplatDatabaseTest, AFirstAlphamapWithoutTexelsWeighsNothingAndKeepsTheResolution)
{
    // A first alphamap with no texel data has a width of 0: the resolution stays, its weights
    // are 0 and the base map is still blended, black.
    TerrainData& terrain = MakeSplatTerrain(4, 8);
    AddLayer(terrain, &MakeTexture(2, 2, kWhite));
    Texture2D* empty = CreateObjectOfType<Texture2D>(kMemTexture);
    Own(empty);
    empty->Reset();
    AddAlphamap(terrain, *empty);
    ConsoleCapture console;
    std::vector<uint8_t> weights;
    terrain.GetSplatDatabase().GetAlphamaps(weights);
    // Taking over the empty alphamap's width would set the resolution to 0, and there would be no
    // weights to return.
    EXPECT_EQ(terrain.GetSplatDatabase().GetAlphamapResolution(), 4);
    // One layer over 4 * 4 texels makes 16 weights, all 0 although the alphamap was refused.
    EXPECT_EQ(weights, std::vector<uint8_t>(16, 0));
    EXPECT_NE(console.Text().find("splatdatabase alphamap 0 is invalid"), std::string::npos) << console.Text();
    terrain.GetSplatDatabase().RecalculateBasemap(false);
    // The layer exists but weighs 0, so the blend sums to black with alpha 0, unlike the opaque
    // white of a terrain with no layers.
    EXPECT_EQ(UniformBasemapTexel(terrain).GetPacked(), (ColorRGBA32{0, 0, 0, 0}).GetPacked());
}
