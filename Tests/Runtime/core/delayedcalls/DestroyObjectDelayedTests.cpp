/*
 * Checks that delayed destruction works through an entry in the delayed call manager: the object
 * stays in the object map until a pass runs after the delay. The clock has to be advanced and the
 * time manager updated before a pass can find the call due.
 */
#include <gtest/gtest.h>

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/delayedcalls/DestroyObjectDelayed.h"
#include "Tests/Runtime/core/objects/ObjectTestClasses.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"

TEST(DestroyObjectDelayed, DestroysTheObjectOnceTheDelayHasPassed)
{
    ManualClock clock;
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> calls{kDelayedCallManagerSlot};
    time->Update();
    time->Update();

    ObjectTestClasses::TestObject* object = CreateObjectOfType<ObjectTestClasses::TestObject>();
    const InstanceID id = object->GetInstanceID();
    DestroyObjectDelayed(object, 0.5f);
    ASSERT_EQ(calls->GetCalls().size(), 1u);
    // This mode is served by both passes used here: the fixed pass destroys the object below, and
    // the dynamic pass takes the null request.
    EXPECT_EQ(calls->GetCalls().begin()->second.mode, 3);
    EXPECT_EQ(calls->GetCalls().begin()->second.object, id);

    clock.Advance(0.1);
    time->Update();
    calls->Update(kRunDynamicFrameRate);
    EXPECT_NE(FindObjectInMap(id), nullptr);

    // Together with the first step this makes 0.6 s, past the delay of 0.5 s.
    for (int frame = 0; frame < 5; ++frame) // frame steps are clamped: advance in small ones
    {
        clock.Advance(0.1);
        time->Update();
    }
    calls->Update(kRunFixedFrameRate);
    EXPECT_EQ(FindObjectInMap(id), nullptr);
    EXPECT_TRUE(calls->GetCalls().empty());

    DestroyObjectDelayed(nullptr, 0.0f); // carries id 0: nothing to destroy when due
    calls->Update(kRunDynamicFrameRate);
    EXPECT_TRUE(calls->GetCalls().empty());
}
