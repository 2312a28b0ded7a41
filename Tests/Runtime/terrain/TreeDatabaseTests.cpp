// The tree database: prototype records from prefabs (materials, billboard copies, sizes from the
// mesh bounds, the failures reported), and adding, removing and validating trees.
#include <cmath>
#include <string>
#include <vector>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Runtime/shaders/runtime/RuntimeShaderTestSupport.h"
#include "Tests/Runtime/terrain/TerrainTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace tree_database_tests
{
using namespace terrain_test_support;

// Drives a terrain's tree database through two lists it hands out by reference: prototypes, which
// RefreshPrototypes turns into one record each, and tree instances, which AddTree checks and seats
// but a test can also push unchecked. Meshes and materials come first, then prefabs naming them by
// instance ID, then the terrain and its prototypes; the tests read back records, trees and
// captured console text. Tree positions are normalised, 0 to 1 across the terrain.
const char* const kBarkShader = R"(Shader "Test/Bark" {
Properties { _Color ("Color", Color) = (0.5, 0.6, 0.7, 1) _Cutoff ("Cutoff", Float) = 0.25 }
SubShader { Pass { Color (1,1,1,1) } }
Dependency "BillboardShader" = "Test/Billboard"
})";
// Declares no _Color, no _Cutoff and no BillboardShader dependency, so a material of it takes each
// fallback: white, a cutoff scale of 1 and its own shader for the billboard.
const char* const kLeafShader = R"(Shader "Test/Leaf" { SubShader { Pass { Color (1,1,1,1) } } })";
const char* const kBillboardShader = R"(Shader "Test/Billboard" { SubShader { Pass { Color (1,1,1,1) } } })";

class TreeDatabaseTest : public TerrainTest
{
protected:
    // A mesh whose bounds are centred at centre with the extent.
    Mesh& MakeMesh(const Vector3f& centre, const Vector3f& extent)
    {
        Mesh* mesh = CreateObjectOfType<Mesh>();
        Own(mesh);
        // Two opposite corners are enough for the bounds: centre (0, 2, 0) with extent (1, 2, 3)
        // gives (-1, 0, -3) and (1, 4, 3). A zero extent gives bounds of no size.
        const Vector3f corners[2] = {centre - extent, centre + extent};
        mesh->SetVertices(corners, 2);
        mesh->RecalculateBounds();
        return *mesh;
    }

    GameObject& MakePrefab(const char* name, Mesh* mesh, const std::vector<InstanceID>& materials)
    {
        GameObject* prefab = CreateGameObjectWithComponents(name, "Transform", "MeshFilter", "MeshRenderer", nullptr);
        Own(prefab);
        prefab->QueryComponent<MeshFilter>()->SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0);
        auto* renderer = prefab->QueryComponent<Renderer>();
        renderer->SetMaterialCount(static_cast<int>(materials.size()));
        for (size_t i = 0; i < materials.size(); ++i)
            renderer->SetMaterial(static_cast<int>(i), materials[i]);
        return *prefab;
    }

    // Only the prototype list grows here; records follow at the next RefreshPrototypes. A null
    // prefab becomes ID 0 and still takes up an index that trees can name.
    static void AddPrototype(TerrainData& terrain, const GameObject* prefab, float bendFactor = 1.0f)
    {
        TreePrototype prototype;
        prototype.prefab = PPtr<GameObject>(prefab != nullptr ? prefab->GetInstanceID() : 0);
        prototype.bendFactor = bendFactor;
        terrain.GetTreeDatabase().GetTreePrototypes().push_back(prototype);
    }

    static TreeInstance Tree(float x, float z, int index)
    {
        TreeInstance tree;
        tree.position = Vector3f(x, 0.0f, z);
        tree.index = index;
        return tree;
    }

    // A device whose fixed-function passes pass their support test, for the shaders to parse.
    struct ShaderDevice
    {
        // The members below are initialised in declared order before this body runs, so saved and
        // previous hold the old state before device is built and installed.
        ShaderDevice()
        {
            SetGfxDevice(&device);
            GetDeviceCapabilities().hasFixedFunction = true;
        }
        // This body runs before device is destroyed, so the global pointer is moved off it in
        // time.
        ~ShaderDevice()
        {
            SetGfxDevice(previous);
            GetDeviceCapabilities() = saved;
        }
        DeviceCapabilities saved = GetDeviceCapabilities();
        GfxDevice* previous = GetGfxDevicePointer();
        runtime_shader_test_support::CombinerRecordingDevice device{kGfxRendererOpenGLES20};
    };

    // Declared before m_Shaders so that it is installed when shaders are parsed and, members being
    // destroyed in reverse, still there when they go.
    ShaderDevice m_Device;
    shader_object_test_support::ShaderObjects m_Shaders;
};
}

