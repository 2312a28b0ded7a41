// A damaged scene's hierarchy, read the way a level is: before the first object wakes, a link that
// only one end holds, names no game object's transform, or closes a chain of parents goes, with one
// error line naming the file, the object and the field; the hierarchy left is a tree that the
// awakes, the walks and the destruction of game objects can trust. Each scene is written by the
// serialized writer and holds one kind of damage a flipped bit or a shifted file gives.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/SceneFileDescription.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace
{
using SceneFileDescription::ComponentEntry;
using SceneFileDescription::Json;

// A game object at `localID` with its transform at localID + 1.
struct Node
{
    LocalIdentifierInFile localID;
    const char* name;
    std::vector<LocalIdentifierInFile> children; // local ids of the children's transforms
    LocalIdentifierInFile father;                // 0: a root
    bool listsItsTransform = true;
    bool hasTransform = true;
};

// What a transform holds once the scene is loaded: its parent and children by local id.
struct Expected
{
    LocalIdentifierInFile transform;
    LocalIdentifierInFile parent;
    std::vector<LocalIdentifierInFile> children;
};

struct DamageCase
{
    const char* name;
    std::vector<Node> nodes;
    // Transforms stored without a game object (m_GameObject 0): local id, father.
    std::vector<std::pair<LocalIdentifierInFile, LocalIdentifierInFile>> strayTransforms;
    std::vector<Expected> expected;
    std::vector<std::string> lines; // each error line; one that starts with ": " after the file's path
};

Json DamagedScene(const DamageCase& damage)
{
    Json scene = SceneFileDescription::DescriptionWithTypes(
        {SceneFileDescription::GameObjectLayout(), SceneFileDescription::TransformLayout()});
    for (const Node& node : damage.nodes)
    {
        scene["objects"].push_back(SceneFileDescription::GameObjectObject(
            node.localID, node.name,
            node.listsItsTransform ? Json::array({ComponentEntry(4, node.localID + 1)}) : Json::array()));
        if (node.hasTransform)
            scene["objects"].push_back(
                SceneFileDescription::TransformObject(node.localID + 1, node.localID, node.children, node.father));
    }
    for (const auto& [localID, father] : damage.strayTransforms)
        scene["objects"].push_back(SceneFileDescription::TransformObject(localID, 0, {}, father));
    return scene;
}

// Above the largest local id of the scenes below.
constexpr LocalIdentifierInFile kMaxLocalID = 32;

class TransformLoadRepair : public testing::Test
{
protected:
    void TearDown() override { UnloadScene(); }

    void LoadScene(const DamageCase& damage) { LoadScene(DamagedScene(damage)); }
    void LoadScene(const Json& scene)
    {
        std::string error;
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(scene, m_Path, error)) << error;
        m_FirstID = SceneFileDescription::LoadSceneFile(m_Path);
        ASSERT_NE(m_FirstID, 0);
    }

    // What the shut-down does: every game object destroyed with its hierarchy, in id order; a
    // transform that no game object holds, on its own.
    void UnloadScene()
    {
        if (m_FirstID == 0)
            return;
        // Looked up one by one: a game object takes its components along.
        for (LocalIdentifierInFile localID = 1; localID < kMaxLocalID; ++localID)
        {
            // Ids past the scene's range belong to objects of other files read meanwhile.
            Object* object = SceneFileDescription::SceneObject(m_FirstID, localID);
            if (object == nullptr || object->IsPersistent())
                continue;
            if (GameObject* gameObject = DynamicCastGameObject(object))
                DestroyObjectImmediate(gameObject, true);
            else if (static_cast<Component*>(object)->GetGameObject() == nullptr)
                DestroySingleObject(object);
        }
        SceneFileDescription::CloseSceneFile(m_Path);
        m_FirstID = 0;
    }


    Transform* LoadedTransform(LocalIdentifierInFile localID)
    {
        Object* object = SceneFileDescription::SceneObject(m_FirstID, localID);
        return object != nullptr && object->IsDerivedFromClass(Transform::kClassID) ? static_cast<Transform*>(object)
                                                                                     : nullptr;
    }

    TemporaryFolder m_Folder;
    std::string m_Path = m_Folder / "level0";
    InstanceID m_FirstID = 0;
};

