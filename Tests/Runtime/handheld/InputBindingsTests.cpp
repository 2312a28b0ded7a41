// The input internal calls, called the way script code calls them: through call sites
// resolved by name; with and without an input manager.
#include <gtest/gtest.h>

#include <cstdint>

#include "Platform/ScriptRuntime/InternalCalls/ApplicationCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/InputCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/handheld/InputBindings.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "ScriptEngine/InternalCalls.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/scripting/RaisedScriptException.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// Puts a fresh InputManager in its slot for each test. The test feeds it through m_Input, while
// the script calls look it up in the slot, so both sides work on the same object.
class InputBindingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Scripting has to be up before the input calls are registered, because the call sites
        // below find them by name.
        BridgeTests::SetUpScripting();
        RegisterInputBindings();
    }

    ScopedManager<InputManager> m_Input{kInputManagerSlot};
};
}

TEST_F(InputBindingsTest, KeysByCodeAndByName)
{
    // Code 0 stands for "no key": it is what StringToKey returns for an unknown name. Marking it
    // as held must therefore not make GetKeyInt(0) true.
    m_Input->SetKeyState(0, true);
    m_Input->SetKeyState(StringToKey("space"), true);
    EXPECT_FALSE(RevazErevav::CallEngine<InternalCalls::Input::GetKeyInt>(0));
    EXPECT_TRUE(RevazErevav::CallEngine<InternalCalls::Input::GetKeyInt>(32));
    EXPECT_TRUE(RevazErevav::CallEngine<InternalCalls::Input::GetKeyDownInt>(32));
    // 569 is the highest code that is accepted and simply reads as not held. 570 and -1 raise, so
    // the two checks below pin both ends of the range.
    EXPECT_FALSE(RevazErevav::CallEngine<InternalCalls::Input::GetKeyInt>(569));
    EXPECT_TRUE(RevazErevav::CallEngine<InternalCalls::Input::GetKeyString>(ScriptingStringNewUTF8("space")));
    EXPECT_EQ(CatchScriptException([] { RevazErevav::CallEngine<InternalCalls::Input::GetKeyInt>(570); }).message, "Invalid KeyCode enum.");
    EXPECT_EQ(CatchScriptException([] { RevazErevav::CallEngine<InternalCalls::Input::GetKeyDownInt>(-1); }).message, "Invalid KeyCode enum.");
    // Key names are case sensitive: "space" is code 32, while "Space" has no code and raises
    // instead of answering false.
    EXPECT_EQ(CatchScriptException([] { RevazErevav::CallEngine<InternalCalls::Input::GetKeyString>(ScriptingStringNewUTF8("Space")); }).message,
              "Input Key named: Space is unknown");
}

TEST_F(InputBindingsTest, AxesButtonsMouseAndQuit)
{
    // Down and up arrive within one frame. The release is remembered until the frame state is
    // cleared, so GetButtonUp still sees it through the escape key of the "Cancel" axis.
    m_Input->SetKeyState(StringToKey("escape"), true);
    m_Input->SetKeyState(StringToKey("escape"), false);
    EXPECT_TRUE(RevazErevav::CallEngine<InternalCalls::Input::GetButtonUp>(ScriptingStringNewUTF8("Cancel")));
    // Axis values are worked out in ProcessInput, not when they are queried, so the delta has to
    // be set first. The mouse axis scales by 0.1: 4.0 becomes 0.4, even in the raw value.
    m_Input->m_MouseDelta[0] = 4.0f;
    m_Input->ProcessInput();
    EXPECT_FLOAT_EQ(RevazErevav::CallEngine<InternalCalls::Input::GetAxisRaw>(ScriptingStringNewUTF8("Mouse X")), 0.4f);

    // Mouse button n is stored as key kFirstMouseButtonKey + n, so holding that key plus 1 must
    // answer for button 1 and not for button 0.
    m_Input->SetKeyState(kFirstMouseButtonKey + 1, true);
    EXPECT_TRUE(RevazErevav::CallEngine<InternalCalls::Input::GetMouseButtonDown>(1));
    EXPECT_FALSE(RevazErevav::CallEngine<InternalCalls::Input::GetMouseButtonDown>(0));
    // A button number beyond the key codes answers false. It does not raise, unlike a bad code
    // given to GetKeyInt.
    EXPECT_FALSE(RevazErevav::CallEngine<InternalCalls::Input::GetMouseButtonDown>(1000));
    // Button numbers whose key code would pass the end of the int range, or fall below the key codes.
    EXPECT_FALSE(RevazErevav::CallEngine<InternalCalls::Input::GetMouseButton>(INT32_MAX));
    // Adding 323, the code of mouse button 0, to INT32_MAX - 100 would overflow by 223, so the
    // range has to be checked before the sum is formed.
    EXPECT_FALSE(RevazErevav::CallEngine<InternalCalls::Input::GetMouseButtonUp>(INT32_MAX - 100));
    EXPECT_FALSE(RevazErevav::CallEngine<InternalCalls::Input::GetMouseButtonDown>(INT32_MIN));

    m_Input->m_MousePosition[0] = 3.0f;
    m_Input->m_MousePosition[1] = 5.0f;
    // Slot 3 of the delta array is the vertical scroll. It comes back unscaled as scrollDelta.y,
    // with no 0.1 factor as on the axes.
    m_Input->m_MouseDelta[3] = -2.0f;
    const Vector3 position = RevazErevav::CallEngine<InternalCalls::Input::get_mousePosition, Vector3>();
    EXPECT_EQ(position.x, 3.0f);
    EXPECT_EQ(position.y, 5.0f);
    EXPECT_EQ(position.z, 0.0f);
    EXPECT_EQ(RevazErevav::CallEngine<InternalCalls::Input::get_mouseScrollDelta>().y, -2.0f);

    m_Input->m_CompositionString = "kana";
    EXPECT_EQ(ScriptingStringToUTF8(RevazErevav::CallEngine<InternalCalls::Input::get_compositionString>()), "kana");
    RevazErevav::CallEngine<InternalCalls::Input::INTERNAL_set_compositionCursorPos>(Vector2{7.0f, 8.0f});
    EXPECT_EQ(m_Input->m_CompositionCursorPos[1], 8.0f);

    // Quit raises a flag on the input manager and returns, which is why the test can go on and
    // read the flag afterwards.
    EXPECT_FALSE(m_Input->m_QuitRequested);
    RevazErevav::CallEngine<InternalCalls::Application::Quit>();
    EXPECT_TRUE(m_Input->m_QuitRequested);
}

