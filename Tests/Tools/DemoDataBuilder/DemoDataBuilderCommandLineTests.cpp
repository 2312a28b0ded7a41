/*
 * Checks the demo data builder from its command line: source folders go in, and the written data
 * files are read back through the dump tool as JSON. BuildData runs the builder, DumpFile parses a
 * written file, and FindObject picks objects out of it by local id for the tests to compare. One
 * test builds a real demo from the source tree, others write small sources into temporary folders,
 * and the last one inspects bundles that the project's build has already written. References
 * between the files are checked by their numbers, so a change in how ids are given out shows up
 * here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tests/Support/TestPaths.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"
#include "Tests/Tools/ToolPrograms.h"

using SerializedTools::Json;

namespace demo_data_builder_tests
{
// Standard output and standard error together.
CommandResult RunTool(const std::string& command)
{
    return RunCommand(command + " 2>&1");
}

// Both folders are put in single quotes for the shell, so spaces in a path do no harm but a single
// quote in one would end the argument early.
CommandResult BuildData(const std::string& assets, const std::string& data)
{
    return RunTool(DemoDataBuilderTool() + " '" + assets + "' '" + data + "'");
}

// The file as the dump tool prints it, with engine classes' fields.
Json DumpFile(const std::string& path)
{
    const CommandResult dump = RunTool(SerializedDumpTool() + " '" + path + "' 2>/dev/null");
    // A failed ASSERT returns without a value, which a function returning Json cannot do, so a
    // failure is only recorded here and callers still have to check the result.
    EXPECT_EQ(dump.status, 0) << path;
    // Text that does not parse gives a discarded value instead of an exception; is_object() is
    // false for it.
    return Json::parse(dump.output, nullptr, false);
}

// The result points into file, so it is valid only as long as file lives and is unchanged. The
// file must be an object that has "objects", because indexing a const Json does not add a missing
// key. The first match wins.
const Json* FindObject(const Json& file, int64_t localID)
{
    for (const Json& object : file["objects"])
        if (object["localID"] == localID)
            return &object;
    // Tests assert that the pointer is not null before they dereference it, so a missing object
    // fails the test rather than crashing it.
    return nullptr;
}

// File id 0 means the file that holds the reference, and 1 means its first external. In mainData
// that external is sharedassets0.assets, so Reference(1, 7) there and Reference(0, 7) inside the
// shared file name the same object.
Json Reference(int fileID, int pathID)
{
    return Json{{"m_FileID", fileID}, {"m_PathID", pathID}};
}
}

using namespace demo_data_builder_tests;

TEST(DemoDataBuilder, TheDemoAssetsGiveTheFirstSceneWithItsManagersAndTheSharedAssets)
{
    TemporaryFolder folder;
    const CommandResult run = BuildData(ProjectSourceDirectory() / "Assets" / "Demos" / "EngineTour", folder / "Data");
    ASSERT_EQ(run.status, 0) << run.output;

    const Json mainData = DumpFile(folder / "Data/mainData");
    ASSERT_TRUE(mainData.is_object());
    EXPECT_EQ(mainData["externals"][0]["path"], "sharedassets0.assets");
    // Managers sit at their slot plus one.
    const Json* input = FindObject(mainData, 2);
    // InputManager in slot 1 is object 2 and ScriptClassManager in slot 5 is object 6. By the same
    // rule PlayerSettings is object 1 and BuildSettings object 11 below.
    const Json* scripting = FindObject(mainData, 6);
    ASSERT_TRUE(input != nullptr && scripting != nullptr);
    EXPECT_EQ((*input)["class"], "InputManager");
    EXPECT_EQ((*scripting)["class"], "ScriptClassManager");
    // Arrays compare element by element, so the order of the assemblies is checked as well as
    // their names.
    EXPECT_EQ((*scripting)["fields"]["m_AssemblyNames"], Json::parse(R"(["RevazErevav.dll", "Assembly-CSharp.dll", "Sk2d.dll"])"));
    // The player settings ask for the OpenGL ES 3.0 device and send no hardware report.
    const Json* player = FindObject(mainData, 1);
    const Json* build = FindObject(mainData, 11);
    ASSERT_TRUE(player != nullptr && build != nullptr);
    EXPECT_EQ((*player)["class"], "PlayerSettings");
    EXPECT_EQ((*player)["fields"]["targetIOSGraphics"], 3);
    EXPECT_EQ((*player)["fields"]["enableHWStatistics"], false);
    EXPECT_EQ((*player)["fields"]["defaultScreenOrientation"], 3);  // landscape left: a side-scroller
    EXPECT_EQ((*player)["fields"]["defaultScreenWidth"], 1024);  // untouched fields keep the class defaults
    EXPECT_EQ((*build)["class"], "BuildSettings");
    // The order matters: the first scene is the one stored in mainData, and the second becomes
    // level0.
    EXPECT_EQ((*build)["fields"]["levels"],
              Json::parse(R"(["Assets/Demo/Startup.darev", "Assets/Demo/Default.darev"])"));
    EXPECT_EQ((*build)["fields"]["m_Version"], "4.6.5f1");

    // The start-up level: the services' game object, its locator script in the shared assets.
    const Json* services = FindObject(mainData, 23);
    const Json* locator = FindObject(mainData, 25);
    ASSERT_TRUE(services != nullptr && locator != nullptr);
    EXPECT_EQ((*services)["fields"]["m_Name"], "Services");
    EXPECT_EQ((*services)["fields"]["m_IsActive"], true);
    // The second component entry has to lead to the locator found above, object 25 of this same
    // file.
    EXPECT_EQ((*services)["fields"]["m_Component"][1]["second"], Reference(0, 25));
    EXPECT_EQ((*locator)["class"], "ScriptBehaviour");
    EXPECT_EQ((*locator)["fields"]["m_Script"], Reference(1, 7));

    // The level shown after start-up: the demo game object with the frame counter, the camera.
    const Json level = DumpFile(folder / "Data/level0");
    ASSERT_TRUE(level.is_object());
    // Local ids count per file: 23 is "Services" in mainData and "Demo" here.
    const Json* demo = FindObject(level, 23);
    const Json* script = FindObject(level, 25);
    ASSERT_TRUE(demo != nullptr && script != nullptr);
    EXPECT_EQ((*demo)["fields"]["m_Name"], "Demo");
    // Object 2 of the shared file is the FrameCounter script asset, which is checked further down.
    EXPECT_EQ((*script)["fields"]["m_Script"], Reference(1, 2));

    // The camera clears to the data's colour: 8-bit exact (51, 102, 153).
    const Json* cameraObject = FindObject(level, 26);
    const Json* camera = FindObject(level, 28);
    ASSERT_TRUE(cameraObject != nullptr && camera != nullptr);
    EXPECT_EQ((*cameraObject)["fields"]["m_Name"], "Main Camera");
    EXPECT_EQ((*cameraObject)["fields"]["m_Component"][1]["second"], Reference(0, 28));
    EXPECT_EQ((*camera)["class"], "Camera");
    EXPECT_EQ((*camera)["fields"]["m_ClearFlags"], 2);
    const Json& colour = (*camera)["fields"]["m_BackGroundColor"];
    // The channels are stored as fractions, so 51 is 0.2 * 255. Rounding absorbs the small error
    // of the stored number, where an exact comparison could fail.
    EXPECT_EQ(std::lround(colour["r"].get<double>() * 255), 51);
    EXPECT_EQ(std::lround(colour["g"].get<double>() * 255), 102);
    EXPECT_EQ(std::lround(colour["b"].get<double>() * 255), 153);

    const Json shared = DumpFile(folder / "Data/sharedassets0.assets");
    ASSERT_TRUE(shared.is_object());
    // The level's preload list first, then the script assets it lists.
    const Json* preload = FindObject(shared, 1);
    const Json* asset = FindObject(shared, 2);
    // The ScriptQuad asset is stored in the shared file although the preload list does not name
    // it.
    const Json* quadAsset = FindObject(shared, 16);
    ASSERT_TRUE(preload != nullptr && asset != nullptr && quadAsset != nullptr);
    EXPECT_EQ((*preload)["class"], "PreloadData");
    // These are the two scripts used by the scenes: 2 by the "Demo" object in level0 and 7 by the
    // locator in mainData.
    EXPECT_EQ((*preload)["fields"]["m_Assets"], Json::array({Reference(0, 2), Reference(0, 7)}));
    EXPECT_EQ((*asset)["class"], "ScriptAsset");
    EXPECT_EQ((*asset)["fields"]["m_ClassName"], "FrameCounter");
    EXPECT_EQ((*asset)["fields"]["m_AssemblyName"], "Assembly-CSharp.dll");
    EXPECT_EQ((*quadAsset)["fields"]["m_ClassName"], "ScriptQuad");
}

TEST(DemoDataBuilder, ClassesNotInThePlayerAreLeftOutWithTheirComponentEntries)
{
    TemporaryFolder folder;
    // Object 3 has a class the player does not know, and the second component entry points at it.
    // Leaving out the object alone would leave the game object with a reference to nothing.
    std::ofstream(folder / "scene.json") << R"({"file": "scene", "objects": [
      {"localID": 1, "class": "GameObject", "fields": {"m_Component": [
        {"first": 4, "second": {"m_FileID": 0, "m_PathID": 2}},
        {"first": 20, "second": {"m_FileID": 0, "m_PathID": 3}}]}},
      {"localID": 2, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}}},
      {"localID": 3, "class": "NotInThisPlayer", "fields": {"m_Value": 1}}]})";
    const CommandResult build = BuildData(folder.Path(), folder / "Data");
    // An unknown class is reported but does not fail the build, unlike an unknown field or manager
    // in the refused sources below.
    ASSERT_EQ(build.status, 0) << build.output;
    EXPECT_NE(build.output.find("scene.json: the class NotInThisPlayer is not registered here; object 3 is left out"),
              std::string::npos)
        << build.output;

    const Json scene = DumpFile(folder / "Data/scene");
    ASSERT_TRUE(scene.is_object());
    // Of the three objects the game object and its Transform remain, and of the two component
    // entries one remains.
    ASSERT_EQ(scene["objects"].size(), 2u);
    EXPECT_EQ(scene["objects"][0]["fields"]["m_Component"].size(), 1u);
}

TEST(DemoDataBuilder, RefusesSourcesItCannotWriteSafely)
{
    struct Case
    {
        const char* source;
        // Part of the expected output; it names the source file, and the object where one is to
        // blame.
        const char* message;
    };
    // Each source breaks one rule. Output names must be plain, so neither "../outside" nor an
    // empty name is taken. Managers and fields must exist: InputManager is reported as object 2,
    // its slot plus one, and the misspelt "m_ChildAlignmnet" is refused rather than ignored. The
    // top level must be an object, and a shader path may not climb out of the source's folder,
    // even from a subfolder.
    const Case refused[] = {
        {R"({"file": "../outside"})", "bad.json: \"file\" must be a plain file name"},
        {R"({"file": ""})", "bad.json: \"file\" must be a plain file name"},
        {R"({"file": "x", "managerFields": {"Nothing": {}}})", "bad.json: \"Nothing\" is not a manager"},
        {R"({"file": "x", "globalManagers": true, "managerFields": {"InputManager": {"m_Missing": 1}}})",
         "bad.json: object 2 (InputManager): no field 'm_Missing'"},
        {R"({"file": "x", "objects": [{"localID": 3, "script": {"assembly": "RevazErevav.dll",
           "namespace": "RevazErevav.UI", "class": "HorizontalLayoutGroup"}, "fields": {"m_ChildAlignmnet": 4}}]})",
         "bad.json: object 3 (HorizontalLayoutGroup): no field 'm_ChildAlignmnet'"},
        {R"([1, 2])", "bad.json: not a JSON object"},
        {R"({"file": "x", "objects": [{"localID": 1, "class": "Shader", "shader": "Shaders/../../x.shader"}]})",
         "bad.json: \"shader\" must name a file in the source's folder"},
    };
    for (const Case& test : refused)
    {
        TemporaryFolder folder;
        std::ofstream(folder / "bad.json") << test.source;
        const CommandResult build = BuildData(folder.Path(), folder / "Data");
        // The status must be exactly 1, so a tool that ended with some other failing status would
        // not pass for one that refused the source.
        EXPECT_EQ(build.status, 1) << test.source;
        EXPECT_NE(build.output.find(test.message), std::string::npos) << build.output;
    }
}

// The name a script class stored a field under before is still a name of the field.
TEST(DemoDataBuilder, AScriptFieldGivenUnderItsFormerNameIsTaken)
{
    TemporaryFolder folder;
    std::ofstream(folder / "scene.json") << R"({"file": "scene", "objects": [{"localID": 3, "script": {
      "assembly": "RevazErevav.dll", "namespace": "RevazErevav.UI", "class": "HorizontalLayoutGroup"},
      "fields": {"m_Alignment": 4}}]})";
    const CommandResult build = BuildData(folder.Path(), folder / "Data");
    // An unknown field name ends the build with status 1, as the misspelt one does above, so
    // status 0 shows that "m_Alignment" was recognised.
    EXPECT_EQ(build.status, 0) << build.output;
}

namespace demo_data_builder_tests
{
// The three start-up built-ins of a dumped default-resources file, each checked for its class,
// its name and what it carries; `materialName` is the name the Sprites-Default material has.
void ExpectStartupBuiltins(const Json& resources, const std::string& where, const std::string& materialName)
{
    // A failed ASSERT leaves only this helper, and the calling test carries on. The where text
    // tells which bundle failed.
    ASSERT_TRUE(resources.is_object()) << where;
    const Json* error = FindObject(resources, 17);
    const Json* spriteShader = FindObject(resources, 10753);
    const Json* spriteMaterial = FindObject(resources, 10754);
    ASSERT_TRUE(error != nullptr && spriteShader != nullptr && spriteMaterial != nullptr) << where;
    EXPECT_EQ((*error)["class"], "Shader") << where;
    EXPECT_EQ((*error)["fields"]["m_Name"], "Internal-ErrorShader") << where;
    // The script text has to contain the shader's full name, while m_Name holds it without the
    // "Hidden/" part.
    EXPECT_NE((*error)["fields"]["m_Script"].get<std::string>().find("Hidden/Internal-ErrorShader"), std::string::npos)
        << where;
    EXPECT_EQ((*spriteShader)["class"], "Shader") << where;
    EXPECT_NE((*spriteShader)["fields"]["m_Script"].get<std::string>(), "") << where;
    EXPECT_EQ((*spriteMaterial)["class"], "Material") << where;
    EXPECT_EQ((*spriteMaterial)["fields"]["m_Name"], materialName) << where;
    // File id 0 keeps the material and its shader in the same file, so the material needs no
    // external.
    EXPECT_EQ((*spriteMaterial)["fields"]["m_Shader"], Reference(0, 10753)) << where;
}
}

// The engine's start reads the error shader and the default sprite material from every bundle's
// default resources: a bundle whose sources write none gets a file of them, one whose own file
// lacks some gets those added and keeps its own objects.
TEST(DemoDataBuilder, EveryBundleGetsTheBuiltinsTheEngineStartReads)
{
    TemporaryFolder bare;
    // The source has no objects and does not mention default resources, so the file read below can
    // come only from the builder.
    std::ofstream(bare / "scene.json") << R"({"file": "scene", "objects": []})";
    const CommandResult bareBuild = BuildData(bare.Path(), bare / "Data");
    ASSERT_EQ(bareBuild.status, 0) << bareBuild.output;
    ExpectStartupBuiltins(DumpFile(bare / "Data/darev default resources"), "bare", "Sprites-Default");

    TemporaryFolder own;
    // Only the material is given here. Its shader reference names object 10753, which this source
    // does not hold, so it leads somewhere only if the builder adds that shader.
    std::ofstream(own / "defaultResources.json") << R"({"file": "darev default resources", "objects": [
      {"localID": 10754, "class": "Material", "fields": {"m_Name": "Own Sprites",
                                                         "m_Shader": {"m_FileID": 0, "m_PathID": 10753}}}]})";
    const CommandResult ownBuild = BuildData(own.Path(), own / "Data");
    ASSERT_EQ(ownBuild.status, 0) << ownBuild.output;
    const Json resources = DumpFile(own / "Data/darev default resources");
    // The name "Own Sprites" shows that the bundle's own material was kept and not replaced by
    // Sprites-Default.
    ExpectStartupBuiltins(resources, "own", "Own Sprites");
    // One object of its own plus the error shader and the sprite shader make 3; a second copy of
    // the material would make 4.
    EXPECT_EQ(resources["objects"].size(), 3u);
}

// Every bundle the build wrote from Assets/Demos carries them.
TEST(DemoDataBuilder, EveryBuiltDemoBundleHoldsTheBuiltinsTheEngineStartReads)
{
    // This test starts no build. It reads the bundles under the build directory, so the demos must
    // have been built before it runs.
    int bundles = 0;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(ProjectSourceDirectory() / "Assets" / "Demos"))
    {
        // A folder counts as a demo only if it has a mainData.json; other entries are passed over.
        if (!entry.is_directory() || !std::filesystem::exists(entry.path() / "mainData.json"))
            continue;
        const std::string name = entry.path().filename().string();
        const std::filesystem::path resources = BuildDirectory() / "Demos" / name / "Data" / "darev default resources";
        ASSERT_TRUE(std::filesystem::exists(resources)) << resources;
        const Json dumped = DumpFile(resources.string());
        const Json* material = FindObject(dumped, 10754);
        // The material's own name is handed back as the expected one, because a demo may bring its
        // own sprite material under another name. The other checks still apply, and a missing
        // material fails inside the helper.
        ExpectStartupBuiltins(dumped, name, material != nullptr ? (*material)["fields"]["m_Name"].get<std::string>() : "");
        ++bundles;
    }
    // Without a lower bound the test would pass if the loop found no demos at all. More demos may
    // be added freely, but going below 16 means changing this number.
    EXPECT_GE(bundles, 16);
}
