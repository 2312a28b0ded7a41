/*
 * Holds one process-wide callback table, every member null until set, replaced whole by copy and
 * read by reference.
 */
#include "Platform/Host/HostCallbacks.h"

namespace
{
DarevHostCallbacks gDarevHostCallbacks;
}

void SetDarevHostCallbacks(const DarevHostCallbacks& callbacks)
{
    gDarevHostCallbacks = callbacks;
}

const DarevHostCallbacks& GetDarevHostCallbacks()
{
    return gDarevHostCallbacks;
}
