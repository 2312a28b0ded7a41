// The terrain asset: its stored form (field order, types, versions and meta flags, the bytes of
// its records, a byte-identical round trip), a file written by the serialized-file writer and
// loaded on the loading thread with a real OpenGL ES device, and its users' notifications.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"
#include "Tests/Runtime/terrain/TerrainTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/SceneFileDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace terrain_data_tests
{
using namespace terrain_test_support;
using SerializedTools::Json;

// Checks the terrain asset's stored form and its behaviour when loaded and changed. The first
// tests keep a terrain in memory and inspect its type tree by path and its written bytes by
// offset. The file tests describe objects as JSON, write them to a temporary file, load that as a
// scene file and look the objects up by local id. The last test attaches a logging script to the
// asset's users and compares the log, in order, with the changes made.
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.m_Children)
        names.emplace_back(child.m_Name.c_str());
    return names;
}

// A path that is not found fails the test but still yields a reference, to an empty static node,
// so callers can chain lookups without a null check. Levels are separated by dots, and the
// elements of an array lie under `Array.data`.
const TypeTree& Child(const TypeTree& tree, const char* path)
{
    const TypeTree* found = TypeTree::FindChildByPath(tree, path);
    EXPECT_NE(found, nullptr) << path;
    static const TypeTree kNone;
    return found != nullptr ? *found : kNone;
}

// Copies the bytes from the temporary buffer into a plain vector, which can be compared with ==
// and kept for later checks.
std::vector<uint8_t> StoredBytes(TerrainData& terrain, uint32_t flags = 0)
{
    DynamicArray<uint8_t> data(kMemTempAlloc);
    WriteObjectToMemory(terrain, data, flags);
    return std::vector<uint8_t>(data.begin(), data.end());
}

// Copies the four bytes because the offset need not be aligned for a 32-bit read. There is no
// range check: offset + 4 must not pass the end of `bytes`.
uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, 4);
    return word;
}

// Where the detail block's tree instance count lies in an unnamed asset with empty splat and
// detail records: the name (4), the splat block (16), the detail records before the trees (48).
constexpr size_t kTreeInstancesAt = 4 + 16 + 48;

class TerrainDataTest : public TerrainTest
{
};
}

using namespace terrain_data_tests;

