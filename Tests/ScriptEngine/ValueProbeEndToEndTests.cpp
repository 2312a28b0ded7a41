// The value probe end to end: the writer builds a scene with a ValueProbe behaviour; loaded
// and run by the player loop (preferences in a temporary folder), its Start tries the log
// handler, Debug's null rules, the time setters' limits, the preferences and a missing level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/player/PlayerLoop.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/ScriptEngine/ValueProbe.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Support/SceneFileDescription.h"

namespace ScriptEngineTests
{
namespace
{
using namespace SceneFileDescription;

// Local IDs within the scene file. The transform takes 2, written as a literal below, and the last
// one belongs to the script asset.
constexpr LocalIdentifierInFile kValueProbeGameObjectID = 1;
constexpr LocalIdentifierInFile kValueProbeBehaviourID = 3;
constexpr LocalIdentifierInFile kValueProbeLastID = 4;

Json ValueProbeDescription()
{
    // The field layout has to match the values given to the behaviour object below, since the file
    // stores both.
    const Json probeFields = Json::array({{{"name", "handledCount"}, {"type", "int"}}});
    Json description = DescriptionWithTypes(
        {GameObjectLayout(), TransformLayout(), ScriptAssetLayout(), ScriptComponentLayout("ValueProbe", probeFields)});
    Json& objects = description["objects"];
    // The objects refer to each other by local ID: the game object lists transform 2 and behaviour
    // 3, and the behaviour names script asset 4. handledCount starts at 0, which is what makes the
    // handler log its one message.
    objects.push_back(GameObjectObject(kValueProbeGameObjectID, "Probe",
                                       {ComponentEntry(4, 2), ComponentEntry(114, kValueProbeBehaviourID)}));
    objects.push_back(TransformObject(2, kValueProbeGameObjectID, {}, 0));
    objects.push_back(BehaviourObject(kValueProbeBehaviourID, "ValueProbe", kValueProbeGameObjectID, kValueProbeLastID,
                                      {{"handledCount", 0}}));
    objects.push_back(ScriptAssetObject(kValueProbeLastID, "ValueProbe", "Tests"));
    return description;
}

class ValueProbeEndToEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        s_PrefsFolder = m_PrefsFolder.Path();
        // The previous function and device are kept before being replaced, so TearDown can hand
        // them back.
        m_PreviousPrefsFolder = GetPlayerPrefsFolderFunction();
        SetPlayerPrefsFolderFunction([] { return s_PrefsFolder; });
        m_PreviousDevice = GetGfxDevicePointer();
        SetGfxDevice(&m_Device);
        // A known step that differs from the smallest one, so the fixedDeltaTime row can only come
        // from the probe's setter.
        m_Time->SetFixedTimestep(0.02f);
        m_Time->ResetTime();
        // The rows are globals filled by the script, so leftovers from an earlier run would show
        // up in the comparison.
        Tests::g_ValueProbeRows.clear();
        Tests::g_ValueProbeTraces.clear();

        m_Path = m_SceneFolder / "probe.assets";
        std::string error;
        // A failed assertion here skips the test body, but TearDown still runs.
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(ValueProbeDescription(), m_Path, error)) << error;
        m_FirstID = LoadSceneFile(m_Path);
        ASSERT_NE(m_FirstID, 0);
    }

    void TearDown() override
    {
        if (::Object* probe = Loaded(kValueProbeGameObjectID))
            DestroyObjectImmediate(probe, true);
        // The script asset is not a component of the game object, so destroying the probe does not
        // remove it. Both go before the scene file is closed.
        if (::Object* script = Loaded(kValueProbeLastID))
            DestroySingleObject(script);
        CloseSceneFile(m_Path);
        ::PlayerPrefs::DeleteAll();
        // Only after DeleteAll, which must work on the temporary folder; with the earlier function
        // back in place it would delete the preferences kept there.
        SetPlayerPrefsFolderFunction(m_PreviousPrefsFolder);
        // The recording device is a member of the fixture and must not stay installed once the
        // fixture is gone.
        SetGfxDevice(m_PreviousDevice);
        Tests::g_ValueProbeRows.clear();
        Tests::g_ValueProbeTraces.clear();
    }

    ::Object* Loaded(LocalIdentifierInFile localID) { return SceneObject(m_FirstID, localID); }

    // Static because the folder function is a lambda without captures and cannot reach the
    // fixture's members.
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
    // One pass of the loop is enough to run the probe's Start.
    ASSERT_TRUE(PlayerLoop());

    // Rows stand in call order. A "log" row comes from the handler while the call is still
    // running, so the time scale error precedes the "timeScale 1" row. The number after the bar is
    // the log type, 3 for plain messages and 0 for errors. The exception row lists the innermost
    // exception first and ends with the trace of the extracting call itself.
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
    // Reading "vol" as an int gave the default but left the stored float as it was.
    EXPECT_EQ(::PlayerPrefs::GetFloat("vol", 0.0f), 0.5f);
}
}
