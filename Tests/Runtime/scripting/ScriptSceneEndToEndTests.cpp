// A scene with a script component, end to end: the writer builds the scene file from its
// readable description (Fixtures/ScriptScene.json), the persistent manager loads it, the
// script object's fields hold the stored values, the component's type tree is the one the
// script class calls for, and writing the loaded objects back gives the file byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptEngine/EngineAssembly.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/persistence/SerializedFile.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Runtime/scripting/ScriptComponentInstallation.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/SceneFileDescription.h"
#include "Tests/Support/TestPaths.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"

namespace SceneTests
{
// Backed by a 32-bit integer, so the type tree shows it as an int of 4 bytes. Wild is stored as 2.
enum class SceneMood : int32_t
{
    Calm,
    Brave,
    Wild,
};
// Backed by one byte, so it is stored as a UInt8 and followed by alignment: its flags 4800 are
// 0x4000 plus 0x800.
enum class SceneSize : uint8_t
{
    Small,
    Big,
};
}
SCRIPT_ENUM(SceneTests::SceneMood, kGameAssemblyName, "SceneTests", "SceneMood");
SCRIPT_ENUM(SceneTests::SceneSize, kGameAssemblyName, "SceneTests", "SceneSize");

namespace SceneTests
{
// [Serializable] struct, held in a list by the route.
struct ScenePoint
{
    SCRIPT_STRUCT(ScenePoint, kGameAssemblyName, "SceneTests", "ScenePoint")
public:
    // The two fields take 4 bytes each, which gives the fixed size of 8 for a list element in the
    // expected tree.
    int32_t x;
    float weight;
};

// [Serializable] class nested in the behaviour's data.
class SceneRoute : public ScriptObject
{
    SCRIPT_CLASS(SceneRoute, ScriptObject, kGameAssemblyName, "SceneTests", "SceneRoute")
public:
    ScriptString* name;
    System::Collections::Generic::List<ScenePoint>* points;
};

// The component under test has one field for each kind of data checked here: numbers, text, engine
// structs, enums, arrays, lists, an object reference and a nested class. The order of the fields
// is that of the expected tree and of the fixture, so a new or moved field needs a change in all
// three places.
class SceneHero : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SceneHero, RevazErevav::ScriptBehaviour, kGameAssemblyName, "SceneTests", "SceneHero")
public:
    int32_t health;
    ScriptString* title;
    // Takes one byte and is then aligned. Its flags 4900 are made up of 0x4000, 0x800 and the
    // extra 0x100 of a bool.
    bool brave;
    RevazErevav::Vector3 spawn;
    RevazErevav::Color32 tint;
    RevazErevav::Matrix4x4 pose;
    SceneMood mood;
    SceneSize size;
    ScriptArrayOf<int32_t>* scores;
    System::Collections::Generic::List<int32_t>* coins;
    ScriptArrayOf<ScriptString*>* tags;
    // Stored as a reference of 8 bytes, a file id and a path id, and not as a copy of the game
    // object.
    RevazErevav::ObjectRef<RevazErevav::GameObject> buddy;
    SceneRoute* route;
    // A long is never serialized.
    int64_t distance;

    int32_t GetSecret() const { return m_Secret; }

private:
    // Private, and serialized only because its registration below attaches the SerializeField
    // attribute.
    int32_t m_Secret; // [SerializeField]
};

