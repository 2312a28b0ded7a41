// The input internal calls, called the way script code calls them: through call sites
// resolved by name.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/iphone/InputBindings.h"
#include "Runtime/iphone/InputManager.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/scripting/RaisedScriptException.h"

namespace
{
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// The lookup name includes the parameter types, so it must match the registered text exactly. The
// KeyCode enum is passed as a plain int32_t.
ScriptInternalCall<bool(int32_t)> s_GetKeyInt("RevazErevav.Input::GetKeyInt(RevazErevav.KeyCode)");
ScriptInternalCall<bool(int32_t)> s_GetKeyDownInt("RevazErevav.Input::GetKeyDownInt(RevazErevav.KeyCode)");
ScriptInternalCall<bool(ScriptString*)> s_GetKeyString("RevazErevav.Input::GetKeyString(System.String)");
ScriptInternalCall<float(ScriptString*)> s_GetAxisRaw("RevazErevav.Input::GetAxisRaw(System.String)");
ScriptInternalCall<bool(ScriptString*)> s_GetButtonUp("RevazErevav.Input::GetButtonUp(System.String)");
ScriptInternalCall<bool(int32_t)> s_GetMouseButtonDown("RevazErevav.Input::GetMouseButtonDown(System.Int32)");
ScriptInternalCall<Vector3()> s_MousePosition("RevazErevav.Input::get_mousePosition()");
ScriptInternalCall<Vector2()> s_ScrollDelta("RevazErevav.Input::get_mouseScrollDelta()");
ScriptInternalCall<ScriptString*()> s_CompositionString("RevazErevav.Input::get_compositionString()");
// The script side passes the vector by reference, hence the "&" in the name and the const
// reference in the C++ signature.
ScriptInternalCall<void(const Vector2&)> s_SetCompositionCursor(
    "RevazErevav.Input::INTERNAL_set_compositionCursorPos(RevazErevav.Vector2&)");
ScriptInternalCall<void()> s_Quit("RevazErevav.Application::Quit()");

class InputBindingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        BridgeTests::SetUpScripting();
        // Comes before any call site is used, because those find their function by name among the
        // registered ones.
        RegisterInputBindings();
    }

    // Built anew with each test's fixture object and before SetUp, so keys pressed in one test are
    // not seen by the next.
    ScopedManager<InputManager> m_Input{kInputManagerSlot};
};
}

TEST_F(InputBindingsTest, KeysByCodeAndByName)
{
    // Code 0 is accepted but never reads as pressed, even after its state has been set.
    m_Input->SetKeyState(0, true);
    m_Input->SetKeyState(StringToKey("space"), true);
    EXPECT_FALSE(s_GetKeyInt(0));
    EXPECT_TRUE(s_GetKeyInt(32));
    EXPECT_TRUE(s_GetKeyDownInt(32));
    // 569 is the highest valid code and simply reads as not pressed. 570 and -1 lie just outside
    // the range and raise an exception.
    EXPECT_FALSE(s_GetKeyInt(569));
    EXPECT_TRUE(s_GetKeyString(ScriptingStringNewUTF8("space")));
    EXPECT_EQ(CatchScriptException([] { s_GetKeyInt(570); }).message, "Invalid KeyCode enum.");
    EXPECT_EQ(CatchScriptException([] { s_GetKeyDownInt(-1); }).message, "Invalid KeyCode enum.");
    // Key names are case-sensitive: "space" is found above, while "Space" raises.
    EXPECT_EQ(CatchScriptException([] { s_GetKeyString(ScriptingStringNewUTF8("Space")); }).message,
              "Input Key named: Space is unknown");
}

TEST_F(InputBindingsTest, AxesButtonsMouseAndQuit)
{
    m_Input->SetKeyState(StringToKey("escape"), true);
    // Press and release happen with no ProcessInput between them, and the button mapped to the key
    // must still report the release.
    m_Input->SetKeyState(StringToKey("escape"), false);
    EXPECT_TRUE(s_GetButtonUp(ScriptingStringNewUTF8("Cancel")));
    // Movement reaches the axis only through ProcessInput, scaled by 0.1 here, so 4.0 reads as
    // 0.4.
    m_Input->m_MouseDelta[0] = 4.0f;
    m_Input->ProcessInput();
    EXPECT_FLOAT_EQ(s_GetAxisRaw(ScriptingStringNewUTF8("Mouse X")), 0.4f);

    // Mouse buttons are stored as keys, so button 1 is the first mouse key plus one.
    m_Input->SetKeyState(kFirstMouseButtonKey + 1, true);
    EXPECT_TRUE(s_GetMouseButtonDown(1));
    EXPECT_FALSE(s_GetMouseButtonDown(0));
    // A button number out of range answers false, where a key code out of range raises.
    EXPECT_FALSE(s_GetMouseButtonDown(1000));

    m_Input->m_MousePosition[0] = 3.0f;
    m_Input->m_MousePosition[1] = 5.0f;
    // Element 3 feeds the y part of the scroll delta, while element 0 above was the pointer's x
    // movement.
    m_Input->m_MouseDelta[3] = -2.0f;
    const Vector3 position = s_MousePosition();
    EXPECT_EQ(position.x, 3.0f);
    EXPECT_EQ(position.y, 5.0f);
    EXPECT_EQ(position.z, 0.0f);
    EXPECT_EQ(s_ScrollDelta().y, -2.0f);

    m_Input->m_CompositionString = "kana";
    EXPECT_EQ(ScriptingStringToUTF8(s_CompositionString()), "kana");
    s_SetCompositionCursor(Vector2{7.0f, 8.0f});
    EXPECT_EQ(m_Input->m_CompositionCursorPos[1], 8.0f);

    EXPECT_FALSE(m_Input->m_QuitRequested);
    // The call only raises the flag; the process keeps running, which lets the test check it
    // afterwards.
    s_Quit();
    EXPECT_TRUE(m_Input->m_QuitRequested);
}
