// A scene whose behaviour reads the mouse, a key, an axis and the typed text in every Update, run
// by the player loop for ten frames while no input manager is loaded: every frame runs, each
// read answers as if nothing were held, and nothing is logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/player/PlayerLoop.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Input.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/SceneFileDescription.h"

namespace Tests
{
// What MouseReader.Update read, one row per frame.
inline std::vector<std::string> g_MouseReaderRows;

// The script class that the scene names. It reads through the script API and leaves its rows in a
// global, where the test can compare them after the loop.
class MouseReader : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MouseReader, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests", "MouseReader")
public:
    void Update()
    {
        using RevazErevav::Input;
        const RevazErevav::Vector3 mouse = Input::get_mousePosition();
        // With nothing held the mouse button is false, so the || goes on to ask for the key as
        // well and both reads are exercised. to_string writes six decimals, and the brackets make
        // an empty input string visible: "0.000000 0.000000 0.000000 free 0.000000 []".
        g_MouseReaderRows.push_back(
            std::to_string(mouse.x) + " " + std::to_string(mouse.y) + " " + std::to_string(mouse.z) + " " +
            (Input::GetMouseButton(0) || Input::GetKey(RevazErevav::KeyCode::Space) ? "held" : "free") + " " +
            std::to_string(Input::GetAxis(ScriptRuntime::StringNewUTF8("Horizontal"))) + " [" +
            ScriptRuntime::StringToUTF8(Input::get_inputString()) + "]");
    }
};
}

SCRIPT_MEMBERS(Tests::MouseReader)
{
    SCRIPT_METHOD(Update);
}

namespace ScriptEngineTests
{
namespace
{
using namespace SceneFileDescription;

// Identifiers within the file; 2 belongs to the transform, written out below.
constexpr LocalIdentifierInFile kReaderGameObjectID = 1;
constexpr LocalIdentifierInFile kReaderBehaviourID = 3;
constexpr LocalIdentifierInFile kReaderScriptID = 4;

Json MouseReaderDescription()
{
    Json description =
        DescriptionWithTypes({GameObjectLayout(), TransformLayout(), ScriptAssetLayout(), ScriptComponentLayout("MouseReader")});
    Json& objects = description["objects"];
    // A component entry pairs a type number with the identifier of an object further down, so 2
    // and kReaderBehaviourID must match the transform and behaviour added next.
    objects.push_back(GameObjectObject(kReaderGameObjectID, "Reader",
                                       {ComponentEntry(4, 2), ComponentEntry(114, kReaderBehaviourID)}));
    objects.push_back(TransformObject(2, kReaderGameObjectID, {}, 0));
    // The behaviour finds its class through the script asset, which names MouseReader in the
    // namespace Tests.
    objects.push_back(BehaviourObject(kReaderBehaviourID, "MouseReader", kReaderGameObjectID, kReaderScriptID));
    objects.push_back(ScriptAssetObject(kReaderScriptID, "MouseReader", "Tests"));
    return description;
}

class InputWithoutManagerEndToEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        // Remembered before the slot is emptied, so that TearDown can put the manager back for the
        // tests that follow.
        m_PreviousInput = GetManagerFromContext(kInputManagerSlot);
        SetManagerInContext(kInputManagerSlot, nullptr);
        Tests::g_MouseReaderRows.clear();
        m_Time->ResetTime();
        m_Path = m_Folder / "reader.assets";
        std::string error;
        ASSERT_TRUE(SerializedTools::WriteSerializedFile(MouseReaderDescription(), m_Path, error)) << error;
        m_FirstID = LoadSceneFile(m_Path);
        ASSERT_NE(m_FirstID, 0);
    }

    // GoogleTest calls this even when an ASSERT in SetUp failed, so the objects may not exist and
    // are looked up before they are destroyed. They go before the file they came from is closed.
    void TearDown() override
    {
        if (::Object* reader = SceneObject(m_FirstID, kReaderGameObjectID))
            DestroyObjectImmediate(reader, true);
        if (::Object* script = SceneObject(m_FirstID, kReaderScriptID))
            DestroySingleObject(script);
        CloseSceneFile(m_Path);
        Tests::g_MouseReaderRows.clear();
        SetManagerInContext(kInputManagerSlot, m_PreviousInput);
    }

    ::Object* m_PreviousInput = nullptr;
    TemporaryFolder m_Folder;
    std::string m_Path;
    InstanceID m_FirstID = 0;
    ManualClock m_Clock;
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> m_DelayedCalls{kDelayedCallManagerSlot};
};
}

TEST_F(InputWithoutManagerEndToEnd, TenFramesReadTheMouseAsIfNothingWereHeld)
{
    // The premise of the test: with a manager present the zeros below would prove nothing.
    ASSERT_EQ(GetInputManagerPointer(), nullptr);
    ConsoleCapture console;
    for (int frame = 0; frame < 10; ++frame)
    {
        // The clock moves first, so the frame that follows sees a thirtieth of a second gone by.
        m_Clock.Advance(1.0 / 30.0);
        ASSERT_TRUE(PlayerLoop()) << "frame " << frame;
    }
    // Compares the number of rows too, so a frame in which Update did not run, or ran twice, fails
    // as surely as a wrong value.
    EXPECT_EQ(Tests::g_MouseReaderRows,
              std::vector<std::string>(10, "0.000000 0.000000 0.000000 free 0.000000 []"));
    EXPECT_EQ(console.Text(), "");
}
}
