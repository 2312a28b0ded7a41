// The built-in resource table over a resource file written for the test: lookups by exact
// name and class, the message for an entry whose object does not load, the empty table before
// graphics start, and the primitives' meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Font.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/primitives/Primitives.h"
#include "Runtime/materials/Material.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/settings/BuiltinResourceManager.h"
#include "Runtime/settings/ResourceScripting.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace BuiltinResourceTests
{
using Font = RevazErevav::Font;

namespace
{
using SerializedTools::Json;

// The three objects named "Arial.ttf", each of its own class.
const char* const kDefaultResourcesDescription = R"({
  "types": [
    {"class": "Material", "classID": 21, "fields": [
      {"name": "m_Name", "type": "string"},
      {"name": "m_Textures", "type": "vector", "element": {"type": "PPtr<Object>"}}]},
    {"class": "Texture2D", "classID": 28, "fields": [{"name": "m_Name", "type": "string"}]}
  ],
  "objects": [
    {"localID": 10100, "class": "Material",
     "fields": {"m_Name": "Font Material", "m_Textures": [{"m_FileID": 0, "m_PathID": 10103}]}},
    {"localID": 10102, "class": "Font", "fields": {"m_Name": "Arial"}},
    {"localID": 10103, "class": "Texture2D", "fields": {"m_Name": "Font Texture"}}
  ]
})";

// The engine's resource file stands at a temporary path; the global table is filled for the
// test and put back as it was afterwards, with the objects read from the file destroyed.
class BuiltinResources : public testing::Test
{
protected:
    // The table is saved before anything can fail, because gtest runs TearDown even after a failed
    // ASSERT in here, and TearDown puts the saved copy back. The path is redirected before the
    // table is filled, so lookups read the file written here.
    void SetUp() override
    {
        m_SavedTable = GetBuiltinResourceManager();
        m_Path = m_Folder / "darev default resources";
        std::string error;
        // The font is of the engine's own type, which the writer completes.
        Json description = Json::parse(kDefaultResourcesDescription);
        ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, m_Path, error))
            << error;
        GetPersistentManager().SetPathRemap(kBuiltinResourcesPath, m_Path);
        InitializeBuiltinResources();
    }

    // Undoes SetUp in an order that matters: the loaded objects are destroyed while the manager
    // can still name them, then the file's records are dropped, the file is closed and the
    // redirection is removed. The table comes last.
    void TearDown() override
    {
        PersistentManager& manager = GetPersistentManager();
        std::set<InstanceID> loaded;
        // Collects ids and not pointers, and does so before the loop, so destroying an object does
        // not disturb the set being walked.
        manager.CollectLoadedObjectsOfFile(kBuiltinResourcesPath, loaded);
        for (InstanceID instanceID : loaded)
            DestroySingleObject(FindObjectInMap(instanceID));
        manager.ForgetFileObjects(kBuiltinResourcesPath);
        manager.CloseFile(kBuiltinResourcesPath);
        manager.SetPathRemap(kBuiltinResourcesPath, "");
        GetBuiltinResourceManager() = m_SavedTable;
    }

    // Lives as long as the fixture, which gtest destroys after TearDown, so the resource file is
    // closed by the time the folder goes.
    TemporaryFolder m_Folder;
    std::string m_Path;
    // A full copy, not a reference: the global table is overwritten in SetUp and assigned back
    // from here.
    BuiltinResourceManager m_SavedTable;
};
}

TEST_F(BuiltinResources, OneNameGivesAnObjectPerClass)
{
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    // The name is the table's, not the object's own: "Arial.ttf" leads to an object called "Arial"
    // for Font, and to "Font Material" and "Font Texture" for the other two classes.
    Object* font = resources.GetResource(ClassNameToID("Font"), "Arial.ttf");
    Object* material = resources.GetResource(ClassNameToID("Material"), "Arial.ttf");
    Object* texture = resources.GetResource(ClassNameToID("Texture2D"), "Arial.ttf");
    ASSERT_NE(font, nullptr);
    ASSERT_NE(material, nullptr);
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(font->GetName(), "Arial");
    EXPECT_STREQ(material->GetName(), "Font Material");
    EXPECT_STREQ(texture->GetName(), "Font Texture");
    // Asked by a base class, the entry of the base class itself is what counts: none here.
    EXPECT_EQ(resources.GetResource(ClassNameToID("Texture"), "Arial.ttf"), nullptr);
}

TEST_F(BuiltinResources, UnknownNamesAndClassesFindNothingSilently)
{
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    ConsoleCapture console;
    // The name exists but has no entry of class Mesh. The two lookups below fail on the name: one
    // differs in case only, the other is the font's own name without the ending.
    EXPECT_EQ(resources.GetResource(ClassNameToID("Mesh"), "Arial.ttf"), nullptr);
    EXPECT_EQ(resources.GetResource(ClassNameToID("Font"), "arial.ttf"), nullptr);
    EXPECT_EQ(resources.GetResource(ClassNameToID("Font"), "Arial"), nullptr);
    // No entry means a null result and no message. An entry whose object is absent from the file
    // is a different case and is logged.
    EXPECT_EQ(console.Text(), "");
}

