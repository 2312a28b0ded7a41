// A game object read from a damaged scene file: the component list is repaired as the object
// wakes, before the unused-asset pass and the first message can trust it. The file comes from
// the serialized writer; each entry shows one kind of damage a shifted or overwritten file
// gives, and so does a component that names a game object which does not list it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/unusedassets/UnusedAssetCollector.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/SceneFileDescription.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"

namespace
{
using SerializedTools::Json;
using SceneFileDescription::ComponentEntry;
using SceneFileDescription::Reference;

constexpr ClassID kMeshFilterClassID = 33;
constexpr ClassID kScriptBehaviourClassID = 114;

// Local ids of the damaged scene.
constexpr LocalIdentifierInFile kDamaged = 1;
constexpr LocalIdentifierInFile kDamagedTransform = 2;
constexpr LocalIdentifierInFile kOrphanBehaviour = 3;
constexpr LocalIdentifierInFile kFilter = 4;
constexpr LocalIdentifierInFile kOwner = 5;
constexpr LocalIdentifierInFile kOwnerTransform = 6;
constexpr LocalIdentifierInFile kOwnedBehaviour = 7;
constexpr LocalIdentifierInFile kUnlistedFilter = 8;

Json EngineLayout(ClassID classID)
{
    SerializedTools::ClassType type;
    EXPECT_TRUE(SerializedTools::EngineClassType(classID, type)) << classID;
    return Json{{"class", type.className},
                {"classID", classID},
                {"fields", SerializedTools::TypeNodeToJson(type.root)["children"]}};
}

Json BehaviourObject(LocalIdentifierInFile localID, LocalIdentifierInFile gameObject)
{
    return Json{{"localID", localID},
                {"class", "ScriptBehaviour"},
                {"fields", {{"m_GameObject", Reference(gameObject)}, {"m_Enabled", 1}, {"m_Script", Reference(0)},
                            {"m_Name", ""}}}};
}

Json FilterObject(LocalIdentifierInFile localID, LocalIdentifierInFile gameObject)
{
    return Json{{"localID", localID},
                {"class", "MeshFilter"},
                {"fields", {{"m_GameObject", Reference(gameObject)}, {"m_Mesh", Reference(0)}}}};
}

// "Damaged" lists: its transform; a behaviour that names no game object; a mesh filter stamped
// as a script component, then listed again; and the behaviour of "Owner", which lists it too.
// A second mesh filter names "Owner", which does not list it.
Json DamagedScene()
{
    Json scene = SceneFileDescription::DescriptionWithTypes(
        {EngineLayout(GameObject::kClassID), EngineLayout(ClassIDs::kTransform), EngineLayout(kMeshFilterClassID),
         EngineLayout(kScriptBehaviourClassID)});
    scene["objects"] = {
        SceneFileDescription::GameObjectObject(
            kDamaged, "Damaged",
            {ComponentEntry(ClassIDs::kTransform, kDamagedTransform),
             ComponentEntry(kScriptBehaviourClassID, kOrphanBehaviour),
             ComponentEntry(kScriptBehaviourClassID, kFilter), ComponentEntry(kMeshFilterClassID, kFilter),
             ComponentEntry(kScriptBehaviourClassID, kOwnedBehaviour)}),
        SceneFileDescription::TransformObject(kDamagedTransform, kDamaged, {}, 0),
        BehaviourObject(kOrphanBehaviour, 0),
        FilterObject(kFilter, kDamaged),
        SceneFileDescription::GameObjectObject(kOwner, "Owner",
                                               {ComponentEntry(ClassIDs::kTransform, kOwnerTransform),
                                                ComponentEntry(kScriptBehaviourClassID, kOwnedBehaviour)}),
        SceneFileDescription::TransformObject(kOwnerTransform, kOwner, {}, 0),
        BehaviourObject(kOwnedBehaviour, kOwner),
        FilterObject(kUnlistedFilter, kOwner),
    };
    return scene;
}

class GameObjectLoadRepair : public testing::Test
{
protected:
    void SetUp() override
    {
        BridgeTests::SetUpScripting();
        m_ScriptComponents.Install();
        std::string error;
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(DamagedScene(), m_Path, error)) << error;
    }