// These names, in this order, are what stored assets contain. A failure here means that a change
// to a field has changed the stored form as well.
TEST_F(TerrainDataTest, TheTypeTreeNamesEveryFieldInStoredOrderWithItsTypesVersionsAndFlags)
{
    TypeTree tree;
    // The terrain has no layers, patches or trees, yet the element nodes looked up below exist:
    // the tree describes types, not contents.
    BuildTypeTree(MakeTerrainData(), tree, 0);
    EXPECT_EQ(std::string(tree.m_Type.c_str()), "TerrainData");
    EXPECT_EQ(ChildNames(tree),
              (std::vector<std::string>{"m_Name", "m_SplatDatabase", "m_DetailDatabase", "m_Heightmap"}));
    for (const char* block : {"m_SplatDatabase", "m_DetailDatabase", "m_Heightmap"})
        EXPECT_EQ(Child(tree, block).m_MetaFlag & 1u, 1u) << block;
    EXPECT_EQ(ChildNames(Child(tree, "m_SplatDatabase")),
              (std::vector<std::string>{"m_Splats", "m_AlphaTextures", "m_AlphamapResolution", "m_BaseMapResolution"}));
    EXPECT_EQ(ChildNames(Child(tree, "m_DetailDatabase")),
              (std::vector<std::string>{"m_Patches", "m_DetailPrototypes", "m_PatchCount", "m_PatchSamples",
                                        "m_RandomRotations", "WavingGrassTint", "m_WavingGrassStrength",
                                        "m_WavingGrassAmount", "m_WavingGrassSpeed", "m_TreeInstances",
                                        "m_TreePrototypes", "m_PreloadTextureAtlasData"}));
    EXPECT_EQ(ChildNames(Child(tree, "m_Heightmap")),
              (std::vector<std::string>{"m_Heights", "m_PrecomputedError", "m_MinMaxPatchHeights",
                                        "m_DefaultPhysicMaterial", "m_Width", "m_Height", "m_Levels", "m_Scale"}));

    const TypeTree& splat = Child(tree, "m_SplatDatabase.m_Splats.Array.data");
    EXPECT_EQ(std::string(splat.m_Type.c_str()), "SplatPrototype");
    EXPECT_EQ(ChildNames(splat), (std::vector<std::string>{"texture", "normalMap", "tileSize", "tileOffset"}));
    // Masked before the comparison, so other flags on the same node do not matter.
    EXPECT_EQ(Child(splat, "tileSize").m_MetaFlag & kCompactValueMetaFlag, kCompactValueMetaFlag);

    const TypeTree& tint = Child(tree, "m_DetailDatabase.WavingGrassTint");
    EXPECT_EQ(std::string(tint.m_Type.c_str()), "ColorRGBA");
    EXPECT_EQ(ChildNames(tint), (std::vector<std::string>{"r", "g", "b", "a"}));
    EXPECT_EQ(tint.m_MetaFlag & kCompactValueMetaFlag, kCompactValueMetaFlag);
    const TypeTree& prototype = Child(tree, "m_DetailDatabase.m_DetailPrototypes.Array.data");
    // The version is kept next to the fields so that a reader can tell layouts apart, which makes
    // it part of the format too.
    EXPECT_EQ(prototype.m_Version, 2);
    EXPECT_EQ(ChildNames(prototype),
              (std::vector<std::string>{"prototype", "prototypeTexture", "minWidth", "maxWidth", "minHeight",
                                        "maxHeight", "noiseSpread", "bendFactor", "healthyColor", "dryColor",
                                        "lightmapFactor", "renderMode", "usePrototypeMesh"}));
    EXPECT_EQ(Child(prototype, "dryColor").m_MetaFlag & kCompactValueMetaFlag, kCompactValueMetaFlag);
    const TypeTree& patch = Child(tree, "m_DetailDatabase.m_Patches.Array.data");
    EXPECT_EQ(ChildNames(patch), (std::vector<std::string>{"bounds", "layerIndices", "numberOfObjects"}));
    // Layer indices are single bytes, so their array may end off a four-byte boundary and is
    // padded afterwards. The byte test below shows the padding.
    EXPECT_EQ(Child(patch, "layerIndices.Array").m_MetaFlag & kAlignAfterMetaFlag, kAlignAfterMetaFlag);

    const TypeTree& instance = Child(tree, "m_DetailDatabase.m_TreeInstances.Array.data");
    // The run-time member `temporaryDistance` has no node here, as it is not stored.
    EXPECT_EQ(ChildNames(instance), (std::vector<std::string>{"position", "widthScale", "heightScale", "color",
                                                              "lightmapColor", "index"}));
    const TypeTree& color = Child(instance, "color");
    EXPECT_EQ(std::string(color.m_Type.c_str()), "ColorRGBA");
    // A tree's colour shares its type name with the grass tint but is laid out differently: one
    // packed word under `rgba` instead of four separate channels.
    EXPECT_EQ(color.m_Version, 2);
    EXPECT_EQ(ChildNames(color), std::vector<std::string>{"rgba"});
    EXPECT_EQ(std::string(Child(color, "rgba").m_Type.c_str()), "unsigned int");
    EXPECT_EQ(ChildNames(Child(tree, "m_DetailDatabase.m_TreePrototypes.Array.data")),
              (std::vector<std::string>{"prefab", "bendFactor"}));

    EXPECT_EQ(std::string(Child(tree, "m_Heightmap.m_Heights.Array.data").m_Type.c_str()), "SInt16");
    // Heights take two bytes each, so an odd number of them, such as 17 x 17 = 289, ends halfway
    // through a word and needs padding.
    EXPECT_EQ(Child(tree, "m_Heightmap.m_Heights.Array").m_MetaFlag & kAlignAfterMetaFlag, kAlignAfterMetaFlag);
    EXPECT_EQ(std::string(Child(tree, "m_Heightmap.m_DefaultPhysicMaterial").m_Type.c_str()), "PPtr<PhysicMaterial>");
    EXPECT_EQ(Child(tree, "m_Heightmap.m_Scale").m_MetaFlag & kCompactValueMetaFlag, kCompactValueMetaFlag);
}