TEST_F(BuiltinResources, AnEntryWhoseObjectDoesNotLoadIsReported)
{
    ConsoleCapture console;
    // The table has an entry of this name and class, but the file written for the test holds just
    // three objects and this is not one of them. The lookup gets as far as loading, so it returns
    // null and logs the name.
    EXPECT_EQ(GetBuiltinResourceManager().GetResource(ClassNameToID("Texture2D"), "Soft.psd"), nullptr);
    EXPECT_NE(console.Text().find("The resource Soft.psd could not be loaded from the resource file!"),
              std::string::npos)
        << console.Text();
}

TEST_F(BuiltinResources, TheTableIsSortedByNameThenClass)
{
    const std::vector<BuiltinResourceRecord>& entries = GetBuiltinResourceManager().GetEntries();
    // The number of entries in the filled table. It has to be changed here when an entry is added
    // or removed.
    EXPECT_EQ(entries.size(), 72u);
    // Names are compared by their characters, since the records hold plain pointers. The class
    // decides between equal names, so the three "Arial.ttf" entries stand together in the order of
    // their class ids.
    auto before = [](const BuiltinResourceRecord& a, const BuiltinResourceRecord& b) {
        const int order = std::strcmp(a.name, b.name);
        return order < 0 || (order == 0 && a.classID < b.classID);
    };
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), before));
    EXPECT_EQ(GetBuiltinResourceManager().GetResourcePath(), "Library/darev default resources");
}

TEST(BuiltinResourceTable, BeforeGraphicsStartNothingIsFound)
{
    // A table of its own that is not filled, so the result does not depend on what other tests did
    // to the global one. With no entries, a lookup ends in null without a message.
    BuiltinResourceManager unfilled;
    ConsoleCapture console;
    EXPECT_EQ(unfilled.GetResource(ClassNameToID("Font"), "Arial.ttf"), nullptr);
    EXPECT_EQ(unfilled.GetResource(ClassNameToID("Shader"), "Internal-Halo.shader"), nullptr);
    EXPECT_EQ(console.Text(), "");
}

TEST(BuiltinResourceTable, FindMatchesNameAndClassExactly)
{
    // Deliberately out of order, with "a" and "b" under two classes each and "B" sharing class 2
    // with "b". Sorted, the rows are B 2, a 1, a 9, b 2, b 5, as capitals come before small
    // letters.
    std::vector<BuiltinResourceRecord> table = {
        {"b", 5, 50}, {"a", 9, 90}, {"b", 2, 20}, {"B", 2, 21}, {"a", 1, 10},
    };
    // Find expects a sorted table, so this comes before the first lookup.
    BuiltinResourceTable::Sort(table);
    struct Case
    {
        const char* name;
        ClassID classID;
        InstanceID expected; // 0: none
    };
    // The misses lie close to real rows: "B" with a class that only "b" has, "a" with class 2
    // between its 1 and 9, and "c" past the last name. None may fall back to a neighbour.
    const Case cases[] = {{"a", 1, 10}, {"a", 9, 90}, {"b", 2, 20}, {"b", 5, 50}, {"B", 2, 21},
                          {"B", 5, 0},  {"a", 2, 0},  {"c", 1, 0},  {"", 1, 0}};
    for (const Case& c : cases)
    {
        const BuiltinResourceRecord* found = BuiltinResourceTable::Find(table, c.name, c.classID);
        // A missing record is turned into 0, which no row uses as its object id, so hits and
        // misses share one comparison.
        EXPECT_EQ(found != nullptr ? found->object : 0, c.expected) << c.name << " " << c.classID;
    }
}

TEST_F(BuiltinResources, ScriptsGetTheObjectOfTheirTypeByName)
{
    // The script classes asked for below need the scripting runtime, so it is set up first.
    BridgeTests::SetUpScripting();
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    ScriptingObjectPtr fontType = ScriptingClassGetSystemType(ScriptClassOf<Font>());
    ScriptingObjectPtr font = GetBuiltinResource(resources, fontType, "Arial.ttf");
    ASSERT_NE(font, nullptr);
    // The script object must wrap the very object the table gives, so the engine objects are
    // compared and not just their names.
    EXPECT_EQ(ScriptingObjectToEngineObject(font), resources.GetResource(ClassNameToID("Font"), "Arial.ttf"));
    // The texture's entry is of Texture2D, which has no script class of its own: asked as a
    // Texture, the table holds nothing of class Texture under that name.
    EXPECT_EQ(GetBuiltinResource(resources, ScriptingClassGetSystemType(ScriptClassOf<RevazErevav::Texture>()),
                                 "Arial.ttf"),
              nullptr);
    // A name without an entry gives null to scripts too; exceptions are for an unusable path or
    // type.
    EXPECT_EQ(GetBuiltinResource(resources, fontType, "Missing.ttf"), nullptr);
}