const DamageCase kDamageCases[] = {
    // The gameplay scene that died at shut-down: a transform whose parent link is gone (stored as
    // none, or naming a missing object) is still listed by its old parent, which would destroy it
    // with itself, and then the transform once more as a root of its own.
    {"listedByAParentItDoesNotName",
     {{1, "Parent", {4}, 0}, {3, "Stray", {}, 0}},
     {},
     {{2, 0, {}}, {4, 0, {}}},
     {": Transform 'Parent' (path id 2), m_Children[0]: Transform 'Stray' (path id 4) has another parent; the entry is "
      "dropped"}},
    {"namesAMissingParent",
     {{1, "Parent", {4}, 0}, {3, "Stray", {}, 99}},
     {},
     {{2, 0, {}}, {4, 0, {}}},
     {": Transform 'Stray' (path id 4), m_Father: path id 99 is no transform that could be loaded; the link is dropped",
      ": Transform 'Parent' (path id 2), m_Children[0]: Transform 'Stray' (path id 4) has another parent; the entry is "
      "dropped"}},
    // The title scene that died in the animator's walk of its children: a child entry that names
    // no transform of a game object.
    {"childWithoutGameObject",
     {{1, "Root", {9}, 0}},
     {{9, 2}},
     {{2, 0, {}}, {9, 0, {}}},
     {": Transform 'Transform' (path id 9), m_GameObject: the transform is not its game object's transform; its "
      "parent and child links are dropped"}},
    {"childEntriesNamingNoTransform",
     {{1, "Root", {21, 1}, 0}},
     {},
     {{2, 0, {}}},
     {": Transform 'Root' (path id 2), m_Children[0]: path id 21 is no transform that could be loaded; the entry is "
      "dropped",
      ": Transform 'Root' (path id 2), m_Children[1]: path id 1 is no transform that could be loaded; the entry is "
      "dropped"}},
    {"parentsInALoop",
     {{1, "A", {4}, 4}, {3, "B", {2}, 2}},
     {},
     {{2, 4, {}}, {4, 0, {2}}},
     {": Transform 'B' (path id 4), m_Father: the chain of parents comes back to Transform 'A' (path id 2); the link "
      "is dropped"}},
    {"childListedTwice",
     {{1, "Parent", {4, 4}, 0}, {3, "Child", {}, 2}},
     {},
     {{2, 0, {4}}, {4, 2, {}}},
     {": Transform 'Parent' (path id 2), m_Children[1]: Transform 'Child' (path id 4) is listed again; the entry is "
      "dropped"}},
    // The one repair without a message: a parent that does not list its child takes it.
    {"childMissingFromItsParentsList", {{1, "Parent", {}, 0}, {3, "Child", {}, 2}}, {}, {{2, 0, {4}}, {4, 2, {}}}, {}},
    // A game object whose list lost its transform takes it back from the transform's own link, with
    // its place in the tree; one that names no game object leaves the tree, and its game object
    // gets a new transform.
    {"gameObjectWithoutItsTransform",
     {{1, "Parent", {4, 9}, 0}, {3, "Lost", {}, 2, false}, {5, "Gone", {}, 0, false, false}},
     {{9, 2}},
     {{2, 0, {4}}, {4, 2, {}}, {9, 0, {}}},
     {"CheckConsistency: GameObject does not reference component Transform. Fixing.",
      ": Transform 'Transform' (path id 9), m_GameObject: the transform is not its game object's transform; its "
      "parent and child links are dropped",
      "Transform component could not be found on game object. Adding one!"}},
};
} // namespace