// Sizes are compared with those of an empty asset, so the difference is exactly the bytes of the
// records added.
TEST_F(TerrainDataTest, TreesAndDetailPatchesStoreAsTheirRecordsSay)
{
    TerrainData& terrain = MakeTerrainData("");
    const std::vector<uint8_t> empty = StoredBytes(terrain);
    // The 48 detail bytes before this count are three empty array counts and two integers (20),
    // the tint's four floats (16) and three grass floats (12).
    EXPECT_EQ(WordAt(empty, kTreeInstancesAt), 0u) << "an empty tree database is two zero counts";
    EXPECT_EQ(WordAt(empty, kTreeInstancesAt + 4), 0u);

    TreeInstance tree;
    tree.position = Vector3f(0.5f, 0.5f, 0.5f);
    tree.color = ColorRGBA32(255, 0, 0, 255);
    tree.lightmapColor = ColorRGBA32(1, 2, 3, 4);
    tree.index = 3;
    // Given a value of its own although it is not stored. The size check below would fail if it
    // were written.
    tree.temporaryDistance = 99.0f;
    terrain.GetTreeDatabase().GetTreeInstances().push_back(tree);
    terrain.GetTreeDatabase().GetTreePrototypes().push_back(TreePrototype{});
    const std::vector<uint8_t> withTree = StoredBytes(terrain);
    // A tree is its position (12), two scales (8), two packed colours (8) and an index (4). A
    // prototype is a reference (8) and a bend factor (4).
    EXPECT_EQ(withTree.size(), empty.size() + 32 + 12) << "32 bytes a tree (no distance), 12 a prototype";
    EXPECT_EQ(WordAt(withTree, kTreeInstancesAt), 1u);
    // The colour follows 12 bytes of position and 8 of scales. Red is the lowest byte and alpha
    // the highest, so (255, 0, 0, 255) reads as 0xFF0000FF.
    EXPECT_EQ(WordAt(withTree, kTreeInstancesAt + 4 + 20), 0xFF0000FFu) << "colour (255, 0, 0, 255)";
    // The index follows both colours: 20 + 4 + 4 = 28.
    EXPECT_EQ(WordAt(withTree, kTreeInstancesAt + 4 + 28), 3u);
    EXPECT_EQ(WordAt(withTree, kTreeInstancesAt + 4 + 32), 1u) << "then the prototypes";

    // A patch of layers {3, 0} at 8 samples: 128 count bytes, prototype 3's first.
    TerrainData& details = MakeTerrainData("");
    DetailPatch patch;
    patch.layerIndices = {3, 0};
    // Each layer has 8 x 8 = 64 counts. The first 64 become 7, and the resize fills the other 64
    // with 1, so the two layers can be told apart in the bytes.
    patch.numberOfObjects.assign(64, 7);
    patch.numberOfObjects.resize(128, 1);
    details.GetDetailDatabase().GetPatches().push_back(patch);
    const std::vector<uint8_t> withPatch = StoredBytes(details);
    // After the name, the splat block and the patch count: the bounds (24), the layers (count,
    // two bytes, padding), the counts.
    const size_t layers = 4 + 16 + 4 + 24;
    EXPECT_EQ(WordAt(withPatch, layers), 2u);
    EXPECT_EQ(withPatch[layers + 4], 3);
    EXPECT_EQ(withPatch[layers + 6], 0) << "padding";
    // The layers' count takes 4 bytes, the two indices 2 and the padding 2, so the next array
    // begins 8 bytes on.
    EXPECT_EQ(WordAt(withPatch, layers + 8), 128u);
    EXPECT_EQ(withPatch[layers + 12], 7);
    EXPECT_EQ(withPatch[layers + 12 + 64], 1);
    // The patch adds its bounds (24), the padded layers (8), the length of the counts (4) and 128
    // counts. The patch list's own length was already in the empty asset.
    EXPECT_EQ(withPatch.size(), empty.size() + 24 + 8 + 4 + 128);
}

