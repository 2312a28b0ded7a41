// The touch internal calls, called the way script code calls them.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/InternalCalls/InputCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/handheld/InputBindings.h"
#include "Tests/Runtime/handheld/TouchInputTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Runtime/scripting/RaisedScriptException.h"

namespace
{
} // namespace

TEST_F(TouchInputTest, ScriptsReadTheFrameTouchesAndBadIndicesRaise)
{
    BridgeTests::SetUpScripting();
    RegisterInputBindings();
    PlatformTouch& first = Finger(10, 20, 1.0);
    PlatformTouch& second = Finger(160, 284, 1.0);
    second.tapCount = 2;
    Send({&first, &second});
    EXPECT_EQ(InternalCalls::Input::get_touchCount::Call(), 0);
    UpdateInputFrame();

    ASSERT_EQ(InternalCalls::Input::get_touchCount::Call(), 2);
    const ScriptRecords::Touch touch = InternalCalls::Input::GetTouch::Call(1);
    EXPECT_EQ(touch.m_FingerId, 1);
    EXPECT_FLOAT_EQ(touch.m_Position.x, 320.0f);
    EXPECT_FLOAT_EQ(touch.m_Position.y, 568.0f);
    EXPECT_FLOAT_EQ(touch.m_RawPosition.y, 284.0f);
    EXPECT_EQ(touch.m_TapCount, 2);
    EXPECT_EQ(touch.m_Phase, kTouchBegan);
    for (int32_t index : {-1, 2})
        EXPECT_EQ(CatchScriptException([index] { InternalCalls::Input::GetTouch::Call(index); }).message, "Index out of bounds.") << index;
}