using namespace tree_database_tests;

TEST_F(TreeDatabaseTest, APrototypeCopiesItsPrefabsMaterialsAndTakesItsSizesFromTheMeshBounds)
{
    m_Shaders.Make(kBillboardShader);
    Darev::Material* bark = m_Shaders.MakeMaterial(m_Shaders.Make(kBarkShader));
    Darev::Material* leaf = m_Shaders.MakeMaterial(m_Shaders.Make(kLeafShader));
    Mesh& mesh = MakeMesh(Vector3f(0, 2, 0), Vector3f(1, 2, 3));
    GameObject& prefab = MakePrefab("Oak", &mesh, {bark->GetInstanceID(), leaf->GetInstanceID()});
    TerrainData& terrain = MakeTerrainData();
    AddPrototype(terrain, &prefab, 0.75f);

    ConsoleCapture console;
    terrain.GetTreeDatabase().RefreshPrototypes();
    ASSERT_EQ(terrain.GetTreeDatabase().GetPrototypeData().size(), 1u);
    const TreePrototypeData& data = *terrain.GetTreeDatabase().GetPrototypeData()[0];
    EXPECT_EQ(data.prefab, prefab.GetInstanceID());
    EXPECT_EQ(data.mesh, mesh.GetInstanceID());
    // From extents of (1, 2, 3): the height is 2 * 2 = 4, the width 1.9 times the larger
    // horizontal extent, 1.9 * 3 = 5.7, and the aspect ratio 5.7 / 4 = 1.425.
    EXPECT_EQ(data.treeHeight, 4.0f);
    EXPECT_EQ(data.treeVisibleHeight, 4.0f);
    EXPECT_FLOAT_EQ(data.treeWidth, 5.7f);
    EXPECT_FLOAT_EQ(data.treeAspectRatio, 1.425f);
    EXPECT_EQ(data.bendFactor, 0.75f);
    EXPECT_EQ(data.bounds.extents.z, 3.0f);
    ASSERT_EQ(data.materials.size(), 2u);
    // Bark's _Cutoff default is 0.25, so 0.5 / 0.25 = 2. The vectors run parallel to the prefab's
    // material slots: bark at 0, leaf at 1.
    EXPECT_EQ(data.cutoffScales, (std::vector<float>{2.0f, 1.0f})) << "0.5 / _Cutoff; 1 without one";
    EXPECT_FLOAT_EQ(data.colors[0].g, 0.6f);
    EXPECT_EQ(data.colors[1].r, 1.0f) << "white without _Color";
    ASSERT_NE(data.materials[0], nullptr);
    EXPECT_NE(data.materials[0], bark) << "a copy";
    EXPECT_EQ(data.materials[0]->GetHideFlags(), 13u);
    EXPECT_EQ(data.materials[0]->GetShader(), bark->GetShader());
    EXPECT_EQ(std::string(data.billboardMaterials[0]->GetShader()->GetName()), "Test/Billboard");
    EXPECT_EQ(data.billboardMaterials[1]->GetShader(), leaf->GetShader()) << "no billboard shader named";
    EXPECT_NE(console.Text().find("The tree Oak must use the Nature/Soft Occlusion shader. Otherwise "
                                  "billboarding/lighting will not work correctly."),
              std::string::npos)
        << console.Text();

    // A refresh replaces the copies; destroying the asset destroys them.
    const InstanceID firstCopy = data.materials[0]->GetInstanceID();
    // The ID was taken first because the refresh may free what data refers to; looking it up by ID
    // touches no destroyed object.
    terrain.GetTreeDatabase().RefreshPrototypes();
    EXPECT_EQ(FindObjectInMap(firstCopy), nullptr);
}

