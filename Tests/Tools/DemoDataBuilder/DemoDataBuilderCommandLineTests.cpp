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

CommandResult BuildData(const std::string& assets, const std::string& data)
{
    return RunTool(DemoDataBuilderTool() + " '" + assets + "' '" + data + "'");
}

// The file as the dump tool prints it, with engine classes' fields.
Json DumpFile(const std::string& path)
{
    const CommandResult dump = RunTool(SerializedDumpTool() + " '" + path + "' 2>/dev/null");
    EXPECT_EQ(dump.status, 0) << path;
    return Json::parse(dump.output, nullptr, false);
}

const Json* FindObject(const Json& file, int64_t localID)
{
    for (const Json& object : file["objects"])
        if (object["localID"] == localID)
            return &object;
    return nullptr;
}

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
    const Json* scripting = FindObject(mainData, 6);
    ASSERT_TRUE(input != nullptr && scripting != nullptr);
    EXPECT_EQ((*input)["class"], "InputManager");
    EXPECT_EQ((*scripting)["class"], "ScriptClassManager");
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
    EXPECT_EQ((*build)["fields"]["levels"],
              Json::parse(R"(["Assets/Demo/Startup.darev", "Assets/Demo/Default.darev"])"));
    EXPECT_EQ((*build)["fields"]["m_Version"], "4.6.5f1");

    // The start-up level: the services' game object, its locator script in the shared assets.
    const Json* services = FindObject(mainData, 23);
    const Json* locator = FindObject(mainData, 25);
    ASSERT_TRUE(services != nullptr && locator != nullptr);
    EXPECT_EQ((*services)["fields"]["m_Name"], "Services");
    EXPECT_EQ((*services)["fields"]["m_IsActive"], true);
    EXPECT_EQ((*services)["fields"]["m_Component"][1]["second"], Reference(0, 25));
    EXPECT_EQ((*locator)["class"], "ScriptBehaviour");
    EXPECT_EQ((*locator)["fields"]["m_Script"], Reference(1, 7));

    // The level shown after start-up: the demo game object with the frame counter, the camera.
    const Json level = DumpFile(folder / "Data/level0");
    ASSERT_TRUE(level.is_object());
    const Json* demo = FindObject(level, 23);
    const Json* script = FindObject(level, 25);
    ASSERT_TRUE(demo != nullptr && script != nullptr);
    EXPECT_EQ((*demo)["fields"]["m_Name"], "Demo");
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
    EXPECT_EQ(std::lround(colour["r"].get<double>() * 255), 51);
    EXPECT_EQ(std::lround(colour["g"].get<double>() * 255), 102);
    EXPECT_EQ(std::lround(colour["b"].get<double>() * 255), 153);

    const Json shared = DumpFile(folder / "Data/sharedassets0.assets");
    ASSERT_TRUE(shared.is_object());
    // The level's preload list first, then the script assets it lists.
    const Json* preload = FindObject(shared, 1);
    const Json* asset = FindObject(shared, 2);
    const Json* quadAsset = FindObject(shared, 16);
    ASSERT_TRUE(preload != nullptr && asset != nullptr && quadAsset != nullptr);
    EXPECT_EQ((*preload)["class"], "PreloadData");
    EXPECT_EQ((*preload)["fields"]["m_Assets"], Json::array({Reference(0, 2), Reference(0, 7)}));
    EXPECT_EQ((*asset)["class"], "ScriptAsset");
    EXPECT_EQ((*asset)["fields"]["m_ClassName"], "FrameCounter");
    EXPECT_EQ((*asset)["fields"]["m_AssemblyName"], "Assembly-CSharp.dll");
    EXPECT_EQ((*quadAsset)["fields"]["m_ClassName"], "ScriptQuad");
}

TEST(DemoDataBuilder, ClassesNotInThePlayerAreLeftOutWithTheirComponentEntries)
{
    TemporaryFolder folder;
    std::ofstream(folder / "scene.json") << R"({"file": "scene", "objects": [
      {"localID": 1, "class": "GameObject", "fields": {"m_Component": [
        {"first": 4, "second": {"m_FileID": 0, "m_PathID": 2}},
        {"first": 20, "second": {"m_FileID": 0, "m_PathID": 3}}]}},
      {"localID": 2, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}}},
      {"localID": 3, "class": "NotInThisPlayer", "fields": {"m_Value": 1}}]})";
    const CommandResult build = BuildData(folder.Path(), folder / "Data");
    ASSERT_EQ(build.status, 0) << build.output;
    EXPECT_NE(build.output.find("scene.json: the class NotInThisPlayer is not registered here; object 3 is left out"),
              std::string::npos)
        << build.output;

    const Json scene = DumpFile(folder / "Data/scene");
    ASSERT_TRUE(scene.is_object());
    ASSERT_EQ(scene["objects"].size(), 2u);
    EXPECT_EQ(scene["objects"][0]["fields"]["m_Component"].size(), 1u);
}

TEST(DemoDataBuilder, RefusesSourcesItCannotWriteSafely)
{
    struct Case
    {
        const char* source;
        const char* message;
    };
    const Case refused[] = {
        {R"({"file": "../outside"})", "bad.json: \"file\" must be a plain file name"},
        {R"({"file": ""})", "bad.json: \"file\" must be a plain file name"},
        {R"({"file": "x", "managerFields": {"Nothing": {}}})", "bad.json: \"Nothing\" is not a manager"},
        {R"({"file": "x", "globalManagers": true, "managerFields": {"InputManager": {"m_Missing": 1}}})",
         "bad.json: object 2 (InputManager): no field 'm_Missing'"},
        {R"([1, 2])", "bad.json: not a JSON object"},
        {R"({"file": "x", "objects": [{"localID": 1, "class": "Shader", "shader": "Shaders/../../x.shader"}]})",
         "bad.json: \"shader\" must name a file in the source's folder"},
    };
    for (const Case& test : refused)
    {
        TemporaryFolder folder;
        std::ofstream(folder / "bad.json") << test.source;
        const CommandResult build = BuildData(folder.Path(), folder / "Data");
        EXPECT_EQ(build.status, 1) << test.source;
        EXPECT_NE(build.output.find(test.message), std::string::npos) << build.output;
    }
}