// Fills each part of the asset with something, so that a field lost or moved on the way through
// would change the bytes.
TEST_F(TerrainDataTest, WritingWhatWasReadGivesTheSameBytes)
{
    TerrainData& written = MakeTerrainData("Hills");
    // Level 1 has 33 samples a side, so the highest raw value is 32 x 300 + 32 x 7 = 9824, well
    // within 16 bits.
    ASSERT_TRUE(written.GetHeightmap().SetHeights(1, Heights(1, [](int x, int y) { return x * 300 + y * 7; })));
    written.GetHeightmap().SetScale(Vector3f(2, 50, 3));
    std::vector<int> patches;
    // The patch errors and height ranges are stored fields, so they are brought up to date before
    // the first write.
    written.GetHeightmap().RecomputeDirtyPatches(patches);
    SplatPrototype layer;
    layer.tileSize = Vector2f{4, 5};
    written.GetSplatDatabase().GetSplatPrototypes().push_back(layer);
    written.GetSplatDatabase().SetAlphamapResolution(64);
    DetailPatch patch;
    patch.layerIndices = {0, 1, 2};
    patch.numberOfObjects.assign(3 * 64, 2);
    written.GetDetailDatabase().GetPatches().push_back(patch);
    // Three prototypes, so that the patch's layer indices 0 to 2 each refer to one that exists.
    written.GetDetailDatabase().GetDetailPrototypes().resize(3);
    written.GetDetailDatabase().GetRandomRotations().push_back(Vector3f(1, 2, 3));
    TreeInstance tree;
    tree.position = Vector3f(0.25f, 0.1f, 0.75f);
    written.GetTreeDatabase().GetTreeInstances().push_back(tree);
    written.GetTreeDatabase().GetTreePrototypes().push_back(TreePrototype{PPtr<GameObject>(0), 0.5f});

    // Runs once without flags and once with the flag for serialized files. Writing and reading
    // must use the same flags within a round.
    for (uint32_t flags : {0u, static_cast<uint32_t>(kTransferReadWriteFromSerializedFile)})
    {
        const std::vector<uint8_t> first = StoredBytes(written, flags);
        // A new object each round, so nothing left from an earlier read can pass for data just
        // read.
        TerrainData& read = MakeTerrainData();
        DynamicArray<uint8_t> data(kMemTempAlloc);
        data.assign(first.data(), first.data() + first.size());
        ReadObjectFromMemory(read, data, flags);
        // One comparison covers all stored fields. The two checks after it make sure that the
        // copies do not match merely by both being empty.
        EXPECT_EQ(StoredBytes(read, flags), first);
        EXPECT_EQ(read.GetHeightmap().GetSampleCountX(), 33);
        EXPECT_EQ(read.GetDetailDatabase().GetPatches()[0].numberOfObjects.size(), 192u);
    }
}

