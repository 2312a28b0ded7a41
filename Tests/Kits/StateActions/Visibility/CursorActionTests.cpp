// SetMouseCursor in a stored machine: the cursor texture and the hide and lock flags reach the
// state labels' GUI component, and an empty texture clears the cursor again.
#include "Kits/StateKit/StateKitGUI.h"
#include "ScriptEngine/Textures.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

namespace StateActionsTests
{
using StateWorks::StateKit::StateKitFSM;
using StateWorks::StateKit::StateKitGUI;

TEST_F(StateActionsTest, SetMouseCursorHandsOverItsValuesAndAnEmptyTextureClearsTheCursor)
{
    auto* cursor = ScriptNew<RevazErevav::Texture2D>(4, 4);
    // The 0.03 s wait keeps the state Set active past the first frame, so its values can be read
    // before FINISHED leads to Clear.
    StateKitFSM* component = AddMachine(
        NewGameObject("Pointer"),
        Machine("cursor",
                {State("Set",
                       {{{"type", "SetMouseCursor"}, {"cursorTexture", Bound("cursor")}, {"hideCursor", true},
                         {"lockCursor", true}},
                        {{"type", "Wait"}, {"time", 0.03}}},
                       {Transition("FINISHED", "Clear")}),
                 State("Clear", {{{"type", "SetMouseCursor"}, {"cursorTexture", Bound("nothing")}}})},
                {Var("cursor", "texture", cursor->GetInstanceID()), Var("nothing", "texture")}));
    RunFrame();
    // The getters are static, so the values are read without going through the machine or its
    // object.
    EXPECT_EQ(StateKitGUI::get_MouseCursor(), cursor);
    EXPECT_TRUE(StateKitGUI::get_HideCursor());
    EXPECT_TRUE(StateKitGUI::get_LockCursor());
    // Three more frames outlast the wait, so the checks below see what Clear has set.
    RunFrames(3);
    ASSERT_EQ(ActiveState(component), "Clear");
    EXPECT_EQ(StateKitGUI::get_MouseCursor(), nullptr);
    // Clear gives neither hideCursor nor lockCursor, and leaving them out sets both flags back to
    // false.
    EXPECT_FALSE(StateKitGUI::get_HideCursor());
    EXPECT_FALSE(StateKitGUI::get_LockCursor());
    // The test made the texture itself, so it destroys it after the last check.
    RevazErevav::Object::DestroyImmediate(cursor);
}
}