    void TearDown() override
    {
        // The game objects take their components along; what a repair let go is destroyed on its own.
        std::vector<Object*> objects;
        for (LocalIdentifierInFile localID :
             {kDamaged, kOwner, kOrphanBehaviour, kFilter, kOwnedBehaviour, kUnlistedFilter})
        {
            Object* object = SceneFileDescription::SceneObject(m_FirstID, localID);
            if (object != nullptr && !object->IsDerivedFromClass(GameObject::kClassID))
            {
                const Component* component = static_cast<Component*>(object);
                if (component->GetGameObjectInstanceID() != 0)
                    continue;
            }
            objects.push_back(object);
        }
        SceneFileDescription::DestroySceneObjects(objects);
        SceneFileDescription::CloseSceneFile(m_Path);
    }

    Object* Loaded(LocalIdentifierInFile localID) { return SceneFileDescription::SceneObject(m_FirstID, localID); }

    BridgeTests::ScopedScriptComponentFunctions m_ScriptComponents;
    TemporaryFolder m_Folder;
    std::string m_Path = m_Folder / "level0";
    InstanceID m_FirstID = 0;
};
}

TEST_F(GameObjectLoadRepair, EntriesThatDisagreeWithTheirComponentsAreFixedOrDroppedAsTheSceneWakes)
{
    ConsoleCapture console;
    m_FirstID = SceneFileDescription::LoadSceneFile(m_Path);
    ASSERT_NE(m_FirstID, 0);
    GameObject* damaged = DynamicCastGameObject(Loaded(kDamaged));
    GameObject* owner = DynamicCastGameObject(Loaded(kOwner));
    ASSERT_TRUE(damaged != nullptr && owner != nullptr);
    const InstanceID orphanID = Loaded(kOrphanBehaviour)->GetInstanceID();

    // A scene behaviour that names no game object is an unowned script object to the unused-asset
    // pass: only being taken over keeps it alive while the list still holds it.
    CollectUnusedAssets();
    ASSERT_NE(FindObjectInMap(orphanID), nullptr) << console.Text();

    const std::string& text = console.Text();
    for (const char* expected : {
             "Component (ScriptBehaviour) has a broken GameObject reference. Fixing!",
             "Component (MeshFilter) is listed with the class id 114 on game object 'Damaged'. Fixing!",
             "Component (MeshFilter) is listed more than once on game object 'Damaged'. Removing the extra entry!",
             "Failed to load component (ScriptBehaviour)! Removing it!",
             "CheckConsistency: GameObject does not reference component MeshFilter. Fixing.",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    ASSERT_EQ(damaged->GetComponentCount(), 3);
    const struct
    {
        ClassID classID;
        LocalIdentifierInFile localID;
    } expected[] = {{ClassIDs::kTransform, kDamagedTransform},
                    {kScriptBehaviourClassID, kOrphanBehaviour},
                    {kMeshFilterClassID, kFilter}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(damaged->GetComponentClassIDAtIndex(i), expected[i].classID) << i;
        EXPECT_EQ(damaged->GetComponentAtIndex(i), Loaded(expected[i].localID)) << i;
        EXPECT_EQ(damaged->GetComponentAtIndex(i)->GetGameObject(), damaged) << i;
    }
    ASSERT_EQ(owner->GetComponentCount(), 3);
    EXPECT_EQ(owner->GetComponentAtIndex(1), Loaded(kOwnedBehaviour));
    EXPECT_EQ(owner->GetComponentAtIndex(2), Loaded(kUnlistedFilter));
    EXPECT_EQ(owner->GetComponentClassIDAtIndex(2), kMeshFilterClassID);

    // Messages reach each component through the handler of its own class.
    MessageData data;
    damaged->SendMessageAny(kOnLevelWasLoaded, data);
}