namespace
{
using Bytes = std::vector<uint8_t>;
using SerializedTools::Json;

// Local ids of the objects in the fixture's scene file. They run from 1 to kLastLocalID without a
// gap, and the test that writes the scene back loads every one of them, including 2 and 5, which
// have no constant here. Keep these in step with ScriptScene.json.
constexpr LocalIdentifierInFile kHeroLocalID = 1;
constexpr LocalIdentifierInFile kBehaviourLocalID = 3;
constexpr LocalIdentifierInFile kBuddyLocalID = 4;
constexpr LocalIdentifierInFile kScriptLocalID = 6;
constexpr LocalIdentifierInFile kLastLocalID = 6;

// The scripting manager with the game's assembly loaded too, so its serializable classes nest.
void SetUpSceneScripting()
{
    ScriptClassManager& scripting = BridgeTests::SetUpScripting();
    const ScriptImage* game = ScriptRuntime::ClassGetImage(ScriptClassOf<SceneHero>());
    // An index of -1 means the assembly is not loaded yet. Otherwise nothing is reloaded.
    if (scripting.GetAssemblyIndexOfImage(game) == -1)
    {
        // The game's name is added to the present list, since the names set below have to include
        // the assemblies already in use.
        std::vector<std::string> names = scripting.GetAssemblyNames();
        names.push_back(kGameAssemblyName);
        scripting.SetAssemblyNames(names);
        scripting.LoadAssemblies();
    }
}

Json LoadFixture()
{
    const std::filesystem::path path = TestsSourceDirectory() / "Runtime" / "scripting" / "Fixtures" / "ScriptScene.json";
    std::ifstream stream(path);
    // An EXPECT, because a function returning a value cannot use ASSERT. The path is printed to
    // show which file was looked for.
    EXPECT_TRUE(stream.good()) << path;
    std::stringstream text;
    text << stream.rdbuf();
    return Json::parse(text.str());
}

std::string Utf8(ScriptString* text)
{
    // Null gets a text of its own, so a test that expects an empty string fails on a null one.
    return text != nullptr ? ScriptRuntime::StringToUTF8(text) : "(null)";
}

// Copies an array into a vector for comparison. A negative count means the whole array, and a null
// array gives an empty vector. A list passes its own size as the count, because the array behind
// it can be longer. The count must not exceed the array's length.
template <class E>
std::vector<E> Values(ScriptArrayOf<E>* array, int32_t count = -1)
{
    if (array == nullptr)
        return {};
    return std::vector<E>(array->begin(), array->begin() + (count < 0 ? array->GetLength() : count));
}

// One line per node: indentation, name, type, byte size, meta flags in hex.
void DumpTypeTree(const TypeTree& node, int depth, std::string& out)
{
    char line[256];
    // The "%*s" with an empty string prints depth * 2 spaces, so a node at depth 2 is indented by
    // four.
    std::snprintf(line, sizeof(line), "%*s%s %s %d %x\n", depth * 2, "", node.m_Name.c_str(), node.m_Type.c_str(),
                  node.m_ByteSize, node.m_MetaFlag);
    out += line;
    for (const TypeTree& child : node.m_Children)
        DumpTypeTree(child, depth + 1, out);
}

// The script component as the type-tree transfer describes it.
// Script fields carry meta flag 0x800 (a bool 0x100 more), vectors 0x200000, aligned nodes
// 0x4000 and their ancestors 0x8000; the long is left out.
const char* const kExpectedBehaviourTree = &R"(
Base ScriptBehaviour -1 8000
  m_GameObject PPtr<GameObject> 8 10041
    m_FileID int 4 10041
    m_PathID int 4 10041
  m_Enabled UInt8 1 4101
  m_Script PPtr<ScriptAsset> 8 0
    m_FileID int 4 1
    m_PathID int 4 1
  m_Name string -1 c001
    Array Array -1 4001
      size int 4 1
      data char 1 1
  health int 4 800
  title string -1 8800
    Array Array -1 4801
      size int 4 801
      data char 1 801
  brave UInt8 1 4900
  spawn Vector3f 12 200800
    x float 4 200800
    y float 4 200800
    z float 4 200800
  tint ColorRGBA 4 800
    rgba unsigned int 4 800
  pose Matrix4x4f 64 800
    e00 float 4 800
    e01 float 4 800
    e02 float 4 800
    e03 float 4 800
    e10 float 4 800
    e11 float 4 800
    e12 float 4 800
    e13 float 4 800
    e20 float 4 800
    e21 float 4 800
    e22 float 4 800
    e23 float 4 800
    e30 float 4 800
    e31 float 4 800
    e32 float 4 800
    e33 float 4 800
  mood int 4 800
  size UInt8 1 4800
  scores vector -1 800
    Array Array -1 800
      size int 4 800
      data int 4 800
  coins vector -1 800
    Array Array -1 800
      size int 4 800
      data int 4 800
  tags vector -1 8800
    Array Array -1 8800
      size int 4 800
      data string -1 8800
        Array Array -1 4801
          size int 4 801
          data char 1 801
  buddy PPtr<$GameObject> 8 800
    m_FileID int 4 801
    m_PathID int 4 801
  route SceneRoute -1 8800
    name string -1 8800
      Array Array -1 4801
        size int 4 801
        data char 1 801
    points ScenePoint -1 800
      Array Array -1 800
        size int 4 800
        data ScenePoint 8 800
          x int 4 800
          weight float 4 800
  m_Secret int 4 800
)"[1];

