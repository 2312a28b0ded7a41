// The one queue of GUI input events, oldest first: the host's input step fills it with the
// frame's mouse events, the GUI and scripts take events out, and the end of the player loop
// empties it. Created and destroyed with the engine's static start-ups. Main thread only.
#pragma once

#include <deque>

#include "Runtime/imgui/InputEvent.h"

class InputEventQueue
{
public:
    // Appends a copy; an event of type Ignore is dropped.
    void QueueEvent(const InputEvent& event);
    // False on an empty queue (out left as it was); otherwise the oldest event is assigned to
    // out and removed.
    bool GetAndRemoveNextEvent(InputEvent& out);
    size_t GetCount() const { return m_Events.size(); }
    // index 0 is the oldest.
    InputEvent& GetEvent(size_t index) { return m_Events[index]; }
    void RemoveEvent(size_t index);
    void Clear() { m_Events.clear(); }

private:
    std::deque<InputEvent> m_Events;
};

// Null outside the engine's lifetime.
InputEventQueue* GetInputEventQueuePointer();
InputEventQueue& GetInputEventQueue();
void CreateInputEventQueue();
void DestroyInputEventQueue();
