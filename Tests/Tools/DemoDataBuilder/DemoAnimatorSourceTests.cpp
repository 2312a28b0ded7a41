/*
 * Runs the demo data builder as a separate program on animator sources written to a temporary
 * folder, then reads the stored objects back through the dump tool. Small helpers make the clip,
 * controller and reference sources, and Build writes them as one source file and starts the tool.
 * The storing tests compare the dumped fields with the numbers given in the source. The failing
 * test damages copies of the same sources and looks for the reason in the tool's output, so a
 * change to a helper reaches both kinds of test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"
#include "Tests/Tools/ToolPrograms.h"

using SerializedTools::Json;

namespace
{
// The three streamed curves are the position's x, y and z: x holds the given value from time 0 to
// time 1 while the other two stay at 0. A key starts with its time and value, so x = 1.5 gives [0,
// 1.5, 0, 0] and [1, 1.5, 0, 0].
Json PositionClip(const char* name, float x)
{
    const Json flat = [](float value) { return Json{{"keys", {{0, value, 0, 0}, {1, value, 0, 0}}}}; }(x);
    const Json zero = Json{{"keys", {{0, 0, 0, 0}, {1, 0, 0, 0}}}};
    return {{"name", name},
            {"clip", {{"streamed", {flat, zero, zero}}}},
            {"bindings", {{{"path", "hip"}, {"attribute", "position"}}}},
            {"startTime", 0},
            {"stopTime", 1},
            {"loopTime", true}};
}

// The states name their motions by clip name, and clips maps those names to object references. A
// plays "Second" and B plays "First", the reverse of the order in which the tests list the clips,
// so a list merely copied from the source would not pass for one gathered from the states.
Json Controller(const Json& clips)
{
    const Json constant = Json::parse(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [{"name": "Base", "stateMachine": 0}],
      "stateMachines": [{"name": "Base", "defaultState": "A", "states": [
        {"name": "A", "motion": {"clip": "Second"},
         "transitions": [{"to": "B", "duration": 0.5, "conditions": [{"mode": "if", "parameter": "Go"}]}]},
        {"name": "B", "motion": {"clip": "First"}}]}]})");
    return {{"name", "Mover"}, {"controller", constant}, {"clips", clips}};
}

// Error output is joined to standard output because the failing cases search output for the
// reason.
CommandResult Build(const TemporaryFolder& folder, const Json& objects)
{
    std::filesystem::create_directories(folder / "Assets");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool reads it.
    std::ofstream(folder / "Assets/animator.json") << Json{{"file", "animator.assets"}, {"objects", objects}}.dump();
    return RunCommand(DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" + (folder / "Data") +
                      "' 2>&1");
}

// The "Arm" curve rises from 2 to 3 in half a second, which is the slope of 2 that its keys carry.
// The second curve gives no "path", which a legacy clip may leave out.
Json SlideClip()
{
    return {{"name", "slide"},
            {"wrapMode", 1},
            {"curves",
             {{{"path", "Arm"}, {"property", "localPosition.x"}, {"keys", {{0, 2, 2, 2}, {0.5, 3, 2, 2}}}},
              {{"property", "localPosition.y"}, {"keys", {{0, 3, 0, 0}}}}}}};
}

Json Reference(int pathID)
{
    return {{"m_FileID", 0}, {"m_PathID", pathID}};
}
}

TEST(DemoAnimatorSources, ClipsAndAControllerAreStoredByTheirOwnTransfers)
{
    TemporaryFolder folder;
    const Json objects = {
        {{"localID", 1}, {"animatorClip", PositionClip("First", -1.5f)}},
        {{"localID", 2}, {"animatorClip", PositionClip("Second", 1.5f)}},
        {{"localID", 3}, {"animatorController", Controller({{"First", Reference(1)}, {"Second", Reference(2)}})}}};
    const CommandResult build = Build(folder, objects);
    ASSERT_EQ(build.status, 0) << build.output;
    // Here error output is dropped, since a stray message would keep the text from parsing as
    // JSON.
    const CommandResult dump = RunCommand(SerializedDumpTool() + " '" + (folder / "Data/animator.assets") +
                                          "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    // With exceptions turned off, bad text gives a discarded value that is not an object, so the
    // next check reports the text instead of the parser throwing.
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object()) << dump.output;
    const Json& stored = file["objects"];
    // The size has to be asserted before the elements are read, because indexing a const Json
    // array past its end is undefined.
    ASSERT_EQ(stored.size(), 3u);

    // The clips are generic animator clips: a muscle clip and the binding of "hip"'s position
    // (attribute 1), its path hashed.
    for (int i = 0; i < 2; ++i)
    {
        const Json& clip = stored[i]["fields"];
        EXPECT_EQ(stored[i]["class"], "AnimationClip");
        EXPECT_EQ(clip["m_Name"], i == 0 ? "First" : "Second");
        EXPECT_EQ(clip["m_AnimationType"], 2);
        ASSERT_EQ(clip["m_ClipBindingConstant"]["genericBindings"].size(), 1u);
        EXPECT_EQ(clip["m_ClipBindingConstant"]["genericBindings"][0]["attribute"], 1);
        EXPECT_EQ(clip["m_ClipBindingConstant"]["genericBindings"][0]["classID"], 4);
        EXPECT_NE(clip["m_ClipBindingConstant"]["genericBindings"][0]["path"], 0);
        EXPECT_GT(clip["m_MuscleClipSize"].get<int64_t>(), 0);
    }

    // The controller's clip list follows its leaves (state A plays "Second"), not the sources'.
    const Json& controller = stored[2]["fields"];
    EXPECT_EQ(stored[2]["class"], "AnimatorController");
    EXPECT_EQ(controller["m_Name"], "Mover");
    EXPECT_EQ(controller["m_AnimationClips"], Json::array({Reference(2), Reference(1)}));
    EXPECT_GT(controller["m_ControllerSize"].get<int64_t>(), 0);
    EXPECT_FALSE(controller["m_TOS"].empty());
}

TEST(DemoAnimatorSources, ALegacyClipKeepsItsWrapModeAndItsCurvesByPath)
{
    TemporaryFolder folder;
    const CommandResult build = Build(folder, Json::array({{{"localID", 1}, {"legacyClip", SlideClip()}}}));
    ASSERT_EQ(build.status, 0) << build.output;
    const CommandResult dump = RunCommand(SerializedDumpTool() + " '" + (folder / "Data/animator.assets") +
                                          "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object()) << dump.output;
    const Json& stored = file["objects"][0];
    EXPECT_EQ(stored["class"], "AnimationClip");
    const Json& clip = stored["fields"];
    EXPECT_EQ(clip["m_Name"], "slide");
    EXPECT_EQ(clip["m_AnimationType"], 1);
    EXPECT_EQ(clip["m_WrapMode"], 1);
    // Position components must be gathered into vector curves and not be stored as single float
    // curves.
    EXPECT_TRUE(clip["m_FloatCurves"].empty());
    // The two properties are components of two transforms' positions.
    const Json& positions = clip["m_PositionCurves"];
    ASSERT_EQ(positions.size(), 2u) << positions.dump();
    EXPECT_EQ(positions[0]["path"], "Arm");
    const Json& keys = positions[0]["curve"]["m_Curve"];
    ASSERT_EQ(keys.size(), 2u) << keys.dump();
    // The source key [0.5, 3, 2, 2] comes back as time 0.5, x value 3 and in slope 2. These
    // numbers are exact in binary, so plain equality holds.
    EXPECT_EQ(keys[1]["time"], 0.5);
    EXPECT_EQ(keys[1]["value"]["x"], 3);
    EXPECT_EQ(keys[1]["inSlope"]["x"], 2);
    EXPECT_EQ(positions[1]["path"], "");
    EXPECT_EQ(positions[1]["curve"]["m_Curve"][0]["value"]["y"], 3);
}

TEST(DemoAnimatorSources, BadSourcesStopTheBuildWithTheReason)
{
    // Each variant is a copy of a working source with one thing broken, which ties the reported
    // reason to that change.
    Json unnamedClip = PositionClip("First", 0);
    unnamedClip.erase("name");
    Json backwards = PositionClip("First", 0);
    backwards["stopTime"] = -1;
    Json unkeyed = SlideClip();
    unkeyed["curves"][0]["keys"] = Json::array();
    Json shortKey = SlideClip();
    shortKey["curves"][0]["keys"][1] = {0.5, 3};
    Json badController = Controller({{"First", Reference(1)}, {"Second", Reference(2)}});
    // The machine's states are "A" and "B", so "C" names none of them.
    badController["controller"]["stateMachines"][0]["states"][0]["transitions"][0]["to"] = "C";
    const struct
    {
        const char* name;
        Json source;
        const char* expected;
    } cases[] = {
        {"unnamed clip", {{"localID", 1}, {"animatorClip", unnamedClip}}, "animator clip 1: the source needs a \"name\""},
        {"clip stopping before it starts", {{"localID", 1}, {"animatorClip", backwards}},
         "animator clip 1: the clip stops before it starts"},
        {"legacy clip without keys", {{"localID", 4}, {"legacyClip", unkeyed}},
         "legacy clip 4: each curve needs a \"property\", a text \"path\" and a list of \"keys\""},
        {"legacy key of two numbers", {{"localID", 4}, {"legacyClip", shortKey}},
         "legacy clip 4: the curve of \"localPosition.x\" has a key that is not [time, value, in slope, out slope]"},
        {"clip missing from the list",
         {{"localID", 3}, {"animatorController", Controller({{"First", Reference(1)}})}},
         "animator controller 3: the controller's clip \"Second\" is not among its \"clips\""},
        {"unknown state",
         {{"localID", 3}, {"animatorController", badController}},
         "a transition goes to the unknown state \"C\""},
    };
    for (const auto& entry : cases)
    {
        TemporaryFolder folder;
        const CommandResult build = Build(folder, Json::array({entry.source}));
        // EXPECT lets the remaining cases run after a failure, and the case name tells which one
        // it was.
        EXPECT_NE(build.status, 0) << entry.name;
        EXPECT_NE(build.output.find(entry.expected), std::string::npos) << entry.name << ": " << build.output;
    }
}
