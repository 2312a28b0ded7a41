/*
 * Holds the installed host interface and callback table, each replaced whole by its setter.
 */
#include "Runtime/iphone/HostInterface.h"

namespace
{
DarevHostInterface* gDarevHostInterface = nullptr;
DarevHostCallbacks gDarevHostCallbacks;
} // namespace

// Only the pointer is kept, so the object must outlive its installation.
void SetDarevHostInterface(DarevHostInterface* host)
{
    gDarevHostInterface = host;
}

DarevHostInterface* GetDarevHostInterface()
{
    return gDarevHostInterface;
}

void SetDarevHostCallbacks(const DarevHostCallbacks& callbacks)
{
    gDarevHostCallbacks = callbacks;
}

const DarevHostCallbacks& GetDarevHostCallbacks()
{
    return gDarevHostCallbacks;
}
