/*
 * Collects pairs of callbacks in a fixed array, sorts them by order key when the start-ups run,
 * and walks the same array backwards for the shutdowns. The free functions at the end apply this
 * to one shared table.
 */
#include "Runtime/core/process/StaticInitializers.h"

#include <algorithm>

#include "Runtime/core/logging/Log.h"

void StaticInitTable::Register(StaticCallback startup, StaticCallback shutdown, int32_t order)
{
    if (m_Count == kCapacity)
    {
        ++m_Dropped;
        return;
    }
    m_Entries[m_Count++] = Entry{order, startup, shutdown};
}

void StaticInitTable::ExecuteInitializers()
{
    if (m_Dropped > 0)
        LogError(FormatString("The static start-up table is full: %d registrations were dropped", m_Dropped));
    // Orders 5, -1, 3 start as -1, 3, 5 and shut down as 5, 3, -1. The sort is not stable, so
    // callbacks that depend on each other need different keys.
    std::sort(m_Entries, m_Entries + m_Count, [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (int i = 0; i < m_Count; ++i)
    {
        if (m_Entries[i].startup != nullptr)
            m_Entries[i].startup();
    }
}

void StaticInitTable::ExecuteCleanup()
{
    // Relies on the sort done by ExecuteInitializers; without it, this is reverse registration
    // order.
    for (int i = m_Count - 1; i >= 0; --i)
    {
        if (m_Entries[i].shutdown != nullptr)
            m_Entries[i].shutdown();
    }
}

StaticInitTable& GetStaticInitTable()
{
    // Constructed on first use, so registrations from any static initialiser find it ready.
    static StaticInitTable table;
    return table;
}

void RegisterStaticInitAndCleanup(StaticCallback startup, StaticCallback shutdown, int32_t order)
{
    GetStaticInitTable().Register(startup, shutdown, order);
}

void ExecuteStaticInitializers()
{
    GetStaticInitTable().ExecuteInitializers();
}

void ExecuteStaticCleanup()
{
    GetStaticInitTable().ExecuteCleanup();
}
