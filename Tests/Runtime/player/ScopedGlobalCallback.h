// Registers a function into one of the global callback arrays for a test's scope and takes it
// out again, so the arrays stay as the program's modules left them.
#pragma once

#include "Runtime/core/modules/GlobalCallbacks.h"

class ScopedGlobalCallback
{
public:
    ScopedGlobalCallback(CallbackArray& array, GlobalCallback callback) : m_Array(array), m_Callback(callback)
    {
        m_Array.Register(m_Callback);
    }
    ~ScopedGlobalCallback() { m_Array.Unregister(m_Callback); }
    ScopedGlobalCallback(const ScopedGlobalCallback&) = delete;
    ScopedGlobalCallback& operator=(const ScopedGlobalCallback&) = delete;

private:
    CallbackArray& m_Array;
    GlobalCallback m_Callback;
};
