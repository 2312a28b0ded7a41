// One process-wide count of changes that can move a property value or change where a lookup
// lands: a value inserted or removed, a float array moved or resized, a texture slot changed,
// a default texture or the device replaced. Parameter lists keep what they resolved while it
// stands still and read the values through the kept pointers. Main thread only.
#pragma once

#include <cstdint>

extern uint64_t g_PropertyLayoutEpoch;

inline uint64_t GetPropertyLayoutEpoch()
{
    return g_PropertyLayoutEpoch;
}

inline void NotePropertyLayoutChanged()
{
    ++g_PropertyLayoutEpoch;
}