// A file of the serialized-file writer: textures stored by their own transfer and a terrain asset
// through its own type tree, read on the loading thread and integrated on a real device.
namespace terrain_data_tests
{
// Holds the device, a temporary file and what was loaded from it. A test calls Load once, since
// m_First and m_Path describe a single file, and then fetches objects by local id.
class TerrainFileTest : public TerrainTest
{
protected:
    void SetUp() override
    {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // device.
        ASSERT_TRUE(m_Device.Create(16, 16, error)) << error;
        // The fixture's address is part of the name, so two fixtures alive in one process do not
        // share a file.
        m_Path = (std::filesystem::temp_directory_path() /
                  ("terrain-data-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".assets"))
                     .string();
    }
    void TearDown() override
    {
        // The order matters: first the loaded objects, then the scene file they came from, and
        // only then the file on disk.
        for (InstanceID id : m_Loaded)
            DestroyObjectByInstanceID(id);
        // Still 0 when nothing was loaded, and then there is no scene file to close.
        if (m_First != 0)
            SceneFileDescription::CloseSceneFile(m_Path);
        std::filesystem::remove(m_Path);
        TerrainTest::TearDown();
    }

    Json TextureObject(LocalIdentifierInFile localID, int side, ColorRGBA32 color)
    {
        Texture2D& texture = MakeTexture(side, side, color);
        DynamicArray<uint8_t> bytes(kMemTempAlloc);
        // The texture's own transfer produces the bytes, so this description does not have to list
        // its fields.
        WriteObjectToMemory(texture, bytes, kTransferReadWriteFromSerializedFile);
        static const char kDigits[] = "0123456789abcdef";
        std::string hex;
        for (uint8_t byte : bytes)
        {
            // Two digits a byte, high half first: 47 is 0x2F and becomes "2f".
            hex.push_back(kDigits[byte >> 4]);
            hex.push_back(kDigits[byte & 15]);
        }
        return Json{{"localID", localID}, {"classID", Texture2D::kClassID}, {"data", hex}};
    }

    // Records in full, as arrays store them: the named fields over the defaults.
    static Json SplatJson(LocalIdentifierInFile texture, float tile)
    {
        // Local ids start at 1 in these files, and a reference to 0 means no object.
        return Json{{"texture", SceneFileDescription::Reference(texture)},
                    {"normalMap", SceneFileDescription::Reference(0)},
                    {"tileSize", {{"x", tile}, {"y", tile}}},
                    {"tileOffset", {{"x", 0}, {"y", 0}}}};
    }
    static Json QuadPrototypeJson(LocalIdentifierInFile texture)
    {
        const Json color = {{"r", 1}, {"g", 1}, {"b", 1}, {"a", 1}};
        // With no prefab and `usePrototypeMesh` at 0, this prototype is drawn from its texture
        // alone. After loading it has the four vertices of a quad.
        return Json{{"prototype", SceneFileDescription::Reference(0)},
                    {"prototypeTexture", SceneFileDescription::Reference(texture)},
                    {"minWidth", 1},
                    {"maxWidth", 2},
                    {"minHeight", 1},
                    {"maxHeight", 2},
                    {"noiseSpread", 10},
                    {"bendFactor", 1},
                    {"healthyColor", color},
                    {"dryColor", color},
                    {"lightmapFactor", 1},
                    {"renderMode", 0},
                    {"usePrototypeMesh", 0}};
    }

    // Writes the objects, loads the file as a level loads and keeps what it gave.
    bool Load(Json objects, size_t count)
    {
        Json description;
        description["types"] = Json::array();
        description["objects"] = std::move(objects);
        std::string error;
        // Runs before the write because it fills in the description in place: the objects come in
        // as named fields, and the list of types starts empty.
        EXPECT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
        EXPECT_TRUE(SerializedTools::WriteSerializedFile(description, m_Path, error)) << error;
        m_First = SceneFileDescription::LoadSceneFile(m_Path);
        // Expects local ids from 1 to `count`. One without an object is passed over, and ids are
        // kept rather than pointers so that TearDown does not depend on the objects' lifetime.
        for (size_t localID = 1; localID <= count; ++localID)
            if (Object* object = SceneFileDescription::SceneObject(m_First, static_cast<LocalIdentifierInFile>(localID)))
                m_Loaded.push_back(object->GetInstanceID());
        return m_First != 0;
    }

    TerrainData* LoadedTerrain(LocalIdentifierInFile localID) const
    {
        // Null both when no object has this id and when the object is of another type.
        return dynamic_cast<TerrainData*>(SceneFileDescription::SceneObject(m_First, localID));
    }

    GLES20TestDevice m_Device;
    std::string m_Path;
    InstanceID m_First = 0;
    std::vector<InstanceID> m_Loaded;
};
}

TEST_F(TerrainFileTest, ATerrainLoadedOnTheLoadingThreadBlendsThereAndTheMainThreadOnlyUploads)
{
    // Raw heights climb to 16 x 2000 = 32000 at the last sample, just under the full height of
    // 32766.
    const Json heights = Json(Heights(0, [](int x, int) { return x * 2000; }));
    // Objects 1 to 3 are the layer's texture, its alphamap and the grass texture, which the
    // terrain, object 4, refers to by those ids. The alphamap is full in its first channel and
    // zero in the others, so the single layer has all the weight.
    Json objects = Json::array({
        TextureObject(1, 4, ColorRGBA32{255, 255, 255, 255}),
        TextureObject(2, 4, ColorRGBA32{255, 0, 0, 0}),
        TextureObject(3, 2, ColorRGBA32{0, 0, 255, 255}),
        Json{{"localID", 4},
             {"class", "TerrainData"},
             {"fields",
              {{"m_Name", "Loaded"},
               {"m_SplatDatabase",
                {{"m_Splats", Json::array({SplatJson(1, 16)})},
                 {"m_AlphaTextures", Json::array({SceneFileDescription::Reference(2)})},
                 {"m_AlphamapResolution", 4},
                 {"m_BaseMapResolution", 8}}},
               {"m_DetailDatabase",
                {{"m_DetailPrototypes", Json::array({QuadPrototypeJson(3)})},
                 {"m_PreloadTextureAtlasData", Json::array({SceneFileDescription::Reference(3)})}}},
               {"m_Heightmap",
                {{"m_Heights", heights},
                 {"m_PrecomputedError", Json::array({0.0})},
                 {"m_MinMaxPatchHeights", Json::array({0.0, 1.0})},
                 {"m_Width", 17},
                 {"m_Height", 17},
                 {"m_Levels", 0},
                 {"m_Scale", {{"x", 1}, {"y", 10}, {"z", 1}}}}}}}},
    });
    ASSERT_TRUE(Load(std::move(objects), 4));
    TerrainData* terrain = LoadedTerrain(4);
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(std::string(terrain->GetName()), "Loaded");
    // Sample 3 is raw 6000, and 10 x 6000 / 32766 is about 1.83.
    EXPECT_FLOAT_EQ(terrain->GetHeightmap().GetHeight(3, 0), 10.0f * 6000 / 32766);

    // The base map came from the loading thread; the main thread gave it an id and uploaded it.
    Texture2D* basemap = terrain->GetSplatDatabase().GetBasemap();
    ASSERT_NE(basemap, nullptr);
    // A nonzero id shows that the texture has been registered as an object, which the upload check
    // alone would not prove.
    EXPECT_NE(basemap->GetInstanceID(), 0);
    EXPECT_TRUE(basemap->IsUploaded());
    ColorRGBA32 texel;
    // Reads the first texel from the texture's memory, so the pixels must still be there after the
    // upload.
    std::memcpy(&texel, basemap->GetRawImageData(), 4);
    // Pins the blend's arithmetic: a white layer at full weight gives 254 rather than 255, and the
    // alpha is 0.
    EXPECT_EQ(texel.GetPacked(), (ColorRGBA32{254, 254, 254, 0}).GetPacked());
    EXPECT_EQ(terrain->GetSplatDatabase().GetAlphaTextures().size(), 1u) << "a threaded load makes no alphamaps";

    // The stored atlas was packed there too and is adopted with the prototypes rebuilt.
    DetailDatabase& details = terrain->GetDetailDatabase();
    // Not dirty means that no rebuild of the details is waiting on the main thread.
    EXPECT_FALSE(details.IsDirty());
    Texture2D* atlas = details.GetAtlasTexture();
    ASSERT_NE(atlas, nullptr);
    EXPECT_NE(atlas->GetInstanceID(), 0);
    EXPECT_TRUE(atlas->IsUploaded());
    EXPECT_EQ(details.GetDetailPrototypes()[0].vertices.size(), 4u);
}

// A side must be 16 x 2^levels + 1 samples, so level 0 needs 17 and not 20. The 400 heights do
// match 20 x 20, which leaves the sizes as the only thing wrong.
TEST_F(TerrainFileTest, AStoredHeightmapThatBreaksItsSizesIsLoggedAndLeftEmpty)
{
    const Json twenty = Json(std::vector<int16_t>(400, 5));
    Json objects = Json::array({Json{{"localID", 1},
                                     {"class", "TerrainData"},
                                     {"fields",
                                      {{"m_Name", "Broken"},
                                       {"m_Heightmap",
                                        {{"m_Heights", twenty},
                                         {"m_PrecomputedError", Json::array({0.0})},
                                         {"m_MinMaxPatchHeights", Json::array({0.0, 0.0})},
                                         {"m_Width", 20},
                                         {"m_Height", 20},
                                         {"m_Levels", 0}}}}}}});
    ConsoleCapture console;
    // The load still succeeds: a heightmap that is turned down costs neither the asset nor the
    // rest of the file.
    ASSERT_TRUE(Load(std::move(objects), 1));
    TerrainData* terrain = LoadedTerrain(1);
    ASSERT_NE(terrain, nullptr);
    EXPECT_NE(console.Text().find("The heightmap of terrain data 'Broken' has 20 x 20 samples and 0 levels"),
              std::string::npos)
        << console.Text();
    // The queries that follow must cope with an empty heightmap, giving zero or null instead of
    // reading samples that are not there.
    EXPECT_TRUE(terrain->GetHeightmap().IsEmpty());
    EXPECT_EQ(terrain->GetHeightmap().GetTotalPatchCount(), 0);
    EXPECT_EQ(terrain->GetHeightmap().GetHeightField(), nullptr);
    EXPECT_EQ(terrain->GetHeightmap().GetInterpolatedHeight(0.5f, 0.5f), 0.0f);
}

// Users hear of changes through "OnTerrainChanged".
namespace terrain_data_tests
{
// Logs one line per message: the object's name, the flags and the number of height samples at that
// moment. The sample count tells whether the heights still existed when the user was told.
class TerrainChangeProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TerrainChangeProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "TerrainTests",
                 "TerrainChangeProbe")
public:
    // The message carries only flags, so the terrain to look at is passed in through this static.
    // It has to be cleared after each test, as it does not follow the asset's lifetime.
    static inline TerrainData* s_Watched = nullptr;
    void OnTerrainChanged(int32_t flags)
    {
        const size_t samples = s_Watched != nullptr ? s_Watched->GetHeightmap().GetHeights().size() : 0;
        // Leads from the script object back to the engine's component, which knows the game object
        // it sits on.
        auto* behaviour = static_cast<::ScriptBehaviour*>(m_DarevRuntimeReferenceData.cachedPtr);
        BehaviourTests::Log().push_back(std::string(behaviour->GetGameObject()->GetName()) + " " +
                                        std::to_string(flags) + " " + std::to_string(samples));
    }
};

SCRIPT_MEMBERS(TerrainChangeProbe)
{
    // Lists the method with the script class, so that the message can be matched to it by name.
    SCRIPT_METHOD(OnTerrainChanged);
}

class TerrainUserTest : public BehaviourTests::ScriptBehaviourTest
{
protected:
    void TearDown() override
    {
        // The test has destroyed the terrain by now, so the pointer is dropped before the base
        // tear-down, where scripts might still be called.
        TerrainChangeProbe::s_Watched = nullptr;
        ScriptBehaviourTest::TearDown();
    }

