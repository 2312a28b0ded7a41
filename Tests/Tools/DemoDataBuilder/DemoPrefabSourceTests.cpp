// The builder's prefabs: a readable tree becomes game objects, transforms and components wired to
// each other (components of any source kind, or objects of the file named by number; bone
// characters named as children), and trees that do not fit stop the build with the place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"
#include "Tests/Tools/ToolPrograms.h"

using SerializedTools::Json;

namespace
{
// Object 1, the script that the root's script component refers to. Its id also serves the refusal
// of an id already in use.
const Json kScript = {{"localID", 1},
                      {"class", "ScriptAsset"},
                      {"fields", {{"m_Name", "ScriptQuad"}, {"m_ClassName", "ScriptQuad"}, {"m_Namespace", ""},
                                  {"m_AssemblyName", "Assembly-CSharp.dll"}}}};

// A reference inside the same file: file id 0 and the object's local id as the path id.
Json Ref(int64_t id)
{
    return {{"m_FileID", 0}, {"m_PathID", id}};
}

// Writes the objects in the order given and builds them. In these tests the prefab stands before
// the body and the character it names, so references to later objects are covered each time.
CommandResult BuildPrefab(const TemporaryFolder& folder, const Json& objects)
{
    std::filesystem::create_directories(folder / "Assets");
    std::ofstream(folder / "Assets/prefabs.json") << Json{{"file", "prefabs.assets"}, {"objects", objects}}.dump();
    return RunCommand(DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" + (folder / "Data") +
                      "' 2>&1");
}

// A component that stands in the file on its own, outside the tree. It names no game object; the
// link to one has to come from the prefab that lists its number, 30.
Json Body()
{
    return {{"localID", 30}, {"class", "Rigidbody"}, {"fields", {{"m_IsKinematic", true}}}};
}

// A root with a script component, a child with a collider and a body named by number.
Json Hero()
{
    // Only some ids are given here; the builder numbers the rest. The root is 10, so its transform
    // becomes 11 and its unnumbered script component 12; "Feet" is 20 and its transform 21. Ids
    // chosen by hand must stay clear of those.
    return {{"localID", 10},
            {"prefab",
             {{"name", "Hero"},
              {"layer", 20},
              {"components",
               {{{"script", {{"assembly", "Assembly-CSharp.dll"}, {"namespace", ""}, {"class", "ScriptQuad"}}},
                 {"fields", {{"m_Script", Ref(1)}}}}}},
              {"children",
               {{{"localID", 20},
                 {"name", "Feet"},
                 {"position", {0, -1, 0}},
                 {"active", false},
                 {"components", {{{"localID", 25}, {"class", "BoxCollider"}, {"fields", {{"m_IsTrigger", true}}}}, 30}}}}}}}};
}
}

