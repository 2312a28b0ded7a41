// The builder's readable state machines: a machine becomes a machine component holding its
// states and the actions written by the kit (class names, parameter names, a referenced object as
// the file's local id), and descriptions the classes do not fit stop the build with the place.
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
// Object 1 of every source file these tests write. The machine component names it as its script
// through a reference with file id 0 and path id 1, so changing the localID here means changing
// that reference too.
const Json kMachineScript = {{"localID", 1},
                             {"class", "ScriptAsset"},
                             {"fields", {{"m_Name", "StateKitFSM"}, {"m_ClassName", "StateKitFSM"},
                                         {"m_Namespace", "StateWorks.StateKit"}, {"m_AssemblyName", "StateKit.dll"}}}};
// Object 2, an ordinary game object for an action's parameter to point at. The send-event test
// names it by the bare number 2 and then looks for path id 2 in the stored bytes.
const Json kTarget = {{"localID", 2}, {"class", "GameObject"}, {"fields", {{"m_Name", "Target"}, {"m_IsActive", true}}}};

// A tone: the clip an earlier source kind writes, by its class number.
const Json kTone = {{"localID", 4},
                    {"tone", {{"name", "Ping"}, {"frequency", 440}, {"seconds", 0.1}, {"peak", 0.5}, {"sampleRate", 22050},
                              {"is3D", false}}}};

// Writes one source file, runs the builder from Assets into Data and returns its exit status and
// messages. The extra objects go after the machine component, so a test that passes some also
// checks references to objects that come later in the file.
CommandResult BuildMachine(TemporaryFolder& folder, const Json& machine, Json extraObjects = Json::array())
{
    // The component under test has local id 3, the number the refusal messages quote as "object
    // 3". Its m_Script reference leads to kMachineScript.
    const Json component = {{"localID", 3},
                            {"fsm", machine},
                            {"fields", {{"m_Script", {{"m_FileID", 0}, {"m_PathID", 1}}}, {"m_Enabled", true}}}};
    // The component follows the objects it may name: the script is 1, the target 2 and the tone 4.
    // Extra objects therefore need ids from 5 up.
    Json objects = {kMachineScript, kTarget, kTone, component};
    for (const Json& extra : extraObjects)
        objects.push_back(extra);
    // The folder has to exist first, because an ofstream does not create missing directories.
    std::filesystem::create_directories(folder / "Assets");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the builder reads it.
    std::ofstream(folder / "Assets/machines.json") << Json{{"file", "machines.assets"}, {"objects", objects}}.dump();
    // The quotes keep a path with spaces in one argument. Standard error is merged into the output
    // because the refusal test searches there for the message.
    return RunCommand(DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" + (folder / "Data") +
                      "' 2>&1");
}

// The built file's objects by local id, from the dump tool.
Json BuiltObjects(TemporaryFolder& folder)
{
    // Standard error is dropped here, so that a warning cannot mix with the JSON that is parsed
    // below.
    const CommandResult dump =
        RunCommand(SerializedDumpTool() + " '" + (folder / "Data/machines.assets") + "' 2>/dev/null");
    // This has to be EXPECT: gtest's ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_EQ(dump.status, 0);
    // With exceptions turned off, text that is not JSON gives a discarded value. It is not an
    // object, so the result stays empty and the caller's check for its ids fails.
    const Json file = Json::parse(dump.output, nullptr, false);
    // The keys are the ids as text: local id 6 is found under "6".
    Json byID = Json::object();
    if (file.is_object())
        for (const Json& object : file["objects"])
            byID[object["localID"].dump()] = object;
    return byID;
}