// Builds the scene file anew for each test in a temporary folder, and removes every loaded object
// afterwards. Tests load objects either through the persistent manager, by local id, or as a scene
// load, whose objects have to be listed in m_SceneObjects. The scripting manager is shared with
// other tests, so its assembly list is saved first and put back at the end.
class ScriptSceneEndToEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the next call, which may add the game's assembly to the list.
        m_SharedAssemblyNames = BridgeTests::SetUpScripting().GetAssemblyNames();
        SetUpSceneScripting();
        m_ScriptComponents.Install();
        m_Description = LoadFixture();
        m_Path = m_Folder / "level0";
        std::string error;
        // The description is built twice: into memory as the reference for the byte comparison,
        // and to disk for the manager to load.
        ASSERT_TRUE(SerializedTools::BuildSerializedFile(m_Description, m_FileBytes, error)) << error;
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(m_Description, m_Path, error)) << error;
    }

    void TearDown() override
    {
        // These objects have no link to the file, so the lookups by path below would not find
        // them. The list is empty unless the test made a scene load.
        SceneFileDescription::DestroySceneObjects(m_SceneObjects);
        PersistentManager& manager = GetPersistentManager();
        // Game objects go first, and their components with them. What is then still loaded from
        // the file is collected and destroyed one by one. An object that was never loaded, or is
        // already gone, is skipped.
        for (LocalIdentifierInFile localID : {kHeroLocalID, kBuddyLocalID})
        {
            if (Object* gameObject = FindObjectInMap(manager.InstanceIDForPathAndLocalID(m_Path, localID)))
                DestroyObjectImmediate(gameObject, true);
        }
        // The ids are gathered into a set of their own first, so destroying objects does not
        // disturb the loop.
        std::set<InstanceID> loaded;
        manager.CollectLoadedObjectsOfFile(m_Path, loaded);
        for (InstanceID instanceID : loaded)
            DestroySingleObject(FindObjectInMap(instanceID));
        // Once no object of the file is left, the manager drops its entries for the file and
        // closes it.
        manager.ForgetFileObjects(m_Path);
        manager.CloseFile(m_Path);

        // The shared scripting manager goes back to the assemblies the other tests expect.
        ScriptClassManager& scripting = BridgeTests::SetUpScripting();
        // Reloads only if the list really changed.
        if (scripting.GetAssemblyNames() != m_SharedAssemblyNames)
        {
            scripting.SetAssemblyNames(m_SharedAssemblyNames);
            scripting.LoadAssemblies();
        }
    }

    // Gives the id the persistent manager assigns to an object of the file. Objects of a scene
    // load have other ids.
    InstanceID IDOf(LocalIdentifierInFile localID)
    {
        return GetPersistentManager().InstanceIDForPathAndLocalID(m_Path, localID);
    }

    ::ScriptBehaviour* LoadBehaviour()
    {
        // Dereferencing the id makes the persistent manager load the object. The result is null
        // when that fails or the object is no script component, so callers check it first.
        return DynamicCastScriptBehaviour(DereferencePPtr(IDOf(kBehaviourLocalID)));
    }

    // Compares every field with the values in the fixture. The buddy's id is a parameter because
    // the two ways of loading give the same object different ids. A failed ASSERT leaves only this
    // function, and the calling test goes on.
    void ExpectStoredValues(::ScriptBehaviour& behaviour, InstanceID buddyID)
    {
        ASSERT_TRUE(behaviour.IsInstanceBound());
        ASSERT_EQ(behaviour.GetScriptClass(), ScriptClassOf<SceneHero>());
        // The cast is valid only because the class was checked on the line before.
        auto& hero = *static_cast<SceneHero*>(behaviour.GetInstance());
        EXPECT_EQ(hero.health, 75);
        EXPECT_EQ(Utf8(hero.title), "Sir Bramble");
        EXPECT_TRUE(hero.brave);
        // The values 1.5, -2.0 and 0.25 have exact binary forms, so plain equality is right for
        // these floats.
        EXPECT_EQ(hero.spawn.x, 1.5f);
        EXPECT_EQ(hero.spawn.y, -2.0f);
        EXPECT_EQ(hero.spawn.z, 0.25f);
        // Compared as ints, so that a failure prints numbers and not characters.
        EXPECT_EQ((std::vector<int>{hero.tint.r, hero.tint.g, hero.tint.b, hero.tint.a}),
                  (std::vector<int>{0xFF, 0x20, 0x40, 0x80}));
        // Stored row by row (eRC = 10 R + C), held column by column.
        EXPECT_EQ(hero.pose.m01, 1.0f);
        // Row 1, column 0 holds 10 * 1 + 0 = 10, while m01 holds 1. If rows and columns were
        // swapped while loading, the two would change places.
        EXPECT_EQ(hero.pose.m10, 10.0f);
        EXPECT_EQ(hero.pose.m32, 32.0f);
        EXPECT_EQ(hero.mood, SceneMood::Wild);
        EXPECT_EQ(hero.size, SceneSize::Big);
        EXPECT_EQ(Values(hero.scores), (std::vector<int32_t>{3, 1, 4}));
        ASSERT_NE(hero.coins, nullptr);
        // Only the first _size items belong to the list, as the array behind it may have spare
        // room.
        EXPECT_EQ(Values(hero.coins->_items, hero.coins->_size), (std::vector<int32_t>{10, 20}));
        ASSERT_NE(hero.tags, nullptr);
        ASSERT_EQ(hero.tags->GetLength(), 2);
        EXPECT_EQ(Utf8((*hero.tags)[0]), "hero");
        // The second tag is empty but not null: a null string would come back as "(null)".
        EXPECT_EQ(Utf8((*hero.tags)[1]), "");
        ASSERT_TRUE(hero.buddy);
        EXPECT_EQ(hero.buddy->GetInstanceID(), buddyID);
        ASSERT_NE(hero.route, nullptr);
        EXPECT_EQ(Utf8(hero.route->name), "Old Road");
        ASSERT_NE(hero.route->points, nullptr);
        ASSERT_EQ(hero.route->points->Count(), 2);
        EXPECT_EQ((*hero.route->points)[1].x, 2);
        EXPECT_EQ((*hero.route->points)[1].weight, 1.5f);
        EXPECT_EQ(hero.GetSecret(), 42);
        // Never stored, so it keeps the zero of a new instance.
        EXPECT_EQ(hero.distance, 0);
    }

    // Declared first and therefore destroyed last, after the other members.
    BridgeTests::ScopedScriptComponentFunctions m_ScriptComponents;
    std::vector<std::string> m_SharedAssemblyNames;
    TemporaryFolder m_Folder;
    std::string m_Path;
    Json m_Description;
    Bytes m_FileBytes;
    // Objects of a scene load: not linked to the file, destroyed by hand.
    std::vector<Object*> m_SceneObjects;
};
}

