// Helpers for the tests of the runtime services: a clock the test moves by hand, and a
// fresh manager put into its manager-context slot for one test (the previous one restored,
// with the log's stack-trace hook, which a scripting manager sets when woken and clears when
// destroyed).
#pragma once

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeSinceStartup.h"

class ManualClock
{
public:
    explicit ManualClock(double start = 100.0)
    {
        sNow = start;
        SetTimeSinceStartupFunction([] { return sNow; });
    }
    ~ManualClock() { SetTimeSinceStartupFunction(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Advance(double seconds) { sNow += seconds; }
    double Now() const { return sNow; }

private:
    static inline double sNow = 0.0;
};

template <class T>
class ScopedManager
{
public:
    explicit ScopedManager(int slot)
        : m_Slot(slot), m_Previous(GetManagerFromContext(slot)), m_PreviousStackTraceHook(GetStackTraceHook())
    {
        m_Manager = CreateObjectOfType<T>(kMemManager);
        SetManagerInContext(slot, m_Manager);
    }
    ~ScopedManager()
    {
        DestroySingleObject(m_Manager);
        SetManagerInContext(m_Slot, m_Previous);
        SetStackTraceHook(m_PreviousStackTraceHook);
    }
    ScopedManager(const ScopedManager&) = delete;
    ScopedManager& operator=(const ScopedManager&) = delete;

    T& operator*() const { return *m_Manager; }
    T* operator->() const { return m_Manager; }
    T* Get() const { return m_Manager; }

private:
    int m_Slot;
    Object* m_Previous;
    StackTraceHook m_PreviousStackTraceHook;
    T* m_Manager;
};