namespace
{
// A bundle without an input manager: slot 1 stays empty for the test.
class InputBindingsWithoutManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        BridgeTests::SetUpScripting();
        RegisterInputBindings();
        // The old pointer is kept so that TearDown can put it back; otherwise later tests in the
        // same process would find the slot empty.
        m_Previous = GetManagerFromContext(kInputManagerSlot);
        SetManagerInContext(kInputManagerSlot, nullptr);
    }
    void TearDown() override { SetManagerInContext(kInputManagerSlot, m_Previous); }

    Object* m_Previous = nullptr;
};
}

// Every read answers as if nothing were held, the writes are dropped, nothing is logged; the
// checks of the key code and the key name still raise.
TEST_F(InputBindingsWithoutManagerTest, ReadsAnswerNothingHeldAndWritesGoNowhere)
{
    using namespace InternalCalls::Input;
    // The capture starts before the first call, so a message printed by one of the reads or writes
    // below would show up in the check of console.Text().
    ConsoleCapture console;
    ScriptString* space = ScriptingStringNewUTF8("space");
    ScriptString* jump = ScriptingStringNewUTF8("Jump");
    // The calls run while this table is being filled, so they have finished before the first
    // expectation. The name is there to tell which call failed.
    const struct
    {
        const char* call;
        bool answer;
    } keys[] = {
        {"GetKeyInt", RevazErevav::CallEngine<GetKeyInt>(32)},
        {"GetKeyDownInt", RevazErevav::CallEngine<GetKeyDownInt>(32)},
        {"GetKeyUpInt", RevazErevav::CallEngine<GetKeyUpInt>(32)},
        {"GetKeyString", RevazErevav::CallEngine<GetKeyString>(space)},
        {"GetButton", RevazErevav::CallEngine<GetButton>(jump)},
        {"GetButtonDown", RevazErevav::CallEngine<GetButtonDown>(jump)},
        {"GetButtonUp", RevazErevav::CallEngine<GetButtonUp>(jump)},
        {"GetMouseButton", RevazErevav::CallEngine<GetMouseButton>(0)},
        {"GetMouseButtonDown", RevazErevav::CallEngine<GetMouseButtonDown>(0)},
        {"GetMouseButtonUp", RevazErevav::CallEngine<GetMouseButtonUp>(0)},
        {"get_anyKeyDown", RevazErevav::CallEngine<get_anyKeyDown>()},
    };
    for (const auto& key : keys)
        EXPECT_FALSE(key.answer) << key.call;
    EXPECT_EQ(RevazErevav::CallEngine<GetAxis>(ScriptingStringNewUTF8("Horizontal")), 0.0f);
    EXPECT_EQ(RevazErevav::CallEngine<GetAxisRaw>(ScriptingStringNewUTF8("Mouse X")), 0.0f);

    const Vector3 position = RevazErevav::CallEngine<get_mousePosition, Vector3>();
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_EQ(position.z, 0.0f);
    const auto scroll = RevazErevav::CallEngine<get_mouseScrollDelta>();
    EXPECT_EQ(scroll.x, 0.0f);
    EXPECT_EQ(scroll.y, 0.0f);
    EXPECT_EQ(ScriptingStringToUTF8(RevazErevav::CallEngine<get_inputString>()), "");
    EXPECT_EQ(ScriptingStringToUTF8(RevazErevav::CallEngine<get_compositionString>()), "");

    // The setters give nothing back to compare. What counts is that they return without a manager
    // to write to, and that the slot is still null afterwards, so none of them created one.
    RevazErevav::CallEngine<set_imeCompositionMode>(1);
    RevazErevav::CallEngine<INTERNAL_set_compositionCursorPos>(Vector2{7.0f, 8.0f});
    RevazErevav::CallEngine<InternalCalls::Input::ResetInputAxes>();
    RevazErevav::CallEngine<InternalCalls::Application::Quit>();
    EXPECT_EQ(GetInputManagerPointer(), nullptr);
    EXPECT_EQ(console.Text(), "");

    // The code and the name are checked before the manager is needed, so bad arguments raise here
    // exactly as they do with a manager. These calls come after the console check and are not
    // covered by it.
    EXPECT_EQ(CatchScriptException([] { RevazErevav::CallEngine<GetKeyInt>(570); }).message, "Invalid KeyCode enum.");
    EXPECT_EQ(CatchScriptException([] { RevazErevav::CallEngine<GetKeyString>(ScriptingStringNewUTF8("Space")); }).message,
              "Input Key named: Space is unknown");
}