TEST_F(TreeDatabaseTest, PrototypesThatCannotBeSetUpAreReportedAndStayFresh)
{
    Darev::Material* leaf = m_Shaders.MakeMaterial(m_Shaders.Make(kLeafShader));
    Mesh& mesh = MakeMesh(Vector3f(0, 1, 0), Vector3f(1, 1, 1));
    // Its material is valid, so the mesh is the one thing missing; the fir below has a mesh and
    // one good material, and fails on the empty second slot alone.
    GameObject& meshless = MakePrefab("Bush", nullptr, {leaf->GetInstanceID()});
    GameObject& bare = MakePrefab("Fir", &mesh, {leaf->GetInstanceID(), 0});
    TerrainData& terrain = MakeTerrainData("Forest");
    AddPrototype(terrain, nullptr);
    AddPrototype(terrain, &meshless);
    AddPrototype(terrain, &bare);

    ConsoleCapture console;
    terrain.GetTreeDatabase().RefreshPrototypes();
    const std::string& text = console.Text();
    EXPECT_NE(text.find("A tree couldn't be loaded because the prefab is missing.\nPlease select any instance of the "
                        "Forest asset in a scene and make it reference only tree prefabs that exist."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("The tree Bush couldn't be instanced because the prefab contains no valid mesh renderer"),
              std::string::npos);
    EXPECT_NE(text.find("The tree Fir couldn't be instanced because one of the materials is missing"),
              std::string::npos);
    const auto& records = terrain.GetTreeDatabase().GetPrototypeData();
    // A failed prototype still gets its record: trees refer to prototypes by index, so leaving one
    // out would shift those after it.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->mesh, 0);
    EXPECT_EQ(records[1]->mesh, 0);
    EXPECT_EQ(records[1]->treeHeight, 1.0f);
    EXPECT_EQ(records[2]->mesh, mesh.GetInstanceID()) << "the mesh, but no materials";
    // One missing material drops the good one in slot 0 as well, so no partly filled list is left.
    EXPECT_TRUE(records[2]->materials.empty());
}

TEST_F(TreeDatabaseTest, TreesAreAddedOnTheGroundValidatedAndRemovedByPlaceAndPrototype)
{
    TerrainData& terrain = MakeTerrainData();
    // Ground rising along x to half the terrain's height.
    ASSERT_TRUE(terrain.GetHeightmap().SetHeights(0, Heights(0, [](int x, int) { return x * 1024; })));
    // The height scale of 100 must not show up below: a tree's y is a fraction of the terrain's
    // height, not a world height.
    terrain.GetHeightmap().SetScale(Vector3f(1, 100, 1));
    // Null prefabs will do, and no refresh is needed: AddTree accepts an index that is in the
    // prototype list, here 0 or 1.
    AddPrototype(terrain, nullptr);
    AddPrototype(terrain, nullptr);
    TreeDatabase& trees = terrain.GetTreeDatabase();

    ConsoleCapture console;
    EXPECT_TRUE(trees.AddTree(Tree(0.5f, 0.5f, 1)));
    // Level 0 has 17 samples a side, so x = 0.5 falls on sample 8, whose raw height 8 * 1024 =
    // 8192 over 32766 is about 0.25.
    EXPECT_NEAR(trees.GetTreeInstances()[0].position.y, 8 * 1024 / 32766.0f, 1e-5f);
    EXPECT_TRUE(trees.AddTree(Tree(1.2f, 0.25f, 0)));
    EXPECT_EQ(trees.GetTreeInstances()[1].position.x, 1.0f);
    EXPECT_FALSE(trees.AddTree(Tree(0.1f, 0.1f, -1)));
    EXPECT_NE(console.Text().find("Cannot add tree instance: invalid prototype index -1"), std::string::npos);
    EXPECT_EQ(trees.GetTreeInstances().size(), 2u);

    // Three trees of a prototype that does not exist: one message.
    for (int i = 0; i < 3; ++i)
        trees.GetTreeInstances().push_back(Tree(0.2f * i, 0.9f, 7));
    // Pushing the trees skipped AddTree's check, so nothing has been said about 7 yet; clearing
    // leaves only what ValidateTrees prints.
    console.Clear();
    trees.ValidateTrees();
    EXPECT_EQ(trees.GetTreeInstances().size(), 2u);
    const std::string message = "Tree removed: invalid prototype index 7";
    const std::string& text = console.Text();
    EXPECT_NE(text.find(message), std::string::npos);
    EXPECT_EQ(text.find(message, text.find(message) + 1), std::string::npos) << text;

    trees.GetTreeInstances().push_back(Tree(0.5f, 0.5f, 0));
    trees.GetTreeInstances().push_back(Tree(0.51f, 0.5f, 1));
    // At (0.5, 0.5) stand the first tree added, prototype 1, and the one just pushed with
    // prototype 0. An index of -1 matches any prototype, and a radius of 0 still takes trees at
    // distance 0.
    EXPECT_EQ(trees.RemoveTrees(Vector2f{0.5f, 0.5f}, 0.0f, -1), 2) << "only the trees exactly there";
    EXPECT_EQ(trees.RemoveTrees(Vector2f{0.5f, 0.5f}, 0.0f, -1), 0);
    // The terrain's diagonal is about 1.41, so a radius of 2 reaches everything; of the two trees
    // left, the one at x = 0.51 has prototype 1.
    EXPECT_EQ(trees.RemoveTrees(Vector2f{0.5f, 0.5f}, 2.0f, 1), 1) << "the whole terrain, prototype 1 only";
    ASSERT_EQ(trees.GetTreeInstances().size(), 1u);
    EXPECT_EQ(trees.GetTreeInstances()[0].index, 0);

    // Re-seated after the ground changed, trees stored far off the terrain too.
    ASSERT_TRUE(terrain.GetHeightmap().SetHeights(0, Heights(0, [](int, int) { return 16383; })));
    // Pushed directly so that the stray values reach the recalculation. The new ground is 16383 /
    // 32766 = 0.5 everywhere.
    trees.GetTreeInstances().push_back(Tree(-1.6e29f, std::nanf(""), 0));
    trees.RecalculateTreePositions();
    ASSERT_EQ(trees.GetTreeInstances().size(), 2u);
    for (const TreeInstance& tree : trees.GetTreeInstances())
        EXPECT_NEAR(tree.position.y, 0.5f, 1e-4f);
    EXPECT_EQ(trees.GetTreeInstances()[1].position.x, 0.0f);
    EXPECT_EQ(trees.GetTreeInstances()[1].position.z, 0.0f);
}

TEST_F(TreeDatabaseTest, ARemovalAroundAPlaceOrRadiusThatIsNoNumberRemovesNothing)
{
    TerrainData& terrain = MakeTerrainData();
    AddPrototype(terrain, nullptr);
    TreeDatabase& trees = terrain.GetTreeDatabase();
    for (int i = 0; i < 4; ++i)
        trees.GetTreeInstances().push_back(Tree(0.25f * i, 0.5f, 0));
    const float nan = std::nanf("");
    struct Case
    {
        Vector2f position;
        float radius;
    };
    // Each case has one NaN, and the last two pair it with a radius that would otherwise cover all
    // four trees. Ordered comparisons with NaN are false, so a loop that skips trees farther than
    // the radius would skip none and remove them all.
    for (const Case& c : {Case{Vector2f{0.5f, 0.5f}, nan}, Case{Vector2f{nan, 0.5f}, 2.0f},
                          Case{Vector2f{0.5f, nan}, INFINITY}})
    {
        EXPECT_EQ(trees.RemoveTrees(c.position, c.radius, -1), 0) << c.position.x << " " << c.position.y << " " << c.radius;
        EXPECT_EQ(trees.GetTreeInstances().size(), 4u);
    }
    EXPECT_EQ(trees.RemoveTrees(Vector2f{0.5f, 0.5f}, INFINITY, 0), 4) << "an endless radius covers every tree";
}

TEST_F(TreeDatabaseTest, APrototypeWhoseMeshHasNoHeightKeepsAnAspectRatioOfOne)
{
    // An empty mesh has bounds of no size; a flat one has width but no height.
    TerrainData& terrain = MakeTerrainData();
    AddPrototype(terrain, &MakePrefab("Empty", &MakeMesh(Vector3f(0, 0, 0), Vector3f(0, 0, 0)), {}));
    AddPrototype(terrain, &MakePrefab("Flat", &MakeMesh(Vector3f(0, 0, 0), Vector3f(2, 0, 1)), {}));
    ConsoleCapture console;
    terrain.GetTreeDatabase().RefreshPrototypes();
    const auto& records = terrain.GetTreeDatabase().GetPrototypeData();
    ASSERT_EQ(records.size(), 2u);
    for (const auto& record : records)
    {
        EXPECT_NE(record->mesh, 0);
        EXPECT_EQ(record->treeHeight, 0.0f);
        // Width over height would be 0 / 0 for the empty mesh and 3.8 / 0 for the flat one; the
        // ratio stays at 1 instead of becoming NaN or infinite.
        EXPECT_EQ(record->treeAspectRatio, 1.0f);
    }
    EXPECT_FLOAT_EQ(records[1]->treeWidth, 3.8f);
}
