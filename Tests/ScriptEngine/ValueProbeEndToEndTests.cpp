// The value probe end to end: the writer builds a scene with a ValueProbe behaviour; loaded
// and run by the player loop (preferences in a temporary folder), its Start tries the log
// handler, Debug's null rules, the time setters' limits, the preferences and a missing level.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/iphone/PlayerPrefs.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/player/PlayerLoop.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/ScriptEngine/ValueProbe.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

namespace ScriptEngineTests
{
namespace
{
using SerializedTools::Json;

constexpr LocalIdentifierInFile kValueProbeGameObjectID = 1;
constexpr LocalIdentifierInFile kValueProbeBehaviourID = 3;
constexpr LocalIdentifierInFile kValueProbeLastID = 4;

const char* const kValueProbeTypes = R"({"types": [
  {"class": "GameObject", "classID": 1, "fields": [
    {"name": "m_Component", "type": "vector", "element": {"type": "pair", "fields": [
      {"name": "first", "type": "int"}, {"name": "second", "type": "PPtr<Component>"}]}},
    {"name": "m_Layer", "type": "unsigned int"}, {"name": "m_Name", "type": "string"},
    {"name": "m_Tag", "type": "UInt16"}, {"name": "m_IsActive", "type": "bool"}]},
  {"class": "Transform", "classID": 4, "fields": [
    {"name": "m_GameObject", "type": "PPtr<GameObject>"},
    {"name": "m_LocalRotation", "type": "Quaternionf", "fields": [{"name": "x", "type": "float"},
      {"name": "y", "type": "float"}, {"name": "z", "type": "float"}, {"name": "w", "type": "float"}]},
    {"name": "m_LocalPosition", "type": "Vector3f", "fields": [{"name": "x", "type": "float"},
      {"name": "y", "type": "float"}, {"name": "z", "type": "float"}]},
    {"name": "m_LocalScale", "type": "Vector3f", "fields": [{"name": "x", "type": "float"},
      {"name": "y", "type": "float"}, {"name": "z", "type": "float"}]},
    {"name": "m_Children", "type": "vector", "element": {"type": "PPtr<Transform>"}},
    {"name": "m_Father", "type": "PPtr<Transform>"}]},
  {"class": "ScriptAsset", "classID": 115, "fields": [
    {"name": "m_Name", "type": "string"}, {"name": "m_ExecutionOrder", "type": "int"},
    {"name": "m_PropertiesHash", "type": "unsigned int"}, {"name": "m_ClassName", "type": "string"},
    {"name": "m_Namespace", "type": "string"}, {"name": "m_AssemblyName", "type": "string"},
    {"name": "m_IsEditorScript", "type": "bool"}]},
  {"class": "ValueProbe", "classID": 114, "fields": [
    {"name": "m_GameObject", "type": "PPtr<GameObject>"}, {"name": "m_Enabled", "type": "UInt8", "align": true},
    {"name": "m_Script", "type": "PPtr<ScriptAsset>"}, {"name": "m_Name", "type": "string", "align": true},
    {"name": "handledCount", "type": "int"}]}
]})";

Json ValueProbeReference(LocalIdentifierInFile localID)
{
    return Json{{"m_FileID", 0}, {"m_PathID", localID}};
}