TEST_F(BuiltinResources, ScriptsGiveAPathAndAType)
{
    BridgeTests::SetUpScripting();
    ScriptingObjectPtr fontType = ScriptingClassGetSystemType(ScriptClassOf<Font>());
    struct Case
    {
        ScriptingObjectPtr type;
        const char* name;
        const char* message;
    };
    // Each row breaks one argument and keeps the other usable, so the message shows which check
    // spoke. For the missing type the message text is literally "(null)".
    const Case cases[] = {{fontType, "", "Invalid path"}, {nullptr, "Arial.ttf", "(null)"}};
    for (const Case& c : cases)
    {
        try
        {
            // The result is dropped because the call should throw. The failure on the next line is
            // reached only if it returns.
            GetBuiltinResource(GetBuiltinResourceManager(), c.type, c.name);
            ADD_FAILURE() << "no exception for '" << c.name << "'";
        }
        catch (const ScriptThrownException& thrown)
        {
            // The engine's exception type carries the script exception, and the message is read
            // from that object and converted to UTF-8 for the comparison.
            const ScriptString* message = ScriptRuntime::ExceptionGetMessage(thrown.GetException());
            EXPECT_EQ(ScriptRuntime::StringToUTF8(message), c.message);
        }
    }
}
}

namespace BuiltinResourceTests
{
namespace
{
// A resource file holding two of the primitives' meshes, filled into the table for the test.
class BuiltinPrimitiveMeshes : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedTable = GetBuiltinResourceManager();
        m_Path = m_Folder / "darev default resources";
        // Gives only the id, class and name; ExpandEngineObjects fills in the rest of each mesh
        // before the file is written. The other entries of the table have no object in this file,
        // so only these two can be loaded.
        Json description = Json::parse(R"({"objects": [
          {"localID": 10202, "class": "Mesh", "fields": {"m_Name": "Cube"}},
          {"localID": 10210, "class": "Mesh", "fields": {"m_Name": "Quad"}}]})");
        std::string error;
        ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, m_Path, error)) << error;
        GetPersistentManager().SetPathRemap(kBuiltinResourcesPath, m_Path);
        // Comes after the redirection, so the table's lookups reach the two meshes written above.
        InitializeBuiltinResources();
    }

    // The game objects go first, because their mesh filters refer to meshes read from the file.
    // The meshes are destroyed afterwards, and the file is closed once nothing loaded from it is
    // left.
    void TearDown() override
    {
        for (GameObject* gameObject : m_Made)
            DestroyGameObjectHierarchy(*gameObject);
        // The primitives' renderers made the default diffuse material on demand; it is kept by id
        // and the next user makes it again.
        DestroySingleObject(Darev::Material::GetDefaultDiffuseMaterial());
        PersistentManager& manager = GetPersistentManager();
        std::set<InstanceID> loaded;
        manager.CollectLoadedObjectsOfFile(kBuiltinResourcesPath, loaded);
        for (InstanceID instanceID : loaded)
            DestroySingleObject(FindObjectInMap(instanceID));
        manager.ForgetFileObjects(kBuiltinResourcesPath);
        manager.CloseFile(kBuiltinResourcesPath);
        manager.SetPathRemap(kBuiltinResourcesPath, "");
        GetBuiltinResourceManager() = m_SavedTable;
    }

    TemporaryFolder m_Folder;
    std::string m_Path;
    BuiltinResourceManager m_SavedTable;
    // What the test created, kept here so that TearDown can destroy it even when an ASSERT ends
    // the test early.
    std::vector<GameObject*> m_Made;
};
}

// The primitives take their meshes from the table: the cube's filter holds "Cube.fbx", the
// quad's "Quad.fbx", both read from the resource file.
TEST_F(BuiltinPrimitiveMeshes, CreatePrimitiveTakesItsMeshFromTheTable)
{
    const struct
    {
        PrimitiveType type;
        const char* resource;
        const char* meshName;
    } cases[] = {{kPrimitiveCube, "Cube.fbx", "Cube"}, {kPrimitiveQuad, "Quad.fbx", "Quad"}};
    for (const auto& c : cases)
    {
        // Adds the resource name to any failure in this round, since the checks themselves do not
        // show which primitive was being made.
        SCOPED_TRACE(c.resource);
        GameObject* primitive = CreatePrimitive(c.type);
        ASSERT_NE(primitive, nullptr);
        // Stored only after the null check, because TearDown dereferences each pointer in the
        // list.
        m_Made.push_back(primitive);
        // The cast is sound because the query matches the exact class id, so a component that is
        // found is a MeshFilter. Without one the result is null, which is checked next.
        auto* filter = static_cast<MeshFilter*>(primitive->QueryComponentExactClassID(MeshFilter::kClassID));
        ASSERT_NE(filter, nullptr);
        Mesh* mesh = filter->GetSharedMesh();
        ASSERT_NE(mesh, nullptr);
        // Compares pointers: the filter must share the table's own mesh and not hold a copy with
        // the same name.
        EXPECT_EQ(mesh, GetBuiltinResourceManager().GetResource(Mesh::kClassID, c.resource));
        // The name stands in the file written by SetUp, so a match shows that the mesh was read
        // from there.
        EXPECT_STREQ(mesh->GetName(), c.meshName);
    }
}
}