    // The user is the game object, not the script: the terrain is given the object, and the
    // message reaches the script on it.
    GameObject& MakeUser(TerrainData& terrain, const char* name)
    {
        GameObject& gameObject = MakeGameObject(name);
        AddScript(gameObject, ScriptClassOf<TerrainChangeProbe>());
        terrain.AddUser(&gameObject);
        return gameObject;
    }
};
}


TEST_F(TerrainUserTest, UsersAreToldOfChangesAndOfTheAssetsDestructionBeforeItsHeightsGo)
{
    // The log is shared with other tests, so lines left in it would spoil the comparison at the
    // end.
    BehaviourTests::Log().clear();
    // Made directly, because the test destroys this terrain itself to see the last messages.
    TerrainData* terrain = CreateObjectOfType<TerrainData>();
    ASSERT_TRUE(terrain->GetHeightmap().SetHeights(0, Heights(0, [](int, int) { return 0; })));
    TerrainChangeProbe::s_Watched = terrain;
    GameObject& first = MakeUser(*terrain, "First");
    GameObject& second = MakeUser(*terrain, "Second");
    GameObject& gone = MakeUser(*terrain, "Gone");
    // Taken beforehand, as the object can no longer be asked once it is destroyed.
    const InstanceID goneID = gone.GetInstanceID();
    DestroyObjectImmediate(&gone, true);
    EXPECT_TRUE(terrain->HasUser(&first));
    EXPECT_FALSE(terrain->HasUser(nullptr));

    TreePrototype prototype;
    // The tree added next keeps its default index, so a prototype is put in place first. Adding to
    // this list directly sends no message.
    terrain->GetTreeDatabase().GetTreePrototypes().push_back(prototype);
    TreeInstance tree;
    ASSERT_TRUE(terrain->GetTreeDatabase().AddTree(tree));
    // With Second removed, the recalculation is heard by First alone, which gives the third line
    // of the log.
    terrain->RemoveUser(&second);
    terrain->GetTreeDatabase().RecalculateTreePositions();
    // The id of the destroyed object stays in the set, but no line for it appears in the log.
    EXPECT_EQ(terrain->GetUsers().count(goneID), 1u) << "a user that is gone stays";

    // Added again so that the destruction is reported to both.
    terrain->AddUser(&second);
    DestroySingleObject(terrain);
    // In ascending id order: run-time ids count down, so the later user comes first.
    EXPECT_EQ(BehaviourTests::Log(), (std::vector<std::string>{"Second 2 289", "First 2 289", "First 2 289",
                                                               "Second 256 289", "First 256 289"}));
}
