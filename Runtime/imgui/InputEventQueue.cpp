#include "Runtime/imgui/InputEventQueue.h"

#include "Runtime/core/process/StaticInitializers.h"

namespace
{
InputEventQueue* gInputEventQueue = nullptr;

const bool gInputEventQueueRegistered =
    (RegisterStaticInitAndCleanup(&CreateInputEventQueue, &DestroyInputEventQueue, 0), true);
} // namespace

void InputEventQueue::QueueEvent(const InputEvent& event)
{
    if (event.type != InputEvent::kIgnore)
        m_Events.push_back(event);
}

bool InputEventQueue::GetAndRemoveNextEvent(InputEvent& out)
{
    if (m_Events.empty())
        return false;
    out = m_Events.front();
    m_Events.pop_front();
    return true;
}

void InputEventQueue::RemoveEvent(size_t index)
{
    if (index < m_Events.size())
        m_Events.erase(m_Events.begin() + static_cast<std::ptrdiff_t>(index));
}

InputEventQueue* GetInputEventQueuePointer()
{
    return gInputEventQueue;
}

InputEventQueue& GetInputEventQueue()
{
    return *gInputEventQueue;
}

void CreateInputEventQueue()
{
    if (gInputEventQueue == nullptr)
        gInputEventQueue = new InputEventQueue();
}

void DestroyInputEventQueue()
{
    delete gInputEventQueue;
    gInputEventQueue = nullptr;
}
