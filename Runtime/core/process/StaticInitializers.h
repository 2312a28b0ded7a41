// The table of start-up and shutdown functions that engine modules register at program
// load; the engine runs the start-ups sorted by order key and the shutdowns in reverse.
#pragma once

#include <cstdint>

using StaticCallback = void (*)();

class StaticInitTable
{
public:
    static constexpr int kCapacity = 40;

    // A registration past the capacity is dropped and reported when the table runs.
    void Register(StaticCallback startup, StaticCallback shutdown, int32_t order);
    void ExecuteInitializers();
    void ExecuteCleanup();
    int Count() const { return m_Count; }

private:
    struct Entry
    {
        int32_t order;
        StaticCallback startup;
        StaticCallback shutdown;
    };

    Entry m_Entries[kCapacity];
    int m_Count = 0;
    int m_Dropped = 0;
};

// The process-wide table; safe to use from static initialisers in any translation unit.
StaticInitTable& GetStaticInitTable();

void RegisterStaticInitAndCleanup(StaticCallback startup, StaticCallback shutdown, int32_t order);
void ExecuteStaticInitializers();
void ExecuteStaticCleanup();
