/*
 * Stores function pointers in fixed slots, filling the first gap and running them in slot order,
 * so a callback added after a removal can run before older ones.
 */
#include "Runtime/core/modules/GlobalCallbacks.h"

namespace
{
GlobalCallbacks gGlobalCallbacks;
}

void CallbackArray::Register(GlobalCallback callback)
{
    for (GlobalCallback& slot : m_Slots)
    {
        if (slot == nullptr)
        {
            slot = callback;
            return;
        }
    }
}

void CallbackArray::Unregister(GlobalCallback callback)
{
    for (GlobalCallback& slot : m_Slots)
    {
        if (slot == callback)
            slot = nullptr;
    }
}

void CallbackArray::Invoke() const
{
    // Slots are read live, so a callback that unregisters a later one keeps it from running in
    // this pass.
    for (GlobalCallback slot : m_Slots)
    {
        if (slot != nullptr)
            slot();
    }
}

bool CallbackArray::IsRegistered(GlobalCallback callback) const
{
    for (GlobalCallback slot : m_Slots)
    {
        if (slot == callback)
            return true;
    }
    return false;
}

GlobalCallbacks& GetGlobalCallbacks()
{
    return gGlobalCallbacks;
}