TEST_F(TransformLoadRepair, EachDamagedLinkGoesWithOneLineAndTheRestIsATree)
{
    for (const DamageCase& damage : kDamageCases)
    {
        SCOPED_TRACE(damage.name);
        ConsoleCapture console;
        LoadScene(damage);

        for (const Expected& expected : damage.expected)
        {
            Transform* transform = LoadedTransform(expected.transform);
            ASSERT_NE(transform, nullptr) << expected.transform;
            EXPECT_EQ(transform->GetParent(), LoadedTransform(expected.parent)) << expected.transform;
            ASSERT_EQ(transform->GetChildrenCount(), static_cast<int>(expected.children.size())) << expected.transform;
            for (size_t i = 0; i < expected.children.size(); ++i)
                EXPECT_EQ(&transform->GetChild(static_cast<int>(i)), LoadedTransform(expected.children[i]))
                    << expected.transform;
        }
        for (const std::string& line : damage.lines)
            EXPECT_NE(console.Text().find(line.rfind(": ", 0) == 0 ? m_Path + line : line), std::string::npos)
                << line << "\n" << console.Text();
        for (const Node& node : damage.nodes)
        {
            GameObject* gameObject = DynamicCastGameObject(SceneFileDescription::SceneObject(m_FirstID, node.localID));
            ASSERT_NE(gameObject, nullptr) << node.name;
            EXPECT_NE(gameObject->GetTransformComponent(), nullptr) << node.name;
        }
        if (damage.lines.empty())
        {
            EXPECT_EQ(console.Text().find("dropped"), std::string::npos) << console.Text();
        }
        UnloadScene();
    }
}

// Destroying a parent takes only the children that name it: the stray transform of the gameplay
// scene, listed by a parent it does not name, stays with its own game object.
TEST_F(TransformLoadRepair, DestroyingAParentLeavesAChildItDoesNotOwn)
{
    ConsoleCapture console;
    LoadScene(kDamageCases[0]);
    Object* parent = SceneFileDescription::SceneObject(m_FirstID, 1);
    Object* stray = SceneFileDescription::SceneObject(m_FirstID, 3);
    ASSERT_TRUE(parent != nullptr && stray != nullptr);
    const InstanceID strayID = stray->GetInstanceID();
    const InstanceID strayTransformID = LoadedTransform(4)->GetInstanceID();

    DestroyObjectImmediate(parent, true);
    EXPECT_EQ(FindObjectInMap(strayID), stray);
    EXPECT_NE(FindObjectInMap(strayTransformID), nullptr);
}

// Every layer mask shifts by a game object's layer: one read outside 0 to 31 is put in layer 0
// before anything of the scene wakes.
TEST_F(TransformLoadRepair, ALayerOutsideTheMasksIsLayerZero)
{
    Json scene = DamagedScene(DamageCase{"layer", {{1, "Far", {}, 0}}, {}, {}, {}});
    scene["objects"][0]["fields"]["m_Layer"] = 256;
    ConsoleCapture console;
    LoadScene(scene);
    GameObject* gameObject = DynamicCastGameObject(SceneFileDescription::SceneObject(m_FirstID, 1));
    ASSERT_NE(gameObject, nullptr);
    EXPECT_EQ(gameObject->GetLayer(), 0u);
    EXPECT_NE(console.Text().find(m_Path + ": GameObject 'Far' (path id 1), m_Layer: 256 is outside 0 to 31; the game "
                                            "object is put in layer 0"),
              std::string::npos)
        << console.Text();
}