TEST_F(ScriptSceneEndToEnd, LoadingTheSceneFillsTheScriptFields)
{
    ::ScriptBehaviour* behaviour = LoadBehaviour();
    ASSERT_NE(behaviour, nullptr);
    ExpectStoredValues(*behaviour, IDOf(kBuddyLocalID));
    GameObject* hero = behaviour->GetGameObject();
    ASSERT_NE(hero, nullptr);
    EXPECT_STREQ(hero->GetName(), "Hero");
    // The stored component order must survive loading: the script is the second component of its
    // game object.
    EXPECT_EQ(hero->GetComponentAtIndex(1), behaviour);
}

TEST_F(ScriptSceneEndToEnd, TheLoadingThreadReadsTheSceneWithItsScripts)
{
    // A scene's objects take consecutive preallocated ids, local id order, and no file link.
    const InstanceID firstID = SceneFileDescription::LoadSceneFile(m_Path);
    // An id of 0 means that the load failed.
    ASSERT_NE(firstID, 0);
    auto sceneObject = [&](LocalIdentifierInFile localID) {
        return SceneFileDescription::SceneObject(firstID, localID);
    };
    // Recorded before any further check, so that TearDown destroys the objects even if an
    // assertion ends the test early. Components are not listed, as they go with their game
    // objects; the script asset belongs to none and is listed itself.
    m_SceneObjects = {sceneObject(kHeroLocalID), sceneObject(kBuddyLocalID), sceneObject(kScriptLocalID)};

    ::ScriptBehaviour* behaviour = DynamicCastScriptBehaviour(sceneObject(kBehaviourLocalID));
    ASSERT_NE(behaviour, nullptr);
    // The reference must lead to the buddy of this scene load, and not to the id the persistent
    // manager would give for the same local id.
    ExpectStoredValues(*behaviour, sceneObject(kBuddyLocalID)->GetInstanceID());
    // A scene load also awakens its components, beyond filling their fields.
    EXPECT_TRUE(behaviour->DidAwake());
}

