/*
 * Tests input events as values that own their command name, and the queue that stores them and
 * hands them out in order. The queue tests reuse one event for queueing and another for output, so
 * they also depend on assignment replacing every field, the name included.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Runtime/imgui/InputEvent.h"
#include "Runtime/imgui/InputEventQueue.h"

TEST(InputEvent, FreshEventIsIgnoreWithZeroFieldsAndNoName)
{
    const InputEvent event;
    EXPECT_EQ(event.type, InputEvent::kIgnore);
    EXPECT_EQ(event.mousePosition.x, 0.0f);
    EXPECT_EQ(event.delta.y, 0.0f);
    EXPECT_EQ(event.button, 0);
    EXPECT_EQ(event.pressure, 0.0f);
    EXPECT_EQ(event.clickCount, 0);
    EXPECT_EQ(event.keyCode, 0);
    EXPECT_EQ(event.commandName, nullptr);
}

TEST(InputEvent, CopiesOwnTheirCommandNames)
{
    // Held on the heap so it can be destroyed before the copies are read; a shared name pointer
    // would then dangle.
    auto source = std::make_unique<InputEvent>();
    source->type = InputEvent::kExecuteCommand;
    source->clickCount = 2;
    source->SetCommandName("Copy");
    const InputEvent copy(*source);
    InputEvent assigned;
    assigned = *source;
    source.reset();
    ASSERT_NE(copy.commandName, nullptr);
    EXPECT_STREQ(copy.commandName, "Copy");
    EXPECT_EQ(copy.clickCount, 2);
    ASSERT_NE(assigned.commandName, nullptr);
    EXPECT_STREQ(assigned.commandName, "Copy");
    EXPECT_EQ(assigned.type, InputEvent::kExecuteCommand);

    // Assigning an event without a name releases the old one and keeps none.
    assigned = InputEvent();
    EXPECT_EQ(assigned.commandName, nullptr);
}

TEST(InputEvent, SelfAssignmentKeepsTheName)
{
    InputEvent event;
    event.SetCommandName("Paste");
    // Assigning through the alias makes source and target the same object; releasing the name
    // before copying it would lose "Paste".
    InputEvent& alias = event;
    event = alias;
    ASSERT_NE(event.commandName, nullptr);
    EXPECT_STREQ(event.commandName, "Paste");
}

TEST(InputEventQueue, DropsIgnoreAndHandsOutOldestFirst)
{
    InputEventQueue queue;
    InputEvent event;
    queue.QueueEvent(event);
    EXPECT_EQ(queue.GetCount(), 0u);

    for (int type : {InputEvent::kMouseDown, InputEvent::kMouseDrag, InputEvent::kMouseUp})
    {
        event.type = type;
        queue.QueueEvent(event);
    }
    // Removing index 1 takes the drag out of down, drag, up, so the release moves up to index 1.
    queue.RemoveEvent(1);
    ASSERT_EQ(queue.GetCount(), 2u);
    EXPECT_EQ(queue.GetEvent(1).type, InputEvent::kMouseUp);

    InputEvent out;
    // The stale name must vanish when the nameless press is written over it.
    out.SetCommandName("Old");
    ASSERT_TRUE(queue.GetAndRemoveNextEvent(out));
    EXPECT_EQ(out.type, InputEvent::kMouseDown);
    EXPECT_EQ(out.commandName, nullptr);
    queue.Clear();

    // With the queue empty, the call returns false and leaves the caller's event untouched.
    out.keyCode = 7;
    EXPECT_FALSE(queue.GetAndRemoveNextEvent(out));
    EXPECT_EQ(out.keyCode, 7);
}

TEST(InputEventQueue, TheEngineQueueExistsWhileTheEngineRuns)
{
    ASSERT_NE(GetInputEventQueuePointer(), nullptr);
    EXPECT_EQ(&GetInputEventQueue(), GetInputEventQueuePointer());
}