// The gameplay scene that died at shut-down in the tag manager's destructor: a component entry
// that names, through the file's external list, a global manager of the stored managers' file.
// The entry goes as the scene wakes, and destroying its game object leaves the manager alone.
TEST_F(TransformLoadRepair, AComponentEntryNamingAGlobalManagerGoesAndTheManagerStays)
{
    const std::string managersPath = m_Folder / "globalgamemanagers";
    Json managers = SceneFileDescription::DescriptionWithTypes({});
    managers["externals"] = Json::array();
    managers["objects"].push_back(Json{{"localID", 1}, {"class", "TagManager"}, {"fields", Json::object()}});
    std::string error;
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(managers, error)) << error;
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(managers, managersPath, error)) << error;

    Json scene = DamagedScene(DamageCase{"manager", {{1, "Keeper", {}, 0}}, {}, {}, {}});
    scene["externals"] = Json::array({Json{{"path", managersPath}}});
    scene["objects"][0]["fields"]["m_Component"].push_back(
        Json{{"first", TagManager::kClassID}, {"second", Json{{"m_FileID", 1}, {"m_PathID", 1}}}});
    ConsoleCapture console;
    LoadScene(scene);
    GameObject* keeper = DynamicCastGameObject(SceneFileDescription::SceneObject(m_FirstID, 1));
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->GetComponentCount(), 1);
    EXPECT_EQ(keeper->GetComponentAtIndex(0), LoadedTransform(2));
    EXPECT_NE(console.Text().find("Failed to load component (TagManager)! Removing it!"), std::string::npos)
        << console.Text();

    PersistentManager& persistent = GetPersistentManager();
    const InstanceID managerID = persistent.InstanceIDForPathAndLocalID(managersPath, 1);
    UnloadScene();
    Object* manager = FindObjectInMap(managerID);
    EXPECT_NE(manager, nullptr);
    if (manager != nullptr)
        DestroySingleObject(manager);
    SceneFileDescription::CloseSceneFile(managersPath);
}

// A damaged number in a transform's local values would make it, its children and everything drawn
// or simulated from them NaN for good: what is not finite is read as 0, and a rotation too short to
// be normalised is the identity, before anything of the scene wakes. The line names the transform.
TEST_F(TransformLoadRepair, LocalValuesThatAreNotFiniteAreZeroAndTheRotationIsAUnitOne)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Json scene = DamagedScene(DamageCase{"values", {{1, "Bent", {4}, 0}, {3, "Child", {}, 2}}, {}, {}, {}});
    Json& bent = scene["objects"][1]["fields"];
    bent["m_LocalRotation"] = Json{{"x", 0}, {"y", 0}, {"z", 0}, {"w", 0}};
    bent["m_LocalPosition"] = SceneFileDescription::Vector3Value(inf, 1, 2);
    bent["m_LocalScale"] = SceneFileDescription::Vector3Value(1, nan, 1);
    Json& child = scene["objects"][3]["fields"];
    child["m_LocalRotation"] = Json{{"x", 0}, {"y", 0}, {"z", 0}, {"w", 2}};
    child["m_LocalPosition"] = SceneFileDescription::Vector3Value(0, 3, 0);
    ConsoleCapture console;
    LoadScene(scene);

    Transform* transform = LoadedTransform(2);
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->GetLocalPosition(), Vector3f(0, 1, 2));
    EXPECT_EQ(transform->GetLocalScale(), Vector3f(1, 0, 1));
    const Quaternionf rotation = transform->GetLocalRotation();
    EXPECT_EQ(rotation.x, 0.0f);
    EXPECT_EQ(rotation.w, 1.0f);
    EXPECT_EQ(transform->GetTransformType(), kNonUniformScaleTransform);
    EXPECT_NE(console.Text().find(m_Path + ": Transform 'Bent' (path id 2), m_LocalPosition, m_LocalScale: a value "
                                           "that is not a finite number is read as 0"),
              std::string::npos)
        << console.Text();

    // A finite transform is only normalised, without a line, and its world values are finite.
    Transform* below = LoadedTransform(4);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->GetLocalRotation().w, 1.0f);
    EXPECT_EQ(console.Text().find("'Child'"), std::string::npos) << console.Text();
    EXPECT_EQ(below->GetPosition(), Vector3f(0, 1, 2));
    Matrix4x4f world;
    below->CalculateTransformMatrix(world);
    for (float element : world.m_Data)
        EXPECT_TRUE(std::isfinite(element));
}
