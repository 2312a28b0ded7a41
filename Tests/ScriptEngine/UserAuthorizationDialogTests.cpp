// The permission dialog through the GUI manager's dispatch: made for a pending request and the
// only receiver of the events, placed in the middle of the screen, refusing at once on a screen
// too small, its buttons answering the request, and grants from anywhere else refused.
#include <gtest/gtest.h>

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/imgui/InputEvent.h"
#include "Runtime/imgui/gui/GUIManager.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/UserAuthorization.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;

// Every test starts on a 1024 by 768 screen with nothing requested or granted. The screen size,
// the authorization state and the managers are process-wide, so the fixture saves them or notes
// who made them, and puts them back afterwards.
class UserAuthorizationDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Recorded before creation, because afterwards the pointer no longer tells whether the
        // manager was already there. TearDown destroys only what this fixture made.
        m_MadeManager = GetGUIManagerPointer() == nullptr;
        CreateGUIManager();
        m_MadeScreenManager = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreenManager)
            CreateScreenManager();
        m_SavedScreen = GetScreenState();
        UseScreen(1024, 768);
        m_SavedState = GetUserAuthorizationState();
        GetUserAuthorizationState() = UserAuthorizationState{};
        GetUserAuthorizationState().grantedModes = 0;
    }

    void TearDown() override
    {
        // Order matters here: the request is withdrawn and the dialog updated while the state
        // still holds the dialog's ID. Restoring the saved state first would overwrite that ID.
        GetUserAuthorizationState().requestedModes = 0;
        UpdateUserAuthorizationDialog();
        GetUserAuthorizationState() = m_SavedState;
        // The hot control and the skins are statics that outlive the dialog, so they are cleared
        // for the next test.
        SE::GUIUtility::set_hotControl(0);
        SE::GUI::s_Skin = nullptr;
        SE::GUISkin::current = nullptr;
        GetScreenState() = m_SavedScreen;
        if (m_MadeScreenManager)
            ReleaseScreenManager();
        if (m_MadeManager)
            DestroyGUIManager();
    }

    static void UseScreen(int width, int height)
    {
        GetScreenState().currentWidth = width;
        GetScreenState().currentHeight = height;
    }

    // Passes one event to the GUI manager; the second dispatch argument is false for a repaint and
    // true for every other type. The type is read back after the dispatch, not echoed from the
    // argument.
    static int32_t Send(InputEvent::Type type, float x = 0.0f, float y = 0.0f)
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = Vector2f{x, y};
        GetGUIManager().DispatchEvent(event, type != InputEvent::kRepaint);
        return event.type;
    }

    // More than a lookup: it runs the dialog update, so the answer follows the request state at
    // this moment. Null means there is no dialog behaviour.
    static SE::UserAuthorizationDialog* Dialog()
    {
        ::ScriptBehaviour* behaviour = UpdateUserAuthorizationDialog();
        return behaviour != nullptr ? static_cast<SE::UserAuthorizationDialog*>(behaviour->GetInstance()) : nullptr;
    }

    // The laid-out rectangle of a button of the dialog's bottom row (0 "Deny", 2 "Always Allow
    // for this Site", 4 "Allow"), on the screen.
    static Vector2f ButtonCentre(int32_t index)
    {
        // Reads the cached layout of window 0, so an event must have laid the dialog out before.
        // The fourth entry of the window is its button row.
        SE::GUILayoutGroup* window = SE::GUILayoutUtility::SelectIDList(0, true)->topLevel;
        auto* row = static_cast<SE::GUILayoutGroup*>((*window->entries)[3]);
        const SE::Rect button = (*row->entries)[index]->rect;
        const SE::Rect placed = Dialog()->windowRect;
        // Button rectangles are relative to the window, so the window's corner is added. With the
        // window at x 320, a button at 10 that is 100 wide has its centre at 320 + 10 + 50 = 380.
        return Vector2f{placed.m_XMin + button.m_XMin + button.m_Width / 2.0f,
                        placed.m_YMin + button.m_YMin + button.m_Height / 2.0f};
    }

    // A button needs both halves, the press and the release, at the same point to count as
    // clicked.
    static void Click(Vector2f at)
    {
        Send(InputEvent::kMouseDown, at.x, at.y);
        Send(InputEvent::kMouseUp, at.x, at.y);
    }

    // The dialog's Start is a delayed call of the behaviour's first frame.
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    // As fixture members, the managers live until after TearDown, which still updates the dialog.
    ScopedManager<DelayedCallManager> m_Delayed{kDelayedCallManagerSlot};
    ConsoleCapture m_Console;
    bool m_MadeManager = false;
    bool m_MadeScreenManager = false;
    ScreenState m_SavedScreen;
    UserAuthorizationState m_SavedState;
    ScopedRecordingGfxDevice m_Device;
};