TEST_F(ScriptSceneEndToEnd, TheComponentsTypeTreeIsTheScriptClassLayout)
{
    ::ScriptBehaviour* behaviour = LoadBehaviour();
    ASSERT_NE(behaviour, nullptr);
    TypeTree tree;
    // The same transfer flag is used when the scene is written back, so this is the layout of the
    // stored file.
    BuildTypeTree(*behaviour, tree, kTransferReadWriteFromSerializedFile);
    std::string actual;
    DumpTypeTree(tree, 0, actual);
    // The expected text begins after the line break that follows its opening delimiter, so both
    // sides start with "Base".
    EXPECT_EQ(actual, kExpectedBehaviourTree);

    // The fixture describes the same layout (names, types, nesting, alignment).
    SerializedTools::TypeNode fromEngine;
    std::string error;
    ASSERT_TRUE(SerializedTools::TypeNodeFromTypeTree(tree, fromEngine, error)) << error;
    std::vector<SerializedTools::ClassType> types;
    ASSERT_TRUE(SerializedTools::ParseClassTypes(m_Description, types, error)) << error;
    for (const SerializedTools::ClassType& type : types)
    {
        SCOPED_TRACE(type.className);
        SerializedTools::ClassType engine;
        // The layout of a script component depends on its script class, so it comes from the
        // loaded component. The other types have a fixed layout that the engine supplies by class
        // id.
        if (type.classID == ::ScriptBehaviour::kClassID)
            engine.root = fromEngine;
        else
            ASSERT_TRUE(SerializedTools::EngineClassType(type.classID, engine));
        // Only the nodes below the root are compared, so a difference in the root node itself does
        // not fail the test.
        EXPECT_EQ(SerializedTools::TypeNodeToJson(type.root)["children"],
                  SerializedTools::TypeNodeToJson(engine.root)["children"]);
    }
}

TEST_F(ScriptSceneEndToEnd, WritingTheLoadedSceneGivesTheSameBytes)
{
    PersistentManager& manager = GetPersistentManager();
    std::vector<Object*> objects;
    for (LocalIdentifierInFile localID = 1; localID <= kLastLocalID; ++localID)
    {
        // The object with local id n lands at index n - 1, which the lookups below rely on.
        objects.push_back(DereferencePPtr(IDOf(localID)));
        ASSERT_NE(objects.back(), nullptr) << localID;
    }
    // The values are checked before writing, so that a failure in loading shows up by field and
    // not just as differing bytes.
    ExpectStoredValues(*DynamicCastScriptBehaviour(objects[kBehaviourLocalID - 1]), IDOf(kBuddyLocalID));

    SerializedFile written;
    written.InitializeWrite(SerializedFileWriteSettings());
    manager.BeginFileTransfer(m_Path, nullptr);
    // Objects are written under their old ids and in ascending order. Another order or id would
    // change the bytes even with the same contents.
    for (LocalIdentifierInFile localID = 1; localID <= kLastLocalID; ++localID)
        ASSERT_TRUE(written.WriteObject(*objects[localID - 1], localID, kTransferReadWriteFromSerializedFile));
    manager.EndFileTransfer();
    Bytes bytes;
    ASSERT_TRUE(written.FinishWriting(bytes));
    // The reference was built from the description in SetUp, so this compares the engine's writer
    // with the separate tool that made the file.
    EXPECT_EQ(bytes, m_FileBytes);
}
}

using namespace SceneTests;

SCRIPT_MEMBERS(ScenePoint)
{
    // Marks the struct as serializable, which it has to be to appear inside the route's list.
    builder.Serializable();
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(weight);
}

SCRIPT_MEMBERS(SceneRoute)
{
    builder.Serializable();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(points);
}

// Unlike the two types above, the behaviour is not marked serializable: it is a component of its
// own and not data nested in another object.
SCRIPT_MEMBERS(SceneHero)
{
    SCRIPT_FIELD(health);
    SCRIPT_FIELD(title);
    SCRIPT_FIELD(brave);
    SCRIPT_FIELD(spawn);
    SCRIPT_FIELD(tint);
    SCRIPT_FIELD(pose);
    SCRIPT_FIELD(mood);
    SCRIPT_FIELD(size);
    SCRIPT_FIELD(scores);
    SCRIPT_FIELD(coins);
    SCRIPT_FIELD(tags);
    SCRIPT_FIELD(buddy);
    SCRIPT_FIELD(route);
    // Registered like the others, so its absence from the type tree comes from its 64-bit type and
    // not from a missing entry here.
    SCRIPT_FIELD(distance);
    // Declared private with the attribute that makes it serialized all the same. As the last field
    // registered, it is also the last node of the expected tree.
    SCRIPT_FIELD(m_Secret).Private().Attribute<RevazErevav::SerializeField>();
}