// Turns text into the form the dump uses for a script object's data, two lower-case hex digits a
// byte, so that a name can be searched for in it. "ping" becomes "70696e67".
std::string Hex(const std::string& text)
{
    static const char* const kDigits = "0123456789abcdef";
    std::string hex;
    // The bytes are taken as unsigned, since a negative char would index in front of the digit
    // table.
    for (unsigned char c : text)
    {
        // The high half comes first: 'p' is 0x70 and gives '7', then '0'.
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

// Adds the action's class name to its parameters. Called with {}, the fields arrive as a null
// Json, which the assignment below turns into an object, so an action without parameters needs no
// special case.
Json Action(Json fields, const char* type)
{
    fields["type"] = type;
    return fields;
}

// Wraps one action in the smallest machine that also has a variable and a transition. The action
// is the first of the state "Send", which is why a refusal names its place as state "Send" action
// 0.
Json MachineOf(Json action)
{
    return {{"name", "Pinger"},
            {"variables", {{{"name", "count"}, {"type", "int"}, {"value", 2}}}},
            {"states", {{{"name", "Send"}, {"actions", Json::array({std::move(action)})},
                         {"transitions", {{{"event", "FINISHED"}, {"to", "Done"}}}}},
                        {{"name", "Done"}}}}};
}
}

// The source gives only the short class name "SendEvent"; the stored data must hold the full name
// with its namespace. The names are searched for anywhere in the data, so the test does not fix
// their order or offsets.
TEST(DemoFsmSource, AMachineIsStoredWithItsStatesAndTheKitsWrittenActions)
{
    TemporaryFolder folder;
    // The outer "gameObject" is a parameter with its own fields, and the inner one is the
    // reference, written as the plain local id 2.
    const Json send = Action({{"eventTarget", {{"target", 1}, {"gameObject", {{"ownerOption", 1}, {"gameObject", 2}}}}},
                              {"sendEvent", "ping"}},
                             "SendEvent");
    const CommandResult build = BuildMachine(folder, MachineOf(send));
    // A failed build ends the test here and prints the builder's messages, since there would be no
    // file worth dumping.
    ASSERT_EQ(build.status, 0) << build.output;
    const CommandResult dump =
        RunCommand(SerializedDumpTool() + " '" + (folder / "Data/machines.assets") + "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object());
    // Points into file, which lives until the end of the test, so the object is not copied.
    const Json* component = nullptr;
    for (const Json& object : file["objects"])
        if (object["localID"] == 3)
            component = &object;
    ASSERT_NE(component, nullptr);
    EXPECT_EQ((*component)["classID"], 114);
    // The dump gives this object's data as one hex string instead of named fields, so the checks
    // below compare hex text.
    const std::string data = (*component)["data"].get<std::string>();
    for (const char* text : {"Pinger", "Send", "Done", "FINISHED", "StateWorks.StateKit.Actions.SendEvent", "eventTarget",
                             "sendEvent", "ping", "count"})
        EXPECT_NE(data.find(Hex(text)), std::string::npos) << text;
    // The event target's game object is the file's object 2: file id 0, path id 2.
    EXPECT_NE(data.find("00000000" "0200000000000000"), std::string::npos);
}

// The tone has no class in its source, only its kind, yet an action can name it by number like any
// other object. The reference is stored as a four-byte file id 0 and an eight-byte path id 4, low
// byte first.
TEST(DemoFsmSource, AParameterMayNameAToneOfTheFile)
{
    TemporaryFolder folder;
    const CommandResult build = BuildMachine(folder, MachineOf(Action({{"clip", 4}}, "PlaySound")));
    ASSERT_EQ(build.status, 0) << build.output;
    const CommandResult dump =
        RunCommand(SerializedDumpTool() + " '" + (folder / "Data/machines.assets") + "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object());
    for (const Json& object : file["objects"])
        if (object["localID"] == 3)
        {
            EXPECT_NE(object["data"].get<std::string>().find("00000000" "0400000000000000"), std::string::npos)
                << "the clip is the file's object 4";
        }
}

// Two references are followed: the host's action names the template, object 6, and the template's
// own action names the tone, object 4. The second shows that a template's parameters are resolved
// against the whole file, as a component's are.
TEST(DemoFsmSource, ATemplateIsAnAssetOfItsMachineThatARunFsmNamesAndItsParametersNameTheFilesObjects)
{
    TemporaryFolder folder;
    const Json templateScript = {{"localID", 5},
                                 {"class", "ScriptAsset"},
                                 {"fields", {{"m_Name", "FsmTemplate"}, {"m_ClassName", "FsmTemplate"},
                                             {"m_Namespace", "StateWorks.StateKit"}, {"m_AssemblyName", "StateKit.dll"}}}};
    // The inner machine has no variables and no transitions; a name and one state are enough.
    const Json inner = {{"name", "Inner"},
                        {"states", {{{"name", "Beep"}, {"actions", {Action({{"clip", 4}}, "PlaySound")}}}}}};
    // The template's m_Script names object 5, the script asset added by this test, and not the
    // machine's script, object 1.
    const Json asset = {{"localID", 6},
                        {"fsmTemplate", inner},
                        {"fields", {{"m_Name", "Beeper"}, {"m_Script", {{"m_FileID", 0}, {"m_PathID", 5}}}}}};
    // The host's action comes first in the file, the template it names after it.
    const CommandResult build =
        BuildMachine(folder, MachineOf(Action({{"fsmTemplateControl", {{"fsmTemplate", 6}}}}, "RunFSM")),
                     {templateScript, asset});
    ASSERT_EQ(build.status, 0) << build.output;
    const Json objects = BuiltObjects(folder);
    // Both ids are checked first, because operator[] on a const Json must not be given a key that
    // is absent.
    ASSERT_TRUE(objects.contains("6") && objects.contains("3"));
    EXPECT_EQ(objects["6"]["classID"], 114);
    const std::string templateData = objects["6"]["data"].get<std::string>();
    for (const char* text : {"Beeper", "Inner", "Beep", "StateWorks.StateKit.Actions.PlaySound"})
        EXPECT_NE(templateData.find(Hex(text)), std::string::npos) << text;
    EXPECT_NE(templateData.find("00000000" "0400000000000000"), std::string::npos) << "the clip is the file's object 4";
    // The host keeps only a reference to the template; path id 6 is stored low byte first, as 06
    // and seven zero bytes.
    const std::string hostData = objects["3"]["data"].get<std::string>();
    EXPECT_NE(hostData.find(Hex("StateWorks.StateKit.Actions.RunFSM")), std::string::npos);
    EXPECT_NE(hostData.find("00000000" "0600000000000000"), std::string::npos) << "the template is the file's object 6";
}

// Each case breaks one thing, and the build must both fail and say where. The expected messages
// are parts of the output, so text around them may change freely.
TEST(DemoFsmSource, DescriptionsTheClassesDoNotFitAreRefused)
{
    struct Case
    {
        Json machine;
        const char* message;
    } cases[] = {
        {MachineOf(Action({}, "Nope")), "object 3: state \"Send\" action 0: no action class \"Nope\""},
        {MachineOf(Action({{"delays", 1}}, "SendEvent")), "StateWorks.StateKit.Actions.SendEvent has no public field \"delays\""},
        {MachineOf(Action({{"delay", "soon"}}, "SendEvent")), "(SendEvent).delay: a number is expected"},
        {MachineOf(Action({{"delay", {{"var", ""}}}}, "SendEvent")), "(SendEvent).delay: {\"var\": a variable's name}"},
        // The machine component itself is a script object, and 99 is no object of the file.
        {MachineOf(Action({{"eventTarget", {{"gameObject", {{"ownerOption", 1}, {"gameObject", 3}}}}}}, "SendEvent")),
         "can name only an object of an engine class or a script component of this file; 3 is none"},
        {MachineOf(Action({{"eventTarget", {{"gameObject", {{"ownerOption", 1}, {"gameObject", 99}}}}}}, "SendEvent")),
         "can name only an object of an engine class or a script component of this file; 99 is none"},
        {{{"name", "Empty"}, {"states", Json::array()}}, "a machine needs a \"name\" and at least one state"},
        {{{"name", "Odd"}, {"states", {{{"name", "A"}}}}, {"start", "A"}}, "a machine has no \"start\""},
        {{{"name", "Typed"}, {"states", {{{"name", "A"}}}}, {"variables", {{{"name", "x"}, {"type", "double"}}}}},
         "a variable needs a \"name\" and a \"type\""},
    };
    // A new folder for each case keeps the source and output of one case from reaching the next.
    for (const Case& test : cases)
    {
        TemporaryFolder folder;
        const CommandResult build = BuildMachine(folder, test.machine);
        EXPECT_NE(build.status, 0) << test.message;
        EXPECT_NE(build.output.find(test.message), std::string::npos) << build.output;
    }
}