TEST_F(UserAuthorizationDialogTest, APendingRequestShowsTheDialogInTheMiddleOfTheScreen)
{
    GetUserAuthorizationState().requestedModes = kUserAuthorizationWebCam;
    Send(InputEvent::kRepaint);
    SE::UserAuthorizationDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    const SE::Rect placed = dialog->windowRect;
    // The exact middle would be (1024 - 385) / 2 = 319.5 and (768 - 155) / 2 = 306.5; the window
    // sits on whole pixels, at 320 and 307.
    EXPECT_EQ(placed.m_XMin, 320.0f);
    EXPECT_EQ(placed.m_YMin, 307.0f);
    EXPECT_EQ(placed.m_Width, 385.0f);
    EXPECT_EQ(placed.m_Height, 155.0f);
    ::GameObject* holder = DynamicCastGameObject(FindObjectInMap(GetUserAuthorizationState().dialog));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetName(), std::string("UserAuthorizationDialog"));
    EXPECT_EQ(holder->GetHideFlags(), 1u);
    EXPECT_EQ(GetUserAuthorizationState().requestedModes, kUserAuthorizationWebCam) << "waiting for the user";
}

TEST_F(UserAuthorizationDialogTest, AScreenTooNarrowDeniesAtOnce)
{
    // One pixel less than the window's width of 385. The height stays ample, so the width alone
    // causes the refusal.
    UseScreen(384, 768);
    GetUserAuthorizationState().requestedModes = kUserAuthorizationMicrophone;
    Send(InputEvent::kRepaint);
    EXPECT_NE(m_Console.Text().find("Screen is to small to display authorization dialog. Authorization denied."),
              std::string::npos);
    EXPECT_EQ(GetUserAuthorizationState().requestedModes, 0u);
    EXPECT_EQ(GetUserAuthorizationState().grantedModes, 0u);
    // The denial clears the request during the first repaint; the dialog object itself is gone
    // only after a further dispatch.
    Send(InputEvent::kRepaint);
    EXPECT_EQ(FindObjectInMap(GetUserAuthorizationState().dialog), nullptr) << "the answered dialog goes";
}

TEST_F(UserAuthorizationDialogTest, AModeWithoutASentenceIsDeniedAtOnce)
{
    // A bit outside the 3 that the button test requests. The dialog has no text for it, so it
    // answers without waiting for a click.
    GetUserAuthorizationState().requestedModes = 4;
    Send(InputEvent::kRepaint);
    EXPECT_NE(m_Console.Text().find("Unknown authorization request mode 4. Authorization denied."), std::string::npos);
    EXPECT_EQ(GetUserAuthorizationState().requestedModes, 0u);
    EXPECT_EQ(GetUserAuthorizationState().grantedModes, 0u);
}

TEST_F(UserAuthorizationDialogTest, DenyRefusesAndAllowGrants)
{
    struct Case
    {
        int32_t button;
        uint32_t granted;
    };
    // Both allowing buttons must grant the whole request of 3, and "Deny" must leave 0.
    for (const Case& test : {Case{0, 0u}, Case{4, 3u}, Case{2, 3u}})
    {
        // Cleared for each case, so that a grant left by the case before cannot satisfy the check.
        GetUserAuthorizationState().grantedModes = 0;
        GetUserAuthorizationState().requestedModes = 3;
        // Creates the dialog and lays it out; ButtonCentre depends on that layout.
        Send(InputEvent::kRepaint);
        Click(ButtonCentre(test.button));
        EXPECT_EQ(GetUserAuthorizationState().requestedModes, 0u) << test.button;
        EXPECT_EQ(GetUserAuthorizationState().grantedModes, test.granted) << test.button;
        // Lets the answered dialog go before the next case makes its own request.
        Send(InputEvent::kRepaint);
    }
}

TEST_F(UserAuthorizationDialogTest, AGrantFromAnotherScriptIsRefusedWithAWarning)
{
    GetUserAuthorizationState().requestedModes = kUserAuthorizationWebCam;
    // Called straight from the test, outside the dialog's own event handling. The grant changes
    // nothing, and the request stays pending for the real dialog.
    SE::Application::ReplyToUserAuthorizationRequest(true);
    EXPECT_EQ(GetUserAuthorizationState().requestedModes, kUserAuthorizationWebCam);
    EXPECT_EQ(GetUserAuthorizationState().grantedModes, 0u);
    EXPECT_NE(m_Console.Text().find("the grant is ignored"), std::string::npos);
    SE::Application::ReplyToUserAuthorizationRequest(false);
    EXPECT_EQ(GetUserAuthorizationState().requestedModes, 0u) << "a denial passes";
}
} // namespace
} // namespace ScriptEngineTests