// Follows the links in both directions: from game objects to their components and back, and from
// parent transforms to children and back.
TEST(DemoPrefabSources, ATreeBecomesGameObjectsWithTheirTransformsAndComponents)
{
    TemporaryFolder folder;
    const CommandResult build = BuildPrefab(folder, {kScript, Hero(), Body()});
    ASSERT_EQ(build.status, 0) << build.output;
    const CommandResult dump =
        RunCommand(SerializedDumpTool() + " '" + (folder / "Data/prefabs.assets") + "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object()) << dump.output.substr(0, 400);
    // Sorted by local id, so that the checks do not depend on the order in which objects are
    // stored.
    std::map<int64_t, Json> stored;
    for (const Json& object : file["objects"])
        stored[object["localID"].get<int64_t>()] = object;
    // Asserted before any lookup, because operator[] on the map would quietly add an empty entry
    // for an id that is absent.
    for (int64_t id : {10, 11, 12, 20, 21, 25, 30})
        ASSERT_EQ(stored.count(id), 1u) << id << "\n" << dump.output.substr(0, 2000);

    const Json& root = stored[10]["fields"];
    EXPECT_EQ(root["m_Name"], "Hero");
    EXPECT_EQ(root["m_Layer"], 20);
    EXPECT_EQ(root["m_IsActive"], true);
    // The transform counts as a component, so one listed component makes two.
    ASSERT_EQ(root["m_Component"].size(), 2u);
    EXPECT_EQ(root["m_Component"][0]["second"]["m_PathID"], 11) << "the transform first";
    EXPECT_EQ(root["m_Component"][1]["second"]["m_PathID"], 12) << "an unnumbered component follows it";
    // Path id 0 means no object: the root has no parent.
    EXPECT_EQ(stored[11]["fields"]["m_Father"]["m_PathID"], 0);
    ASSERT_EQ(stored[11]["fields"]["m_Children"].size(), 1u);
    // Transforms are linked to transforms, so the child is 21, the transform of "Feet", and not
    // its game object 20.
    EXPECT_EQ(stored[11]["fields"]["m_Children"][0]["m_PathID"], 21);
    EXPECT_EQ(stored[12]["fields"]["m_GameObject"]["m_PathID"], 10);
    EXPECT_EQ(stored[12]["fields"]["m_Enabled"], 1) << "a behaviour starts enabled";

    const Json& feet = stored[20]["fields"];
    EXPECT_EQ(feet["m_IsActive"], false);
    // The root's layer 20 is not passed down; a child that gives no layer gets 0.
    EXPECT_EQ(feet["m_Layer"], 0);
    // The transform, then the collider written in place, then the body named by number, in the
    // order of the source.
    ASSERT_EQ(feet["m_Component"].size(), 3u);
    EXPECT_EQ(feet["m_Component"][1]["second"]["m_PathID"], 25);
    EXPECT_EQ(feet["m_Component"][2]["second"]["m_PathID"], 30) << "the file's body, named by number";
    EXPECT_EQ(stored[21]["fields"]["m_Father"]["m_PathID"], 11);
    EXPECT_EQ(stored[21]["fields"]["m_LocalPosition"]["y"], -1.0);
    EXPECT_EQ(stored[25]["fields"]["m_IsTrigger"], true);
    EXPECT_EQ(stored[25]["fields"]["m_GameObject"]["m_PathID"], 20);
    // The body's source had no such field, so this value can only come from the prefab that lists
    // it.
    EXPECT_EQ(stored[30]["fields"]["m_GameObject"]["m_PathID"], 20);
}

// A one-bone character the prefab's art can name as a child.
Json Art()
{
    // Object 100, with a root bone and one drawn bone below it, a one-cell atlas and a single
    // clip. It is a complete object of the file by itself, so it can also be present without a
    // prefab naming it.
    return {{"localID", 100},
            {"boneCharacter",
             {{"name", "HeroArt"},
              {"shader", Ref(1)},
              {"atlas", {{"name", "HeroArtAtlas"}, {"cellSize", 8}, {"cells", {{{"name", "c"}, {"color", {255, 0, 0, 255}}}}}}},
              {"bones", {{{"name", "Root"}}, {{"name", "Body"}, {"parent", "Root"}, {"cell", "c"}, {"size", {1, 1}}}}},
              {"clips", {{{"name", "idle"}, {"fps", 12}, {"frames", 12}, {"wrapMode", 2}}}}}}};
}

// A child may be a bare number instead of a node written in place. The character's own root
// transform is then attached to the transform of the node that names it, again in both directions.
TEST(DemoPrefabSources, ABoneCharacterNamedAsAChildHangsUnderItsNode)
{
    Json hero = Hero();
    // "Feet" has no children in Hero(), so this adds a list holding only the number 100.
    hero["prefab"]["children"][0]["children"] = {100};
    TemporaryFolder folder;
    const CommandResult build = BuildPrefab(folder, {kScript, hero, Body(), Art()});
    ASSERT_EQ(build.status, 0) << build.output;
    const CommandResult dump =
        RunCommand(SerializedDumpTool() + " '" + (folder / "Data/prefabs.assets") + "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object());
    std::map<int64_t, Json> stored;
    for (const Json& object : file["objects"])
        stored[object["localID"].get<int64_t>()] = object;
    // The character is 100 and its root transform 101, the id after it, as with the nodes of a
    // prefab.
    ASSERT_EQ(stored.count(101), 1u);
    ASSERT_EQ(stored[21]["fields"]["m_Children"].size(), 1u);
    EXPECT_EQ(stored[21]["fields"]["m_Children"][0]["m_PathID"], 101) << "the character's root transform";
    EXPECT_EQ(stored[101]["fields"]["m_Father"]["m_PathID"], 21) << "under the feet";
}

// Each tree is a fresh Hero() with one thing changed, so the message can be traced to that change.
// The message names the prefab by its id and the node by its name.
TEST(DemoPrefabSources, TreesThatDoNotFitStopTheBuildWithThePlace)
{
    Json childWithoutId = Hero();
    childWithoutId["prefab"]["children"][0].erase("localID");
    // The collider's id 25 becomes 1, which the script asset already holds.
    Json takenId = Hero();
    takenId["prefab"]["children"][0]["components"][0]["localID"] = 1;
    // Replaces the body's number 30 by 99, which no object of the file has.
    Json unknownNumber = Hero();
    unknownNumber["prefab"]["children"][0]["components"][1] = 99;
    Json badPosition = Hero();
    badPosition["prefab"]["children"][0]["position"] = {0, 1};
    // Object 30 exists, but it is a body and not a bone character, so being present in the file is
    // not enough.
    Json notACharacter = Hero();
    notACharacter["prefab"]["children"][0]["children"] = {30};
    // "Feet" takes the character first and "Hands" asks for it again, so the refusal names
    // "Hands", the second node.
    Json adoptedTwice = Hero();
    adoptedTwice["prefab"]["children"][0]["children"] = {100};
    adoptedTwice["prefab"]["children"].push_back({{"localID", 40}, {"name", "Hands"}, {"children", {100}}});
    // Leaves a component with fields only: no class, no script and no number say what it is.
    Json noKind = Hero();
    noKind["prefab"]["components"][0] = {{"fields", Json::object()}};
    const struct
    {
        // Printed only when a check fails, to tell the cases apart.
        const char* name;
        Json prefab;
        const char* expected;
    } cases[] = {
        {"a child without its id", childWithoutId, "prefab 10: \"Hero\": every child needs its own \"localID\""},
        {"an id in use", takenId, "prefab 10: \"Feet\": the local id 1 is already in use"},
        {"a number naming nothing", unknownNumber, "prefab 10: \"Feet\": 99 names no component of the file"},
        {"a position of two", badPosition, "prefab 10: \"Feet\": \"position\" must be [x, y, z]"},
        {"a child naming no bone character", notACharacter, "prefab 10: \"Feet\": the child 30 names no bone character of the file"},
        {"a bone character under two nodes", adoptedTwice, "prefab 10: \"Hands\": the bone character 100 already has a parent"},
        {"a component of no kind", noKind, "prefab 10: \"Hero\": a component must be a number, or an object"},
    };
    for (const auto& entry : cases)
    {
        TemporaryFolder folder;
        // The body and the character are present in every case, even where the tree does not name
        // the character, so the changed tree is the only difference between the runs.
        const CommandResult build = BuildPrefab(folder, {kScript, entry.prefab, Body(), Art()});
        EXPECT_NE(build.status, 0) << entry.name;
        // The build must fail for the expected reason; a failing status alone could come from some
        // other mistake in the source.
        EXPECT_NE(build.output.find(entry.expected), std::string::npos) << entry.name << ": " << build.output;
    }
}