Json ValueProbeDescription()
{
    Json description = Json::parse(kValueProbeTypes);
    Json& objects = description["objects"];
    objects.push_back({{"localID", kValueProbeGameObjectID},
                       {"class", "GameObject"},
                       {"fields",
                        {{"m_Component",
                          {Json{{"first", 4}, {"second", ValueProbeReference(2)}},
                           Json{{"first", 114}, {"second", ValueProbeReference(kValueProbeBehaviourID)}}}},
                         {"m_Layer", 0},
                         {"m_Name", "Probe"},
                         {"m_Tag", 0},
                         {"m_IsActive", true}}}});
    objects.push_back({{"localID", 2},
                       {"class", "Transform"},
                       {"fields",
                        {{"m_GameObject", ValueProbeReference(kValueProbeGameObjectID)},
                         {"m_LocalRotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}},
                         {"m_LocalPosition", {{"x", 0}, {"y", 0}, {"z", 0}}},
                         {"m_LocalScale", {{"x", 1}, {"y", 1}, {"z", 1}}},
                         {"m_Children", Json::array()},
                         {"m_Father", ValueProbeReference(0)}}}});
    objects.push_back({{"localID", kValueProbeBehaviourID},
                       {"class", "ValueProbe"},
                       {"fields",
                        {{"m_GameObject", ValueProbeReference(kValueProbeGameObjectID)},
                         {"m_Enabled", 1},
                         {"m_Script", ValueProbeReference(kValueProbeLastID)},
                         {"m_Name", ""},
                         {"handledCount", 0}}}});
    objects.push_back({{"localID", kValueProbeLastID},
                       {"class", "ScriptAsset"},
                       {"fields",
                        {{"m_Name", "ValueProbe"},
                         {"m_ExecutionOrder", 0},
                         {"m_PropertiesHash", 0},
                         {"m_ClassName", "ValueProbe"},
                         {"m_Namespace", "Tests"},
                         {"m_AssemblyName", kGameAssemblyName},
                         {"m_IsEditorScript", false}}}});
    return description;
}

class ValueProbeEndToEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        s_PrefsFolder = m_PrefsFolder.Path();
        m_PreviousPrefsFolder = GetPlayerPrefsFolderFunction();
        SetPlayerPrefsFolderFunction([] { return s_PrefsFolder; });
        m_PreviousDevice = GetGfxDevicePointer();
        SetGfxDevice(&m_Device);
        m_Time->SetFixedTimestep(0.02f);
        m_Time->ResetTime();
        Tests::g_ValueProbeRows.clear();
        Tests::g_ValueProbeTraces.clear();

        m_Path = m_SceneFolder / "probe.assets";
        std::string error;
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(ValueProbeDescription(), m_Path, error)) << error;
        PersistentManager& manager = GetPersistentManager();
        std::thread loadingThread([&] {
            ScriptThread* thread = ScriptRuntime::ThreadAttach();
            m_FirstID = manager.GetHighestPersistentID() + 2;
            EXPECT_FALSE(manager.ReadFileThreaded(m_Path, nullptr, nullptr, -1, true, nullptr));
            ScriptRuntime::ThreadDetach(thread);
        });
        loadingThread.join();
        manager.IntegrateAllPending();
    }

    void TearDown() override
    {
        if (::Object* probe = Loaded(kValueProbeGameObjectID))
            DestroyObjectImmediate(probe, true);
        if (::Object* script = Loaded(kValueProbeLastID))
            DestroySingleObject(script);
        PersistentManager& manager = GetPersistentManager();
        manager.ForgetFileObjects(m_Path);
        manager.CloseFile(m_Path);
        ::PlayerPrefs::DeleteAll();
        SetPlayerPrefsFolderFunction(m_PreviousPrefsFolder);
        SetGfxDevice(m_PreviousDevice);
        Tests::g_ValueProbeRows.clear();
        Tests::g_ValueProbeTraces.clear();
    }

    ::Object* Loaded(LocalIdentifierInFile localID) { return FindObjectInMap(m_FirstID + 2 * localID); }

    static inline std::string s_PrefsFolder;
    TemporaryFolder m_PrefsFolder;
    TemporaryFolder m_SceneFolder;
    PlayerPrefsFolderFunction m_PreviousPrefsFolder = nullptr;
    ManualClock m_Clock;
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> m_DelayedCalls{kDelayedCallManagerSlot};
    RecordingGfxDevice m_Device;
    GfxDevice* m_PreviousDevice = nullptr;
    std::string m_Path;
    InstanceID m_FirstID = 0;
};
}

TEST_F(ValueProbeEndToEnd, StartRecordsTheLogHandlerTimePreferencesAndAMissingLevel)
{
    ASSERT_NE(Loaded(kValueProbeBehaviourID), nullptr);
    ConsoleCapture console;
    ASSERT_TRUE(PlayerLoop());

    const std::vector<std::string> expected = {
        "log x | 3",
        "log Null | 3",
        "LogWarning(null) raises System.NullReferenceException",
        "cleaned Hero:Move(Single) (at Assets/Hero.cs:42)\n",
        "exception ArgumentException: bad | I\nRethrow as InvalidOperationException\nM\nRethrow as Exception: "
        "outer\nO\nTests.ValueProbe:Start()\n",
        "fixedDeltaTime 9.99999975e-05",
        "log Time.timeScale is out of range. Needs to be between 0 and 100. | 0",
        "timeScale 1",
        "GetInt(vol, 7) 7",
        "GetInt(a_b) 12",
        "log Level 'Missing' (-1) couldn't be loaded because it has not been added to the build settings.\nTo add a "
        "level to the build settings use the menu File->Build Settings... | 0",
        "LoadLevelAsync(Missing) null",
    };
    EXPECT_EQ(Tests::g_ValueProbeRows, expected);
    // Each message comes with the cleaned trace of the script code that logged it.
    EXPECT_EQ(Tests::g_ValueProbeTraces, std::vector<std::string>(4, "Tests.ValueProbe:Start()\n"));
    // The handler's own message is dropped; the message after unregistering is printed but
    // reaches no handler.
    EXPECT_EQ(console.Text().find("from the handler"), std::string::npos) << console.Text();
    EXPECT_NE(console.Text().find("after the handler went"), std::string::npos) << console.Text();

    // Reopened from the file, the saved values are there; "a@b" and "a_b" are one key.
    SetPlayerPrefsFolderFunction([] { return s_PrefsFolder; });
    EXPECT_EQ(::PlayerPrefs::GetString("kept", ""), "over a restart");
    EXPECT_EQ(::PlayerPrefs::GetInt("a_b", 0), 12);
    EXPECT_EQ(::PlayerPrefs::GetFloat("vol", 0.0f), 0.5f);
}
}
